/*
 * Holds the bundle list of a build and answers dependency questions about it. Parse checks the
 * JSON and builds the entries, and the constructor indexes them by name. The lookups go through
 * that index to positions in the entry list, so the list must not change once it is built. Write
 * produces the JSON text from a list of entries.
 */
#include "engine/assets/BundleManifest.h"

#include <functional>
#include <set>

#include "engine/core/FieldCodec.h"

namespace tw {

BundleManifest::BundleManifest(std::string name, std::vector<Entry> entries)
    : AssetObject(std::move(name)), _entries(std::move(entries)) {
    // emplace keeps the first position if a name comes twice. Parse refuses such lists, but the
    // constructor can also be called directly.
    for (size_t i = 0; i < _entries.size(); ++i) _byName.emplace(_entries[i].name, i);
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (auto& e : _entries) names.push_back(e.name);
    return names;
}

std::vector<std::string> BundleManifest::GetAllAssetBundlesWithVariant() const {
    std::vector<std::string> names;
    for (auto& e : _entries)
        if (!e.variant.empty()) names.push_back(e.name);
    return names;
}

// A name that is not in the manifest gives an empty list, the same as a bundle without
// dependencies.
std::vector<std::string> BundleManifest::GetDirectDependencies(const std::string& bundle) const {
    auto it = _byName.find(bundle);
    return it == _byName.end() ? std::vector<std::string>{} : _entries[it->second].dependencies;
}

// Lists a bundle once all its dependencies have been walked. If A needs B and C, and B needs C,
// the walk goes A, B, C and finishes C, then B; back in A, C is already seen, so the result is C,
// B.
std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& bundle) const {
    std::vector<std::string> order;
    // The bundle itself starts out as seen, so a cycle leading back to it neither loops nor lists
    // it: with A and B needing each other, A gives just B.
    std::set<std::string> seen{bundle};
    // Depth first with an explicit stack: a hostile manifest can't recurse without bound.
    struct Frame {
        const std::vector<std::string>* deps;
        size_t next;
        std::string name;
    };
    std::vector<Frame> stack;
    auto push = [&](const std::string& name) {
        auto it = _byName.find(name);
        // Static because the frame keeps a pointer to it after the lambda returns. A dependency
        // the manifest doesn't list is still reported, with no dependencies of its own.
        static const std::vector<std::string> none;
        stack.push_back({it == _byName.end() ? &none : &_entries[it->second].dependencies, 0, name});
    };
    push(bundle);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.deps->size()) {
            const std::string& dep = (*top.deps)[top.next++];
            // push may move the stack's storage and leave top dangling, so top must not be used
            // after it. dep stays valid because it refers to the manifest's own entries.
            if (seen.insert(dep).second) push(dep);
            continue;
        }
        std::string done = std::move(top.name);
        stack.pop_back();
        // The frame that empties the stack is the bundle asked about, which is not its own
        // dependency.
        if (!stack.empty()) order.push_back(std::move(done));
    }
    return order;
}

std::unique_ptr<BundleManifest> BundleManifest::Parse(std::string name, const std::string& text, std::string& error) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the bundle manifest is not a JSON object";
        return nullptr;
    }
    auto bundles = root.find("bundles");
    if (bundles == root.end() || !bundles->is_array()) {
        error = "the bundle manifest has no \"bundles\" list";
        return nullptr;
    }
    // Checked before the loop so that an oversized list is refused before any entry is built from
    // it.
    if (bundles->size() > kMaxBundles) {
        error = "the bundle manifest lists " + std::to_string(bundles->size()) + " bundles, more than the limit of " +
                std::to_string(kMaxBundles);
        return nullptr;
    }
    std::vector<Entry> entries;
    std::set<std::string> names;
    for (size_t i = 0; i < bundles->size(); ++i) {
        const Json& b = (*bundles)[i];
        std::string where = "bundles[" + std::to_string(i) + "]";
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string() || b["name"].get<std::string>().empty()) {
            error = where + " needs a \"name\" text";
            return nullptr;
        }
        Entry e;
        e.name = b["name"].get<std::string>();
        if (!names.insert(e.name).second) {
            error = where + ": the bundle \"" + e.name + "\" is listed twice";
            return nullptr;
        }
        if (b.contains("variant")) {
            if (!b["variant"].is_string()) {
                error = where + ": \"variant\" must be a text";
                return nullptr;
            }
            e.variant = b["variant"].get<std::string>();
        }
        if (b.contains("dependencies")) {
            const Json& deps = b["dependencies"];
            if (!deps.is_array() || deps.size() > kMaxDependencies) {
                error = where + ": \"dependencies\" must be a list of at most " + std::to_string(kMaxDependencies) +
                        " texts";
                return nullptr;
            }
            for (const Json& d : deps) {
                if (!d.is_string()) {
                    error = where + ": \"dependencies\" must hold texts";
                    return nullptr;
                }
                e.dependencies.push_back(d.get<std::string>());
            }
        }
        entries.push_back(std::move(e));
    }
    return std::make_unique<BundleManifest>(std::move(name), std::move(entries));
}

std::string BundleManifest::Write(const std::vector<Entry>& entries) {
    // Keeps the keys in the order they are added, where the default JSON type would sort them.
    nlohmann::ordered_json root;
    root["format"] = 1;
    root["bundles"] = nlohmann::ordered_json::array();
    for (auto& e : entries) {
        nlohmann::ordered_json b;
        b["name"] = e.name;
        // Empty fields are left out; Parse gives them back as empty.
        if (!e.variant.empty()) b["variant"] = e.variant;
        if (!e.dependencies.empty()) b["dependencies"] = e.dependencies;
        root["bundles"].push_back(std::move(b));
    }
    return root.dump(1);
}

}  // namespace tw
