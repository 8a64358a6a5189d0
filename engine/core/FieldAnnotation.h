#pragma once
// FieldAnnotation: editor-facing data attached to a reflected field (a display name, a label, a
// "show this" mark). It has no run-time behaviour; inspectors and tools read it from the field's
// entry in the reflection table. Each kind of annotation derives from this base.
#include <memory>
#include <vector>

namespace tw {

class FieldAnnotation {
public:
    virtual ~FieldAnnotation() = default;
};

using FieldAnnotations = std::vector<std::shared_ptr<const FieldAnnotation>>;

// The first annotation of kind A, or null.
template <class A>
const A* FindAnnotation(const FieldAnnotations& annotations) {
    for (auto& a : annotations)
        if (auto* found = dynamic_cast<const A*>(a.get())) return found;
    return nullptr;
}

}  // namespace tw
