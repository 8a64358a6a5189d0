#pragma once
// Reflection of component fields and operations. Each component type registers its fields once;
// the same table serves scene and template files, template copies and field access from scripts.
//
//   struct Mover : tw::Behaviour {
//       float speed = 1;
//       tw::Ref<tw::SceneObject> target;
//       void Jump();
//       std::string TypeName() const override { return "Game.Mover"; }
//       static void Reflect(tw::TypeBuilder<Mover>& t) {
//           t.Field("speed", &Mover::speed).Field("target", &Mover::target).Operation("Jump", &Mover::Jump);
//       }
//   };
//   tw::TypeRegistry::Instance().Register<Mover>("Game.Mover", "Behaviour");
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldAnnotation.h"
#include "engine/core/FieldCodec.h"

namespace tw {

struct FieldInfo {
    std::string name;
    std::function<Json(const Component&, RefContext&)> save;
    std::function<void(Component&, const Json&, RefContext&, const std::string& path)> load;
    FieldAnnotations annotations;  // editor data, in the order given
    template <class A>
    const A* Annotation() const {
        return FindAnnotation<A>(annotations);
    }
};

struct TypeInfo {
    std::string name;                                     // full name, "M_Component.UIElements"
    std::string baseName;                                 // "" for the root of a chain
    std::function<std::unique_ptr<Component>()> factory;  // null for abstract types
    std::vector<FieldInfo> fields;                        // own fields, declaration order
    std::map<std::string, std::function<void(Component&)>> operations;
    // Operations taking one text (what animation events call with their string).
    std::map<std::string, std::function<void(Component&, const std::string&)>> textOperations;
};

template <class T>
class TypeBuilder : public FieldListBuilder<T> {
public:
    template <class V>
    TypeBuilder& Field(std::string name, V T::*member) {
        FieldListBuilder<T>::Field(std::move(name), member);
        return *this;
    }
    // Attaches an annotation to the field declared last.
    template <class A>
    TypeBuilder& Annotate(A annotation) {
        if (!this->entries.empty())
            annotations[this->entries.back().name].push_back(std::make_shared<const A>(std::move(annotation)));
        return *this;
    }
    TypeBuilder& Operation(std::string name, void (T::*op)()) {
        operations[std::move(name)] = op;
        return *this;
    }
    TypeBuilder& TextOperation(std::string name, void (T::*op)(const std::string&)) {
        textOperations[std::move(name)] = op;
        return *this;
    }
    std::map<std::string, void (T::*)()> operations;
    std::map<std::string, void (T::*)(const std::string&)> textOperations;
    std::map<std::string, FieldAnnotations> annotations;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Registers T under `name` with the base type `baseName` (already registered). A second
    // registration of the same name is ignored. Abstract types get no factory.
    template <class T>
    void Register(const std::string& name, const std::string& baseName) {
        if (_types.count(name)) return;
        TypeInfo info;
        info.name = name;
        info.baseName = baseName;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        TypeBuilder<T> builder;
        if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
        for (auto& e : builder.entries) {
            info.fields.push_back(FieldInfo{
                e.name,
                [save = e.save](const Component& c, RefContext& ctx) {
                    return save(dynamic_cast<const T&>(c), ctx);
                },
                [load = e.load](Component& c, const Json& j, RefContext& ctx, const std::string& path) {
                    load(dynamic_cast<T&>(c), j, ctx, path);
                },
                builder.annotations[e.name]});
        }
        for (auto& entry : builder.operations) {
            auto op = entry.second;
            info.operations[entry.first] = [op](Component& c) { (dynamic_cast<T&>(c).*op)(); };
        }
        for (auto& entry : builder.textOperations) {
            auto op = entry.second;
            info.textOperations[entry.first] = [op](Component& c, const std::string& text) {
                (dynamic_cast<T&>(c).*op)(text);
            };
        }
        Add(std::move(info));
    }

    // By full name, or by simple name when only one registered type has it.
    const TypeInfo* Find(const std::string& name) const;
    std::unique_ptr<Component> Create(const std::string& name) const;
    // Fields of the type and its bases, bases first.
    std::vector<const FieldInfo*> AllFields(const std::string& name) const;
    const FieldInfo* FindField(const std::string& typeName, const std::string& field) const;
    bool IsA(const std::string& typeName, const std::string& baseName) const;
    // Every registered type, by name.
    std::vector<const TypeInfo*> All() const;

    const std::function<void(Component&)>* FindOperation(const Component& c, const std::string& name) const;
    // The operation taking a text of that name on the component's type or a base; null when none.
    const std::function<void(Component&, const std::string&)>* FindTextOperation(const Component& c,
                                                                                const std::string& name) const;
    // Calls a reflected operation; false (and an error logged) when the type has none of that name.
    bool CallOperation(Component& c, const std::string& name) const;

    // Field values of a component as JSON, in field order.
    Json SaveFields(const Component& c, RefContext& ctx) const;
    // Applies the fields of `j` (other than "type" and "id"); unknown fields are errors.
    void LoadFields(Component& c, const Json& j, RefContext& ctx, const std::string& path) const;

private:
    TypeRegistry();
    void Add(TypeInfo info);
    std::map<std::string, TypeInfo> _types;
    std::map<std::string, std::vector<std::string>> _bySimpleName;
};

}  // namespace tw
