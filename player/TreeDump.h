#pragma once
// Prints the live scene tree: one line per object, indented by depth, with its active flag
// and its components' type names.
#include <ostream>

#include "engine/core/Runtime.h"

namespace tw::player {

void DumpTree(const Runtime& runtime, std::ostream& out);

}  // namespace tw::player
