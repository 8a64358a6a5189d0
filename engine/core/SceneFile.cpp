/*
 * Turns JSON text into scenes or detached object trees, and copies live trees. Both jobs take two
 * passes: the first makes objects and components, the second fills their fields, so a reference
 * can point to something made later. Loading finds targets by the ids in the file, while copying
 * numbers them itself and passes field values through Json in memory. Loading reports bad content
 * as a ContentError that starts with the file name; Instantiate turns a failed copy into a log
 * entry and null.
 */
#include "engine/core/SceneFile.h"

#include <limits>
#include <map>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/platform/JsonParse.h"
#include "engine/platform/Log.h"

namespace tw {

namespace {

// Owns neither pointer: the parsed Json and the built tree must both outlive ApplyFields.
struct PendingFields {
    Component* component;
    const Json* json;
    std::string path;
};

// Builds objects in a first pass and applies component fields in a second, so references may
// point forward in the file.
class Builder {
public:
    Builder(std::string file, const AssetResolver& assets) : _file(std::move(file)), _assets(assets) {}

    // Builds the tree without recursion: a deep file costs heap, not stack (a sanitizer build's
    // frames are several times larger, and a tree a thousand levels deep must still load there).
    std::unique_ptr<SceneObject> Object(const Json& j, const std::string& path) {
        struct Level {
            SceneObject* parent;
            const Json* list;
            size_t next;
            std::string path;
        };
        // Stack of child lists still being read, deepest last. For a root with children A and B,
        // where A has a child C, the build order is root, A, C, B: A's list is pushed above the
        // root's and popped before B is read.
        std::vector<Level> open;
        auto openChildren = [&](SceneObject* o, const Json& node, const std::string& nodePath) {
            if (!node.contains("children")) return;
            const Json& list = node["children"];
            // A missing list means no children, but a present one must be an array, so null fails
            // too.
            if (!list.is_array()) Fail(nodePath + "/children", "expected an array");
            open.push_back({o, &list, 0, nodePath + "/children/"});
        };
        auto root = Node(j, path);
        openChildren(root.get(), j, path);
        while (!open.empty()) {
            Level& level = open.back();
            if (level.next == level.list->size()) {
                open.pop_back();
                continue;
            }
            const Json& cj = (*level.list)[level.next];
            // The index moves on before the child's own list is opened, so this level resumes at
            // the next sibling.
            std::string cpath = level.path + std::to_string(level.next++);
            auto child = Node(cj, cpath);
            SceneObject* raw = child.get();
            level.parent->AddChild(std::move(child));
            // This may push onto open and move its elements, so the level reference must not be
            // used after it.
            openChildren(raw, cj, cpath);
        }
        return root;
    }

