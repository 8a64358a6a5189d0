/*
 * Moves shared loaders through their life: pooled by class and URL, finished, released, collected,
 * disposed. AutoNew in the header fills the pools and counts users; Release puts a loader with no
 * users left on the waiting list, and DoGarbageCollect takes it off and calls Dispose, which
 * removes it from its pool and lets the class free its result. The timed collection happens only
 * when something calls CheckGcCollect. The pools, lists and last collection time are static and
 * have no lock, so calls must not overlap between threads.
 */
#include "framework/resources/AbstractResLoader.h"

#include <algorithm>
#include <exception>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "framework/core/G.h"
#include "framework/core/Log.h"
#include "framework/core/LogicSetting.h"

namespace M_Delete {

std::map<std::type_index, AbstractResLoader::Pool>& AbstractResLoader::_loadersPool() {
    static std::map<std::type_index, Pool> pools;
    return pools;
}

std::vector<AbstractResLoader::UnUsed>& AbstractResLoader::UnUsesLoaders() {
    static std::vector<UnUsed> loaders;
    return loaders;
}

std::vector<std::shared_ptr<AbstractResLoader>>& AbstractResLoader::CacheLoaderToRemoveFromUnUsed() {
    static std::vector<std::shared_ptr<AbstractResLoader>> cache;
    return cache;
}

double& AbstractResLoader::_lastGcTime() {
    static double time = -1;
    return time;
}

AbstractResLoader::Pool& AbstractResLoader::GetTypeDict(std::type_index type) {
    // Adding a class leaves references to other pools valid, as std::map never moves its nodes;
    // ResetAll ends them all.
    return _loadersPool()[type];
}

void AbstractResLoader::ResetAll() {
    _loadersPool().clear();
    UnUsesLoaders().clear();
    CacheLoaderToRemoveFromUnUsed().clear();
    _lastGcTime() = -1;
}

double AbstractResLoader::GameTime() {
    tw::Runtime* runtime = tw::Runtime::Current();
    return runtime ? runtime->Time().time : 0;
}

double AbstractResLoader::RealTime() {
    tw::Runtime* runtime = tw::Runtime::Current();
    return runtime ? runtime->Time().realtimeSinceStartup : 0;
}

bool AbstractResLoader::DebugMode() {
    auto* setting = _G::setting.Get();
    return setting && setting->debugMode;
}

void AbstractResLoader::__ReportEmptyUrl(const char* mClassName) {
    Log::Error("[{0}:AutoNew]url为空", mClassName);
}

void AbstractResLoader::__ReportBadRefCount() {
    Log::Error("Error RefCount!");
}

bool AbstractResLoader::InUnUsed() const {
    auto& list = UnUsesLoaders();
    return std::any_of(list.begin(), list.end(), [this](const UnUsed& u) { return u.loader.get() == this; });
}

void AbstractResLoader::RemoveFromUnUsed() {
    std::erase_if(UnUsesLoaders(), [this](const UnUsed& u) { return u.loader.get() == this; });
}

float AbstractResLoader::GcIntervalTime() {
    if (tw::Application::IsEditor()) return 1.0f;
    return DebugMode() ? 5.0f : 10.0f;
}

void AbstractResLoader::CheckGcCollect() {
    double now = GameTime();
    // With a 10 second interval and a last run at 20, a call at 29.9 does nothing and one at 30
    // collects.
    if (_lastGcTime() == -1 || now - _lastGcTime() >= GcIntervalTime()) {
        DoGarbageCollect();
        _lastGcTime() = now;
    }
}

void AbstractResLoader::DoGarbageCollect() {
    auto& cache = CacheLoaderToRemoveFromUnUsed();
    double now = GameTime();
    // Gathered first, because RemoveFromUnUsed erases from the list this loop walks. With a
    // dispose time of 0 each waiting loader qualifies, even one released in this same frame.
    for (const UnUsed& u : UnUsesLoaders())
        if (now - u.releasedAt >= _LOADER_DISPOSE_TIME) cache.push_back(u.loader);
    for (size_t i = cache.size(); i-- > 0;) {
        std::shared_ptr<AbstractResLoader> loader = cache[i];
        loader->RemoveFromUnUsed();
        // Out of both lists before Dispose, so a throw leaves no waiting entry to be disposed
        // again.
        cache.erase(cache.begin() + static_cast<std::ptrdiff_t>(i));
        try {
            loader->Dispose();
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
    if (!cache.empty()) Log::Error("[DoGarbageCollect]CacheLoaderToRemoveFromUnUsed muse be empty!!");
}

void AbstractResLoader::SetDesc(const std::string& value) {
    _desc = value;
    if (SetDescEvent) SetDescEvent(value);
}

// AutoNew calls this before it adds the callback, so a load that ends inside Init is still
// reported: AddCallback then calls back at once. The user count and the waiting callbacks are not
// reset here.
void AbstractResLoader::Init(const std::string& url, const std::vector<std::any>&) {
    InitTiming = RealTime();
    ResultObject.reset();
    IsReadyDisposed = false;
    _isError = false;
    _isCompleted = false;
    Url = url;
    _progress = 0;
}

void AbstractResLoader::OnFinish(std::shared_ptr<tw::Object> resultObj) {
    // Kept alive through the callbacks, which may release it.
    auto self = shared_from_this();
    bool isReadyDisposed = IsReadyDisposed;
    ResultObject = std::move(resultObj);
    FinishTiming = RealTime();
    _progress = 1;
    // A loader released before its load ended reports failure with a null object, while
    // ResultObject keeps what was loaded for a revival or for DoDispose.
    std::shared_ptr<tw::Object> delivered = isReadyDisposed ? nullptr : ResultObject;
    _isError = delivered == nullptr;
    _isCompleted = true;
    DoCallback(delivered != nullptr && ResultObject != nullptr && !IsReadyDisposed, delivered);
    if (IsReadyDisposed) Log::Show("[BaseResourceLoader:OnFinish]时，准备Disposed {0}", Url);
}

void AbstractResLoader::DoCallback(bool isOk, const std::shared_ptr<tw::Object>& resultObj) {
    // Taken first: a callback may add another, which then sees the loader completed.
    std::vector<LoaderDelgate> callbacks = std::move(_afterFinishedCallbacks);
    _afterFinishedCallbacks.clear();
    for (auto& callback : callbacks) callback(isOk, resultObj);
}

void AbstractResLoader::AddCallback(LoaderDelgate callback) {
    if (!callback) return;
    if (!_isCompleted) {
        _afterFinishedCallbacks.push_back(std::move(callback));
        return;
    }
    if (!ResultObject) Log::Warn("Null ResultAsset {0}", Url);
    callback(ResultObject != nullptr, ResultObject);
}

void AbstractResLoader::Release() {
    if (IsReadyDisposed && DebugMode()) Log::Warn("[{0}]Too many dipose! {1}, Count: {2}", _className, Url, RefCount);
    // Two AutoNew calls make the count 2: the first Release leaves 1 and stops below, the second
    // reaches 0 and queues the loader.
    RefCount--;
    if (RefCount > 0) return;
    if (DebugMode()) {
        if (RefCount < 0) {
            Log::Error("[{3}]RefCount< 0, {0} : {1}, NowRefCount: {2}, Will be fix to 0", _className, Url, RefCount,
                       _className);
            RefCount = 0;
        }
        if (InUnUsed()) Log::Error("[{1}]UnUsesLoader exists: {0}", Url, _className);
    }
    // The time of the latest release counts.
    RemoveFromUnUsed();
    // Only queued: a pooled loader stays in its pool, so AutoNew can find and revive it until a
    // collection.
    UnUsesLoaders().push_back({shared_from_this(), GameTime()});
    IsReadyDisposed = true;
    OnReadyDisposed();
}

void AbstractResLoader::Release(bool gcNow) {
    if (!gcNow) {
        Release();
        return;
    }
    IsBeenReleaseNow = true;
    Release();
    // Disposes each waiting loader, not just this one, and runs even when this one still has
    // users.
    DoGarbageCollect();
}

void AbstractResLoader::Dispose() {
    // Erasing the pool entry may drop the last other share, so this one keeps the object alive to
    // the end.
    auto self = shared_from_this();
    if (DisposeEvent) DisposeEvent();
    if (!IsForceNew) {
        Pool& pool = GetTypeDict(_class);
        auto it = pool.find(Url);
        if (it != pool.end() && it->second.get() == this) {
            pool.erase(it);
        } else {
            Log::Warn("[{0}:Dispose]No Url: {1}, Cur RefCount: {2}", _className, Url, RefCount);
        }
    }
    if (_isCompleted) DoDispose();
}

void AbstractResLoader::ForceDispose() {
    if (_isQuitApplication) return;
    // With other users left it only warns and disposes all the same.
    if (RefCount != 1) Log::Warn("[ForceDisose]Use force dispose to dispose loader, recommend this loader RefCount == 1");
    Dispose();
}

}  // namespace M_Delete
