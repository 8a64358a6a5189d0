// Dependencies from asset references: a template or scene that names an asset of another
// bundle ({"asset": {"bundle": "common", "name": "btn_ok", "kind": "sprite"}}) makes that
// bundle a dependency, loaded before it at run time.
#include <algorithm>
#include <set>

#include "tools/pack/lib/PackModel.h"

namespace tw::pack {

namespace {

// The bundle kinds that can hold an object of this kind.
std::vector<BundleType> TypesFor(AssetKind kind) {
    // A font reference may be met by two bundle kinds, so both come back and the caller looks in
    // each. The other named kinds map to a single bundle kind.
    switch (kind) {
        case AssetKind::Sprite:
            return {BundleType::UISprite};
        case AssetKind::Texture:
            return {BundleType::UITexture};
        case AssetKind::Template:
            return {BundleType::UIPrefab};
        case AssetKind::Audio:
            return {BundleType::Audio};
        case AssetKind::Font:
            return {BundleType::FontSystem, BundleType::FontBitmap};
        case AssetKind::Shader:
        case AssetKind::Material:
            return {BundleType::Shader};
        case AssetKind::Text:
            return {BundleType::Lua};
        case AssetKind::AnimatorController:
            return {BundleType::Animator};
        case AssetKind::Scene:
            return {BundleType::Scene};
        case AssetKind::Any:
            break;
    }
    // Without a kind the name alone has to decide, so the type values 0 to 9 are all tried.
    // Reference then sorts out whether more than one bundle fits.
    std::vector<BundleType> all;
    for (int t = 0; t <= 9; ++t) all.push_back(static_cast<BundleType>(t));
    return all;
}

// Case is ignored, as in the scan's clash check, so "Btn_OK" finds an object named "btn_ok".
// AssetKind::Any matches on the name alone.
bool HasObject(const SourceBundle& b, const std::string& name, AssetKind kind) {
    for (auto& o : b.objects)
        if (Lower(o.name) == Lower(name) && (kind == AssetKind::Any || o.kind == kind)) return true;
    return false;
}

// One walker serves one object. It only searches the bundle map and appends to self.dependences,
// so the loop over that map in DeriveDependencies stays valid while it runs.
struct Walker {
    std::map<BundleName, SourceBundle>& bundles;
    Problems& problems;
    SourceBundle& self;
    const SourceObject& object;

    // Resolves one reference and records at most one problem for it, because each failed step
    // returns. The key tests come before the lookups, since reading a missing key of a const JSON
    // object is not allowed.
    void Reference(const Json& spec, const std::string& path) {
        auto fail = [&](const std::string& reason) { problems.Error(object.file, path + ": " + reason); };
        if (!spec.is_object() || !spec.contains("name") || !spec["name"].is_string()) {
            fail("an asset reference needs a \"name\"");
            return;
        }
        std::string name = spec["name"].get<std::string>();
        AssetKind kind = AssetKind::Any;
        if (spec.contains("kind")) {
            auto k =
                spec["kind"].is_string() ? ParseAssetKind(spec["kind"].get<std::string>()) : std::nullopt;
            if (!k) {
                fail("unknown asset kind " + spec["kind"].dump());
                return;
            }
            kind = *k;
        }
        std::string kindText = kind == AssetKind::Any ? "asset" : AssetKindName(kind);
        // Without "bundle" the object has to sit in the same bundle. Nothing is recorded, as a
        // bundle needs no dependency on itself.
        if (!spec.contains("bundle")) {
            if (!HasObject(self, name, kind))
                fail("refers to " + kindText + " '" + name + "', which is not in its own bundle '" +
                     self.name.name + "'");
            return;
        }
        if (!spec["bundle"].is_string()) {
            fail("\"bundle\" must be a string");
            return;
        }
        // The scan keys bundles by lower-case name, so the reference is lowered before the lookup.
        std::string bundle = Lower(spec["bundle"].get<std::string>());
        std::vector<const SourceBundle*> found;
        // All matches are gathered instead of stopping at the first. If a sprite bundle and a
        // texture bundle "common" both hold "btn_ok", a reference without a kind finds two and is
        // refused as ambiguous.
        for (BundleType t : TypesFor(kind)) {
            auto it = bundles.find(BundleName{t, bundle});
            if (it != bundles.end() && HasObject(it->second, name, kind)) found.push_back(&it->second);
        }
        if (found.empty()) {
            fail("refers to " + kindText + " '" + name + "' of bundle '" + bundle +
                 "', which does not exist");
            return;
        }
        if (found.size() > 1) {
            fail("refers to '" + name + "' of bundle '" + bundle +
                 "', which several kinds of bundle hold; add \"kind\"");
            return;
        }
        const BundleName& target = found.front()->name;
        // Naming one's own bundle outright is allowed. Recording it would show up below as a cycle
        // of length one.
        if (target == self.name) return;
        // The linear search drops repeats but keeps the order of first reference: common, icons,
        // common gives common, icons.
        for (auto& d : self.dependences)
            if (d == target) return;
        self.dependences.push_back(target);
    }

