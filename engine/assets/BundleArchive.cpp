#include "engine/assets/BundleArchive.h"

#include "engine/platform/ZipReader.h"

namespace tw {

BundleArchive::~BundleArchive() = default;

std::unique_ptr<BundleArchive> BundleArchive::OpenFile(const std::string& path, bool checkCrc, std::string& error) {
    auto zip = ZipReader::OpenFile(path, error);
    if (!zip) return nullptr;
    return ReadIndex(std::move(zip), checkCrc, error);
}

std::unique_ptr<BundleArchive> BundleArchive::Open(std::vector<uint8_t> bytes, std::string& error, bool checkCrc) {
    if (bytes.empty()) {
        error = "the file is empty";
        return nullptr;
    }
    auto zip = ZipReader::OpenMemory(std::move(bytes), error);
    if (!zip) return nullptr;
    return ReadIndex(std::move(zip), checkCrc, error);
}

std::unique_ptr<BundleArchive> BundleArchive::ReadIndex(std::unique_ptr<ZipReader> zip, bool checkCrc,
                                                    std::string& error) {
    std::unique_ptr<BundleArchive> a(new BundleArchive());
    a->_zip = std::move(zip);
    a->_checkCrc = checkCrc;
    if (!a->_zip->Find(BundleIndex::kFileName)) {
        error = "it has no bundle.json";
        return nullptr;
    }
    std::string indexText;
    if (!a->Read(BundleIndex::kFileName, indexText, error)) return nullptr;
    if (!BundleIndex::Parse(indexText, a->_index, error)) return nullptr;
    for (auto& e : a->_index.entries) {
        if (!a->_zip->Find(e.path)) {
            error = "object '" + e.name + "' names '" + e.path + "', which is not in the archive";
            return nullptr;
        }
    }
    return a;
}

size_t BundleArchive::ByteSize() const {
    return static_cast<size_t>(_zip->FileSize());
}

bool BundleArchive::Read(const std::string& path, std::string& out, std::string& error) const {
    const ZipReader::Entry* entry = _zip->Find(path);
    if (!entry) {
        out.clear();
        error = "'" + path + "' is not in the archive";
        return false;
    }
    return _zip->Read(*entry, out, _checkCrc, error);
}

}  // namespace tw
