#include "engine/platform/ZipLibrary.h"

#include <string>

#include "engine/platform/SharedLibrary.h"

namespace tw {

namespace {

constexpr const char* kZipFile = "libzip.so.4";

PlatformResult<const ZipLibrary*> Load(ZipLibrary& zip) {
    SharedLibrary library(kZipFile);
    auto find = [&](auto*& slot, const char* name) { library.Find(slot, name); };
    find(zip.open, "zip_open");
    find(zip.discard, "zip_discard");
    find(zip.error_init_with_code, "zip_error_init_with_code");
    find(zip.error_strerror, "zip_error_strerror");
    find(zip.error_fini, "zip_error_fini");
    find(zip.get_num_entries, "zip_get_num_entries");
    find(zip.get_name, "zip_get_name");
    find(zip.name_locate, "zip_name_locate");
    find(zip.stat_init, "zip_stat_init");
    find(zip.stat_index, "zip_stat_index");
    find(zip.fopen_index, "zip_fopen_index");
    find(zip.fread, "zip_fread");
    find(zip.fclose, "zip_fclose");
    find(zip.strerror, "zip_strerror");
    find(zip.file_strerror, "zip_file_strerror");
    find(zip.error_init, "zip_error_init");
    find(zip.source_buffer, "zip_source_buffer");
    find(zip.source_buffer_create, "zip_source_buffer_create");
    find(zip.source_free, "zip_source_free");
    find(zip.source_keep, "zip_source_keep");
    find(zip.source_stat, "zip_source_stat");
    find(zip.source_open, "zip_source_open");
    find(zip.source_read, "zip_source_read");
    find(zip.source_close, "zip_source_close");
    find(zip.open_from_source, "zip_open_from_source");
    find(zip.file_add, "zip_file_add");
    find(zip.set_file_compression, "zip_set_file_compression");
    find(zip.file_set_dostime, "zip_file_set_dostime");
    find(zip.file_set_external_attributes, "zip_file_set_external_attributes");
    find(zip.close, "zip_close");
    if (PlatformStatus outcome = library.Outcome(); !outcome) return outcome;
    return &zip;
}

}  // namespace

PlatformResult<const ZipLibrary*> LoadZip() {
    static ZipLibrary zip;
    static const PlatformResult<const ZipLibrary*> loaded = Load(zip);
    return loaded;
}

}  // namespace tw
