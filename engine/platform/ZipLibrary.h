#pragma once
// libzip, loaded by the first package read from a zip instead of at start: with the libcrypto it
// brings (and its initialisers) it cost more at start than the rest of a folder package's boot
// needs. Package zips reach libzip only through this table; the names are libzip's own without
// their zip_ prefix. (Bundles are read by ZipReader, on zlib, and never need it.)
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
};

// libzip.so.4, loaded on the first call from any thread and kept for the life of the process.
// Fails NotFound with the loader's reason, Unsupported naming a function it lacks; later calls give
// the first call's outcome.
PlatformResult<const ZipLibrary*> LoadZip();

}  // namespace tw
