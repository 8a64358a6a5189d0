#pragma once
// libcrypto's digest functions, loaded by the first digest instead of at start: the library and its
// initialisers cost more than a folder package's whole boot otherwise spends in its own code.
// Digests reach libcrypto only through this table; the names are OpenSSL's without their EVP_ prefix.
#include <openssl/evp.h>

#include "engine/platform/PlatformResult.h"

namespace tw {

struct CryptoLibrary {
    decltype(&EVP_MD_CTX_new) MD_CTX_new = nullptr;
    decltype(&EVP_MD_CTX_free) MD_CTX_free = nullptr;
    decltype(&EVP_md5) md5 = nullptr;
    decltype(&EVP_DigestInit_ex) DigestInit_ex = nullptr;
    decltype(&EVP_DigestUpdate) DigestUpdate = nullptr;
    decltype(&EVP_DigestFinal_ex) DigestFinal_ex = nullptr;
};

// libcrypto.so.3, loaded on the first call from any thread and kept for the life of the process.
// Fails NotFound with the loader's reason, Unsupported naming a function it lacks; later calls give
// the first call's outcome.
PlatformResult<const CryptoLibrary*> LoadCrypto();

}  // namespace tw
