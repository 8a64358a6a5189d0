/*
 * Fills a table of digest functions by symbol name, with Fill as the callback that LoadTableOnce
 * gets for libcrypto.
 */
#include "engine/platform/CryptoLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace tw {

namespace {
constexpr const char* kCryptoFile = "libcrypto.so.3";

// Names the functions the table holds.
PlatformStatus Fill(SharedLibrary& library, CryptoLibrary& evp) {
    // Each member has its OpenSSL function's type, so a mismatched name would be called through
    // the wrong signature.
    library.Find(evp.MD_CTX_new, "EVP_MD_CTX_new");
    library.Find(evp.MD_CTX_free, "EVP_MD_CTX_free");
    library.Find(evp.md5, "EVP_md5");
    library.Find(evp.DigestInit_ex, "EVP_DigestInit_ex");
    library.Find(evp.DigestUpdate, "EVP_DigestUpdate");
    library.Find(evp.DigestFinal_ex, "EVP_DigestFinal_ex");
    return PlatformStatus::Ok();
}

}  // namespace

PlatformResult<const CryptoLibrary*> LoadCrypto() {
    return LoadTableOnce<CryptoLibrary>(kCryptoFile, Fill);
}

}  // namespace tw