    // Only an object whose single key is "asset" counts as a reference; with other keys beside it,
    // it is walked like any object. The path grows with each level, such as
    // "/children/0/image/asset", so that an error points at the exact place. Scalars end the
    // descent.
    void Walk(const Json& j, const std::string& path) {
        if (j.is_object()) {
            if (j.contains("asset") && j.size() == 1) {
                Reference(j["asset"], path + "/asset");
                return;
            }
            for (auto& [key, v] : j.items()) Walk(v, path + "/" + key);
        } else if (j.is_array()) {
            for (size_t i = 0; i < j.size(); ++i) Walk(j[i], path + "/" + std::to_string(i));
        }
    }
};

std::string Show(const BundleName& n) {
    return std::string(BundleTypeName(n.type)) + " '" + n.name + "'";
}

}  // namespace

// Needs the complete bundle map, because a reference may name a bundle that sorts later.
// Dependencies are filled in for all bundles first, and only then is the graph searched for
// cycles.
void DeriveDependencies(std::map<BundleName, SourceBundle>& bundles, Problems& problems) {
    for (auto& [name, bundle] : bundles)
        for (auto& o : bundle.objects) {
            if (o.kind != AssetKind::Template && o.kind != AssetKind::Scene) continue;
            Json j = Json::parse(o.bytes, nullptr, false);  // checked by the scan
            Walker{bundles, problems, bundle, o}.Walk(j, "");
        }

    // A cycle would make the run-time loader request dependencies forever. Depth first with a
    // stack of its own: a dependency chain may be as long as there are bundles.
    std::map<BundleName, int> state;  // 0 new, 1 on the path, 2 done
    // This vector and nextDependence grow and shrink together: the last index tells which
    // dependency of the last bundle on the path comes next.
    std::vector<BundleName> path;
    std::vector<size_t> nextDependence;  // per entry of path
    std::set<std::vector<BundleName>> reported;
    // Called only for a bundle in state 1, which is therefore on the path. The cycle is the
    // stretch from there to the end: with path A, B, C and d = B the text reads B -> C -> B.
    auto report = [&](const BundleName& d) {
        auto start = std::find(path.begin(), path.end(), d);
        std::vector<BundleName> cycle(start, path.end());
        if (!reported.insert(cycle).second) return;
        std::string text;
        for (auto& c : cycle) text += Show(c) + " -> ";
        text += Show(d);
        const auto& first = bundles[cycle.front()];
        problems.Error(first.objects.empty() ? std::filesystem::path(kAssetRoot) : first.objects.front().file,
                       "dependency cycle: " + text);
    };
    auto visit = [&](const BundleName& root) {
        state[root] = 1;
        path.push_back(root);
        nextDependence.push_back(0);
        while (!path.empty()) {
            auto& deps = bundles[path.back()].dependences;
            // With its dependencies used up, the bundle is marked done before it leaves the path,
            // so no later walk enters it again.
            if (nextDependence.back() == deps.size()) {
                state[path.back()] = 2;
                path.pop_back();
                nextDependence.pop_back();
                continue;
            }
            // The index moves on before anything is pushed, so the search resumes at the next
            // dependency when it comes back here. The name is copied out of the list.
            BundleName d = deps[nextDependence.back()++];
            // A bundle already on the path closes a cycle; it is reported but not entered, which
            // keeps the search finite. One in state 2 needs neither branch.
            if (state[d] == 1) {
                report(d);
            } else if (state[d] == 0) {
                state[d] = 1;
                path.push_back(d);
                nextDependence.push_back(0);
            }
        }
    };
    // Each bundle not reached yet starts a walk of its own, in key order, so cycles in unconnected
    // parts are found too and reports come in a stable order.
    std::vector<BundleName> names;
    for (auto& [n, b] : bundles) names.push_back(n);
    for (auto& n : names)
        if (state[n] == 0) visit(n);
}

}  // namespace tw::pack
