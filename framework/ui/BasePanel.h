#pragma once
// BasePanel: a view that can open sub-views under its own objects. The panel owns the
// sub-views it creates; they go with it.
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "framework/core/Log.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/ClassName.h"

namespace M_Logic {

class BasePanel : public BaseView {
public:
    // For panels to declare an id and the UI layer they belong on; -1 unless declared.
    virtual int32_t panelId() const { return -1; }
    virtual int32_t layerId() const { return -1; }

protected:
    // Creates a T, initialises it and shows it under parent's object. Null (with an error)
    // when T can't be made as a view.
    template <class T>
    T* AddSubView(tw::RectTransform* parent) {
        if constexpr (!std::is_base_of_v<BaseView, T> || !std::is_default_constructible_v<T> ||
                      std::is_abstract_v<T>) {
            Log::Error("View类不存在：", QualifiedClassName(typeid(T)));
            return nullptr;
        } else {
            auto view = std::make_unique<T>();
            T* raw = view.get();
            _subViews.push_back(std::move(view));
            raw->DoInit();
            raw->DoShow(parent ? parent->Owner() : nullptr);
            return raw;
        }
    }

private:
    std::vector<std::unique_ptr<BaseBox>> _subViews;
};

}  // namespace M_Logic
