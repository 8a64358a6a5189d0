#include "tools/pack/lib/Output.h"

#include <unistd.h>

#include <fstream>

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

StagedOutput::StagedOutput(fs::path out) : _out(std::move(out)) {
    std::string name = _out.filename().empty() ? _out.parent_path().filename().string() : _out.filename().string();
    fs::path parent = fs::absolute(_out).lexically_normal().parent_path();
    if (_out.filename().empty()) parent = parent.parent_path();
    std::string pid = std::to_string(::getpid());
    _stage = parent / ("." + name + ".packing-" + pid);
    _old = parent / ("." + name + ".replaced-" + pid);
}

StagedOutput::~StagedOutput() {
    std::error_code ec;
    if (!_committed) fs::remove_all(_stage, ec);
    fs::remove_all(_old, ec);
}

bool StagedOutput::Begin(std::string& error) {
    std::error_code ec;
    fs::remove_all(_stage, ec);
    fs::create_directories(_stage, ec);
    if (ec) {
        error = _stage.generic_string() + ": can't be made: " + ec.message();
        return false;
    }
    if (fs::exists(fs::symlink_status(_out, ec))) {
        if (!fs::is_directory(_out, ec)) {
            error = _out.generic_string() + ": exists and is not a folder";
            return false;
        }
        return CarryOver(_out, _stage, error);
    }
    return true;
}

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
    fs::remove_all(_old, ec);
    return true;
}

bool CopySourceTree(const fs::path& from, const fs::path& to, const fs::path& shown, Problems& problems) {
    std::error_code ec;
    fs::create_directories(to, ec);
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        fs::path rel = it->path().lexically_relative(from);
        fs::path named = shown / rel;
        if (Hidden(rel)) {
            problems.Warning(named, "hidden; skipped");
            it.disable_recursion_pending();
            continue;
        }
        std::error_code kindError;
        if (it->is_directory(kindError)) {
            if (it->is_symlink(kindError)) {
                problems.Warning(named, "a link to a folder; skipped");
                continue;
            }
            fs::create_directories(to / rel, ec);
            if (ec) break;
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
    return true;
}

}  // namespace tw::pack
