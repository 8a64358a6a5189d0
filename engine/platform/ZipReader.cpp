/*
 * Reads zip archives from a file or from bytes in memory. Opening finds the end record, loads the
 * central directory into _entries and indexes it by name; entry data is left until Read asks for
 * it. Read then checks the method and sizes, finds the data through the local header, copies or
 * inflates it and compares the CRC. Both sources go through ReadAt, except that Inflate takes
 * memory input in place. Sizes and offsets in the archive are treated as claims and checked
 * against the real size before use.
 */
#include "engine/platform/ZipReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/platform/ArchiveLimits.h"

namespace tw {

namespace {

// Each signature is "PK" and two more bytes, read as a little-endian number: 50 4b 05 06 gives
// 0x06054b50.
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEnd64Signature = 0x06064b50;
constexpr uint32_t kEnd64LocatorSignature = 0x07064b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
// These are the sizes of the fixed parts; names, extra fields and comments of varying length
// follow them.
constexpr size_t kEndSize = 22, kEnd64Size = 56, kEnd64LocatorSize = 20;
constexpr size_t kCentralSize = 46, kLocalSize = 30;
constexpr size_t kMaxComment = 0xFFFF;
// Deflated entries are read from the file in chunks of this size.
constexpr size_t kInflateChunk = 64 * 1024;

// Built byte by byte, so the result depends neither on the machine's byte order nor on p being
// aligned.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }
uint64_t U64(const uint8_t* p) { return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

std::string Broken(const std::string& why) {
    return "not a readable zip archive (" + why + ")";
}

// Fills the 0xFFFFFFFF fields of a central header from its zip64 extra field.
bool ReadZip64Extra(const uint8_t* extra, size_t length, ZipReader::Entry& e, bool needSize, bool needCompressed,
                    bool needOffset) {
    while (length >= 4) {
        uint16_t id = U16(extra), size = U16(extra + 2);
        // The block must fit in what is left after its 4-byte head; otherwise the steps below
        // would run past the extra field and wrap length.
        if (size > length - 4) return false;
        if (id == 0x0001) {
            const uint8_t* p = extra + 4;
            size_t left = size;
            auto take = [&](uint64_t& field) {
                if (left < 8) return false;
                field = U64(p);
                p += 8;
                left -= 8;
                return true;
            };
            // The block holds only the fields that overflowed, in this order, and && keeps the
            // reads in step: when only the offset is needed, it is the first 8 bytes.
            return (!needSize || take(e.size)) && (!needCompressed || take(e.compressedSize)) &&
                   (!needOffset || take(e.headerOffset));
        }
        extra += 4 + size;
        length -= 4 + size;
    }
    return !needSize && !needCompressed && !needOffset;
}

}  // namespace

ZipReader::~ZipReader() {
    if (_fd >= 0) ::close(_fd);
}

PlatformResult<std::unique_ptr<ZipReader>> ZipReader::OpenFile(const std::string& path) {
    // Owned from the start, so each failing return below also closes the descriptor through the
    // destructor.
    std::unique_ptr<ZipReader> z(new ZipReader());
    // Non-blocking, so a FIFO in a bundle's place is refused instead of waited on.
    z->_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (z->_fd < 0) {
        if (errno == ENOENT) return {PlatformCode::NotFound, "no such file '" + path + "'"};
        return {PlatformCode::ReadFailed, "'" + path + "' can't be opened (" + std::strerror(errno) + ")"};
    }
    struct stat st {};
    if (::fstat(z->_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return {PlatformCode::BadArgument,
                S_ISDIR(st.st_mode) ? "'" + path + "' is a folder" : "'" + path + "' is not a regular file"};
    }
    z->_size = static_cast<uint64_t>(st.st_size);
    if (PlatformStatus read = z->ReadDirectory(); !read) return read;
    return z;
}

PlatformResult<std::unique_ptr<ZipReader>> ZipReader::OpenMemory(std::vector<uint8_t> bytes) {
    std::unique_ptr<ZipReader> z(new ZipReader());
    z->_memory = std::move(bytes);
    z->_size = z->_memory.size();
    if (PlatformStatus read = z->ReadDirectory(); !read) return read;
    return z;
}

bool ZipReader::ReadAt(uint64_t offset, void* to, size_t length) const {
    // Subtracting avoids the overflow that offset + length could hit: with _size 100 and offset
    // 90, a length of 20 exceeds the 10 bytes left and is refused.
    if (offset > _size || length > _size - offset) return false;
    if (length == 0) return true;  // `to` may be null then (an empty buffer)
    if (_fd < 0) {
        std::memcpy(to, _memory.data() + offset, length);
        return true;
    }
    auto* at = static_cast<char*>(to);
    while (length > 0) {
        // pread takes its own offset and leaves the file position alone, so reads don't depend on
        // each other. It may return fewer bytes than asked, hence the loop; 0 means the file has
        // become shorter since it was opened.
        ssize_t got = ::pread(_fd, at, length, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        offset += static_cast<uint64_t>(got);
        length -= static_cast<size_t>(got);
    }
    return true;
}

PlatformStatus ZipReader::ReadDirectory() {
    if (_size == 0) {
        return {PlatformCode::Malformed, "the file is empty"};
    }
    if (_size < kEndSize) {
        return {PlatformCode::Malformed, Broken("too short for a zip end record")};
    }
    // The end record is last but for a comment of at most 64 KiB: look in the last KiB first
    // (archives without a comment), then in the whole window.
    std::vector<uint8_t> tail;
    size_t endAt = SIZE_MAX;
    // The second window is 22 + 65535 = 65557 bytes, the furthest back an end record can start. A
    // file smaller than the window is read whole.
    for (size_t window : {size_t(1024), kEndSize + kMaxComment}) {
        size_t length = static_cast<size_t>(std::min<uint64_t>(_size, window));
        tail.resize(length);
        if (!ReadAt(_size - length, tail.data(), length)) {
            return {PlatformCode::Malformed, Broken("its end can't be read")};
        }
        // Searches backwards from the last place where a whole record fits: with 1024 bytes, i
        // starts at 1002. length is at least kEndSize because shorter files were refused above.
        for (size_t i = length - kEndSize + 1; i-- > 0;)
            if (U32(&tail[i]) == kEndSignature) {
                endAt = i;
                break;
            }
        if (endAt != SIZE_MAX || length == _size) break;
    }
    if (endAt == SIZE_MAX) {
        return {PlatformCode::Malformed, Broken("no end record")};
    }
    const uint8_t* end = &tail[endAt];
    // Turns the place in tail into a place in the file: for 5000 bytes, a 1024-byte tail and endAt
    // 1002, that is 4978, the last 22 bytes.
    uint64_t endOffset = _size - tail.size() + endAt;
    uint64_t count = U16(end + 10), cdSize = U32(end + 12), cdOffset = U32(end + 16);
    if (U16(end + 4) != 0 || U16(end + 6) != 0) {
        return {PlatformCode::Malformed, Broken("it spans several disks")};
    }
    // A field filled with ones means that the real value is in the zip64 end record. A 20-byte
    // locator directly before the normal end record gives that record's offset.
    if (count == 0xFFFF || cdSize == 0xFFFFFFFF || cdOffset == 0xFFFFFFFF) {
        uint8_t locator[kEnd64LocatorSize], end64[kEnd64Size];
        if (endOffset < kEnd64LocatorSize ||
            !ReadAt(endOffset - kEnd64LocatorSize, locator, sizeof locator) ||
            U32(locator) != kEnd64LocatorSignature || !ReadAt(U64(locator + 8), end64, sizeof end64) ||
            U32(end64) != kEnd64Signature) {
            return {PlatformCode::Malformed, Broken("its zip64 end record is missing or damaged")};
        }
        count = U64(end64 + 32);
        cdSize = U64(end64 + 40);
        cdOffset = U64(end64 + 48);
    }
    if (cdOffset > _size || cdSize > _size - cdOffset) {
        return {PlatformCode::Malformed, Broken("its central directory lies outside the file")};
    }
    // Each entry takes at least 46 bytes, so a 460-byte directory can hold 10 at most. With cdSize
    // already bounded by the file, this keeps a false count from driving the reserve below.
    if (count > cdSize / kCentralSize) {
        return {PlatformCode::Malformed, Broken("it claims more entries than its central directory holds")};
    }
    std::vector<uint8_t> cd(static_cast<size_t>(cdSize));
    if (!ReadAt(cdOffset, cd.data(), cd.size())) {
        return {PlatformCode::Malformed, Broken("its central directory can't be read")};
    }
    _entries.reserve(static_cast<size_t>(count));
    size_t at = 0;
    for (uint64_t i = 0; i < count; ++i) {
        // at never passes cd.size(), since each step forward was checked to fit, so the
        // subtraction can't wrap.
        if (cd.size() - at < kCentralSize || U32(&cd[at]) != kCentralSignature) {
            return {PlatformCode::Malformed, Broken("central directory entry " + std::to_string(i) + " is damaged")};
        }
        const uint8_t* h = &cd[at];
        size_t nameLength = U16(h + 28), extraLength = U16(h + 30), commentLength = U16(h + 32);
        if (cd.size() - at - kCentralSize < nameLength + extraLength + commentLength) {
            return {PlatformCode::Malformed, Broken("central directory entry " + std::to_string(i) + " is cut")};
        }
        Entry e;
        uint16_t flags = U16(h + 8);
        e.method = U16(h + 10);
        e.crc = U32(h + 16);
        e.compressedSize = U32(h + 20);
        e.size = U32(h + 24);
        e.headerOffset = U32(h + 42);
        e.name.assign(reinterpret_cast<const char*>(h + kCentralSize), nameLength);
        bool needSize = e.size == 0xFFFFFFFF, needCompressed = e.compressedSize == 0xFFFFFFFF,
             needOffset = e.headerOffset == 0xFFFFFFFF;
        if ((needSize || needCompressed || needOffset) &&
            !ReadZip64Extra(h + kCentralSize + nameLength, extraLength, e, needSize, needCompressed, needOffset)) {
            return {PlatformCode::Malformed, Broken("the zip64 sizes of '" + e.name + "' are missing")};
        }
        // Bit 0 marks encryption. One such entry makes the whole archive fail to open, not just
        // the reading of that entry.
        if (flags & 1) {
            return {PlatformCode::Unsupported, "'" + e.name + "' is encrypted"};
        }
        _entries.push_back(std::move(e));
        at += kCentralSize + nameLength + extraLength + commentLength;
    }
    _byName.reserve(_entries.size());
    // The index holds positions in _entries, and Find returns pointers into it, so the vector must
    // not change after this.
    for (size_t i = 0; i < _entries.size(); ++i) _byName.emplace(_entries[i].name, i);
    return PlatformStatus::Ok();
}

const ZipReader::Entry* ZipReader::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : &_entries[it->second];
}

PlatformStatus ZipReader::DataRange(const Entry& e, uint64_t& offset) const {
    uint8_t local[kLocalSize];
    if (!ReadAt(e.headerOffset, local, sizeof local) || U32(local) != kLocalSignature) {
        return {PlatformCode::Malformed, "'" + e.name + "' is damaged (its local header is missing)"};
    }
    // The name and extra lengths come from the local header, as its extra field may differ in
    // length from the central one. A header at 100 with a 5-byte name and no extra puts the data
    // at 135.
    offset = e.headerOffset + kLocalSize + U16(local + 26) + U16(local + 28);
    if (offset > _size || e.compressedSize > _size - offset) {
        return {PlatformCode::Malformed, "'" + e.name + "' is damaged (its data runs past the end of the file)"};
    }
    return PlatformStatus::Ok();
}

// out is empty after every failure, so a caller never sees part of an entry.
PlatformStatus ZipReader::Read(const Entry& e, std::string& out, bool checkCrc) const {
    out.clear();
    if (e.method != 0 && e.method != 8) {
        return {PlatformCode::Unsupported, "'" + e.name + "' uses compression method " + std::to_string(e.method) +
                ", which can't be read (only stored and deflated entries can)"};
    }
    // Comes before any buffer is sized, because both branches below allocate the declared size up
    // front.
    if (std::string limit = CheckArchiveEntrySize(e.name, e.size, e.compressedSize); !limit.empty()) {
        return {PlatformCode::TooLarge, limit};
    }
    // DataRange checks compressedSize against the file while the copy uses size, so for stored
    // data the two must agree.
    if (e.method == 0 && e.compressedSize != e.size) {
        return {PlatformCode::Malformed, "'" + e.name + "' is damaged (stored with two different sizes)"};
    }
    uint64_t offset = 0;
    if (PlatformStatus range = DataRange(e, offset); !range) return range;
    if (e.method == 0) {
        out.resize(static_cast<size_t>(e.size));
        if (!ReadAt(offset, out.data(), out.size())) {
            out.clear();
            return {PlatformCode::Malformed, "'" + e.name + "' is damaged (it can't be read whole)"};
        }
    } else if (PlatformStatus inflated = Inflate(e, offset, out); !inflated) {
        out.clear();
        return inflated;
    }
    // Deflated data is always checked; stored data only when the caller asks for it.
    if ((checkCrc || e.method == 8) &&
        crc32_z(0, reinterpret_cast<const Bytef*>(out.data()), out.size()) != e.crc) {
        out.clear();
        return {PlatformCode::Malformed, "'" + e.name + "' is damaged (CRC error)"};
    }
    return PlatformStatus::Ok();
}

PlatformStatus ZipReader::Inflate(const Entry& e, uint64_t offset, std::string& out) const {
    z_stream zs{};
    // Negative window bits select raw deflate, since zip entries carry no zlib header or checksum.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) {
        return {PlatformCode::Malformed, "'" + e.name + "' can't be inflated (zlib could not start)"};
    }
    out.resize(static_cast<size_t>(e.size));
    bool fromFile = _fd >= 0;
    std::vector<uint8_t> chunk(fromFile ? static_cast<size_t>(std::min<uint64_t>(kInflateChunk, e.compressedSize)) : 0);
    uint64_t read = 0;
    size_t produced = 0;
    bool cut = false, overflow = false;
    int status = Z_OK;
    // Output is bounded by the declared size: once it is full, a probe byte tells whether the
    // stream wants more (refused, never grown).
    for (;;) {
        if (zs.avail_in == 0 && read < e.compressedSize) {
            // avail_in is 32 bits wide, so memory input is capped too. From a file, 150000 bytes
            // arrive as 65536, 65536 and 18928.
            uint64_t n = std::min<uint64_t>(e.compressedSize - read, fromFile ? chunk.size() : UINT32_MAX);
            if (fromFile) {
                if (!ReadAt(offset + read, chunk.data(), static_cast<size_t>(n))) {
                    cut = true;
                    break;
                }
                zs.next_in = chunk.data();
            } else {
                // zlib only reads through next_in; the cast is there because the field's type
                // isn't const.
                zs.next_in = const_cast<Bytef*>(_memory.data() + offset + read);
            }
            zs.avail_in = static_cast<uInt>(n);
            read += n;
        }
        Bytef probe;
        // An empty entry is full from the start. With out full, an end marker leaves the probe
        // byte unused, while one more byte of output takes avail_out to 0 and counts as overflow.
        bool full = produced == out.size();
        zs.next_out = full ? &probe : reinterpret_cast<Bytef*>(out.data() + produced);
        zs.avail_out = full ? 1u : static_cast<uInt>(std::min<size_t>(out.size() - produced, UINT32_MAX));
        uInt before = zs.avail_out;
        status = inflate(&zs, Z_NO_FLUSH);
        if (full) {
            if (zs.avail_out == 0) {
                overflow = true;
                break;
            }
        } else {
            produced += before - zs.avail_out;
        }
        if (status == Z_STREAM_END) break;
        // Z_BUF_ERROR only means that no progress was possible; with input still to fetch, the
        // next round refills and goes on. With none left, the stream is cut short and the loop
        // ends.
        if (status == Z_BUF_ERROR && zs.avail_in == 0 && read < e.compressedSize) continue;
        if (status != Z_OK) break;
    }
    inflateEnd(&zs);
    // All three must hold: the stream ended by itself, wrote nothing extra and filled out exactly.
    if (status == Z_STREAM_END && !overflow && produced == out.size()) return PlatformStatus::Ok();
    // cut is tested first because a failed read leaves status at its earlier value, which says
    // nothing about the cause.
    std::string why = cut        ? "it can't be read whole"
                      : overflow ? "it inflates past its declared size"
                      : status == Z_STREAM_END ? "it inflates to less than its declared size"
                                               : "invalid deflate data";
    return {PlatformCode::Malformed, "'" + e.name + "' is damaged (" + why + ")"};
}

}  // namespace tw
