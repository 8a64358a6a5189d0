/*
 * Carries out file and folder operations through std::filesystem, with open and flock for the
 * in-use check. Public methods screen the path and leave the work to local helpers: ListSorted
 * feeds the recursive walks, and WriteReplacing does the whole-file writes of CreateFile and
 * SaveString. Errors take three routes: Fail throws with operation, path and reason, the name and
 * path searches return nullopt, and CopyFolder gathers an error text and logs it.
 */
#include "framework/core/FileUtil.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "engine/platform/FileReplace.h"
#include "framework/core/Log.h"

namespace fs = std::filesystem;

namespace {

// The quiet check, for callers that report a bad path in their own way; RequirePath is the
// throwing one. A NUL would end the C string given to the system early, so "a\0b" would name "a".
bool ValidPath(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

// A path as it appears in a message: NUL characters shown as \0.
std::string Shown(const std::string& path) {
    std::string out;
    for (char c : path) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return out;
}

// Builds messages such as "FileUtil.CopyFile: 'a.txt': no such file". Being noreturn, it lets
// callers go on as if the checked condition holds.
[[noreturn]] void Fail(const std::string& op, const std::string& path, const std::string& reason) {
    throw std::runtime_error("FileUtil." + op + ": '" + Shown(path) + "': " + reason);
}

// Checked before anything is opened: a value that names no encoding would write nothing useful
// over the old content.
void RequireEncoding(const std::string& op, const std::string& path, TextEncoding encoding) {
    if (!TextCodec::IsKnown(encoding))
        Fail(op, path,
             "unknown text encoding " + std::to_string(static_cast<int>(encoding)) + " (known: " +
                 TextCodec::KnownEncodings() + "); nothing was written or read");
}

void RequirePath(const std::string& op, const std::string& path) {
    if (path.empty()) Fail(op, path, "empty path");
    if (path.find('\0') != std::string::npos) Fail(op, path, "path contains a NUL character");
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// symlink_status looks at the link itself, so a link to a folder is not a real folder. The
// recursive walks descend only where this is true, which keeps them inside the tree and out of
// link cycles.
bool IsRealFolder(const fs::directory_entry& e) {
    std::error_code ec;
    return e.symlink_status(ec).type() == fs::file_type::directory;
}

// Not a folder when followed: regular files, links to files, broken links and special files.
bool IsFileEntry(const fs::directory_entry& e) {
    // status follows links, so a link to a folder is neither a file entry nor a real folder, and
    // the searches pass over it.
    std::error_code ec;
    return !fs::is_directory(e.status(ec));
}

// The entries directly in a folder, sorted by name so every run sees the same order.
std::vector<fs::directory_entry> ListSorted(const fs::path& folder, std::error_code& ec) {
    std::vector<fs::directory_entry> out;
    // A failing increment sets ec and ends the loop. The partial list is then dropped, so callers
    // get every entry or none.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) out.push_back(*it);
    if (ec) return {};
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    return out;
}

void RefuseRoot(const std::string& op, const std::string& path) {
    std::error_code ec;
    // Resolving links and dot pieces first means a spelling such as "/usr/.." is recognised as the
    // root too.
    fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (!ec && full == full.root_path()) Fail(op, path, "refusing to clear the root of the file system");
}

void ClearFilesIn(const std::string& folder, const FileUtil::DeleteCallback& callback) {
    std::error_code ec;
    // The listing is complete before the first deletion, since a live directory iterator makes no
    // promise about entries removed while it runs.
    auto entries = ListSorted(folder, ec);
    if (ec) Fail("ClearFiles", folder, ec.message());
    for (auto& e : entries) {
        if (IsRealFolder(e)) continue;
        // fs::permissions follows links and would change the target's mode, so links are left out.
        // An error here is ignored; the removal below decides whether the entry fails.
        if (!e.is_symlink(ec)) fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
        // remove returns false without an error when the entry has already vanished; that counts
        // as done and the callback still runs.
        if (!fs::remove(e.path(), ec) && ec) Fail("ClearFiles", e.path().string(), ec.message());
        if (callback) callback();
    }
    for (auto& e : entries)
        if (IsRealFolder(e)) ClearFilesIn(e.path().string(), callback);
}

// Replaces the file's content through a temporary file in the same folder and a rename, so a
// failed write leaves the old content intact.
void WriteReplacing(const std::string& op, const std::string& path, std::string_view bytes) {
    tw::PlatformStatus written = tw::ReplaceFileContent(path, bytes);
    if (!written) Fail(op, path, written.Message());
}

std::string ReadAll(const std::string& op, const std::string& path) {
    std::error_code ec;
    // On POSIX systems a folder can be opened for reading, so a successful open would not rule one
    // out.
    if (fs::is_directory(path, ec)) Fail(op, path, "is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(op, path, fs::exists(path, ec) ? "access denied" : "no such file");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) Fail(op, path, "reading failed");
    return bytes;
}

// The path with its last extension replaced ("a/b.txt", ".lua" -> "a/b.lua"); an empty
// extension removes it.
std::string ChangeExtension(const std::string& path, const std::string& extension) {
    // The dot must come after the last slash: "a.b/c" has no extension, so ".lua" gives
    // "a.b/c.lua". A leading dot in the name counts as one: "a/.cfg" becomes "a/.lua".
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    std::string stem = (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                           ? path.substr(0, dot)
                           : path;
    if (extension.empty()) return stem;
    return stem + (extension.starts_with('.') ? extension : "." + extension);
}

// Matching files below folder: names or full paths, files of a folder before its sub-folders.
bool Collect(const std::string& folder, const std::string& pattern, bool recursive, bool fullPaths,
             std::vector<std::string>& out, std::error_code& ec) {
    // Results are appended to out through the whole recursion. After a false return out may hold
    // the matches of folders already visited, and both callers discard it.
    auto entries = ListSorted(folder, ec);
    if (ec) return false;
    for (auto& e : entries) {
        std::string name = e.path().filename().string();
        if (IsFileEntry(e) && FileUtil::MatchPattern(name, pattern))
            out.push_back(fullPaths ? Join(folder, name) : name);
    }
    if (recursive)
        for (auto& e : entries)
            if (IsRealFolder(e) &&
                !Collect(Join(folder, e.path().filename().string()), pattern, true, fullPaths, out, ec))
                return false;
    return true;
}

std::optional<std::vector<std::string>> Names(const std::string& folder, const std::string& pattern,
                                              bool recursive) {
    std::error_code ec;
    if (!ValidPath(folder) || !fs::is_directory(folder, ec)) return std::nullopt;
    std::vector<std::string> out;
    // No match is also nullopt here, whereas Paths returns an empty list for it.
    if (!Collect(folder, pattern, recursive, false, out, ec) || out.empty()) return std::nullopt;
    return out;
}

std::optional<std::vector<std::string>> Paths(const std::string& folder, const std::string& pattern,
                                              bool recursive) {
    std::error_code ec;
    if (!ValidPath(folder) || !fs::is_directory(folder, ec)) return std::nullopt;
    std::vector<std::string> out;
    if (!Collect(folder, pattern, recursive, true, out, ec)) {
        std::cout << "GetFilesWithSuffix: '" << folder << "': " << ec.message() << std::endl;
        return std::nullopt;
    }
    return out;
}

// Whether inner is outer or lies below it, after resolving links and "." / ".." pieces.
bool IsInside(const std::string& inner, const std::string& outer) {
    auto clean = [](const std::string& raw) {
        std::error_code ec;
        // lexically_normal keeps a trailing slash as an empty last element, so "/a/b/" would not
        // count as a prefix of "/a/b/c". The parent_path below drops that element, except for the
        // root.
        fs::path p = fs::weakly_canonical(fs::absolute(raw, ec), ec).lexically_normal();
        return p.has_filename() || p == p.root_path() ? p : p.parent_path();
    };
    fs::path i = clean(inner), o = clean(outer);
    // Compared element by element, not as text, so "/data/ab" is not inside "/data/a". Reaching
    // the end of o means all of it matched, which includes equal paths.
    return std::mismatch(o.begin(), o.end(), i.begin(), i.end()).first == o.end();
}

// Copies the folder's entries into target (which ends with "/"); the error text on failure.
std::string CopyEntries(const std::string& source, const std::string& target,
                        const std::vector<std::string>* except) {
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) return "'" + target + "': " + ec.message();
    auto entries = ListSorted(source, ec);
    if (ec) return "'" + source + "': " + ec.message();
    for (auto& e : entries) {
        std::string name = e.path().filename().string();
        // Folder names are compared too, and an excluded folder leaves out its whole sub-tree.
        if (except && std::find(except->begin(), except->end(), name) != except->end()) continue;
        std::string to = target + name;
        if (IsRealFolder(e)) {
            std::string error = CopyEntries(e.path().string(), to + "/", nullptr);
            if (!error.empty()) return error;
        } else if (e.is_symlink(ec)) {
            // copy_symlink fails when the name is taken, so the old entry goes first. An error of
            // this removal is overwritten by the next call, which fails itself if the entry is
            // still there. The link is recreated as a link, so a relative one resolves from its
            // new place.
            fs::remove(to, ec);
            fs::copy_symlink(e.path(), to, ec);
            if (ec) return "'" + e.path().string() + "' to '" + to + "': " + ec.message();
        } else {
            fs::copy_file(e.path(), to, fs::copy_options::overwrite_existing, ec);
            if (ec) return "'" + e.path().string() + "' to '" + to + "': " + ec.message();
        }
    }
    // The empty text means success; callers test for it.
    return {};
}

}  // namespace

void FileUtil::CreateFile(const std::string& mFilePath, std::string_view mBytes) {
    RequirePath("CreateFile", mFilePath);
    WriteReplacing("CreateFile", mFilePath, mBytes);
}

bool FileUtil::CheckFolder(const std::string& mFolderPath) {
    std::error_code ec;
    return ValidPath(mFolderPath) && fs::is_directory(mFolderPath, ec);
}

void FileUtil::ClearFolder(const std::string& mFolderPath, const DeleteCallback& mDeleteCallback) {
    if (!CheckFolder(mFolderPath)) return;
    RefuseRoot("ClearFolder", mFolderPath);
    // Goes first because remove_all reports no single files: this pass runs the callback for each
    // one and adds write permission. remove_all then takes the remaining folders.
    ClearFiles(mFolderPath, mDeleteCallback);
    std::error_code ec;
    fs::remove_all(mFolderPath, ec);
    if (ec) Fail("ClearFolder", mFolderPath, ec.message());
}

void FileUtil::ClearFiles(const std::string& mFolderPath, const DeleteCallback& mDeleteCallback) {
    if (!CheckFolder(mFolderPath)) return;
    RefuseRoot("ClearFiles", mFolderPath);
    ClearFilesIn(mFolderPath, mDeleteCallback);
}

void FileUtil::ChangeFileSuffixByFolder(const std::string& mTargetFolderPath,
                                        const std::string& mSourceFileSuffix,
                                        const std::string& mTargetFileSuffix) {
    // All paths are collected before the first rename, so a file whose new name also fits the
    // pattern is not met twice. A failure midway leaves the earlier renames in place.
    auto files = Paths(mTargetFolderPath, mSourceFileSuffix, true);
    if (!files) return;
    for (auto& file : *files) {
        std::string moved = ChangeExtension(file, mTargetFileSuffix);
        // Without this a file that already has the wanted extension would be found by the check
        // below and reported as its own conflict.
        if (moved == file) continue;
        // symlink_status makes even a broken link at the new name count as occupied; rename would
        // silently replace it.
        std::error_code ec;
        // Moving never overwrites: a file already there keeps its content.
        if (fs::exists(fs::symlink_status(moved, ec)))
            Fail("ChangeFileSuffixByFolder", moved, "already exists");
        fs::rename(file, moved, ec);
        if (ec) Fail("ChangeFileSuffixByFolder", file, ec.message());
    }
}

void FileUtil::CheckAndCreateFolder(const std::string& mFolderPath) {
    // Only a NUL is refused. An empty path is accepted and creates nothing, because the loop below
    // never runs.
    if (mFolderPath.find('\0') != std::string::npos) RequirePath("CheckAndCreateFolder", mFolderPath);
    // An absolute path keeps its leading "/"; walking it from the working folder would create
    // the folders in the wrong place.
    std::string prefix = mFolderPath.starts_with('/') ? "/" : "";
    size_t start = 0;
    while (start < mFolderPath.size()) {
        size_t end = mFolderPath.find('/', start);
        if (end == std::string::npos) end = mFolderPath.size();
        // Skips the empty pieces of leading or doubled slashes: "/a//b" handles "/a/" and then
        // "/a/b/".
        if (end > start) {
            prefix += mFolderPath.substr(start, end - start) + "/";
            std::error_code ec;
            if (!fs::is_directory(prefix, ec)) {
                fs::create_directory(prefix, ec);
                // The error counts only if the folder is still not there, which tolerates someone
                // else creating it in the meantime.
                if (ec && !fs::is_directory(prefix)) Fail("CheckAndCreateFolder", prefix, ec.message());
            }
        }
        start = end + 1;
    }
}

bool FileUtil::CheckFileInUse(const std::string& mFilePath) {
    bool inUse = !ValidPath(mFilePath);
    if (!inUse) {
        // flock needs no write access, so read-only files can be probed, and O_CREAT leaves
        // existing content alone. The lock is advisory: only holders that use flock themselves are
        // noticed. Closing the descriptor drops it again, so the answer holds just for the moment
        // of the call.
        int fd = ::open(mFilePath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        // A file that cannot be opened, for instance because its folder is missing or access is
        // denied, is reported and logged as in use as well.
        inUse = fd < 0;
        if (fd >= 0) {
            // No sharing: another holder's lock means the file is in use.
            inUse = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            ::close(fd);
        }
    }
    if (inUse) {
        std::string shown = Shown(mFilePath);
        // Only the logged text gets backslashes; the path itself is not changed.
        std::replace(shown.begin(), shown.end(), '/', '\\');
        Log::Error("文件 '" + shown + "' 被占用，请先关闭对应的Excel！！！");
    }
    return inUse;
}

std::string FileUtil::GetFileText(const std::string& mFilePath) {
    RequirePath("GetFileText", mFilePath);
    return TextCodec::Decode(ReadAll("GetFileText", mFilePath), TextEncoding::Default);
}

void FileUtil::SaveString(const std::string& mFilePath, const std::string& mContent, TextEncoding mEncode) {
    RequireEncoding("SaveString", mFilePath, mEncode);
    RequirePath("SaveString", mFilePath);
    size_t slash = mFilePath.rfind('/');
    // A bare "a.txt" has no folder part, and for "/a.txt" the slash is at 0 and the folder is the
    // root, so neither needs anything created.
    if (slash != std::string::npos && slash > 0) CheckAndCreateFolder(mFilePath.substr(0, slash));
    // Returns without saving and without throwing; the message logged by CheckFileInUse is the
    // only sign for the caller. For a new file that check has already created it empty.
    if (CheckFileInUse(mFilePath)) return;
    WriteReplacing("SaveString", mFilePath, TextCodec::Encode(mContent, mEncode));
}

std::string FileUtil::LoadString(const std::string& mFilePath, TextEncoding mEncode) {
    RequireEncoding("LoadString", mFilePath, mEncode);
    std::error_code ec;
    // Anything but a regular file reads as empty text, folders and invalid paths included. An
    // existing file that cannot be opened still throws, from ReadAll.
    if (!ValidPath(mFilePath) || !fs::is_regular_file(mFilePath, ec)) return "";
    return TextCodec::Decode(ReadAll("LoadString", mFilePath), mEncode);
}

void FileUtil::CopyFile(const std::string& mSourceFilePath, const std::string& mTargetFilePath) {
    RequirePath("CopyFile", mSourceFilePath);
    RequirePath("CopyFile", mTargetFilePath);
    std::error_code ec;
    // A folder given as the source is refused here as well, with the same text as a missing file.
    if (!fs::is_regular_file(mSourceFilePath, ec)) Fail("CopyFile", mSourceFilePath, "no such file");
    fs::copy_file(mSourceFilePath, mTargetFilePath, fs::copy_options::overwrite_existing, ec);
    if (ec)
        Fail("CopyFile", mSourceFilePath, "cannot copy to '" + Shown(mTargetFilePath) + "': " + ec.message());
}

void FileUtil::CopyFolder(const std::string& mSourceFolderPath, const std::string& mTargetFolderPath,
                          const std::vector<std::string>* mExceptFiles) {
    // Every failure found below ends up in this one text, so there is a single place that logs.
    std::string error;
    if (!ValidPath(mSourceFolderPath) || !ValidPath(mTargetFolderPath)) {
        error =
            "invalid folder path '" + Shown(mSourceFolderPath) + "' or '" + Shown(mTargetFolderPath) + "'";
    } else {
        // CopyEntries appends names directly, so without the slash "out" and "a.txt" would become
        // "outa.txt".
        std::string target = mTargetFolderPath.ends_with('/') ? mTargetFolderPath : mTargetFolderPath + "/";
        // A target inside the source would copy itself into itself without end.
        if (IsInside(target, mSourceFolderPath))
            error = "target '" + target + "' lies inside the source folder '" + mSourceFolderPath + "'";
        else
            error = CopyEntries(mSourceFolderPath, target, mExceptFiles);
    }
    if (!error.empty()) Log::Error("拷贝文件夹出错" + error);
}

std::optional<std::vector<std::string>> FileUtil::GetFileNamesWithSuffix(const std::string& mFolderPath,
                                                                         const std::string& mSuffix) {
    return Names(mFolderPath, mSuffix, false);
}

std::optional<std::vector<std::string>> FileUtil::GetAllFileNamesWithSuffix(const std::string& mFolderPath,
                                                                            const std::string& mSuffix) {
    return Names(mFolderPath, mSuffix, true);
}

std::optional<std::vector<std::string>> FileUtil::GetFilesWithSuffix(const std::string& mFolderPath,
                                                                     const std::string& mSuffix) {
    return Paths(mFolderPath, mSuffix, false);
}

std::optional<std::vector<std::string>> FileUtil::GetAllFilesWithSuffix(const std::string& mFolderPath,
                                                                        const std::string& mSuffix) {
    return Paths(mFolderPath, mSuffix, true);
}

bool FileUtil::MatchPattern(std::string_view mName, std::string_view mPattern) {
    // Greedy matching with one back-tracking point: linear in practice, never exponential.
    size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    // star is the position of the last * seen, and resume is where the text after its run is
    // tried. For "ab.lua" and "*.lua", 'a' and 'b' fail against '.', so resume moves from 0 to 2,
    // and from there ".lua" matches to the end.
    while (n < mName.size()) {
        if (p < mPattern.size() && (mPattern[p] == '?' || mPattern[p] == mName[n])) {
            ++n;
            ++p;
        } else if (p < mPattern.size() && mPattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last * takes one more character and the pattern after it starts
            // over. Earlier stars need no second try, as the last one can absorb whatever they
            // would.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < mPattern.size() && mPattern[p] == '*') ++p;
    // Trailing stars match an empty run, so "a*" fits "a"; any other leftover means the name ended
    // too early.
    return p == mPattern.size();
}
