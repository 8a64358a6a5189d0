#pragma once
// A component with a reflected operation, the target of persistent calls in these tests.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace tw::test {

struct Counter : Behaviour {
    int hits = 0;
    void Hit() { ++hits; }
    std::string TypeName() const override { return "UiTest.Counter"; }
    static void Reflect(TypeBuilder<Counter>& t) {
        t.Field("hits", &Counter::hits).Operation("Hit", &Counter::Hit);
    }
    static void Register() { TypeRegistry::Instance().Register<Counter>("UiTest.Counter", "Behaviour"); }
};

}  // namespace tw::test
