#pragma once
// FileUtil: file and folder operations offered to the scripts. Paths are texts; a pattern is
// a file-name pattern in which * matches any run of characters and ? one character.
// Every operation is safe with any text: an empty path or one holding a NUL character names
// no file. Failures of the file system (a missing source, access denied, a path that is a
// file where a folder is needed) throw std::runtime_error naming the path and the reason,
// except where an operation is said to report them otherwise. Symbolic links are never
// followed into folders: clearing or listing a folder stays inside it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/TextEncoding.h"

class FileUtil {
public:
    using DeleteCallback = std::function<void()>;

    // Creates or replaces the file with the bytes.
    static void CreateFile(const std::string& mFilePath, std::string_view mBytes);
    static bool CheckFolder(const std::string& mFolderPath);
    // When the folder exists: ClearFiles, then deletes the folder with everything left in it.
    static void ClearFolder(const std::string& mFolderPath, const DeleteCallback& mDeleteCallback = {});
    // When the folder exists: deletes every file in it and its sub-folders, keeping the folders;
    // the callback runs once per deleted file.
    static void ClearFiles(const std::string& mFolderPath, const DeleteCallback& mDeleteCallback = {});
    // Every file below the folder matching the pattern gets its last extension replaced.
    static void ChangeFileSuffixByFolder(const std::string& mTargetFolderPath,
                                         const std::string& mSourceFileSuffix,
                                         const std::string& mTargetFileSuffix);
    // Creates every missing folder along the path; an absolute path stays absolute.
    static void CheckAndCreateFolder(const std::string& mFolderPath);
    // Whether another holder keeps the file locked (creates it empty when missing); logs the
    // fixed message when it is.
    static bool CheckFileInUse(const std::string& mFilePath);
    // The whole file as text (a byte-order mark selects UTF-16; otherwise UTF-8).
    static std::string GetFileText(const std::string& mFilePath);
    // Creates the folders of the path, then, unless the file is in use, replaces the file with
    // the text in the encoding. The old content stays intact when writing fails. An encoding that
    // names none is refused before anything is touched.
    static void SaveString(const std::string& mFilePath, const std::string& mContent,
                           TextEncoding mEncode = TextEncoding::Default);
    // The empty string for a missing file; otherwise its text read in the encoding.
    static std::string LoadString(const std::string& mFilePath, TextEncoding mEncode = TextEncoding::Default);
    // Copies the file, replacing the target.
    static void CopyFile(const std::string& mSourceFilePath, const std::string& mTargetFilePath);
    // Recursive copy; names in mExceptFiles are skipped at the top level. Failures are logged,
    // never thrown.
    static void CopyFolder(const std::string& mSourceFolderPath, const std::string& mTargetFolderPath,
                           const std::vector<std::string>* mExceptFiles = nullptr);

    // Names (without folder) of matching files directly in the folder / in it and below it;
    // nothing when the folder is missing or no file matches.
    static std::optional<std::vector<std::string>> GetFileNamesWithSuffix(const std::string& mFolderPath,
                                                                          const std::string& mSuffix);
    static std::optional<std::vector<std::string>> GetAllFileNamesWithSuffix(const std::string& mFolderPath,
                                                                             const std::string& mSuffix);
    // Full paths of matching files directly in the folder / in it and below it; nothing when the
    // folder is missing or the search fails (the failure is written to standard output).
    static std::optional<std::vector<std::string>> GetFilesWithSuffix(const std::string& mFolderPath,
                                                                      const std::string& mSuffix);
    static std::optional<std::vector<std::string>> GetAllFilesWithSuffix(const std::string& mFolderPath,
                                                                         const std::string& mSuffix);

    // Whether a file name matches a pattern (* any run, ? one character).
    static bool MatchPattern(std::string_view mName, std::string_view mPattern);
};
