/*
 * Computes MD5 through the EVP functions that LoadCrypto supplies. One flag carries every failure:
 * once loading, set-up or an update fails, further pieces are ignored and Hex returns an empty
 * string. Hex finalises the context, so a stream yields its digest once.
 */
#include "engine/platform/Md5.h"

#include <openssl/evp.h>

#include "engine/platform/CryptoLibrary.h"

namespace tw {

std::string Md5Hex(const std::string& bytes) {
    Md5Stream md5;
    md5.Add(bytes);
    return md5.Hex();
}

namespace {
// Only called once a context exists, so after LoadCrypto succeeded.
const CryptoLibrary& Evp() {
    return **LoadCrypto();
}
}  // namespace

void Md5Stream::Free::operator()(evp_md_ctx_st* ctx) const {
    Evp().MD_CTX_free(ctx);
}

Md5Stream::Md5Stream() {
    if (!LoadCrypto()) {
        _failed = true;
        return;
    }
    _ctx.reset(Evp().MD_CTX_new());
    _failed = !_ctx || Evp().DigestInit_ex(_ctx.get(), Evp().md5(), nullptr) != 1;
}

Md5Stream::~Md5Stream() = default;

void Md5Stream::Add(std::string_view bytes) {
    if (!_failed && Evp().DigestUpdate(_ctx.get(), bytes.data(), bytes.size()) != 1) _failed = true;
}

// The ":" ends the decimal length: "ab" then "c" feeds "2:ab1:c", while "a" then "bc" feeds
// "1:a2:bc".
void Md5Stream::AddField(std::string_view bytes) {
    std::string length = std::to_string(bytes.size()) + ":";
    Add(length);
    Add(bytes);
}

std::string Md5Stream::Hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (_failed || Evp().DigestFinal_ex(_ctx.get(), digest, &length) != 1) return {};
    _failed = true;  // a context is final once read
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3c gives 3 and 12, so "3c".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace tw
