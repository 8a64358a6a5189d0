#pragma once
// A listener authored in a scene or template file: a target component and the name of one of
// its reflected operations (no arguments). In JSON: {"target": {"ref": 12}, "operation": "Close"}.
// Copies of the object remap the target like any other reference.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace tw {

struct PersistentCall {
    Ref<Component> target;
    std::string operation;

    // Calls the operation; a destroyed or empty target is skipped, an unknown operation logged.
    void Invoke() const;

    static void Reflect(FieldListBuilder<PersistentCall>& b) {
        b.Field("target", &PersistentCall::target).Field("operation", &PersistentCall::operation);
    }
};

namespace detail {
// Runs one listener; a C++ exception it throws is logged and the dispatch goes on. Other
// exceptions (a script error unwinding) pass through untouched.
void RunUiListener(const char* what, const std::function<void()>& call);
}  // namespace detail

}  // namespace tw
