/*
 * Runs listeners by resolving their target and passing the operation's name to the type registry,
 * and keeps one throwing listener from ending a dispatch.
 */
#include "engine/ui/PersistentCall.h"

#include <exception>

#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"

namespace tw {

void PersistentCall::Invoke() const {
    Component* c = target.Get();
    // An empty operation name is skipped silently, before the registry is asked.
    if (!c || operation.empty()) return;
    TypeRegistry::Instance().CallOperation(*c, operation);
}

namespace detail {
void RunUiListener(const char* what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("A listener of ") + what + " failed: " + e.what());
    }
}
}  // namespace detail

}  // namespace tw
