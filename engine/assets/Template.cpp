/*
 * Parses a template file into a stored tree, copies that tree on request and destroys it along
 * with the template.
 */
#include "engine/assets/Template.h"

#include "engine/platform/Log.h"

namespace tw {

SceneObject* Template::Instantiate(SceneObject* parent, bool keepWorld) const {
    // Root() is null after destruction even though _root still holds the memory.
    if (!Root()) {
        EngineLog::Error("Template '" + Name() + "' can't be copied: it was destroyed");
        return nullptr;
    }
    return tw::Instantiate(*_root, parent, keepWorld);
}

std::unique_ptr<Template> Template::Parse(std::string name, const std::string& text,
                                          const std::string& fileName, const AssetResolver& assets,
                                          std::string& error) {
    // The loader reports bad content by throwing; callers get null and the message instead.
    try {
        auto root = SceneFile::LoadObject(text, fileName, assets);
        return std::make_unique<Template>(std::move(name), std::move(root));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

void Template::DestroyNow() {
    // Makes a second call harmless.
    if (!IsAlive()) return;
    DestroyImmediate(_root.get());
    MarkDestroyed();
}

}  // namespace tw
