#pragma once
// Writing the package. Everything goes into a folder beside OUT, which takes OUT's place only
// once all of it is written, so a failed run leaves OUT as it was.
#include <filesystem>
#include <string>

#include "tools/pack/lib/PackModel.h"

namespace tw::pack {

class StagedOutput {
public:
    explicit StagedOutput(std::filesystem::path out);
    // Removes the staging folder unless it was committed.
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Makes the staging folder holding what OUT holds besides the packer's own files (which a
    // run writes anew: package.json, the copied folders, app.txt, manifest.json and bundles).
    bool Begin(std::string& error);
    const std::filesystem::path& Path() const { return _stage; }
    // Puts the staging folder in OUT's place.
    bool Commit(std::string& error);

private:
    std::filesystem::path _out, _stage, _old;
    bool _committed = false;
};

// Copies the folders and regular files below `from` into `to` (a link is followed to a file).
// Hidden entries, links to folders and other kinds of file are skipped with a warning naming
// them as `shown`/...; false when a file can't be read or written (an error is recorded).
// With `sync`, `to` is made equal to `from` in place: only files whose bytes differ are
// written (each through a rename), and whatever else `to` holds is removed.
bool CopySourceTree(const std::filesystem::path& from, const std::filesystem::path& to,
                    const std::filesystem::path& shown, Problems& problems, bool sync = false);

// Writing into OUT in place: replaces the file's content through a rename unless it holds
// exactly these bytes already; false with the reason in error.
bool UpdateFile(const std::filesystem::path& file, const std::string& bytes, std::string& error);

}  // namespace tw::pack
