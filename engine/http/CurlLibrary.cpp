/*
 * Fills a table of libcurl function pointers from the shared library and starts libcurl before
 * anyone gets the table. LoadCurl hands Fill to LoadTableOnce, and callers reach libcurl through
 * the pointer it returns.
 */
#include "engine/http/CurlLibrary.h"

#include <string>

#include "engine/platform/SharedLibrary.h"

namespace tw {

namespace {
// The 4 is libcurl's ABI number; the pointer types come from curl.h at compile time, so the two
// have to agree.
constexpr const char* kCurlFile = "libcurl.so.4";

// Names the functions the table holds, then starts the library.
PlatformStatus Fill(SharedLibrary& library, CurlLibrary& curl) {
    library.Find(curl.easy_init, "curl_easy_init");
    library.Find(curl.easy_setopt, "curl_easy_setopt");
    library.Find(curl.easy_perform, "curl_easy_perform");
    library.Find(curl.easy_getinfo, "curl_easy_getinfo");
    library.Find(curl.easy_cleanup, "curl_easy_cleanup");
    library.Find(curl.easy_strerror, "curl_easy_strerror");
    library.Find(curl.multi_init, "curl_multi_init");
    library.Find(curl.multi_add_handle, "curl_multi_add_handle");
    library.Find(curl.multi_remove_handle, "curl_multi_remove_handle");
    library.Find(curl.multi_perform, "curl_multi_perform");
    library.Find(curl.multi_info_read, "curl_multi_info_read");
    library.Find(curl.multi_cleanup, "curl_multi_cleanup");
    library.Find(curl.slist_append, "curl_slist_append");
    library.Find(curl.slist_free_all, "curl_slist_free_all");
    decltype(&curl_global_init) globalInit = nullptr;
    library.Find(globalInit, "curl_global_init");
    // One check covers all the lookups above, and it has to come before globalInit is called, as
    // that pointer may not have been found.
    if (PlatformStatus outcome = library.Outcome(); !outcome) return outcome;
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return {PlatformCode::Unsupported, std::string(kCurlFile) + " doesn't start (curl_global_init)"};
    return PlatformStatus::Ok();
}

}  // namespace

// Test the result before dereferencing: the first * opens the result, the second follows the
// pointer to the table.
PlatformResult<const CurlLibrary*> LoadCurl() {
    // Initialised once, thread-safe: transfers start on the main thread and on download threads.
    return LoadTableOnce<CurlLibrary>(kCurlFile, Fill);
}

}  // namespace tw
