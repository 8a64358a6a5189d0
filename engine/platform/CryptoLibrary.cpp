#include "engine/platform/CryptoLibrary.h"

#include <string>

#include "engine/platform/SharedLibrary.h"

namespace tw {

namespace {

constexpr const char* kCryptoFile = "libcrypto.so.3";

PlatformResult<const CryptoLibrary*> Load(CryptoLibrary& evp) {
    SharedLibrary library(kCryptoFile);
    auto find = [&](auto*& slot, const char* name) { library.Find(slot, name); };
    find(evp.MD_CTX_new, "EVP_MD_CTX_new");
    find(evp.MD_CTX_free, "EVP_MD_CTX_free");
    find(evp.md5, "EVP_md5");
    find(evp.DigestInit_ex, "EVP_DigestInit_ex");
    find(evp.DigestUpdate, "EVP_DigestUpdate");
    find(evp.DigestFinal_ex, "EVP_DigestFinal_ex");
    if (PlatformStatus outcome = library.Outcome(); !outcome) return outcome;
    return &evp;
}

}  // namespace

PlatformResult<const CryptoLibrary*> LoadCrypto() {
    static CryptoLibrary evp;
    static const PlatformResult<const CryptoLibrary*> loaded = Load(evp);
    return loaded;
}

}  // namespace tw
