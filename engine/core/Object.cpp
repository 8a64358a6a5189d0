/*
 * Gives each object a process-unique id and a shared life record, which the destructor empties for
 * handles that remain.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace tw {

namespace {
std::atomic<int64_t> nextInstanceId{1};
}

Object::Object(std::string name)
    : _name(std::move(name)), _instanceId(nextInstanceId++), _life(std::make_shared<ObjectLife>()) {
    _life->object = this;
}

Object::~Object() {
    _life->alive = false;
    _life->object = nullptr;
}

}  // namespace tw
