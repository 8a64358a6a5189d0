/*
 * Opens a library and looks up its functions, gathering failures instead of stopping at the first.
 * The constructor and Symbol only record what went wrong, and Outcome turns the record into one
 * status, so ask it after the last lookup.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace tw {

SharedLibrary::SharedLibrary(const char* file) : _file(file) {
    _handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
        const char* why = dlerror();
        _openError = why ? why : "unknown reason";
    }
}

void* SharedLibrary::Symbol(const char* name) {
    void* symbol = _handle ? dlsym(_handle, name) : nullptr;
    if (_handle && !symbol) _missing += (_missing.empty() ? "" : ", ") + std::string(name);
    return symbol;
}

PlatformStatus SharedLibrary::Outcome() const {
    if (!_handle) return {PlatformCode::NotFound, _file + " doesn't load: " + _openError};
    if (!_missing.empty()) return {PlatformCode::Unsupported, _file + " lacks " + _missing};
    return PlatformStatus::Ok();
}

}  // namespace tw
