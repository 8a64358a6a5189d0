/*
 * Builds a zip archive in memory through libzip's function table and hands its bytes back as a
 * string. WriteBundle loads the library, opens an archive on a memory source, adds the index and
 * then the files through AddEntry, closes the archive and reads the source back. Closing is what
 * produces the zip data, so the read has to follow it. AddEntry leaves the archive itself to
 * WriteBundle, which discards it when an entry fails.
 */
#include "tools/pack/lib/BundleWriter.h"

#include <zip.h>

#include "engine/platform/ZipLibrary.h"

#include <cctype>
#include <memory>

namespace tw::pack {

namespace {

// 1980-01-01 00:00:00, the first date a zip can hold.
constexpr zip_uint16_t kDosTime = 0;
// A DOS date holds the years since 1980 from bit 9, the month from bit 5 and the day in the low
// bits, so this is 0 + 32 + 1 = 33. Month and day count from 1.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

// Files that are compressed already gain nothing from deflate and cost an inflate per read.
bool Deflates(const std::string& path) {
    // Matched against the end of the lower-cased path, so "ui/Icon.PNG" is stored and
    // "ui/icon.png.txt" is deflated.
    static const char* stored[] = {".png", ".jpg", ".jpeg", ".ogg", ".mp3", ".gif"};
    std::string lower = path;
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* ext : stored)
        if (lower.ends_with(ext)) return false;
    return true;
}

// libzip's table; only called once WriteBundle's LoadZip succeeded.
const ZipLibrary& Zip() {
    return **LoadZip();
}

struct SourceFree {
    void operator()(zip_source_t* s) const { Zip().source_free(s); }
};

bool AddEntry(zip_t* z, const std::string& path, const std::string& bytes, std::string& error) {
    // The last 0 tells libzip that it doesn't own the bytes and must not free them.
    zip_source_t* src = Zip().source_buffer(z, bytes.data(), bytes.size(), 0);
    if (!src) {
        error = "can't store '" + path + "': " + Zip().strerror(z);
        return false;
    }
    zip_int64_t index = Zip().file_add(z, path.c_str(), src, ZIP_FL_ENC_UTF_8);
    // file_add takes over the source only when it succeeds; after a failure it still has to be
    // freed here.
    if (index < 0) {
        Zip().source_free(src);
        error = "can't store '" + path + "': " + Zip().strerror(z);
        return false;
    }
    auto i = static_cast<zip_uint64_t>(index);
    bool deflate = Deflates(path);
    // Without a set time libzip would stamp the entry with the current one, and equal input would
    // give different bytes. 0100644 is the Unix mode of a regular file with rw-r--r--, which zip
    // keeps in the upper 16 bits of the attributes.
    if (Zip().set_file_compression(z, i, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, deflate ? 9 : 0) != 0 ||
        Zip().file_set_dostime(z, i, kDosTime, kDosDate, 0) != 0 ||
        Zip().file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0) {
        error = "can't set the attributes of '" + path + "': " + Zip().strerror(z);
        return false;
    }
    return true;
}

}  // namespace

bool WriteBundle(const BundleIndex& index, const std::vector<StoredFile>& files, std::string& out,
                 std::string& error) {
    auto loaded = LoadZip();
    if (!loaded) {
        error = "can't write a bundle: " + loaded.Message();
        return false;
    }
    zip_error_t ze;
    Zip().error_init(&ze);
    std::unique_ptr<zip_source_t, SourceFree> buffer(Zip().source_buffer_create(nullptr, 0, 0, &ze));
    if (!buffer) {
        error = std::string("can't make a zip buffer: ") + Zip().error_strerror(&ze);
        Zip().error_fini(&ze);
        return false;
    }
    Zip().source_keep(buffer.get());  // outlives the archive so its bytes can be read back
    zip_t* z = Zip().open_from_source(buffer.get(), ZIP_TRUNCATE, &ze);
    if (!z) {
        error = std::string("can't open a zip for writing: ") + Zip().error_strerror(&ze);
        Zip().error_fini(&ze);
        return false;
    }
    Zip().error_fini(&ze);
    // The sources reference these strings until zip_close.
    std::string indexText = index.ToJson();
    bool ok = AddEntry(z, BundleIndex::kFileName, indexText, error);
    for (size_t i = 0; ok && i < files.size(); ++i) ok = AddEntry(z, files[i].path, files[i].bytes, error);
    if (!ok) {
        Zip().discard(z);
        return false;
    }
    // A failed close leaves the archive open, so its error can still be read and it must then be
    // discarded.
    if (Zip().close(z) != 0) {
        error = std::string("can't finish the zip: ") + Zip().strerror(z);
        Zip().discard(z);
        return false;
    }
    zip_stat_t st;
    if (Zip().source_stat(buffer.get(), &st) != 0 || Zip().source_open(buffer.get()) != 0) {
        error = "can't read the written zip back";
        return false;
    }
    out.resize(st.size);
    zip_int64_t got = Zip().source_read(buffer.get(), out.data(), st.size);
    Zip().source_close(buffer.get());
    // A short read counts as a failure too, since out was already sized for the whole archive.
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
        error = "can't read the written zip back";
        return false;
    }
    return true;
}

}  // namespace tw::pack
