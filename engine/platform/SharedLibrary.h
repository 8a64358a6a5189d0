#pragma once
// A shared library opened for the life of the process, and the lookup that fills a table of its
// functions. The libraries loaded on first use instead of at start (libcurl, libsndfile, libzip,
// libcrypto) go through it; the library is never closed, so the tables stay valid to the end.
#include <string>

#include "engine/platform/PlatformResult.h"

namespace tw {

class SharedLibrary {
public:
    // Opens the file (dlopen, every symbol bound now, none made global).
    explicit SharedLibrary(const char* file);

    // The function named, or null (and the name noted) when the library or the function is missing.
    template <class F>
    void Find(F*& slot, const char* name) {
        slot = reinterpret_cast<F*>(Symbol(name));
    }

    // NotFound with the loader's reason when the file did not open; Unsupported naming every
    // function Find did not find; Ok otherwise.
    PlatformStatus Outcome() const;

private:
    void* Symbol(const char* name);

    std::string _file;
    void* _handle = nullptr;
    std::string _openError;
    std::string _missing;
};

// The table of functions of a library loaded on first use: `fill(library, table)` names them with
// Find and may finish the library's set-up, returning a failure of its own (it should check
// library.Outcome() before calling what it found). Opened and filled once, on the first call from
// any thread, and kept for the life of the process; later calls give the first call's outcome.
template <class Table, class Fill>
PlatformResult<const Table*> LoadTableOnce(const char* file, Fill fill) {
    static Table table;
    static const PlatformResult<const Table*> loaded = [&]() -> PlatformResult<const Table*> {
        SharedLibrary library(file);
        PlatformStatus setUp = fill(library, table);
        if (PlatformStatus outcome = library.Outcome(); !outcome) return outcome;
        if (!setUp) return setUp;
        return &table;
    }();
    return loaded;
}

}  // namespace tw
