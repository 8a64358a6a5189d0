#pragma once
// The archive behind a bundle: a zip read in place (ZipReader) with its bundle.json index parsed.
// Opening a bundle file reads only the zip directory and bundle.json; each object's bytes are
// read when it is taken, straight into the object's own buffer, so a load costs one file-sized
// allocation. Plain data (no engine objects), so the asset worker can open it off the main
// thread; after that it is used from one thread at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/BundleIndex.h"

namespace tw {

class ZipReader;

class BundleArchive {
public:
    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    // Opens a bundle file in place (kept open until the archive is released), or the bytes of
    // one. Fails Malformed when they are not a readable zip, bundle.json is missing or malformed,
    // or an object's path is not in the zip (NotFound/ReadFailed for a file that can't be had).
    // checkCrc: whether stored entries have their CRC-32 compared when read (deflated ones
    // always do).
    static AssetResult<std::unique_ptr<BundleArchive>> OpenFile(const std::string& path, bool checkCrc);
    static AssetResult<std::unique_ptr<BundleArchive>> Open(std::vector<uint8_t> bytes, bool checkCrc = true);

    const BundleIndex& Index() const { return _index; }
    // The size of the bundle file.
    size_t ByteSize() const;
    // The bytes of one stored file. Fails NotFound, Malformed (a CRC mismatch, a cut entry) or
    // TooLarge (an entry over the size limits).
    AssetStatus Read(const std::string& path, std::string& out) const;

private:
    BundleArchive() = default;
    static AssetResult<std::unique_ptr<BundleArchive>> ReadIndex(std::unique_ptr<ZipReader> zip, bool checkCrc);

    std::unique_ptr<ZipReader> _zip;
    bool _checkCrc = true;
    BundleIndex _index;
};

}  // namespace tw
