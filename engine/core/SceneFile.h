#pragma once
// Scene and template files (JSON) loaded into live objects, and deep copies of templates.
//
// An object: {"name", "active", "layer", "id"?, "transform": {...}, "components": [...],
// "children": [...]}; a component: {"type": "M_Component.UIElements", "id"?, <fields>}; a
// transform may name a subclass with "type" ("RectTransform"). References inside the file are
// {"ref": <id>}; assets are {"asset": {"bundle": "...", "name": "...", "kind": "..."}}, found by
// the resolver. A scene file is {"name": "...", "objects": [<object>, ...]}.
// Every failure throws ContentError naming the file, the JSON path and the reason.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace tw {

// Nesting of JSON values in a scene or template file; an object of the tree takes two levels
// (the object and its "children"), so trees nest about a thousand objects deep. Bounding it at
// parse time keeps every later walk of the file, and of the tree built from it, within the stack.
constexpr int kMaxJsonDepth = 2048;

// Keys of one JSON object in those files. Objects keep their keys in file order, so each key
// read is compared with the keys before it: the bound keeps a hostile file's parse linear.
constexpr size_t kMaxJsonObjectKeys = 1024;

// Parses a scene, template, package or bundle index file; throws ContentError naming the file
// when the text is not JSON, nests deeper than kMaxJsonDepth or has an object with more than
// kMaxJsonObjectKeys keys.
Json ParseContentJson(const std::string& text, const std::string& fileName);

// Finds the asset named by the JSON of an {"asset": ...} handle; null when there is none.
using AssetResolver = std::function<Object*(const Json& assetSpec)>;

class SceneFile {
public:
    static std::unique_ptr<Scene> LoadScene(const std::string& text, const std::string& fileName,
                                            const AssetResolver& assets = {});
    // A template file: one object at the root; the tree is outside every scene.
    static std::unique_ptr<SceneObject> LoadObject(const std::string& text, const std::string& fileName,
                                                   const AssetResolver& assets = {});
    static std::unique_ptr<SceneObject> LoadObject(const Json& json, const std::string& fileName,
                                                   const AssetResolver& assets = {});
    // Text given as a literal (otherwise ambiguous between the two above).
    static std::unique_ptr<SceneObject> LoadObject(const char* text, const std::string& fileName,
                                                   const AssetResolver& assets = {}) {
        return LoadObject(std::string(text), fileName, assets);
    }
};

// A deep copy of `original` outside every scene. References inside the copied tree (to its
// objects or components) point to the copies; references outside it are kept.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& original);

// A copy of `original` placed under `parent`, or at the root of the active scene when parent
// is null; the copy is named after the original with "(Clone)" appended. Null (and an error
// logged) when the tree holds a component type that can't be copied.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr, bool keepWorld = false);

}  // namespace tw
