/*
 * Adds Animator to the shared TypeRegistry, the table Animator::Bind searches for fields.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"

namespace tw {

void RegisterAnimTypes() {
    TypeRegistry::Instance().Register<Animator>(Animator::kTypeName, "Behaviour");
}

}  // namespace tw