    // One object with its transform and components; its children are added by Object.
    std::unique_ptr<SceneObject> Node(const Json& j, const std::string& path) {
        if (!j.is_object()) Fail(path, "expected an object, got " + std::string(j.type_name()));
        static const char* known[] = {"name", "active", "layer", "id", "transform", "components", "children"};
        for (auto& [key, v] : j.items()) {
            bool ok = false;
            for (auto* k : known) ok = ok || key == k;
            // A misspelled key such as "childern" stops the load instead of being skipped.
            if (!ok) Fail(path, "unknown key '" + key + "'");
        }
        auto o =
            std::make_unique<SceneObject>(j.contains("name") ? String(j["name"], path + "/name") : "Object");
        if (j.contains("active")) o->_activeSelfForLoad(Bool(j["active"], path + "/active"));
        if (j.contains("layer")) o->SetLayer(Int(j["layer"], path + "/layer"));
        if (j.contains("id")) Register(Int(j["id"], path + "/id"), o.get(), path + "/id");
        if (j.contains("transform")) {
            const Json& t = j["transform"];
            std::string tpath = path + "/transform";
            if (!t.is_object()) Fail(tpath, "expected an object");
            if (t.contains("type")) {
                std::string type = String(t["type"], tpath + "/type");
                if (type != "Transform") {
                    auto c = TypeRegistry::Instance().Create(type);
                    // An unregistered type and a registered one that isn't a Transform fail with
                    // the same message.
                    if (!c || !dynamic_cast<Transform*>(c.get()))
                        Fail(tpath + "/type", "unknown transform type '" + type + "'");
                    o->AddComponent(std::move(c));
                }
            }
            // The transform is asked for only after a custom type was added, so the id and the
            // pending fields go to the one the object holds by then.
            if (t.contains("id")) Register(Int(t["id"], tpath + "/id"), o->GetTransform(), tpath + "/id");
            _pending.push_back({o->GetTransform(), &t, tpath});
        }
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) Fail(path + "/components", "expected an array");
            for (size_t i = 0; i < list.size(); ++i) {
                std::string cpath = path + "/components/" + std::to_string(i);
                const Json& cj = list[i];
                if (!cj.is_object() || !cj.contains("type")) Fail(cpath, "a component needs a \"type\"");
                std::string type = String(cj["type"], cpath + "/type");
                auto c = TypeRegistry::Instance().Create(type);
                if (!c) Fail(cpath + "/type", "unknown component type '" + type + "'");
                if (dynamic_cast<Transform*>(c.get()))
                    Fail(cpath + "/type", "a transform belongs in \"transform\"");
                Component* raw = o->AddComponent(std::move(c));
                // Objects, transforms and components share one id space, so a component can't
                // reuse its object's id.
                if (cj.contains("id")) Register(Int(cj["id"], cpath + "/id"), raw, cpath + "/id");
                _pending.push_back({raw, &cj, cpath});
            }
        }
        return o;
    }

    // Must run after the last Object call and while the Json is alive. Called once for a whole
    // scene, it lets a field in the first root refer to an object in the last.
    void ApplyFields() {
        RefContext ctx;
        ctx.read = [this](const Json& ref, const std::string& path) -> tw::Object* {
            if (ref.is_object() && ref.contains("ref")) {
                if (!ref["ref"].is_number_integer()) Fail(path, "\"ref\" must be a whole number");
                auto it = _ids.find(ref["ref"].get<int64_t>());
                // An id counts as dangling when it was never registered and also when its object
                // has since been destroyed.
                if (it == _ids.end() || !it->second.Get())
                    Fail(path, "dangling reference to id " + std::to_string(ref["ref"].get<int64_t>()));
                return it->second.Get();
            }
            if (ref.is_object() && ref.contains("asset")) {
                // With an empty resolver each asset reference fails as missing.
                tw::Object* a = _assets ? _assets(ref["asset"]) : nullptr;
                if (!a) Fail(path, "missing asset " + ref["asset"].dump());
                return a;
            }
            Fail(path, "expected {\"ref\": id} or {\"asset\": {...}}");
        };
        for (auto& p : _pending) {
            try {
                TypeRegistry::Instance().LoadFields(*p.component, *p.json, ctx, p.path);
            } catch (const ContentError& e) {
                std::string what = e.what();
                // Errors raised through Fail already start with the file name and pass unchanged;
                // others get it here. For a.json, "/objects/0: bad" becomes "a.json: /objects/0:
                // bad", while a text that already starts with "a.json: " isn't prefixed twice.
                if (what.rfind(_file + ": ", 0) == 0) throw;
                throw ContentError(_file + ": " + what);
            }
        }
    }

    // An empty path stands for the top of the file and is printed as "/", as in "a.json: /: a
    // scene file must be an object".
    [[noreturn]] void Fail(const std::string& path, const std::string& reason) const {
        throw ContentError(_file + ": " + (path.empty() ? "/" : path) + ": " + reason);
    }

private:
    std::string String(const Json& j, const std::string& path) const {
        if (!j.is_string()) Fail(path, "expected a string");
        return j.get<std::string>();
    }
    bool Bool(const Json& j, const std::string& path) const {
        if (!j.is_boolean()) Fail(path, "expected true or false");
        return j.get<bool>();
    }
    int Int(const Json& j, const std::string& path) const {
        // Numbers held as unsigned are compared as unsigned below: 18446744073709551615 read as
        // signed would turn into -1 and pass. 2147483647 is the largest value accepted.
        if (!j.is_number_integer()) Fail(path, "expected a whole number");
        // Out of range would wrap silently (two ids could then collide).
        bool fits = j.is_number_unsigned()
                        ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                        : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                              j.get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) Fail(path, j.dump() + " is out of range");
        return j.get<int>();
    }
    void Register(int64_t id, tw::Object* o, const std::string& path) {
        // A repeated id is an error, since replacing the entry would silently redirect references
        // to the later object.
        if (_ids.count(id)) Fail(path, "duplicate id " + std::to_string(id));
        _ids[id] = Ref<tw::Object>(o);
    }

    std::string _file;
    // Held by reference, so the resolver must outlive the builder.
    const AssetResolver& _assets;
    std::map<int64_t, Ref<tw::Object>> _ids;
    std::vector<PendingFields> _pending;
};

}  // namespace

