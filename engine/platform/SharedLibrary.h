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

}  // namespace tw
