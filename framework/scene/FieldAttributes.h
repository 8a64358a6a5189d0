#pragma once
// Field annotations for the editor's display of serialised fields. They carry data only: a
// display name (SetAttribute), a label (VarAttribute), a "show this field" mark
// (DisplayAttribute). A type attaches them in its reflection entry:
//   t.Field("speed", &Boat::speed).Annotate(M_Component::VarAttribute("Speed (m/s)"));
#include <string>

#include "engine/core/FieldAnnotation.h"

namespace M_Component {

class SetAttribute : public tw::FieldAnnotation {
public:
    explicit SetAttribute(std::string mName) : _name(std::move(mName)) {}
    const std::string& Name() const { return _name; }
    bool IsDirty = false;

private:
    std::string _name;
};

class VarAttribute : public tw::FieldAnnotation {
public:
    explicit VarAttribute(std::string mLabel) : label(std::move(mLabel)) {}
    std::string label;
};

class DisplayAttribute : public tw::FieldAnnotation {};

}  // namespace M_Component
