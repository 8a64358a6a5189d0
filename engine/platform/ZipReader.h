#pragma once
// A zip archive read in place, for archives whose entries are read often and must cost no more
// than a file read (bundles). Opening reads only the end record and the central directory; each
// entry is then read straight into the caller's buffer: a stored entry with one positioned read,
// a deflated one inflated from bounded chunks of the file. Every size and offset the archive
// claims is checked against the file and against ArchiveLimits.h before anything is allocated.
// Reads are positioned (pread), so one reader may serve several threads.
//
// Package zips keep libzip (PackageReader): they are read a few times at start-up.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/PlatformResult.h"

namespace tw {

class ZipReader {
public:
    struct Entry {
        std::string name;
        uint16_t method = 0;  // 0 stored, 8 deflated
        uint32_t crc = 0;
        uint64_t compressedSize = 0;
        uint64_t size = 0;
        uint64_t headerOffset = 0;  // of its local header
    };

    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // The reader, or why not: NotFound, ReadFailed, BadArgument (a folder or special file),
    // Malformed ("not a readable zip archive (...)" for a broken structure), Unsupported.
    static PlatformResult<std::unique_ptr<ZipReader>> OpenFile(const std::string& path);
    static PlatformResult<std::unique_ptr<ZipReader>> OpenMemory(std::vector<uint8_t> bytes);

    uint64_t FileSize() const { return _size; }
    const std::vector<Entry>& Entries() const { return _entries; }
    // The entry of that exact name; null when there is none.
    const Entry* Find(std::string_view name) const;

    // The whole inflated entry into out. checkCrc compares the CRC-32 of the result with the
    // directory's; deflated entries are always checked (a damaged stream may still inflate).
    // Fails TooLarge over a limit, Malformed when damaged or cut, Unsupported for an unknown method.
    PlatformStatus Read(const Entry& entry, std::string& out, bool checkCrc) const;

private:
    ZipReader() = default;
    bool ReadAt(uint64_t offset, void* to, size_t length) const;
    PlatformStatus ReadDirectory();
    PlatformStatus DataRange(const Entry& entry, uint64_t& offset) const;
    PlatformStatus Inflate(const Entry& entry, uint64_t offset, std::string& out) const;

    int _fd = -1;
    std::vector<uint8_t> _memory;  // the archive itself when opened from memory
    uint64_t _size = 0;
    std::vector<Entry> _entries;
    std::unordered_map<std::string_view, size_t> _byName;  // views into _entries' names
};

}  // namespace tw
