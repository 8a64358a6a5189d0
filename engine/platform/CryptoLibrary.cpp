#include "engine/platform/CryptoLibrary.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace tw {

namespace {

constexpr const char* kCryptoFile = "libcrypto.so.3";

PlatformResult<const CryptoLibrary*> Load(CryptoLibrary& evp) {
    void* handle = dlopen(kCryptoFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return {PlatformCode::NotFound,
                std::string(kCryptoFile) + " doesn't load: " + (why ? why : "unknown reason")};
    }
    std::string missing;
    auto find = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
        if (!slot) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    find(evp.MD_CTX_new, "EVP_MD_CTX_new");
    find(evp.MD_CTX_free, "EVP_MD_CTX_free");
    find(evp.md5, "EVP_md5");
    find(evp.DigestInit_ex, "EVP_DigestInit_ex");
    find(evp.DigestUpdate, "EVP_DigestUpdate");
    find(evp.DigestFinal_ex, "EVP_DigestFinal_ex");
    if (!missing.empty()) return {PlatformCode::Unsupported, std::string(kCryptoFile) + " lacks " + missing};
    return &evp;
}

}  // namespace

PlatformResult<const CryptoLibrary*> LoadCrypto() {
    static CryptoLibrary evp;
    static const PlatformResult<const CryptoLibrary*> loaded = Load(evp);
    return loaded;
}

}  // namespace tw
