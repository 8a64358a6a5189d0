#pragma once
// libcurl, loaded by the first transfer instead of at start: with the TLS, Kerberos, LDAP, SSH and
// IDN libraries it brings, it is most of what the dynamic loader would otherwise do before the
// first frame of a run that may never go online. The engine reaches libcurl only through this
// table; the names are libcurl's own without their curl_ prefix.
#include <curl/curl.h>

#include "engine/platform/PlatformResult.h"

namespace tw {

struct CurlLibrary {
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

// libcurl.so.4, loaded and globally initialised on the first call from any thread, then kept for the
// life of the process. Fails NotFound with the loader's reason when it doesn't load, Unsupported
// naming a function it lacks; later calls give the first call's outcome.
PlatformResult<const CurlLibrary*> LoadCurl();

}  // namespace tw
