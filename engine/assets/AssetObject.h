#pragma once
// AssetObject: the base of every object read from a bundle or the built-in resources folder.
// Its owner is the bundle or the resources cache it came from; everyone else holds Ref<T>.
// Destroying one (DestroyImmediate) empties every handle; the owner frees the memory later.
#include <string>

#include "engine/assets/AssetKind.h"
#include "engine/core/Object.h"

namespace tw {

class AssetObject : public Object {
public:
    using Object::Object;
    virtual AssetKind Kind() const = 0;
};

// The object as a T when its kind is T's kind (or T is AssetObject); null otherwise.
template <class T>
T* AssetAs(AssetObject* object) {
    if (!object) return nullptr;
    if constexpr (std::is_same_v<T, AssetObject>) {
        return object;
    } else {
        return object->Kind() == T::kKind ? static_cast<T*>(object) : nullptr;
    }
}

}  // namespace tw
