/*
 * Fills the table of libzip functions that package and bundle code calls through. LoadZip hands
 * the file name and Fill to LoadTableOnce, which opens the library, runs Fill once and then asks
 * the library for any names not found.
 */
#include "engine/platform/ZipLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace tw {

namespace {
// The name carries libzip's binary interface number. The table's types come from the zip.h this
// was compiled with, so the two must agree.
constexpr const char* kZipFile = "libzip.so.4";

// Names the functions the table holds.
PlatformStatus Fill(SharedLibrary& library, ZipLibrary& zip) {
    library.Find(zip.open, "zip_open");
    library.Find(zip.discard, "zip_discard");
    library.Find(zip.error_init_with_code, "zip_error_init_with_code");
    library.Find(zip.error_strerror, "zip_error_strerror");
    library.Find(zip.error_fini, "zip_error_fini");
    library.Find(zip.get_num_entries, "zip_get_num_entries");
    library.Find(zip.get_name, "zip_get_name");
    library.Find(zip.name_locate, "zip_name_locate");
    library.Find(zip.stat_init, "zip_stat_init");
    library.Find(zip.stat_index, "zip_stat_index");
    library.Find(zip.fopen_index, "zip_fopen_index");
    library.Find(zip.fread, "zip_fread");
    library.Find(zip.fclose, "zip_fclose");
    library.Find(zip.strerror, "zip_strerror");
    library.Find(zip.file_strerror, "zip_file_strerror");
    library.Find(zip.error_init, "zip_error_init");
    library.Find(zip.source_buffer, "zip_source_buffer");
    library.Find(zip.source_buffer_create, "zip_source_buffer_create");
    library.Find(zip.source_free, "zip_source_free");
    library.Find(zip.source_keep, "zip_source_keep");
    library.Find(zip.source_stat, "zip_source_stat");
    library.Find(zip.source_open, "zip_source_open");
    library.Find(zip.source_read, "zip_source_read");
    library.Find(zip.source_close, "zip_source_close");
    library.Find(zip.open_from_source, "zip_open_from_source");
    library.Find(zip.file_add, "zip_file_add");
    library.Find(zip.set_file_compression, "zip_set_file_compression");
    library.Find(zip.file_set_dostime, "zip_file_set_dostime");
    library.Find(zip.file_set_external_attributes, "zip_file_set_external_attributes");
    library.Find(zip.close, "zip_close");
    // Ok even when a name was missing, because LoadTableOnce checks library.Outcome() before this
    // status and reports the missing names from there.
    return PlatformStatus::Ok();
}

}  // namespace

PlatformResult<const ZipLibrary*> LoadZip() {
    return LoadTableOnce<ZipLibrary>(kZipFile, Fill);
}

}  // namespace tw
