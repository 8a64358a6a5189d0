/*
 * Walks the loaded scenes depth first and writes each object before its children.
 */
#include "player/TreeDump.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace tw::player {

namespace {
void DumpObject(const SceneObject& o, int depth, std::ostream& out) {
    // A dead object is left out together with everything below it.
    if (!o.IsAlive()) return;
    out << std::string(depth * 2, ' ') << o.Name() << (o.ActiveSelf() ? " (active)" : " (inactive)") << " [";
    // Tracks the separator by what was printed, since the first component may be dead and skipped.
    bool first = true;
    for (auto& c : o.Components()) {
        if (!c->IsAlive()) continue;
        out << (first ? "" : ", ") << c->TypeName();
        first = false;
    }
    out << "]\n";
    for (size_t i = 0; i < o.ChildCount(); ++i) DumpObject(*o.Child(i), depth + 1, out);
}
}  // namespace

void DumpTree(const Runtime& runtime, std::ostream& out) {
    for (auto* scene : runtime.LoadedScenes()) {
        out << "scene " << scene->Name() << " (build index " << scene->BuildIndex() << ")\n";
        // Depth 1 indents roots by two spaces under the scene's line, their children by four.
        for (auto& root : scene->Roots()) DumpObject(*root, 1, out);
    }
}

}  // namespace tw::player
