/*
 * Puts output on disk in two ways. StagedOutput builds a complete folder beside the target and
 * swaps it in by renaming: Begin fills the stage with what is to be kept, the caller adds its
 * files, and Commit makes the swap. UpdateFile and CopySourceTree with sync instead bring an
 * existing folder up to date in place, writing files whose content differs. CopySourceTree without
 * sync does plain writes and suits a fresh stage.
 */
#include "tools/pack/lib/Output.h"

#include <unistd.h>

#include <fstream>
#include <set>

#include "engine/platform/FileReplace.h"
#include "tools/pack/lib/Packer.h"
#include "tools/pack/lib/SourceFile.h"

namespace fs = std::filesystem;

namespace tw::pack {

namespace {

bool Hidden(const fs::path& name) {
    std::string s = name.filename().string();
    return !s.empty() && s[0] == '.';
}

// Entries of OUT that every run writes anew.
bool PackerOwned(const fs::path& rel) {
    std::string r = rel.generic_string();
    // Folders are matched by their own path alone. That is enough because CarryOver doesn't
    // descend into a match, so "scenes/a.json" is never asked about once "scenes" matched.
    if (r == "package.json" || r == "scenes" || r == "Resources" || r == "StreamingAssets") return true;
    if (r == "assets/bundles/manifest.json" || r == "assets/bundles/app.txt") return true;
    return r.starts_with("assets/bundles/") && r.ends_with(kBundleExtension);
}

// Copies OUT into the stage as it is, less what the packer owns.
bool CarryOver(const fs::path& out, const fs::path& stage, std::string& error) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(out, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        fs::path rel = it->path().lexically_relative(out);
        if (PackerOwned(rel)) {
            it.disable_recursion_pending();
            continue;
        }
        // A real folder is only created here; the walk then enters it and copies its contents one
        // by one. A link, even one to a folder, is copied as a link.
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            fs::create_directories(stage / rel, ec);
        } else {
            fs::copy(it->path(), stage / rel, fs::copy_options::copy_symlinks, ec);
        }
        if (ec) {
            error = (out / rel).generic_string() + ": can't be kept: " + ec.message();
            return false;
        }
    }
    if (ec) error = out.generic_string() + ": can't be read: " + ec.message();
    return !ec;
}

}  // namespace

// A path with a trailing slash has an empty filename, so both name and parent are taken one level
// higher. With process id 42, "build/pkg" and "build/pkg/" both give "build/.pkg.packing-42" and
// "build/.pkg.replaced-42". Lying in the same parent as OUT lets Commit move them with plain
// renames, and the id keeps concurrent runs apart.
StagedOutput::StagedOutput(fs::path out) : _out(std::move(out)) {
    std::string name = _out.filename().empty() ? _out.parent_path().filename().string() : _out.filename().string();
    fs::path parent = fs::absolute(_out).lexically_normal().parent_path();
    if (_out.filename().empty()) parent = parent.parent_path();
    std::string pid = std::to_string(::getpid());
    _stage = parent / ("." + name + ".packing-" + pid);
    _old = parent / ("." + name + ".replaced-" + pid);
}

// Also runs for an object whose Begin was never called; removing a path that doesn't exist is no
// error.
StagedOutput::~StagedOutput() {
    std::error_code ec;
    if (!_committed) fs::remove_all(_stage, ec);
    fs::remove_all(_old, ec);
}

bool StagedOutput::Begin(std::string& error) {
    std::error_code ec;
    // A stage left by an earlier process with the same id would otherwise mix its files into this
    // one.
    fs::remove_all(_stage, ec);
    fs::create_directories(_stage, ec);
    if (ec) {
        error = _stage.generic_string() + ": can't be made: " + ec.message();
        return false;
    }
    // symlink_status looks at the link itself, so a dangling link counts as existing and is then
    // refused as not a folder.
    if (fs::exists(fs::symlink_status(_out, ec))) {
        if (!fs::is_directory(_out, ec)) {
            error = _out.generic_string() + ": exists and is not a folder";
            return false;
        }
        return CarryOver(_out, _stage, error);
    }
    return true;
}

// Two renames: OUT moves aside, then the stage takes its name. Between them OUT doesn't exist. If
// the second fails, the first is undone, with an error code of its own so that the reported reason
// stays that of the failed rename.
bool StagedOutput::Commit(std::string& error) {
    std::error_code ec;
    bool replacing = fs::exists(fs::symlink_status(_out, ec));
    if (replacing) {
        fs::rename(_out, _old, ec);
        if (ec) {
            error = _out.generic_string() + ": can't be replaced: " + ec.message();
            return false;
        }
    }
    fs::rename(_stage, _out, ec);
    if (ec) {
        error = _out.generic_string() + ": can't be written: " + ec.message();
        std::error_code back;
        if (replacing) fs::rename(_old, _out, back);
        return false;
    }
    _committed = true;
    // A failure here is not reported, since the new package is already in place; the destructor
    // tries the removal again.
    fs::remove_all(_old, ec);
    return true;
}

