#include "engine/http/CurlLibrary.h"

#include <string>

#include "engine/platform/SharedLibrary.h"

namespace tw {

namespace {

constexpr const char* kCurlFile = "libcurl.so.4";

PlatformResult<const CurlLibrary*> Load(CurlLibrary& curl) {
    SharedLibrary library(kCurlFile);
    auto find = [&](auto*& slot, const char* name) { library.Find(slot, name); };
    find(curl.easy_init, "curl_easy_init");
    find(curl.easy_setopt, "curl_easy_setopt");
    find(curl.easy_perform, "curl_easy_perform");
    find(curl.easy_getinfo, "curl_easy_getinfo");
    find(curl.easy_cleanup, "curl_easy_cleanup");
    find(curl.easy_strerror, "curl_easy_strerror");
    find(curl.multi_init, "curl_multi_init");
    find(curl.multi_add_handle, "curl_multi_add_handle");
    find(curl.multi_remove_handle, "curl_multi_remove_handle");
    find(curl.multi_perform, "curl_multi_perform");
    find(curl.multi_info_read, "curl_multi_info_read");
    find(curl.multi_cleanup, "curl_multi_cleanup");
    find(curl.slist_append, "curl_slist_append");
    find(curl.slist_free_all, "curl_slist_free_all");
    decltype(&curl_global_init) globalInit = nullptr;
    find(globalInit, "curl_global_init");
    if (PlatformStatus outcome = library.Outcome(); !outcome) return outcome;
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return {PlatformCode::Unsupported, std::string(kCurlFile) + " doesn't start (curl_global_init)"};
    return &curl;
}

}  // namespace

PlatformResult<const CurlLibrary*> LoadCurl() {
    // Initialised once, thread-safe: transfers start on the main thread and on download threads.
    static CurlLibrary curl;
    static const PlatformResult<const CurlLibrary*> loaded = Load(curl);
    return loaded;
}

}  // namespace tw
