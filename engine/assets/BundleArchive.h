#pragma once
// The archive behind a bundle: the file's bytes held in memory and opened as a zip, with its
// bundle.json index parsed. Plain data (no engine objects), so the asset worker can open it
// off the main thread; after that it is used from one thread at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/BundleIndex.h"

struct zip;

namespace tw {

class BundleArchive {
public:
    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    // Opens the bytes of a bundle file; null with the reason in error when they are not a
    // readable zip, bundle.json is missing or malformed, or an object's path is not in the zip.
    static std::unique_ptr<BundleArchive> Open(std::vector<uint8_t> bytes, std::string& error);

    const BundleIndex& Index() const { return _index; }
    size_t ByteSize() const { return _bytes.size(); }
    // The bytes of one stored file; false with the reason in error (a CRC mismatch, a cut entry).
    bool Read(const std::string& path, std::string& out, std::string& error) const;

private:
    BundleArchive() = default;
    std::vector<uint8_t> _bytes;
    struct zip* _zip = nullptr;
    BundleIndex _index;
};

}  // namespace tw