bool UpdateFile(const fs::path& file, const std::string& bytes, std::string& error) {
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
        auto size = fs::file_size(file, ec);
        std::string now, reason;
        // The sizes are compared first, so a file of another length is replaced without being
        // read. A file that can't be read is treated as different.
        if (!ec && size == bytes.size() && ReadSourceFile(file, now, reason) && now == bytes) return true;
    }
    fs::create_directories(file.parent_path(), ec);
    if (auto written = ReplaceFileContent(file.string(), bytes); !written) {
        error = file.generic_string() + ": can't be written: " + written.Message();
        return false;
    }
    return true;
}

namespace {

// Removes what `to` holds beyond the entries kept (paths relative to `to`).
bool RemoveOthers(const fs::path& to, const std::set<fs::path>& kept, const fs::path& shown, Problems& problems) {
    // Gathered first and removed after the walk, since deleting entries under a running iterator
    // could upset it. The walk doesn't enter an extra folder, because remove_all takes its
    // contents along.
    std::vector<fs::path> extra;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(to, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        fs::path rel = it->path().lexically_relative(to);
        if (kept.count(rel)) continue;
        extra.push_back(it->path());
        it.disable_recursion_pending();
    }
    for (const fs::path& p : extra) {
        if (!ec) fs::remove_all(p, ec);
    }
    if (ec) problems.Error(shown, "can't be brought up to date in " + to.generic_string() + ": " + ec.message());
    return !ec;
}

}  // namespace

bool CopySourceTree(const fs::path& from, const fs::path& to, const fs::path& shown, Problems& problems,
                    bool sync) {
    std::error_code ec;
    fs::create_directories(to, ec);
    // Folders and files found in the source, relative to it. With sync, whatever is not in this
    // set is removed from the target at the end.
    std::set<fs::path> kept;
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        fs::path rel = it->path().lexically_relative(from);
        fs::path named = shown / rel;
        if (Hidden(rel)) {
            problems.Warning(named, "hidden; skipped");
            it.disable_recursion_pending();
            continue;
        }
        // Not examined further: a link to nothing is neither a folder nor a regular file, so it
        // ends up with the warning below.
        std::error_code kindError;
        if (it->is_directory(kindError)) {
            if (it->is_symlink(kindError)) {
                problems.Warning(named, "a link to a folder; skipped");
                // The iterator doesn't follow links to folders by default, so recursion needs no
                // switching off here.
                continue;
            }
            std::error_code probe;
            auto there = fs::symlink_status(to / rel, probe);
            // A file or link standing where the source has a folder has to go first. A link to a
            // folder goes too, so that files aren't written through it to some other place.
            if (sync && fs::exists(there) && !fs::is_directory(there)) fs::remove(to / rel, probe);
            fs::create_directories(to / rel, ec);
            // Leaves the loop at once: a continue would run the increment, which overwrites ec and
            // loses the error.
            if (ec) break;
            kept.insert(rel);
            continue;
        }
        if (!it->is_regular_file(kindError)) {
            problems.Warning(named, "not a regular file; skipped");
            continue;
        }
        std::string bytes, reason;
        if (!ReadSourceFile(it->path(), bytes, reason)) {
            problems.Error(named, reason);
            return false;
        }
        if (sync) {
            std::string error;
            std::error_code probe;
            // A rename can't put a file in the place of a folder, so the folder is cleared away
            // first.
            if (fs::is_directory(fs::symlink_status(to / rel, probe))) fs::remove_all(to / rel, probe);
            if (!UpdateFile(to / rel, bytes, error)) {
                problems.Error(named, error);
                return false;
            }
            kept.insert(rel);
            continue;
        }
        // The folder for the file exists already, because the walk reaches a folder before its
        // contents.
        std::ofstream out(to / rel, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            problems.Error(named, "can't be written to " + (to / rel).generic_string());
            return false;
        }
    }
    if (ec) {
        problems.Error(shown, "can't be copied: " + ec.message());
        return false;
    }
    // Removal comes last and only after a full copy, so a source file that can't be read doesn't
    // lead to deletions.
    return !sync || RemoveOthers(to, kept, shown, problems);
}

}  // namespace tw::pack