// Applies the depth and key limits while parsing and turns each fault into a ContentError. A
// syntax fault leaves the switch for the shared throw at the end, which gives the byte position.
Json ParseContentJson(const std::string& text, const std::string& fileName) {
    Json j;
    JsonParseResult r = ParseJson(text, j, {static_cast<size_t>(kMaxJsonDepth), kMaxJsonObjectKeys});
    switch (r.fault) {
        case JsonFault::None:
            return j;
        case JsonFault::TooDeep:
            throw ContentError(fileName + ": nesting deeper than " + std::to_string(kMaxJsonDepth) +
                               " levels (kMaxJsonDepth)");
        case JsonFault::TooManyKeys:
            throw ContentError(fileName + ": an object with more than " + std::to_string(kMaxJsonObjectKeys) +
                               " keys (kMaxJsonObjectKeys)");
        case JsonFault::Syntax:
            break;
    }
    throw ContentError(fileName + ": invalid JSON at byte " + std::to_string(r.byte) + ": " + r.message);
}

std::unique_ptr<Scene> SceneFile::LoadScene(const std::string& text, const std::string& fileName,
                                            const AssetResolver& assets) {
    Json j = ParseContentJson(text, fileName);
    Builder b(fileName, assets);
    if (!j.is_object()) b.Fail("", "a scene file must be an object");
    for (auto& [key, v] : j.items())
        if (key != "name" && key != "objects") b.Fail("/" + key, "unknown key '" + key + "'");
    std::string name = "Untitled";
    if (j.contains("name")) {
        if (!j["name"].is_string()) b.Fail("/name", "expected a string");
        name = j["name"].get<std::string>();
    }
    auto scene = std::make_unique<Scene>(name);
    scene->SetPath(fileName);
    // Roots wait here until the fields are applied, so a bad field throws before any of them
    // enters the scene, and the partly built trees are released with this list.
    std::vector<std::unique_ptr<SceneObject>> roots;
    if (j.contains("objects")) {
        if (!j["objects"].is_array()) b.Fail("/objects", "expected an array");
        for (size_t i = 0; i < j["objects"].size(); ++i)
            roots.push_back(b.Object(j["objects"][i], "/objects/" + std::to_string(i)));
    }
    b.ApplyFields();
    for (auto& r : roots) scene->AddRoot(std::move(r));
    return scene;
}

std::unique_ptr<SceneObject> SceneFile::LoadObject(const std::string& text, const std::string& fileName,
                                                   const AssetResolver& assets) {
    // The parsed temporary lives until the inner call returns, which covers the pointers the
    // builder keeps into it.
    return LoadObject(ParseContentJson(text, fileName), fileName, assets);
}

std::unique_ptr<SceneObject> SceneFile::LoadObject(const Json& json, const std::string& fileName,
                                                   const AssetResolver& assets) {
    Builder b(fileName, assets);
    auto root = b.Object(json, "");
    b.ApplyFields();
    return root;
}

