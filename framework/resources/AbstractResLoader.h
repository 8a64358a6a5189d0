#pragma once
// AbstractResLoader: the base of loaders shared by URL and counted by reference. AutoNew<T>(url)
// hands out the pooled loader of class T for the URL (made and started on first use) and counts
// one more user; Release() counts one less, and a loader nobody uses waits in UnUsesLoaders until
// the next collection disposes it — unless AutoNew revives it first, result and all. A callback
// added after the load finished is called at once.
//
//   auto loader = M_Delete::AbstractResLoader::AutoNew<M_Delete::AssetBundleLoader>(url,
//       [](bool ok, const std::shared_ptr<tw::Object>& bundle) { ... });
//   ...
//   loader->Release();                          // disposed by the next DoGarbageCollect()
//
// Loaders are shared: the class pool, the scratch lists and whoever took one from AutoNew hold it;
// a disposed loader lives on only while a holder keeps it. Every anomaly is logged and execution
// goes on.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/resources/IAsyncObject.h"

namespace M_Delete {

class AbstractResLoader : public IAsyncObject, public std::enable_shared_from_this<AbstractResLoader> {
public:
    using LoaderDelgate = std::function<void(bool isOk, const std::shared_ptr<tw::Object>& resultObject)>;
    using Pool = std::map<std::string, std::shared_ptr<AbstractResLoader>>;

    ~AbstractResLoader() override = default;

    // --- the shared scheme
    template <class T>
    static std::shared_ptr<T> AutoNew(const std::string& url, LoaderDelgate callback = {}, bool forceCreateNew = false,
                                      std::vector<std::any> initArgs = {});
    template <class T>
    static size_t GetCount() {
        return GetTypeDict(typeid(T)).size();
    }
    template <class T>
    static int32_t GetRefCount(const std::string& url) {
        auto& pool = GetTypeDict(typeid(T));
        auto it = pool.find(url);
        return it == pool.end() ? 0 : it->second->RefCount;
    }
    // The pool of a class, made empty on first use.
    static Pool& GetTypeDict(std::type_index type);
    // A collection when none ran yet or GcIntervalTime seconds of game time have passed.
    static void CheckGcCollect();
    // Disposes every loader released so far.
    static void DoGarbageCollect();
    // Seconds between collections: 1 in the editor, else 5 in debug mode and 10 otherwise.
    static float GcIntervalTime();
    // Loaders waiting for collection (tests, diagnostics).
    static size_t UnUsedCount() { return UnUsesLoaders().size(); }
    // Empties every pool and list without disposing anything (tests; a second boot).
    static void ResetAll();

    // --- IAsyncObject
    std::shared_ptr<tw::Object> AsyncResult() const override { return ResultObject; }
    bool IsCompleted() const override { return _isCompleted; }
    bool IsError() const override { return _isError; }
    bool IsSuccess() const override { return !_isError && ResultObject && !IsReadyDisposed; }
    std::string AsyncMessage() const override { return {}; }

    // --- per loader
    virtual float Progress() const { return _progress; }
    virtual void SetProgress(float value) { _progress = value; }
    virtual const std::string& Desc() const { return _desc; }
    virtual void SetDesc(const std::string& value);
    virtual void Revive() { IsReadyDisposed = false; }
    virtual void Init(const std::string& url, const std::vector<std::any>& args);
    virtual void OnFinish(std::shared_ptr<tw::Object> resultObj);
    virtual void Release(bool gcNow);
    virtual void Release();
    virtual void OnReadyDisposed() {}
    virtual void DoDispose() {}
    virtual void ForceDispose();

    void AddCallback(LoaderDelgate callback);
    void DoCallback(bool isOk, const std::shared_ptr<tw::Object>& resultObj);
    void Dispose();
    void OnApplicationQuit() { _isQuitApplication = true; }
    // Seconds from start to finish; -1 before the finish.
    double FinishUsedTime() const { return _isCompleted ? FinishTiming - InitTiming : -1; }
    // The concrete class's type name (its kTypeName).
    const std::string& ClassName() const { return _className; }

    std::shared_ptr<tw::Object> ResultObject;
    bool IsForceNew = false;
    bool IsReadyDisposed = false;
    bool IsBeenReleaseNow = false;
    std::function<void()> DisposeEvent;
    std::function<void(const std::string&)> SetDescEvent;
    double InitTiming = -1;
    double FinishTiming = -1;
    int32_t RefCount = 0;
    std::string Url;

    static constexpr float _LOADER_DISPOSE_TIME = 0;

protected:
    AbstractResLoader() = default;
    // Seconds of game time and of real time since start-up (0 without a running runtime).
    static double GameTime();
    static double RealTime();

private:
    struct UnUsed {
        std::shared_ptr<AbstractResLoader> loader;
        double releasedAt;
    };
    static std::map<std::type_index, Pool>& _loadersPool();
    static std::vector<UnUsed>& UnUsesLoaders();
    static std::vector<std::shared_ptr<AbstractResLoader>>& CacheLoaderToRemoveFromUnUsed();
    static double& _lastGcTime();
    bool InUnUsed() const;
    void RemoveFromUnUsed();
    static bool DebugMode();
    static void __ReportEmptyUrl(const char* mClassName);
    static void __ReportBadRefCount();

    std::vector<LoaderDelgate> _afterFinishedCallbacks;
    bool _isCompleted = false;
    bool _isError = false;
    bool _isQuitApplication = false;
    float _progress = 0;
    std::string _desc;
    std::string _className;
    std::type_index _class = typeid(void);
};

template <class T>
std::shared_ptr<T> AbstractResLoader::AutoNew(const std::string& url, LoaderDelgate callback, bool forceCreateNew,
                                              std::vector<std::any> initArgs) {
    static_assert(std::is_base_of_v<AbstractResLoader, T>, "a loader derives from AbstractResLoader");
    Pool& typesDict = GetTypeDict(typeid(T));
    if (url.empty()) __ReportEmptyUrl(T::kTypeName);
    std::shared_ptr<T> loader;
    auto make = [&] {
        loader = std::make_shared<T>();
        loader->_className = T::kTypeName;
        loader->_class = typeid(T);
    };
    if (forceCreateNew) {
        make();
        loader->IsForceNew = true;
        loader->Init(url, initArgs);
    } else if (auto it = typesDict.find(url); it == typesDict.end()) {
        make();
        typesDict[url] = loader;
        loader->IsForceNew = false;
        loader->Init(url, initArgs);
    } else {
        loader = std::static_pointer_cast<T>(it->second);
        if (loader->RefCount < 0) __ReportBadRefCount();
    }
    loader->RefCount++;
    if (loader->InUnUsed()) {
        loader->RemoveFromUnUsed();
        loader->Revive();
    }
    loader->AddCallback(std::move(callback));
    return loader;
}

}  // namespace M_Delete
