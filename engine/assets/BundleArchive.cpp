/*
 * Opens a zip from a file or from memory and makes it usable as a bundle. Both ways of opening end
 * in ReadIndex, which parses bundle.json and checks that every object's path is in the zip. Later
 * reads go through Read, which looks up the entry and translates the zip reader's status into an
 * asset status.
 */
#include "engine/assets/BundleArchive.h"

#include "engine/platform/ZipReader.h"

namespace tw {

// Defined here because the header only declares ZipReader, and the unique_ptr needs the full type
// to delete it.
BundleArchive::~BundleArchive() = default;

AssetResult<std::unique_ptr<BundleArchive>> BundleArchive::OpenFile(const std::string& path, bool checkCrc) {
    auto zip = ZipReader::OpenFile(path);
    if (!zip) return FromPlatform(zip.AsStatus());
    return ReadIndex(zip.Take(), checkCrc);
}

AssetResult<std::unique_ptr<BundleArchive>> BundleArchive::Open(std::vector<uint8_t> bytes, bool checkCrc) {
    if (bytes.empty()) return {AssetCode::Malformed, "the file is empty"};
    auto zip = ZipReader::OpenMemory(std::move(bytes));
    if (!zip) return FromPlatform(zip.AsStatus());
    return ReadIndex(zip.Take(), checkCrc);
}

AssetResult<std::unique_ptr<BundleArchive>> BundleArchive::ReadIndex(std::unique_ptr<ZipReader> zip, bool checkCrc) {
    // The constructor is private, so make_unique can't be used. The zip and the CRC setting must
    // be in place before the index is loaded, since that goes through Read.
    std::unique_ptr<BundleArchive> a(new BundleArchive());
    a->_zip = std::move(zip);
    a->_checkCrc = checkCrc;
    if (!a->_zip->Find(BundleIndex::kFileName)) return {AssetCode::Malformed, "it has no bundle.json"};
    std::string indexText;
    if (AssetStatus read = a->Read(BundleIndex::kFileName, indexText); !read) return read;
    std::string error;
    if (!BundleIndex::Parse(indexText, a->_index, error)) return {AssetCode::Malformed, error};
    for (auto& e : a->_index.entries) {
        if (!a->_zip->Find(e.path))
            return {AssetCode::Malformed, "object '" + e.name + "' names '" + e.path + "', which is not in the archive"};
    }
    return a;
}

size_t BundleArchive::ByteSize() const {
    return static_cast<size_t>(_zip->FileSize());
}

AssetStatus BundleArchive::Read(const std::string& path, std::string& out) const {
    const ZipReader::Entry* entry = _zip->Find(path);
    if (!entry) {
        out.clear();
        return {AssetCode::NotFound, "'" + path + "' is not in the archive"};
    }
    return FromPlatform(_zip->Read(*entry, out, _checkCrc));
}

}  // namespace tw
