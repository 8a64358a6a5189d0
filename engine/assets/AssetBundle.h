#pragma once
// AssetBundle: one bundle file (a zip archive with bundle.json at its root) opened for taking
// objects out. The bundle owns every object taken from it; callers hold Ref<T> or raw pointers
// valid while the object is alive.
//
//   auto bundle = tw::AssetBundle::LoadFromFile(url);              // at once; null on failure
//   auto req = tw::AssetBundle::LoadFromFileAsync(url);            // on the asset worker
//   co_await tw::WaitFor(req); auto bundle = req->TakeBundle();    // completes on the main thread
//   auto* login = bundle->LoadAsset<tw::Template>("Login");        // by name (any letter case) and kind
//   auto scripts = bundle->LoadAllAssets(tw::AssetKind::Text);     // every object of a kind
//   bundle->Unload(true);                                          // release it and its objects
//
// Scenes stored in a bundle join the running runtime's build list (build index -1) when the
// bundle opens, so Runtime::LoadSceneAsync(name, mode) loads them while the bundle is open.
// Every failure (unreadable file, not a zip, no or bad bundle.json, a damaged entry, bad
// content) is logged once through EngineLog::Error naming the file and the reason, and yields
// null; nothing throws.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetObject.h"
#include "engine/assets/AssetRequest.h"
#include "engine/assets/BundleIndex.h"
#include "engine/assets/BundleRequest.h"
#include "engine/assets/Texture.h"
#include "engine/core/SceneFile.h"

namespace tw {

class BundleArchive;

class AssetBundle : public Object {
public:
    ~AssetBundle() override;

    // url: a plain path, file:// or jar:file://P!/entry (read through the package reader).
    static std::unique_ptr<AssetBundle> LoadFromFile(const std::string& url);
    // label names the bytes in messages (a URL, a file name).
    static std::unique_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes, const std::string& label);
    // Reads and opens the file on the asset worker with byte progress; completes on the main
    // thread at a frame start. Without a running runtime it completes at once.
    static std::shared_ptr<BundleRequest> LoadFromFileAsync(const std::string& url);

    std::string TypeName() const override { return "AssetBundle"; }
    // Where the bundle was read from.
    const std::string& Label() const { return _label; }
    // False once Unload has run: nothing more can be taken.
    bool IsOpen() const { return _archive != nullptr; }
    size_t ByteSize() const { return _byteSize; }

    // Stored objects, in bundle.json order.
    std::vector<std::string> AssetNames() const;
    std::vector<std::string> SceneNames() const;
    bool Contains(const std::string& name) const;
    // The kind of each stored object named `name` (compared without letter case), in
    // bundle.json order: why a request for another kind found nothing.
    std::vector<AssetKind> KindsOf(const std::string& name) const;
    // The stored objects not of `kind`, as "name (kind)", in bundle.json order.
    std::vector<std::string> ObjectsNotOf(AssetKind kind) const;

    // The object named `name` (compared without letter case) of `kind` (Any: the first of any
    // kind); read once and kept. Null when there is none or it can't be read (logged).
    AssetObject* LoadAsset(const std::string& name, AssetKind kind = AssetKind::Any);
    template <class T>
    T* LoadAsset(const std::string& name) {
        return AssetAs<T>(LoadAsset(name, T::kKind));
    }
    // Every object of `kind` (Any: all), in bundle.json order; unreadable ones are left out.
    std::vector<AssetObject*> LoadAllAssets(AssetKind kind = AssetKind::Any);
    // The same over frames: objects are read at frame starts within a time budget per frame,
    // progress = objects read / objects to read.
    std::shared_ptr<AssetRequest> LoadAssetAsync(const std::string& name, AssetKind kind = AssetKind::Any);
    std::shared_ptr<AssetRequest> LoadAllAssetsAsync(AssetKind kind = AssetKind::Any);
    // Seconds of work per frame for the Async takes (at least one object per frame); 0 reads
    // one object per frame.
    void SetFrameBudget(double seconds) { _frameBudget = seconds; }

    // Releases the archive. true: every object taken from it is destroyed as well; false: they
    // stay alive (owned by this bundle object) and its scenes leave the build list's reach.
    void Unload(bool unloadAllLoadedObjects);
    // Objects taken and still alive.
    size_t LoadedObjectCount() const;

    // Finds assets named by templates and scenes of this bundle that live in other bundles
    // ({"asset": {"bundle": ..., "name": ..., "kind": ...}}). References without a bundle, or
    // naming this bundle, resolve inside it first.
    void SetResolver(AssetResolver resolver) { _resolver = std::move(resolver); }

protected:
    void DestroyNow() override;

private:
    struct Stored {
        std::unique_ptr<AssetObject> object;
        bool failed = false;  // read once and refused: not retried, not logged again
        std::string error;
    };

    AssetBundle(std::unique_ptr<BundleArchive> archive, std::string label);
    static std::unique_ptr<AssetBundle> Open(std::unique_ptr<BundleArchive> archive,
                                             const std::string& label);
    void RegisterScenes();
    const BundleEntry* FindEntry(const std::string& name, AssetKind kind) const;
    // Reads (once) the object of an entry; logs a failure unless errorOut takes the message.
    AssetObject* Take(const BundleEntry& entry, std::string* errorOut = nullptr);
    Texture* TextureFor(const BundleEntry& sprite, std::string& error);
    Object* Resolve(const Json& spec);
    std::vector<const BundleEntry*> EntriesOf(AssetKind kind) const;
    std::shared_ptr<AssetRequest> StartTakes(std::vector<const BundleEntry*> entries);

    std::unique_ptr<BundleArchive> _archive;
    std::string _label;
    std::string _bundleName;
    size_t _byteSize = 0;
    std::vector<BundleEntry> _entries;
    std::map<size_t, Stored> _objects;                        // by entry index
    std::map<std::string, std::unique_ptr<Texture>> _images;  // sprite images by path
    AssetResolver _resolver;
    double _frameBudget = 0.008;
};

}  // namespace tw
