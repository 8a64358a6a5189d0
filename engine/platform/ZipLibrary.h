#pragma once
// libzip, loaded by the first package read from a zip instead of at start: with the libcrypto it
// brings (and its initialisers) it cost more at start than the rest of a folder package's boot
// needs. Package zips reach libzip only through this table; the names are libzip's own without
// their zip_ prefix. (Bundles are read by ZipReader, on zlib, and never need it; the packer writes
// them through it.)
#include <zip.h>

#include "engine/platform/PlatformResult.h"

namespace tw {

struct ZipLibrary {
    decltype(&zip_open) open = nullptr;
    decltype(&zip_discard) discard = nullptr;
    decltype(&zip_error_init_with_code) error_init_with_code = nullptr;
    decltype(&zip_error_strerror) error_strerror = nullptr;
    decltype(&zip_error_fini) error_fini = nullptr;
    decltype(&zip_get_num_entries) get_num_entries = nullptr;
    decltype(&zip_get_name) get_name = nullptr;
    decltype(&zip_name_locate) name_locate = nullptr;
    decltype(&zip_stat_init) stat_init = nullptr;
    decltype(&zip_stat_index) stat_index = nullptr;
    decltype(&zip_fopen_index) fopen_index = nullptr;
    decltype(&zip_fread) fread = nullptr;
    decltype(&zip_fclose) fclose = nullptr;
    decltype(&zip_strerror) strerror = nullptr;
    decltype(&zip_file_strerror) file_strerror = nullptr;
    // Writing archives in memory (the packer's bundles).
    decltype(&zip_error_init) error_init = nullptr;
    decltype(&zip_source_buffer) source_buffer = nullptr;
    decltype(&zip_source_buffer_create) source_buffer_create = nullptr;
    decltype(&zip_source_free) source_free = nullptr;
    decltype(&zip_source_keep) source_keep = nullptr;
    decltype(&zip_source_stat) source_stat = nullptr;
    decltype(&zip_source_open) source_open = nullptr;
    decltype(&zip_source_read) source_read = nullptr;
    decltype(&zip_source_close) source_close = nullptr;
    decltype(&zip_open_from_source) open_from_source = nullptr;
    decltype(&zip_file_add) file_add = nullptr;
    decltype(&zip_set_file_compression) set_file_compression = nullptr;
    decltype(&zip_file_set_dostime) file_set_dostime = nullptr;
    decltype(&zip_file_set_external_attributes) file_set_external_attributes = nullptr;
    decltype(&zip_close) close = nullptr;
};

// libzip.so.4, loaded on the first call from any thread and kept for the life of the process.
// Fails NotFound with the loader's reason, Unsupported naming a function it lacks; later calls give
// the first call's outcome.
PlatformResult<const ZipLibrary*> LoadZip();

}  // namespace tw