namespace {

// Filled by CopyStructure and read by CloneTree: the map tells references inside the tree from
// those leaving it, and the pairs list whose fields to copy.
struct CloneState {
    std::map<const Object*, Object*> map;  // original -> copy
    std::vector<std::pair<const Component*, Component*>> components;
};

std::unique_ptr<SceneObject> CopyStructure(const SceneObject& src, CloneState& st) {
    auto copy = std::make_unique<SceneObject>(src.Name());
    copy->_activeSelfForLoad(src.ActiveSelf());
    copy->SetLayer(src.Layer());
    st.map[&src] = copy.get();
    for (auto& c : src.Components()) {
        // Destroyed components get no copy and no map entry, so a reference to one would be
        // treated as leaving the tree.
        if (!c->IsAlive()) continue;
        Component* target = nullptr;
        // The new object's own plain Transform is reused. A transform of another type is made
        // through the registry, like other components.
        if (c.get() == src.GetTransform() && c->TypeName() == "Transform") {
            target = copy->GetTransform();
        } else {
            auto made = TypeRegistry::Instance().Create(c->TypeName());
            if (!made)
                throw ContentError("component type " + c->TypeName() + " on '" + src.Path() +
                                   "' can't be copied: it is not registered");
            target = copy->AddComponent(std::move(made));
        }
        st.map[c.get()] = target;
        st.components.push_back({c.get(), target});
    }
    for (auto& ch : src.Children())
        if (ch->IsAlive()) copy->AddChild(CopyStructure(*ch, st));
    return copy;
}

}  // namespace

// The whole structure is copied before any field, so each copied object is in the map when a
// reference to it is saved. The original is only read.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& original) {
    CloneState st;
    auto root = CopyStructure(original, st);
    std::vector<Ref<Object>> externals;
    std::map<const Object*, int64_t> ids;
    std::vector<Object*> byId;
    RefContext ctx;
    // Inside the tree, the first target becomes {"ref": 0} and byId[0] holds its copy; meeting it
    // again gives 0 again. A target outside gets an "ext" slot for each reference, and the copy
    // then points to that same outside object.
    ctx.write = [&](const Object* o) -> Json {
        auto it = st.map.find(o);
        if (it != st.map.end()) {
            auto [pos, fresh] = ids.emplace(o, static_cast<int64_t>(byId.size()));
            if (fresh) byId.push_back(it->second);
            return Json{{"ref", pos->second}};
        }
        externals.emplace_back(const_cast<Object*>(o));
        return Json{{"ext", static_cast<int64_t>(externals.size() - 1)}};
    };
    ctx.read = [&](const Json& j, const std::string&) -> Object* {
        if (j.contains("ref")) return byId.at(j["ref"].get<size_t>());
        return externals.at(j["ext"].get<size_t>()).Get();
    };
    // Field by field, not through LoadFields: a field may be named like a file key ("id").
    for (auto& [src, dst] : st.components)
        for (auto* field : TypeRegistry::Instance().AllFields(src->TypeName()))
            field->load(*dst, field->save(*src, ctx), ctx, "/" + src->TypeName() + "/" + field->name);
    return root;
}

// Returns a pointer owned by the parent or the active scene, or null when the copy fails or has no
// place to go.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, bool keepWorld) {
    std::unique_ptr<SceneObject> copy;
    try {
        copy = CloneTree(original);
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("Copy of '") + original.Name() + "' failed: " + e.what());
        return nullptr;
    }
    // Copying "Box" gives "Box(Clone)", and copying that one gives "Box(Clone)(Clone)".
    copy->SetName(original.Name() + "(Clone)");
    // keepWorld matters only with a parent; a copy that becomes a root keeps the original's local
    // values. With an original at local x 2 under an unrotated, unscaled parent at x 10, the copy
    // is set to 12 before AddChild is asked to keep its world placement.
    if (parent && keepWorld) {
        // The copy is detached, so its local placement is taken as world placement.
        const Transform* from = original.GetTransform();
        Transform* to = copy->GetTransform();
        to->localPosition = from->Position();
        to->localRotation = from->Rotation();
        to->localScale = from->LossyScale();
    }
    if (parent) return parent->AddChild(std::move(copy), keepWorld);
    if (auto* rt = Runtime::Current()) return rt->ActiveScene().AddRoot(std::move(copy));
    // Without a running runtime the copy is still owned here and is destroyed on return.
    EngineLog::Error("Copy of '" + original.Name() + "' has nowhere to go: no parent and no running scene");
    return nullptr;
}

}  // namespace tw
