#pragma once
// Every value conversion of the binding layer (see LuaConvert.h for the rules and the
// LuaConvert<T> interface a new kind implements).
#include "engine/lua/LuaConvert.h"
#include "engine/lua/LuaConvertContainers.h"
#include "engine/lua/LuaNative.h"
#include "engine/lua/LuaRef.h"
#include "engine/lua/LuaValueTable.h"
