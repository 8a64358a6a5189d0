/*
 * Stores component types by name and answers questions about fields, operations and ancestry by
 * following base names upwards from a type. The constructor puts in Component, Behaviour and
 * Transform; later types come through Register, which also ends in Add. SaveFields and LoadFields
 * start from a component's TypeName(), gather its fields with AllFields and call their save and
 * load functions. Types are not removed and map nodes don't move, so the pointers handed out stay
 * valid while more types are added.
 */
#include "engine/core/Reflection.h"

#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace tw {

namespace {
// "Game.Mover" gives "Mover"; a name without a dot is its own simple name.
std::string SimpleOf(const std::string& full) {
    auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

struct TransformFields {
    static void Reflect(TypeBuilder<Transform>& t) {
        t.Field("localPosition", &Transform::localPosition)
            .Field("localRotation", &Transform::localRotation)
            .Field("localScale", &Transform::localScale);
    }
};
}  // namespace

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

// Runs while the static in Instance() is being initialised, so it calls Add directly; calling
// Instance() from here would re-enter that initialisation.
TypeRegistry::TypeRegistry() {
    Add(TypeInfo{"Component", "", nullptr, {}, {}});
    // "enabled" goes through SetEnabled, so a behaviour switched off in a file gets no hooks.
    TypeInfo behaviour{"Behaviour", "Component", nullptr, {}, {}};
    behaviour.fields.push_back(FieldInfo{
        "enabled", [](const Component& c, RefContext&) { return Json(c.IsEnabled()); },
        [](Component& c, const Json& j, RefContext& ctx, const std::string& path) {
            // Loaded into a local first, because the value has to reach the component through
            // SetEnabled rather than a plain member write.
            bool enabled = true;
            FieldCodec<bool>::Load(enabled, j, ctx, path);
            dynamic_cast<Behaviour&>(c).SetEnabled(enabled);
        }});
    Add(std::move(behaviour));
    TypeBuilder<Transform> b;
    TransformFields::Reflect(b);
    TypeInfo t{"Transform",
               "Component",
               [] { return std::unique_ptr<Component>(std::make_unique<Transform>()); },
               {},
               {}};
    // The builder's functions take a Transform while the table holds functions over Component, so
    // each is wrapped in a downcast. The reference cast throws std::bad_cast when given another
    // component type.
    for (auto& e : b.entries)
        t.fields.push_back(
            FieldInfo{e.name,
                      [save = e.save](const Component& c, RefContext& ctx) {
                          return save(dynamic_cast<const Transform&>(c), ctx);
                      },
                      [load = e.load](Component& c, const Json& j, RefContext& ctx, const std::string& path) {
                          load(dynamic_cast<Transform&>(c), j, ctx, path);
                      }});
    Add(std::move(t));
}

void TypeRegistry::Add(TypeInfo info) {
    std::string name = info.name;
    // Must come before the simple name is recorded: a repeated registration would otherwise list
    // the name twice and make its short form ambiguous.
    if (_types.count(name)) return;
    _bySimpleName[SimpleOf(name)].push_back(name);
    _types.emplace(name, std::move(info));
}

// The full name wins. With only "Game.Mover" registered, "Mover" finds it too; once a second type
// ends in ".Mover", the short form finds nothing and callers need the full name.
const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = _types.find(name);
    if (it != _types.end()) return &it->second;
    auto s = _bySimpleName.find(name);
    if (s != _bySimpleName.end() && s->second.size() == 1) return &_types.at(s->second.front());
    return nullptr;
}

// Null for an unknown name and for types without a factory, such as Behaviour.
std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) const {
    auto* info = Find(name);
    return info && info->factory ? info->factory() : nullptr;
}

std::vector<const FieldInfo*> TypeRegistry::AllFields(const std::string& name) const {
    std::vector<const TypeInfo*> chain;
    // Walks from the type to its root, inserting at the front so that bases come first. An unknown
    // type gives an empty list, and an unregistered base simply ends the chain.
    for (auto* info = Find(name); info; info = info->baseName.empty() ? nullptr : Find(info->baseName))
        chain.insert(chain.begin(), info);
    std::vector<const FieldInfo*> out;
    for (auto* info : chain)
        for (auto& f : info->fields) out.push_back(&f);
    return out;
}

const FieldInfo* TypeRegistry::FindField(const std::string& typeName, const std::string& field) const {
    for (auto* f : AllFields(typeName))
        if (f->name == field) return f;
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    all.reserve(_types.size());
    for (const auto& [name, info] : _types) all.push_back(&info);
    return all;
}

// A type counts as its own base. An unknown base name gives false, since the loop compares it with
// non-null entries only.
bool TypeRegistry::IsA(const std::string& typeName, const std::string& baseName) const {
    auto* base = Find(baseName);
    for (auto* info = Find(typeName); info; info = info->baseName.empty() ? nullptr : Find(info->baseName))
        if (info == base) return true;
    return false;
}

const std::function<void(Component&)>* TypeRegistry::FindOperation(const Component& c,
                                                                   const std::string& name) const {
    // The nearest type is searched first, so an operation of a derived type hides one of the same
    // name on its base.
    for (auto* info = Find(c.TypeName()); info;
         info = info->baseName.empty() ? nullptr : Find(info->baseName)) {
        auto it = info->operations.find(name);
        if (it != info->operations.end()) return &it->second;
    }
    return nullptr;
}

const std::function<void(Component&, const std::string&)>* TypeRegistry::FindTextOperation(
    const Component& c, const std::string& name) const {
    for (auto* info = Find(c.TypeName()); info;
         info = info->baseName.empty() ? nullptr : Find(info->baseName)) {
        auto it = info->textOperations.find(name);
        if (it != info->textOperations.end()) return &it->second;
    }
    return nullptr;
}

bool TypeRegistry::CallOperation(Component& c, const std::string& name) const {
    auto* op = FindOperation(c, name);
    if (!op) {
        EngineLog::Error("Operation \"" + name + "\" of " + c.TypeName() +
                         " couldn't be called: it has none of that name");
        return false;
    }
    (*op)(c);
    return true;
}

Json TypeRegistry::SaveFields(const Component& c, RefContext& ctx) const {
    Json out = Json::object();
    // Keyed by name: when a type repeats a field name of its base, the later, derived value
    // replaces the base's.
    for (auto* f : AllFields(c.TypeName())) out[f->name] = f->save(c, ctx);
    return out;
}

// Fields missing from `j` keep their current values. An exception partway leaves the fields
// already visited applied.
void TypeRegistry::LoadFields(Component& c, const Json& j, RefContext& ctx, const std::string& path) const {
    if (!j.is_object()) FieldTypeError(path, "an object", j);
    auto fields = AllFields(c.TypeName());
    for (auto& [key, value] : j.items()) {
        if (key == "type" || key == "id") continue;
        const FieldInfo* field = nullptr;
        // No early exit, so the last match, the most derived field, wins, in agreement with
        // SaveFields.
        for (auto* f : fields)
            if (f->name == key) field = f;
        if (!field)
            throw ContentError(path + "/" + key + ": " + c.TypeName() + " has no field '" + key + "'");
        field->load(c, value, ctx, path + "/" + key);
    }
}

}  // namespace tw
