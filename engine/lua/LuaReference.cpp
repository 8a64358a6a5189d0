#include "engine/lua/LuaReference.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/lua/LuaClassRegistry.h"
#include "engine/lua/LuaOverload.h"
#include "engine/lua/LuaState.h"

namespace tw {

namespace {

using Kind = LuaCatalogueMember::Kind;
using TableKind = LuaCatalogueTable::Kind;

constexpr const char* kRegenerate = "ninja -C build scripting_reference_doc";

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The description of a member, falling back to another form of the same name that has one.
const std::string& DescriptionOf(const LuaCatalogueTable& table, const LuaCatalogueMember& member) {
    if (!member.doc.text.empty()) return member.doc.text;
    for (const auto& other : table.members)
        if (other.kind == member.kind && other.name == member.name && !other.doc.text.empty())
            return other.doc.text;
    return member.doc.text;
}

// Parameter names of a form: its own, else those of another form of the same name and arity.
std::vector<std::string> NamesOf(const LuaCatalogueTable* table, const LuaCatalogueMember& member, size_t count) {
    std::vector<std::string> names = member.doc.params;
    if (names.size() != count && table) {
        for (const auto& other : table->members)
            if (other.name == member.name && other.doc.params.size() == count) names = other.doc.params;
    }
    names.resize(count);
    for (size_t k = 0; k < count; ++k)
        if (names[k].empty()) names[k] = "arg" + std::to_string(k + 1);
    return names;
}

bool IsIdentifier(const std::string& name) {
    static const std::set<std::string> reserved = {
        "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "if", "in",
        "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while", "goto"};
    if (name.empty() || reserved.count(name)) return false;
    for (size_t k = 0; k < name.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(name[k]);
        bool ok = c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (k > 0 && c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

std::string Escape(const std::string& text) {  // for a Markdown table cell
    std::string out;
    for (char c : text) {
        if (c == '|') {
            out += "\\|";
        } else if (c == '\n') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string Anchor(const std::string& path) {
    return path.empty() ? "globals" : path;
}

std::vector<const LuaCatalogueTable*> SortedTables(const LuaCatalogue& catalogue) {
    std::vector<const LuaCatalogueTable*> tables;
    for (const auto& t : catalogue.Tables()) tables.push_back(&t);
    std::stable_sort(tables.begin(), tables.end(),
                     [](const LuaCatalogueTable* a, const LuaCatalogueTable* b) { return a->path < b->path; });
    return tables;
}

const char* TableKindName(TableKind kind) {
    switch (kind) {
        case TableKind::Globals: return "globals";
        case TableKind::Namespace: return "namespace";
        case TableKind::Class: return "class";
        case TableKind::Enum: return "enumeration";
        case TableKind::ValueType: return "value type";
    }
    return "table";
}

// A member's full name in messages and in the list of undocumented entries.
std::string Qualified(const LuaCatalogueTable& table, const LuaCatalogueMember& member) {
    return table.path.empty() ? member.name : table.path + "." + member.name;
}

// A value type's fields and an enumeration's values are told by their table's description.
bool NeedsDescription(const LuaCatalogueMember& member) {
    return member.kind != Kind::ValueField && member.kind != Kind::EnumValue;
}

// ---- language-server types

std::string LsType(const std::string& kind, const LuaCatalogue& catalogue);

std::string LsTypeList(const std::string& kinds, const LuaCatalogue& catalogue) {
    std::string out;
    size_t start = 0;
    while (start <= kinds.size()) {
        size_t comma = kinds.find(", ", start);
        std::string part = kinds.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        out += (out.empty() ? "" : ", ") + LsType(part, catalogue);
        if (comma == std::string::npos) break;
        start = comma + 2;
    }
    return out;
}

std::string LsType(const std::string& kind, const LuaCatalogue& catalogue) {
    if (EndsWith(kind, " or nil")) {
        std::string inner = LsType(kind.substr(0, kind.size() - 7), catalogue);
        return inner.find(' ') != std::string::npos || inner.find('|') != std::string::npos ? "(" + inner + ")?"
                                                                                            : inner + "?";
    }
    if (kind == "boolean" || kind == "number" || kind == "nil" || kind == "function") return kind;
    if (kind == "any value" || kind.empty()) return "any";
    if (kind.find("decimal text") != std::string::npos) return "string";
    if (StartsWith(kind, "string")) return "string";
    if (StartsWith(kind, "int") || StartsWith(kind, "uint")) return "integer";
    if (StartsWith(kind, "enumeration value")) return "integer";
    if (StartsWith(kind, "list of ")) return LsType(kind.substr(8), catalogue) + "[]";
    if (StartsWith(kind, "table of ")) {
        std::string rest = kind.substr(9);
        if (size_t to = rest.find(" to "); to != std::string::npos)
            return "table<" + LsType(rest.substr(0, to), catalogue) + ", " + LsType(rest.substr(to + 4), catalogue) +
                   ">";
        // "table of 3 number": a fixed count.
        if (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') rest = rest.substr(rest.find(' ') + 1);
        std::string inner = LsType(rest, catalogue);
        return (inner.find('?') != std::string::npos ? "(" + inner + ")" : inner) + "[]";
    }
    if (catalogue.Find(kind)) return kind;
    return "any";
}

}  // namespace

LuaMemberForm LuaFormOf(lua_State* L, const LuaCatalogueMember& member) {
    LuaMemberForm form;
    if (member.overload) {
        form.params = member.overload->Params(L);
        int selfSlots = member.kind == Kind::Method ? 1 : 0;
        form.required = static_cast<size_t>(std::max(0, member.overload->MinArity() - selfSlots));
        form.required = std::min(form.required, form.params.size());
        form.returns = member.overload->Returns(L);
    } else {
        form.returns = member.returns;
    }
    return form;
}

std::string LuaPropertyKind(lua_State* L, const LuaCatalogueMember& member, bool* writable) {
    bool canWrite = member.accessor && member.accessor->Writable();
    if (writable) *writable = canWrite;
    std::string kind = member.accessor ? member.accessor->ValueType(L) : std::string();
    return kind.empty() ? "value" : kind;
}

std::vector<std::string> LuaUndocumented(const LuaCatalogue& catalogue) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const LuaCatalogueTable* table : SortedTables(catalogue)) {
        if (table->kind != TableKind::Globals && table->doc.text.empty() && seen.insert(table->path).second)
            out.push_back(table->path);
        for (const auto& member : table->members) {
            if (!NeedsDescription(member) || !DescriptionOf(*table, member).empty()) continue;
            std::string name = Qualified(*table, member);
            if (seen.insert(name).second) out.push_back(name);
        }
    }
    return out;
}

std::string LuaSignature(lua_State* L, const LuaCatalogueTable& table, const LuaCatalogueMember& member) {
    if (!member.overload) return member.signature.empty() ? "()" : member.signature;
    LuaMemberForm form = LuaFormOf(L, member);
    std::vector<std::string> names = NamesOf(&table, member, form.params.size());
    std::string out = "(";
    for (size_t k = 0; k < form.params.size(); ++k) {
        if (k) out += ", ";
        out += names[k] + ": " + form.params[k] + (k >= form.required ? " or nil" : "");
    }
    return out + ")";
}

const std::string& LuaDescriptionOf(const LuaCatalogueTable& table, const LuaCatalogueMember& member) {
    return DescriptionOf(table, member);
}

namespace {

std::string FormText(lua_State* L, const LuaCatalogueTable& table, const LuaCatalogueMember& member) {
    const std::string prefix = table.path.empty() ? "" : table.path + ".";
    std::string returns = member.overload ? member.overload->Returns(L) : member.returns;
    std::string arrow = returns.empty() ? "" : " → " + returns;
    switch (member.kind) {
        case Kind::Constructor:
            return "`" + table.path + LuaSignature(L, table, member) + "`";
        case Kind::Method:
            return "`:" + member.name + LuaSignature(L, table, member) + "`" + Escape(arrow);
        case Kind::StaticMethod:
        case Kind::Function:
            return "`" + prefix + member.name + LuaSignature(L, table, member) + "`" + Escape(arrow);
        case Kind::Property: return "`." + member.name + "`: " + Escape(LuaPropertyKind(L, member));
        case Kind::StaticProperty: return "`" + prefix + member.name + "`: " + Escape(LuaPropertyKind(L, member));
        case Kind::Constant:
            // A value placed among the globals by hand carries its kind rather than a value.
            if (table.path.empty()) return "`" + member.name + "`: " + Escape(member.value);
            return "`" + prefix + member.name + " = " + Escape(member.value) + "`";
        case Kind::EnumValue: return "`" + prefix + member.name + " = " + Escape(member.value) + "`";
        case Kind::ValueField: return "`." + member.name + "`: number, default " + member.value;
    }
    return member.name;
}

std::string KindText(lua_State* L, const LuaCatalogueMember& member) {
    if (member.kind == Kind::Property || member.kind == Kind::StaticProperty) {
        bool writable = false;
        LuaPropertyKind(L, member, &writable);
        return std::string(LuaMemberKindName(member.kind)) + (writable ? "" : ", read-only");
    }
    return LuaMemberKindName(member.kind);
}

}  // namespace

std::string WriteScriptingReference(LuaState& state) {
    lua_State* L = state.Raw();
    const LuaCatalogue& catalogue = state.Classes().Catalogue();
    std::vector<const LuaCatalogueTable*> tables = SortedTables(catalogue);
    std::vector<std::string> undocumented = LuaUndocumented(catalogue);

    std::string out;
    out += "# Scripting API reference\n\n";
    out += "<!-- Written by tidewell-scriptref from the live registrations; do not edit by hand. -->\n\n";
    out += "Everything the player registers for game scripts, once every bind step has run: globals, "
           "namespaces, classes with their base, constructors, static and instance methods with each "
           "overload, fields and properties (read-only ones marked), constants and enumerations with their "
           "values. Each entry's line comes from its registration. The same list as Lua language-server "
           "annotations, for completion in editors, is [scripting-api.lua](scripting-api.lua). How to use "
           "these classes is told in [scripting/](scripting/) and the guides beside this page.\n\n";
    out += "Forms: `:Name(...)` is called on an object (`obj:Name(...)`), `Class.Name(...)` on the class "
           "table; parameters read `name: kind`, and `or nil` marks one that may be nil or left out. "
           "`int32` and the other integer kinds are Lua numbers whose fraction is dropped; 64-bit integers "
           "cross as decimal text; byte arrays as Lua strings. A member of a base class is reached through "
           "every class below it.\n\n";
    out += "Regenerate after changing a registration: `" + std::string(kRegenerate) +
           "` (the `scripting_reference` test fails while the committed page differs).\n\n";
    if (!undocumented.empty()) {
        out += "**" + std::to_string(undocumented.size()) +
               (undocumented.size() == 1 ? " entry has" : " entries have") +
               " no description yet** (marked *no description yet* below): ";
        for (size_t k = 0; k < undocumented.size(); ++k) out += (k ? ", " : "") + ("`" + undocumented[k] + "`");
        out += ".\n\n";
    }

    out += "## Contents\n\n";
    for (const LuaCatalogueTable* table : tables) {
        if (table->kind == TableKind::Globals) {
            out += "- [Globals](#globals)\n";
            continue;
        }
        out += "- [`" + table->path + "`](#" + Anchor(table->path) + ") " + TableKindName(table->kind) + "\n";
    }
    out += "\n";

    for (const LuaCatalogueTable* table : tables) {
        if (table->kind == TableKind::Globals) {
            out += "<a id=\"globals\"></a>\n\n## Globals\n\n";
            out += "Functions and tables every script reaches by name, besides Lua's own libraries.\n\n";
        } else {
            out += "<a id=\"" + Anchor(table->path) + "\"></a>\n\n## `" + table->path + "`\n\n";
            out += "*" + std::string(TableKindName(table->kind)) + "*";
            if (!table->base.empty()) out += ", base [`" + table->base + "`](#" + Anchor(table->base) + ")";
            out += "\n\n";
            out += (table->doc.text.empty() ? std::string("*no description yet*") : table->doc.text) + "\n\n";
        }
        if (table->members.empty()) {
            out += "No members of its own.\n\n";
            continue;
        }
        out += "| member | kind | form | description |\n|---|---|---|---|\n";
        for (const auto& member : table->members) {
            const std::string& text = DescriptionOf(*table, member);
            std::string description = !text.empty()             ? Escape(text)
                                      : NeedsDescription(member) ? std::string("*no description yet*")
                                                                 : std::string();
            std::string name = member.kind == Kind::Constructor ? std::string("(constructor)") : member.name;
            out += "| " + Escape(name) + " | " + KindText(L, member) + " | " + FormText(L, *table, member) + " | " +
                   description + " |\n";
        }
        out += "\n";
    }
    return out;
}

namespace {

// "Engine.UI" -> declarations of Engine and Engine.UI unless already made.
void DeclareTables(std::string& out, const std::string& path, std::set<std::string>& declared) {
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string prefix = path.substr(0, dot);
        if (declared.insert(prefix).second) out += prefix + " = {}\n";
        if (dot == std::string::npos) return;
        start = dot + 1;
    }
}

std::string Comment(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? ' ' : c;
    return out;
}

// "fun(a: integer, b?: string): R"
std::string FunType(lua_State* L, const LuaCatalogue& catalogue, const LuaCatalogueTable& table,
                    const LuaCatalogueMember& member, const std::string& self, const std::string& returnsOverride) {
    LuaMemberForm form = LuaFormOf(L, member);
    std::vector<std::string> names = NamesOf(&table, member, form.params.size());
    std::string out = "fun(";
    bool first = true;
    if (!self.empty()) {
        out += "self: " + self;
        first = false;
    }
    for (size_t k = 0; k < form.params.size(); ++k) {
        out += (first ? "" : ", ") + names[k] + (k >= form.required ? "?" : "") + ": " +
               LsType(form.params[k], catalogue);
        first = false;
    }
    out += ")";
    std::string returns = returnsOverride.empty() ? form.returns : returnsOverride;
    if (!returns.empty()) out += ": " + LsTypeList(returns, catalogue);
    return out;
}

std::string MemberPath(const std::string& owner, const std::string& name, char sep) {
    if (IsIdentifier(name)) return owner + sep + name;
    return owner + "[\"" + name + "\"]";
}

// One function with its other forms as overloads.
void WriteFunction(std::string& out, lua_State* L, const LuaCatalogue& catalogue, const LuaCatalogueTable& table,
                   const std::vector<const LuaCatalogueMember*>& forms) {
    const LuaCatalogueMember& first = *forms.front();
    bool method = first.kind == Kind::Method;
    const std::string& text = DescriptionOf(table, first);
    if (!text.empty()) out += "---" + Comment(text) + "\n";
    if (!first.overload) {
        // A hand-made function's form, "(name: kind, other: kind or nil)", read back for the names.
        std::string params;
        std::string inner = first.signature.size() >= 2 ? first.signature.substr(1, first.signature.size() - 2) : "";
        size_t start = 0;
        while (!inner.empty() && start <= inner.size()) {
            size_t comma = inner.find(", ", start);
            std::string part = inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            size_t colon = part.find(": ");
            std::string name = colon == std::string::npos ? part : part.substr(0, colon);
            std::string kind = colon == std::string::npos ? "any" : part.substr(colon + 2);
            bool optional = EndsWith(kind, " or nil");
            if (optional) kind = kind.substr(0, kind.size() - 7);
            out += "---@param " + name + (optional ? "?" : "") + " " + LsType(kind, catalogue) + "\n";
            params += (params.empty() ? "" : ", ") + name;
            if (comma == std::string::npos) break;
            start = comma + 2;
        }
        if (!first.returns.empty()) out += "---@return " + LsTypeList(first.returns, catalogue) + "\n";
        if (table.path.empty()) {
            out += "function " + first.name + "(" + params + ") end\n\n";
        } else {
            out += MemberPath(table.path, first.name, '.') + " = function(" + params + ") end\n\n";
        }
        return;
    }
    for (size_t k = 1; k < forms.size(); ++k)
        out += "---@overload " + FunType(L, catalogue, table, *forms[k], method ? table.path : "", "") + "\n";
    LuaMemberForm form = LuaFormOf(L, first);
    std::vector<std::string> names = NamesOf(&table, first, form.params.size());
    for (size_t k = 0; k < form.params.size(); ++k)
        out += "---@param " + names[k] + (k >= form.required ? "?" : "") + " " + LsType(form.params[k], catalogue) +
               "\n";
    if (!form.returns.empty()) out += "---@return " + LsTypeList(form.returns, catalogue) + "\n";
    std::string params;
    for (size_t k = 0; k < names.size(); ++k) params += (k ? ", " : "") + names[k];
    if (table.path.empty()) {
        out += "function " + first.name + "(" + params + ") end\n\n";
    } else if (IsIdentifier(first.name)) {
        out += "function " + table.path + (method ? ":" : ".") + first.name + "(" + params + ") end\n\n";
    } else {
        out += MemberPath(table.path, first.name, '.') + " = function(" + std::string(method ? "self" : "") +
               (method && !params.empty() ? ", " : "") + params + ") end\n\n";
    }
}

}  // namespace

std::string WriteScriptingAnnotations(LuaState& state) {
    lua_State* L = state.Raw();
    const LuaCatalogue& catalogue = state.Classes().Catalogue();
    std::string out;
    out += "---@meta\n";
    out += "-- Lua language-server annotations of everything the Tidewell player registers for game scripts.\n";
    out += "-- Written by tidewell-scriptref from the live registrations; do not edit by hand. Regenerate:\n";
    out += "-- " + std::string(kRegenerate) + "\n\n";
    std::set<std::string> declared;
    for (const LuaCatalogueTable* table : SortedTables(catalogue)) {
        // Functions grouped by kind and name, in registration order of their first form.
        std::vector<std::pair<std::string, std::vector<const LuaCatalogueMember*>>> functions;
        auto formsOf = [&](const std::string& key) -> std::vector<const LuaCatalogueMember*>& {
            for (auto& [k, forms] : functions)
                if (k == key) return forms;
            functions.push_back({key, {}});
            return functions.back().second;
        };
        std::vector<const LuaCatalogueMember*> constructors;
        for (const auto& member : table->members) {
            switch (member.kind) {
                case Kind::Constructor:
                    constructors.push_back(&member);
                    formsOf("s New").push_back(&member);
                    break;
                case Kind::Method: formsOf("m " + member.name).push_back(&member); break;
                case Kind::StaticMethod:
                case Kind::Function: formsOf("s " + member.name).push_back(&member); break;
                default: break;
            }
        }

        if (table->kind == TableKind::Globals) {
            for (auto& [key, forms] : functions) WriteFunction(out, L, catalogue, *table, forms);
            for (const auto& member : table->members) {
                if (member.kind != Kind::Constant || !IsIdentifier(member.name)) continue;
                const std::string& text = DescriptionOf(*table, member);
                if (!text.empty()) out += "---" + Comment(text) + "\n";
                out += "---@type any " + Comment(member.value) + "\n" + member.name + " = nil\n\n";
            }
            continue;
        }
        size_t dot = table->path.rfind('.');
        if (dot != std::string::npos) DeclareTables(out, table->path.substr(0, dot), declared);
        declared.insert(table->path);

        if (table->kind == TableKind::Enum) {
            if (!table->doc.text.empty()) out += "---" + Comment(table->doc.text) + "\n";
            out += "---@enum " + table->path + "\n" + table->path + " = {\n";
            for (const auto& member : table->members) {
                if (member.kind != Kind::EnumValue) continue;
                if (!member.doc.text.empty()) out += "    ---" + Comment(member.doc.text) + "\n";
                out += "    " + (IsIdentifier(member.name) ? member.name : "[\"" + member.name + "\"]") + " = " +
                       member.value + ",\n";
            }
            out += "}\n";
            for (auto& [key, forms] : functions) WriteFunction(out, L, catalogue, *table, forms);
            out += "\n";
            continue;
        }

        if (!table->doc.text.empty()) out += "---" + Comment(table->doc.text) + "\n";
        if (table->kind == TableKind::Namespace && table->members.empty()) {
            out += table->path + " = {}\n\n";
            continue;
        }
        out += "---@class " + table->path + (table->base.empty() ? "" : " : " + table->base) + "\n";
        for (const auto& member : table->members) {
            std::string type;
            std::string note = member.doc.text;
            switch (member.kind) {
                case Kind::Property:
                case Kind::StaticProperty: {
                    bool writable = false;
                    type = LsType(LuaPropertyKind(L, member, &writable), catalogue);
                    if (!writable) note = note.empty() ? "(read-only)" : "(read-only) " + note;
                    break;
                }
                case Kind::Constant:
                    type = member.value.empty() ? "any"
                           : member.value[0] == '"' ? "string"
                           : member.value == "true" || member.value == "false" ? "boolean"
                                                                                : "number";
                    note = "(read-only) " + member.value + (note.empty() ? "" : " " + note);
                    break;
                case Kind::ValueField:
                    type = "number";
                    note = "default " + member.value;
                    break;
                default: continue;
            }
            if (!IsIdentifier(member.name)) continue;
            out += "---@field " + member.name + " " + type + (note.empty() ? "" : " " + Comment(note)) + "\n";
        }
        for (const LuaCatalogueMember* ctor : constructors)
            out += "---@overload " + FunType(L, catalogue, *table, *ctor, "", table->path) + "\n";
        if (table->kind == TableKind::ValueType) {
            std::string fun = "fun(";
            bool first = true;
            for (const auto& member : table->members) {
                if (member.kind != Kind::ValueField || !IsIdentifier(member.name)) continue;
                fun += (first ? "" : ", ") + member.name + "?: number";
                first = false;
            }
            out += "---@overload " + fun + "): " + table->path + "\n";
        }
        out += table->path + " = {}\n\n";
        for (auto& [key, forms] : functions) WriteFunction(out, L, catalogue, *table, forms);
    }
    return out;
}

}  // namespace tw
