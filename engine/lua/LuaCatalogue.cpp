/*
 * Records what is registered with Lua as an ordered list of tables, with a path index beside it
 * for lookup. Registrations arrive through Table, Add or AddFunction, and the latter two go
 * through Table, so an unknown path gets its table on the way. The index holds positions in the
 * vector, not pointers, so it stays right when the vector grows.
 */
#include "engine/lua/LuaCatalogue.h"

namespace tw {

LuaCatalogueTable& LuaCatalogue::Table(LuaCatalogueTable::Kind kind, std::string_view path, LuaDoc doc,
                                       std::string_view base) {
    // The globals take slot 0 before anything else is placed, whatever is registered first, so
    // Tables() starts with them and the empty path finds them.
    if (_tables.empty()) {
        _tables.push_back({LuaCatalogueTable::Kind::Globals, "", "", {}, {}});
        _byPath.emplace("", 0);
    }
    if (auto it = _byPath.find(path); it != _byPath.end()) {
        LuaCatalogueTable& table = _tables[it->second];
        if (table.doc.text.empty() && !doc.text.empty()) table.doc = std::move(doc);
        // A namespace made on the way to a class path becomes the class when it is declared.
        if (table.kind == LuaCatalogueTable::Kind::Namespace && kind != LuaCatalogueTable::Kind::Namespace)
            table.kind = kind;
        // A base given later fills an empty one but does not replace one already set.
        if (table.base.empty()) table.base = std::string(base);
        return table;
    }
    // The size before the push is the new table's position. The returned reference is good only
    // until another table is added, since growth moves the vector's elements.
    _byPath.emplace(std::string(path), _tables.size());
    _tables.push_back({kind, std::string(path), std::string(base), std::move(doc), {}});
    return _tables.back();
}

// Names are not merged: a function with three overloads gets three members.
LuaCatalogueMember& LuaCatalogue::Add(std::string_view path, Kind kind, std::string_view name, LuaDoc doc) {
    LuaCatalogueTable& table = Table(LuaCatalogueTable::Kind::Namespace, path);
    LuaCatalogueMember member;
    member.kind = kind;
    member.name = std::string(name);
    member.doc = std::move(doc);
    table.members.push_back(std::move(member));
    return table.members.back();
}

// "M_Core.Util.Clamp" becomes member "Clamp" of table "M_Core.Util"; "print" has no dot and goes
// to the globals.
LuaCatalogueMember& LuaCatalogue::AddFunction(std::string_view dottedName, LuaDoc doc) {
    size_t dot = dottedName.rfind('.');
    if (dot == std::string_view::npos) return Add("", Kind::Function, dottedName, std::move(doc));
    return Add(dottedName.substr(0, dot), Kind::Function, dottedName.substr(dot + 1), std::move(doc));
}

const LuaCatalogueTable* LuaCatalogue::Find(std::string_view path) const {
    auto it = _byPath.find(path);
    return it == _byPath.end() ? nullptr : &_tables[it->second];
}

const char* LuaMemberKindName(LuaCatalogueMember::Kind kind) {
    switch (kind) {
        case LuaCatalogueMember::Kind::Constructor: return "constructor";
        case LuaCatalogueMember::Kind::Method: return "method";
        case LuaCatalogueMember::Kind::StaticMethod: return "static method";
        case LuaCatalogueMember::Kind::Function: return "function";
        case LuaCatalogueMember::Kind::Property: return "property";
        case LuaCatalogueMember::Kind::StaticProperty: return "static property";
        case LuaCatalogueMember::Kind::Constant: return "constant";
        case LuaCatalogueMember::Kind::EnumValue: return "value";
        case LuaCatalogueMember::Kind::ValueField: return "field";
    }
    return "member";
}

}  // namespace tw
