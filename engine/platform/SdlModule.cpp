/*
 * Finds the SDL module, loads it and checks that its function table fits this program. Load tries
 * the copy already in the process, then the two folders near the executable, and only then calls
 * the entry point and compares versions. LoadSdlBackends runs it once and hands every caller the
 * same result, a failure included.
 */
#include "engine/platform/SdlModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace tw {

namespace {

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

PlatformResult<const SdlBackends*> Load() {
    // RTLD_NOW: a symbol the program lacks fails here, by name, not as a crash at first call.
    void* handle = dlopen(kSdlModuleFile, RTLD_NOW | RTLD_NOLOAD);
    std::string tried;
    if (!handle) {
        std::filesystem::path folder = ProgramFolder();
        for (const auto& candidate : {folder.parent_path() / "lib" / kSdlModuleFile, folder / kSdlModuleFile}) {
            std::error_code ec;
            if (!std::filesystem::exists(candidate, ec)) {
                tried += (tried.empty() ? "" : ", ") + candidate.string();
                continue;
            }
            handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
            // A file that exists but won't load ends the search; the second folder is tried only
            // when the first has no such file.
            if (!handle) {
                const char* why = dlerror();
                return {PlatformCode::Unsupported, "the SDL module " + candidate.string() + " doesn't load: " +
                                                       (why ? why : "unknown reason")};
            }
            break;
        }
    }
    if (!handle) return {PlatformCode::NotFound, std::string("the SDL module is missing (looked for ") + tried + ")"};
    auto entry = reinterpret_cast<const SdlBackends* (*)()>(dlsym(handle, kSdlModuleEntry));
    const SdlBackends* backends = entry ? entry() : nullptr;
    if (!backends) return {PlatformCode::Unsupported, std::string("the SDL module has no ") + kSdlModuleEntry};
    // Checked before the table is handed out, because a different version may lay out the function
    // pointers after it differently.
    if (backends->version != kSdlModuleVersion)
        return {PlatformCode::Unsupported, "the SDL module is of version " + std::to_string(backends->version) +
                                               ", this program needs " + std::to_string(kSdlModuleVersion)};
    return backends;
}

}  // namespace

PlatformResult<const SdlBackends*> LoadSdlBackends() {
    // Loaded once: a module is never unloaded while windows or devices it made may be alive.
    static const PlatformResult<const SdlBackends*> loaded = Load();
    return loaded;
}

}  // namespace tw
