#pragma once
// Writes zip archives byte by byte, so a test can make one whose headers claim what its data
// isn't (sizes of a terabyte, a small stream declared huge): what hostile archives do and what
// no well-behaved writer produces. Both headers of an entry carry the same claims.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace twtest {

struct ZipEntrySpec {
    std::string name;
    std::string data;          // the bytes stored in the archive (deflated already for method 8)
    uint16_t method = 0;       // 0 stored, 8 deflated
    uint64_t size = UINT64_MAX;  // the inflated size claimed; UINT64_MAX: data's own (stored)
    uint32_t crc = 0;          // claimed CRC-32; 0 with size UINT64_MAX: data's own
};

// Raw deflate (no zlib header) of text, as zip entries hold it.
inline std::string Deflate(const std::string& text) {
    z_stream zs{};
    deflateInit2(&zs, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, text.size()), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

inline uint32_t Crc(const std::string& bytes) {
    return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// A deflated entry of `text` that claims its real size and CRC.
inline ZipEntrySpec DeflatedEntry(const std::string& name, const std::string& text) {
    return {name, Deflate(text), 8, text.size(), Crc(text)};
}

inline std::string BuildZip(const std::vector<ZipEntrySpec>& entries) {
    auto put = [](std::string& s, uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string out, central;
    for (const auto& e : entries) {
        uint64_t size = e.size == UINT64_MAX ? e.data.size() : e.size;
        uint32_t crc = e.size == UINT64_MAX && e.crc == 0 ? Crc(e.data) : e.crc;
        uint64_t compressed = e.data.size();
        bool zip64 = size >= 0xFFFFFFFF || compressed >= 0xFFFFFFFF;
        std::string extra;
        if (zip64) {
            put(extra, 0x0001, 2);
            put(extra, 16, 2);
            put(extra, size, 8);
            put(extra, compressed, 8);
        }
        uint64_t offset = out.size();
        auto header = [&](std::string& s, bool local) {
            put(s, local ? 0x04034b50 : 0x02014b50, 4);
            if (!local) put(s, 45, 2);        // made by
            put(s, zip64 ? 45 : 20, 2);       // needed
            put(s, 0, 2);                     // flags
            put(s, e.method, 2);
            put(s, 0, 4);                     // time, date
            put(s, crc, 4);
            put(s, zip64 ? 0xFFFFFFFF : compressed, 4);
            put(s, zip64 ? 0xFFFFFFFF : size, 4);
            put(s, e.name.size(), 2);
            put(s, extra.size(), 2);
            if (!local) {
                put(s, 0, 2);  // comment
                put(s, 0, 2);  // disk
                put(s, 0, 2);  // internal attributes
                put(s, 0, 4);  // external attributes
                put(s, offset, 4);
            }
            s += e.name;
            s += extra;
        };
        header(out, true);
        out += e.data;
        header(central, false);
    }
    uint64_t cdOffset = out.size();
    out += central;
    put(out, 0x06054b50, 4);
    put(out, 0, 4);
    put(out, entries.size(), 2);
    put(out, entries.size(), 2);
    put(out, central.size(), 4);
    put(out, cdOffset, 4);
    put(out, 0, 2);
    return out;
}

}  // namespace twtest
