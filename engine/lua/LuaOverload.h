#pragma once
// The callable pieces behind registered members: an overload (one C++ callable), a function set
// (every overload of one Lua name, chosen by arity and then by argument kinds) and an accessor
// (a field or property's getter and optional setter). LuaBound.h builds them from C++ callables.
#include <memory>
#include <string>
#include <vector>

#include "engine/lua/LuaConvert.h"

namespace tw {

struct LuaClassInfo;
struct LuaFunctionSet;

class LuaOverload {
public:
    virtual ~LuaOverload() = default;
    // Lua arguments taken, self included for methods.
    virtual int Arity() const = 0;
    // The fewest Lua arguments it takes: below Arity() when trailing parameters are optional.
    virtual int MinArity() const { return Arity(); }
    // Summed cost of taking the arguments on the stack, -1 when one cannot be taken.
    virtual int MatchCost(lua_State* L) const = 0;
    // Reads the arguments, calls, pushes the results; raises a Lua error on bad arguments or when
    // the callable throws.
    virtual int Call(lua_State* L, const LuaFunctionSet& set) = 0;
    // "(number, string)" for messages.
    virtual std::string Signature(lua_State* L) const = 0;
    // Each parameter's kind ("int32", "Engine.Transform"), self excluded; trailing ones from
    // MinArity() on may be nil or left out.
    virtual std::vector<std::string> Params(lua_State*) const { return {}; }
    // What it returns, for the scripting reference: "int32", "string, number"; empty for nothing.
    virtual std::string Returns(lua_State*) const { return {}; }
    // A lua_CFunction calling this overload alone (upvalue 1: this overload), used while it is the
    // only form of its set: it skips the dispatch step.
    virtual lua_CFunction DirectEntry() const = 0;

    const LuaFunctionSet* set = nullptr;  // the set it belongs to
};

struct LuaFunctionSet {
    std::string qualified;                // "M_Core.ByteBuffer.WriteInt"
    const LuaClassInfo* owner = nullptr;  // self's class for methods
    bool method = false;
    std::vector<std::unique_ptr<LuaOverload>> overloads;
};

// The lua_CFunction of every function set; upvalue 1 is the LuaFunctionSet.
int LuaDispatch(lua_State* L);

class LuaAccessor {
public:
    virtual ~LuaAccessor() = default;
    // Pushes the value. For instance members self is at index 1.
    virtual int Get(lua_State* L) = 0;
    virtual bool Writable() const = 0;
    // Takes the value at index 3 (self at 1 for instance members).
    virtual void Set(lua_State* L) = 0;
    // The kind of its value, for the scripting reference ("number", "Engine.Transform").
    virtual std::string ValueType(lua_State*) const { return {}; }

    std::string qualified;  // "M_Core.Thing.count"
    const LuaClassInfo* owner = nullptr;
};

}  // namespace tw
