#include "engine/assets/BundleArchive.h"

#include <zip.h>

namespace tw {

BundleArchive::~BundleArchive() {
    if (_zip) zip_discard(_zip);
}

std::unique_ptr<BundleArchive> BundleArchive::Open(std::vector<uint8_t> bytes, std::string& error) {
    std::unique_ptr<BundleArchive> a(new BundleArchive());
    a->_bytes = std::move(bytes);
    if (a->_bytes.empty()) {
        error = "the file is empty";
        return nullptr;
    }
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(a->_bytes.data(), a->_bytes.size(), 0, &ze);
    if (src) a->_zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
    if (!a->_zip) {
        error = std::string("not a readable zip archive (") + zip_error_strerror(&ze) + ")";
        if (src) zip_source_free(src);
        zip_error_fini(&ze);
        return nullptr;
    }
    zip_error_fini(&ze);
    std::string indexText;
    if (zip_name_locate(a->_zip, BundleIndex::kFileName, 0) < 0) {
        error = "it has no bundle.json";
        return nullptr;
    }
    if (!a->Read(BundleIndex::kFileName, indexText, error)) return nullptr;
    if (!BundleIndex::Parse(indexText, a->_index, error)) return nullptr;
    for (auto& e : a->_index.entries) {
        if (zip_name_locate(a->_zip, e.path.c_str(), 0) < 0) {
            error = "object '" + e.name + "' names '" + e.path + "', which is not in the archive";
            return nullptr;
        }
    }
    return a;
}

bool BundleArchive::Read(const std::string& path, std::string& out, std::string& error) const {
    out.clear();
    zip_stat_t st;
    zip_stat_init(&st);
    zip_int64_t index = zip_name_locate(_zip, path.c_str(), 0);
    if (index < 0 || zip_stat_index(_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE)) {
        error = "'" + path + "' is not in the archive";
        return false;
    }
    zip_file_t* f = zip_fopen_index(_zip, static_cast<zip_uint64_t>(index), 0);
    if (!f) {
        error = "'" + path + "' can't be opened (" + zip_strerror(_zip) + ")";
        return false;
    }
    out.resize(st.size);
    zip_int64_t got = 0;
    while (static_cast<zip_uint64_t>(got) < st.size) {
        zip_int64_t n = zip_fread(f, out.data() + got, st.size - static_cast<zip_uint64_t>(got));
        if (n <= 0) break;
        got += n;
    }
    // A last read past the end makes libzip compare the CRC.
    char probe;
    zip_int64_t extra = (static_cast<zip_uint64_t>(got) == st.size) ? zip_fread(f, &probe, 1) : 0;
    bool ok = static_cast<zip_uint64_t>(got) == st.size && extra == 0;
    if (!ok) error = "'" + path + "' is damaged (" + zip_file_strerror(f) + ")";
    zip_fclose(f);
    if (!ok) out.clear();
    return ok;
}

}  // namespace tw
