#pragma once
// The component reference (docs/guides/components.md): every component type of the reflection
// registry with its base and its fields as scene and template files write them, each with the
// kind of value it takes (the names of a named enumeration) and the value a new component has.
// Needs the registry filled, which the first Runtime does.
#include <string>

namespace tw::scriptref {

std::string WriteComponentReference();

}  // namespace tw::scriptref
