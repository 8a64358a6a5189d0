#pragma once
// LuaCatalogue: what one state's registrations put into Lua, in registration order, with the
// one-line description given beside each. The scripting reference (docs/scripting-api.md and its
// language-server annotations, LuaReference.h) and Engine.Describe are written from it, so what
// they list is what scripts can reach.
//
// A description is the optional last argument of every registration call:
//   bind.Class<ByteBuffer>("M_Core.ByteBuffer", "Bytes of a packet, read and written in order")
//       .Method("WriteInt", &ByteBuffer::WriteInt, {"Appends a 32-bit integer", {"v"}})
// The braced form also names the parameters, for the annotations; without names they read arg1...
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class LuaOverload;
class LuaAccessor;

// The description of one registration: one line of meaning, and optionally the parameters' names.
struct LuaDoc {
    LuaDoc() = default;
    LuaDoc(const char* line) : text(line ? line : "") {}
    LuaDoc(const char* line, std::initializer_list<const char*> names) : text(line ? line : "") {
        for (const char* n : names) params.emplace_back(n ? n : "");
    }
    std::string text;
    std::vector<std::string> params;
};

struct LuaCatalogueMember {
    enum class Kind {
        Constructor,
        Method,
        StaticMethod,
        Function,  // a free function of a namespace or of the globals
        Property,  // instance field or property
        StaticProperty,
        Constant,   // a read-only static value
        EnumValue,  // a value of an enumeration
        ValueField  // a number field of a value type, with its default
    };
    Kind kind = Kind::Method;
    std::string name;
    LuaDoc doc;
    const LuaOverload* overload = nullptr;  // functions: this form (one member per form)
    const LuaAccessor* accessor = nullptr;  // properties
    std::string value;                      // constants, enumeration values, defaults: as Lua text
    // Functions made by hand (no overload): their parameters and results as the reference shows them.
    std::string signature;
    std::string returns;
};

struct LuaCatalogueTable {
    enum class Kind { Globals, Namespace, Class, Enum, ValueType };
    Kind kind = Kind::Class;
    std::string path;  // "M_Core.ByteBuffer"; empty for the globals
    std::string base;  // classes: the base class's path, or empty
    LuaDoc doc;
    std::vector<LuaCatalogueMember> members;
};

class LuaCatalogue {
public:
    using Kind = LuaCatalogueMember::Kind;

    // The table at path, made on first use with that kind (an existing one keeps its kind, and its
    // description unless it had none).
    LuaCatalogueTable& Table(LuaCatalogueTable::Kind kind, std::string_view path, LuaDoc doc = {},
                             std::string_view base = {});
    // A member of the table at path (made as a namespace when unknown).
    LuaCatalogueMember& Add(std::string_view path, Kind kind, std::string_view name, LuaDoc doc);
    // A free function at a dotted path: a member of the namespace before the last dot, or a global.
    LuaCatalogueMember& AddFunction(std::string_view dottedName, LuaDoc doc);

    const LuaCatalogueTable* Find(std::string_view path) const;
    // Tables in the order they were first registered; the globals first.
    const std::vector<LuaCatalogueTable>& Tables() const { return _tables; }

private:
    std::vector<LuaCatalogueTable> _tables;
    std::map<std::string, size_t, std::less<>> _byPath;
};

const char* LuaMemberKindName(LuaCatalogueMember::Kind kind);

}  // namespace tw
