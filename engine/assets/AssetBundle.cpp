/*
 * Opens asset bundles and turns their entries into engine objects on demand. The load functions
 * obtain an archive, on the calling thread or on the asset worker, and end in Open, which also
 * registers the bundle's scenes with the current runtime. Loads by name, in bulk, spread over
 * frames or started by a scene loader come down to Take, which decodes an entry, caches the
 * outcome by entry index and may come back through Resolve or TextureFor for what the entry refers
 * to. Unload drops the archive but keeps the entry list, so names can still be queried while no
 * further entry can be read.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/AssetWorker.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/RuntimeMailbox.h"
#include "engine/assets/SceneData.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PackageReader.h"

namespace tw {

namespace {

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values,
    // which bytes above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Cuts after the last '/' or '!', so "base.zip!/ui/menu.bundle" gives "menu.bundle"; a label with
// neither comes back whole.
std::string FileNameOf(const std::string& label) {
    auto cut = label.find_last_of("/!");
    return cut == std::string::npos ? label : label.substr(cut + 1);
}

void LogOpenFailure(const std::string& label, const std::string& reason) {
    EngineLog::Error("Bundle '" + label + "' can't be loaded: " + reason);
}

// The package reader's message without its "cannot read '<url>': " lead, which the bundle's
// own message already says.
std::string ReadFailure(const std::string& url, const std::string& error) {
    std::string lead = "cannot read '" + url + "': ";
    // rfind with position 0 can only match at the start, so this is a prefix test; a message with
    // another lead is returned unchanged.
    return error.rfind(lead, 0) == 0 ? error.substr(lead.size()) : error;
}

// Progress of a read is posted at most this many times per file.
constexpr uint64_t kProgressSteps = 64;

// Whether the entries of a bundle read from `file` (empty: from memory) get their CRC checked.
bool CheckCrcOf(const std::string& file) {
    switch (Application::BundleCrc()) {
        case Application::BundleCrcCheck::Always: return true;
        case Application::BundleCrcCheck::Never: return false;
        case Application::BundleCrcCheck::Downloaded: break;
    }
    // Under the Downloaded setting, bytes without a file path are checked, which includes entries
    // read whole out of a package.
    if (file.empty()) return true;
    const std::string& downloads = Application::PersistentDataPath();
    if (downloads.empty()) return false;
    // Accepts only absolute paths without "//" or a component starting with a dot. A name such as
    // "/.cache" fails too, which merely sends it to the slower comparison below.
    auto plain = [](const std::string& p) {
        return !p.empty() && p[0] == '/' && p.find("/.") == std::string::npos && p.find("//") == std::string::npos;
    };
    if (plain(file) && plain(downloads)) {  // the usual case, without touching the file system
        std::string_view folder(downloads);
        if (folder.ends_with('/')) folder.remove_suffix(1);
        // The character after the prefix must be a separator: with folder "/data/app",
        // "/data/app/a.bundle" is inside but "/data/app2/a.bundle" is not.
        return file.size() > folder.size() && file.starts_with(folder) && file[folder.size()] == '/';
    }
    std::error_code ec;
    // Compares the paths as text after folding "." and "..", without following symbolic links.
    // Against "/d", "/d/x/../a.bundle" becomes "a.bundle" and counts as inside, while
    // "/e/a.bundle" becomes "../e/a.bundle" and does not.
    auto inside = std::filesystem::absolute(file, ec).lexically_normal().lexically_relative(
        std::filesystem::absolute(downloads, ec).lexically_normal());
    return !ec && !inside.empty() && *inside.begin() != "..";
}

// Reads a file to its end in bounded chunks, reporting the bytes read, and keeps nothing: loads
// on the worker go through the file once with byte progress, so the objects taken later on the
// main thread are read from memory (the page cache), not from the storage.
void ReadThrough(const std::string& file, const PackageReader::Progress& onProgress) {
    std::ifstream in(file, std::ios::binary);
    // The archive is already open by now, so a file that can't be opened here costs only the
    // progress reports and the warm cache, not the load.
    if (!in) return;
    std::error_code ec;
    uint64_t total = std::filesystem::file_size(file, ec), done = 0;
    std::vector<char> chunk(256 * 1024);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        auto got = static_cast<uint64_t>(in.gcount());
        // A file whose size is an exact multiple of the chunk ends here: 512 KiB gives two full
        // reads and a third that returns nothing.
        if (got == 0) break;
        done += got;
        // Keeps the reported total from falling below the bytes done if the file grows while it is
        // read.
        onProgress(done, std::max(total, done));
    }
}

// Opens the bundle a URL names: a plain file in place (only its directory and bundle.json are
// read now), anything else (an entry of a zip package) read whole into memory first. Never
// throws: a failure, whatever its cause, comes back as the reason.
std::unique_ptr<BundleArchive> OpenArchive(const std::string& url, const PackageReader::Progress& onProgress,
                                           std::string& error) {
    try {
        if (auto file = PackageReader::PlainFile(url)) {
            auto archive = BundleArchive::OpenFile(*file, CheckCrcOf(*file));
            if (!archive) {
                error = archive.Message();
                return nullptr;
            }
            // Done only after the archive has opened, so a malformed file fails without being read
            // to its end. The synchronous load passes no callback and skips this pass.
            if (onProgress) ReadThrough(*file, onProgress);
            return archive.Take();
        }
        PackageData data = PackageReader::Read(url, onProgress);
        if (!data) {
            error = ReadFailure(url, data.error);
            return nullptr;
        }
        auto archive = BundleArchive::Open(std::move(data.bytes), CheckCrcOf({}));
        if (!archive) {
            error = archive.Message();
            return nullptr;
        }
        return archive.Take();
    } catch (const std::bad_alloc&) {
        error = "it is too large to read into memory";
    } catch (const std::exception& e) {
        error = e.what();
    }
    return nullptr;
}

}  // namespace

// The base class is initialized before the members, so its name is computed while archive and
// label still hold their values; the moves come after.
AssetBundle::AssetBundle(std::unique_ptr<BundleArchive> archive, std::string label)
    : Object(archive->Index().name.empty() ? FileNameOf(label) : archive->Index().name),
      _archive(std::move(archive)),
      _label(std::move(label)) {
    _bundleName = _archive->Index().name;
    _byteSize = _archive->ByteSize();
    // The bundle holds its own entry list because Unload releases the archive, while lookups and
    // the indexes used by Take must go on working.
    _entries = _archive->Index().entries;
}

AssetBundle::~AssetBundle() {
    // Entries remembered as failed have no object, hence the null test; _images only receives
    // textures that decoded.
    for (auto& [i, s] : _objects)
        if (s.object) DestroyImmediate(s.object.get());
    for (auto& [p, t] : _images) DestroyImmediate(t.get());
}

// Common last step of the file, memory and asynchronous loads. The asynchronous one calls it from
// the posted completion, not from the worker job.
std::unique_ptr<AssetBundle> AssetBundle::Open(std::unique_ptr<BundleArchive> archive,
                                               const std::string& label) {
    std::unique_ptr<AssetBundle> bundle(new AssetBundle(std::move(archive), label));
    bundle->RegisterScenes();
    return bundle;
}

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& url) {
    std::string error;
    auto archive = OpenArchive(url, {}, error);
    if (!archive) {
        LogOpenFailure(url, error);
        return nullptr;
    }
    return Open(std::move(archive), url);
}

std::unique_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes,
                                                         const std::string& label) {
    std::string error;
    std::unique_ptr<BundleArchive> archive;
    try {
        auto opened = BundleArchive::Open(std::move(bytes), CheckCrcOf({}));
        if (opened) {
            archive = opened.Take();
        } else {
            error = opened.Message();
        }
    } catch (const std::bad_alloc&) {
        error = "it is too large to read into memory";
    }
    if (!archive) {
        LogOpenFailure(label, error);
        return nullptr;
    }
    return Open(std::move(archive), label);
}

std::shared_ptr<BundleRequest> AssetBundle::LoadFromFileAsync(const std::string& url) {
    auto request = std::make_shared<BundleRequest>(url);
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        // Without a runtime there is no mailbox to post to, so the load happens here and the
        // request is already finished when returned. LoadFromFile has logged the reason, so the
        // request carries only a general message.
        auto bundle = LoadFromFile(url);
        bool ok = bundle != nullptr;
        request->Finish(std::move(bundle), ok ? "" : "the bundle can't be loaded (see the log)");
        return request;
    }
    auto box = RuntimeMailbox::Open(*runtime);
    // The job holds the request weakly, so a caller that drops it does not keep it alive. Opening
    // still runs to its end, and the archive is then discarded.
    std::weak_ptr<BundleRequest> weak = request;
    AssetWorker::Shared().Submit([url, box, weak] {
        uint64_t posted = 0;
        std::string error;
        auto archive = OpenArchive(url, [&](uint64_t done, uint64_t total) {
            // Posts only once at least 1/64 of the total has been added since the last post: a 64
            // MiB file read in 256 KiB chunks posts on every fourth chunk. The final position is
            // left to the completion below, and an unknown total of 0 is not reported.
            if (total == 0 || done == total || (done - posted) * kProgressSteps < total) return;
            posted = done;
            box->Post([weak, done, total] {
                if (auto r = weak.lock()) r->ReportBytes(done, total);
            });
        }, error);
        // Must be read before the next statement moves the archive away.
        uint64_t size = archive ? archive->ByteSize() : 0;
        // std::function needs a copyable callable: the archive travels in a shared holder.
        auto holder = std::make_shared<std::unique_ptr<BundleArchive>>(std::move(archive));
        box->Post([weak, box, holder, error, url, size] {
            box->Close();
            // Logged before the request is looked up, so a failure is recorded even when nobody
            // holds the request any more.
            if (!*holder) LogOpenFailure(url, error);
            auto request = weak.lock();
            if (!request) return;
            if (!*holder) {
                request->Finish(nullptr, error);
                return;
            }
            // Supplies the final step that the progress callback leaves out, before the request
            // finishes.
            request->ReportBytes(size, size);
            request->Finish(Open(std::move(*holder), url), "");
        });
    });
    return request;
}

void AssetBundle::RegisterScenes() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return;
    // The scene loaders can outlive the bundle, so they hold a Ref and the scene's name instead of
    // raw pointers, and look the bundle and entry up again on each load.
    Ref<AssetBundle> self(this);
    for (auto& e : _entries) {
        if (e.kind != AssetKind::Scene) continue;
        std::string name = e.name;
        runtime->RegisterScene(name, -1, [self, name]() -> std::unique_ptr<Scene> {
            AssetBundle* bundle = self.Get();
            if (!bundle || !bundle->IsOpen()) throw ContentError("the bundle holding it is no longer open");
            const BundleEntry* entry = bundle->FindEntry(name, AssetKind::Scene);
            if (!entry) throw ContentError("bundle '" + bundle->_label + "' has no such scene");
            std::string error;
            // Passing error keeps Take from logging the failure, which travels in the exception
            // instead.
            auto* data = AssetAs<SceneData>(bundle->Take(*entry, &error));
            if (!data) throw ContentError(error);
            return data->Build([bundle](const Json& spec) { return bundle->Resolve(spec); });
        });
    }
}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> out;
    for (auto& e : _entries) out.push_back(e.name);
    return out;
}

std::vector<std::string> AssetBundle::SceneNames() const {
    std::vector<std::string> out;
    for (auto& e : _entries)
        if (e.kind == AssetKind::Scene) out.push_back(e.name);
    return out;
}

// Answers from the entry list alone, so it stays true after Unload and for an entry whose content
// fails to decode.
bool AssetBundle::Contains(const std::string& name) const {
    return FindEntry(name, AssetKind::Any) != nullptr;
}

// One name can belong to several entries, such as a texture and a sprite; their kinds come back in
// entry order.
std::vector<AssetKind> AssetBundle::KindsOf(const std::string& name) const {
    std::vector<AssetKind> out;
    std::string key = Lower(name);
    for (auto& e : _entries)
        if (Lower(e.name) == key) out.push_back(e.kind);
    return out;
}

std::vector<std::string> AssetBundle::ObjectsNotOf(AssetKind kind) const {
    std::vector<std::string> out;
    for (auto& e : _entries)
        if (e.kind != kind) out.push_back(e.name + " (" + AssetKindName(e.kind) + ")");
    return out;
}

// Ignores case and returns the first match in entry order. The pointer refers into _entries, which
// Take relies on to work out the index.
const BundleEntry* AssetBundle::FindEntry(const std::string& name, AssetKind kind) const {
    std::string key = Lower(name);
    for (auto& e : _entries)
        if ((kind == AssetKind::Any || e.kind == kind) && Lower(e.name) == key) return &e;
    return nullptr;
}

std::vector<const BundleEntry*> AssetBundle::EntriesOf(AssetKind kind) const {
    std::vector<const BundleEntry*> out;
    for (auto& e : _entries)
        if (kind == AssetKind::Any || e.kind == kind) out.push_back(&e);
    return out;
}

// An unknown name gives null without a log message; a failed read is logged by Take the first time
// only.
AssetObject* AssetBundle::LoadAsset(const std::string& name, AssetKind kind) {
    const BundleEntry* entry = FindEntry(name, kind);
    return entry ? Take(*entry) : nullptr;
}

std::vector<AssetObject*> AssetBundle::LoadAllAssets(AssetKind kind) {
    std::vector<AssetObject*> out;
    // Entries that can't be read are left out, so the result can be shorter than the list of
    // matching entries.
    for (auto* e : EntriesOf(kind))
        if (auto* a = Take(*e)) out.push_back(a);
    return out;
}

// Returns the entry's object, decoding it if no live one is cached. The bundle keeps ownership, so
// callers must not delete the result. With errorOut the caller receives the failure message and
// nothing is logged; without it, a new failure goes to the log.
AssetObject* AssetBundle::Take(const BundleEntry& entry, std::string* errorOut) {
    // The entry must be an element of _entries itself, not a copy, because the cache key is its
    // position in that vector.
    size_t index = static_cast<size_t>(&entry - _entries.data());
    auto it = _objects.find(index);
    if (it != _objects.end()) {
        // A failure is remembered and not retried; its stored message goes to callers that ask for
        // one.
        if (it->second.failed) {
            if (errorOut) *errorOut = it->second.error;
            return nullptr;
        }
        if (it->second.object && it->second.object->IsAlive()) return it->second.object.get();
        _objects.erase(it);  // destroyed since: read it again
    }
    std::string error;
    std::unique_ptr<AssetObject> object;
    // Tested after the cache, so objects loaded before Unload(false) are still handed out.
    if (!_archive) {
        error = "the bundle was unloaded";
    } else {
        DecodeInput in;
        in.kind = entry.kind;
        in.name = entry.name;
        in.fileName = _label + ":" + entry.path;
        in.data = entry.data.is_null() ? nullptr : &entry.data;
        // The decoder receives a pointer to this local, so it must live until DecodeAsset returns.
        // Both callbacks can re-enter Take and add to _objects, which is why the iterator found
        // above is not used again.
        AssetResolver resolver = [this](const Json& spec) { return Resolve(spec); };
        in.assets = &resolver;
        in.spriteTexture = [this, &entry](std::string& e) { return TextureFor(entry, e); };
        try {
            if (AssetStatus read = _archive->Read(entry.path, in.bytes); !read) {
                error = read.Message();
            } else {
                AssetDecoded decoded = DecodeAsset(std::move(in));
                if (decoded) {
                    object = decoded.Take();
                } else {
                    error = decoded.Message();
                }
            }
        } catch (const std::bad_alloc&) {
            error = "it is too large to read into memory";
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    if (!object) {
        std::string message = "Bundle '" + _label + "': " + AssetKindName(entry.kind) + " '" + entry.name +
                              "' can't be read: " + error;
        if (errorOut) {
            *errorOut = message;
        } else {
            EngineLog::Error(message);
        }
        // Only failures met with an archive present are stored; a missing archive says nothing
        // about the entry itself.
        if (_archive) _objects[index] = Stored{nullptr, true, message};
        return nullptr;
    }
    AssetObject* raw = object.get();
    _objects[index] = Stored{std::move(object), false, {}};
    return raw;
}

// Finds the image behind a sprite. A texture entry with the same path is preferred, so sprite and
// texture share one object; otherwise the image is decoded once per path and shared through
// _images. The archive must be open, which Take has checked before it hands this out as a
// callback.
Texture* AssetBundle::TextureFor(const BundleEntry& sprite, std::string& error) {
    for (auto& e : _entries)
        if (e.kind == AssetKind::Texture && e.path == sprite.path) {
            std::string inner;
            if (auto* t = AssetAs<Texture>(Take(e, &inner))) return t;
            error = inner;
            return nullptr;
        }
    auto it = _images.find(sprite.path);
    // A texture destroyed in the meantime falls through, is decoded again and replaces the old one
    // in the map.
    if (it != _images.end() && it->second->IsAlive()) return it->second.get();
    std::string bytes;
    if (AssetStatus read = _archive->Read(sprite.path, bytes); !read) {
        error = read.Message();
        return nullptr;
    }
    std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    auto texture = Texture::Decode(sprite.path, view, error);
    if (!texture) return nullptr;
    Texture* raw = texture.get();
    _images[sprite.path] = std::move(texture);
    return raw;
}

// Turns a reference like {"name": "hero", "kind": ...} into an object. A missing or non-string
// name, or a kind that is not recognized, gives null; an absent kind matches any.
Object* AssetBundle::Resolve(const Json& spec) {
    if (!spec.is_object() || !spec.contains("name") || !spec["name"].is_string()) return nullptr;
    AssetKind kind = AssetKind::Any;
    if (spec.contains("kind")) {
        if (!spec["kind"].is_string()) return nullptr;
        auto k = ParseAssetKind(spec["kind"].get<std::string>());
        if (!k) return nullptr;
        kind = *k;
    }
    bool local = !spec.contains("bundle") || (spec["bundle"].is_string() &&
                                              Lower(spec["bundle"].get<std::string>()) == Lower(_bundleName));
    // A local name with no matching entry goes on to _resolver, as references to other bundles do.
    // An entry that exists but can't be read gives null instead, with no second attempt elsewhere.
    if (local)
        if (const BundleEntry* e = FindEntry(spec["name"].get<std::string>(), kind)) {
            std::string error;
            if (auto* a = Take(*e, &error)) return a;
            EngineLog::Error(error);
            return nullptr;
        }
    return _resolver ? _resolver(spec) : nullptr;
}

std::shared_ptr<AssetRequest> AssetBundle::LoadAssetAsync(const std::string& name, AssetKind kind) {
    std::vector<const BundleEntry*> entries;
    if (const BundleEntry* e = FindEntry(name, kind)) entries.push_back(e);
    // An unknown name starts an empty job, which completes without adding an object.
    return StartTakes(std::move(entries));
}

std::shared_ptr<AssetRequest> AssetBundle::LoadAllAssetsAsync(AssetKind kind) {
    return StartTakes(EntriesOf(kind));
}

namespace {

// State of one asynchronous load, shared by its successive steps. It stores names and kinds, not
// entry pointers, because the bundle may be gone by the next step; names[i] and kinds[i] belong
// together.
struct TakeJob {
    Ref<AssetBundle> bundle;
    std::vector<std::string> names;  // entry names with kinds, in order
    std::vector<AssetKind> kinds;
    size_t next = 0;
    double budget = 0;
    std::shared_ptr<AssetRequest> request;
};

}  // namespace

// Runs at a frame start: takes objects until the budget is spent, then waits for the next one.
static void StepTakes(const std::shared_ptr<TakeJob>& job, Runtime* runtime) {
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    // Fetched anew in each step, since the bundle can be destroyed between frames.
    AssetBundle* bundle = job->bundle.Get();
    while (job->next < job->names.size()) {
        if (!bundle || !bundle->IsOpen()) {
            // Skips what is left, so the request still completes, with the objects taken so far.
            job->next = job->names.size();
            break;
        }
        // An object that can't be read is not added but still counts as progress: after three of
        // four entries the value is 0.75 either way.
        if (auto* a = bundle->LoadAsset(job->names[job->next], job->kinds[job->next])) job->request->Add(a);
        ++job->next;
        job->request->SetProgress(static_cast<float>(job->next) / static_cast<float>(job->names.size()));
        // Checked after each object, so every step gets through at least one even with a budget of
        // 0. With 0.002 s and objects of 0.0015 s each, a step takes two and ends at 0.003 s.
        if (std::chrono::duration<double>(clock::now() - start).count() >= job->budget) break;
    }
    if (job->next >= job->names.size()) {
        job->request->Complete();
        return;
    }
    runtime->CrossThread().Post([job, runtime] { StepTakes(job, runtime); });
}

std::shared_ptr<AssetRequest> AssetBundle::StartTakes(std::vector<const BundleEntry*> entries) {
    auto job = std::make_shared<TakeJob>();
    job->bundle = Ref<AssetBundle>(this);
    job->budget = _frameBudget;
    job->request = std::make_shared<AssetRequest>();
    for (auto* e : entries) {
        job->names.push_back(e->name);
        job->kinds.push_back(e->kind);
    }
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        // With no runtime there is no later frame to continue in. The huge budget lets a single
        // call take everything, so StepTakes never reaches its use of the null runtime.
        job->budget = 1e30;
        StepTakes(job, nullptr);
    } else {
        runtime->CrossThread().Post([job, runtime] { StepTakes(job, runtime); });
    }
    return job->request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    _archive.reset();
    // Without the flag the loaded objects stay alive, cached and owned by the bundle.
    if (!unloadAllLoadedObjects) return;
    // The maps are emptied before anything is destroyed, so code reached from DestroyImmediate
    // finds empty caches, not maps in the middle of iteration. The explicit clear is needed
    // because a moved-from map has no guaranteed content.
    auto objects = std::move(_objects);
    auto images = std::move(_images);
    _objects.clear();
    _images.clear();
    for (auto& [i, s] : objects)
        if (s.object) DestroyImmediate(s.object.get());
    for (auto& [p, t] : images) DestroyImmediate(t.get());
}

// Counts live entry objects only: remembered failures, destroyed objects and the sprite images in
// _images are left out.
size_t AssetBundle::LoadedObjectCount() const {
    size_t n = 0;
    for (auto& [i, s] : _objects)
        if (s.object && s.object->IsAlive()) ++n;
    return n;
}

void AssetBundle::DestroyNow() {
    // Makes a repeated call harmless; the bundle is marked destroyed only after its objects are
    // gone.
    if (!IsAlive()) return;
    Unload(true);
    MarkDestroyed();
}

}  // namespace tw
