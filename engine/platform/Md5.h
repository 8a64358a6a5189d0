#pragma once
// MD5 digest as 32 lower-case hex digits: the content hash that names bundle files, the digests of
// the file lists and the scripts' Util.md5. Computed through libcrypto, loaded by the first digest.
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace tw {

std::string Md5Hex(const std::string& bytes);

// A digest fed in pieces, for inputs that are several buffers.
class Md5Stream {
public:
    Md5Stream();
    ~Md5Stream();
    Md5Stream(const Md5Stream&) = delete;
    Md5Stream& operator=(const Md5Stream&) = delete;

    void Add(std::string_view bytes);
    // The piece's length, then the piece: "ab"+"c" and "a"+"bc" differ.
    void AddField(std::string_view bytes);
    // The digest of everything added; empty when libcrypto is missing or failed.
    std::string Hex();

private:
    struct Free {
        void operator()(evp_md_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> _ctx;
    bool _failed = false;
};

}  // namespace tw
