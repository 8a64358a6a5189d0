/*
 * Runs the file helpers on a real temporary folder and compares what they return, throw or log
 * with what is on disk afterwards. Failures come out in three ways: lookups and LoadString answer
 * with nothing or empty text, single-file writes and copies throw, and folder copies and files in
 * use go to the error log. FileUtilTest starts with an empty folder; FileTree adds a small tree
 * with a link leading out of it, to show that walks stay inside the folder they are given.
 */
#include "framework/core/FileUtil.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "tests/framework/core/Support.h"

namespace fs = std::filesystem;

namespace {

// gtest builds a new fixture for each test, so every test begins with its own folder and no
// captured error lines.
class FileUtilTest : public ::testing::Test {
protected:
    twtest::TempDir dir;
    twtest::ErrorCapture errors;
};

TEST_F(FileUtilTest, CheckAndCreateFolderKeepsAnAbsolutePathAbsolute) {
    // Absolute: created where it names, not below the working folder.
    std::string target = dir / "a//b///c/";
    FileUtil::CheckAndCreateFolder(target);
    EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
    // Doubled "/" makes no empty-named folder.
    int count = 0;
    // is_directory adds 1 for each folder found at any depth; a, b and c make three.
    for (auto& e : fs::recursive_directory_iterator(dir.Str())) count += e.is_directory();
    EXPECT_EQ(count, 3);
    // Relative: below the working folder.
    auto cwd = fs::current_path();
    // The working folder belongs to the whole process, so it is put back before anything else is
    // checked.
    fs::current_path(dir.Str());
    FileUtil::CheckAndCreateFolder("rel/x");
    fs::current_path(cwd);
    EXPECT_TRUE(fs::is_directory(dir / "rel/x"));
    FileUtil::CheckAndCreateFolder("");  // nothing to create
    dir.Write("file", "x");
    // "file" is a regular file, so no folder can be made below it.
    EXPECT_THROW(FileUtil::CheckAndCreateFolder(dir / "file/sub"), std::runtime_error);
}

TEST_F(FileUtilTest, SaveStringCreatesFoldersAndWritesEachEncoding) {
    struct Case {
        TextEncoding encoding;
        std::string bytes;
    } cases[] = {
        {TextEncoding::Default, "h\xC3\xA9"},
        {TextEncoding::UTF8, "\xEF\xBB\xBFh\xC3\xA9"},
        {TextEncoding::Unicode, std::string("\xFF\xFEh\x00\xE9\x00", 6)},
        {TextEncoding::BigEndianUnicode, std::string("\xFE\xFF\x00h\x00\xE9", 6)},
    };
    // The same path serves all cases, so the first round creates the folders and the later ones
    // replace an existing file. LoadString is told the encoding, while GetFileText has to find it
    // out from the bytes.
    for (auto& c : cases) {
        std::string path = dir / "deep/er/save.txt";
        FileUtil::SaveString(path, "h\xC3\xA9", c.encoding);
        EXPECT_EQ(dir.Read("deep/er/save.txt"), c.bytes);
        EXPECT_EQ(FileUtil::LoadString(path, c.encoding), "h\xC3\xA9");
        EXPECT_EQ(FileUtil::GetFileText(path), "h\xC3\xA9");
    }
    EXPECT_TRUE(errors.lines.empty());
    // No temporary files left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "deep/er"), fs::directory_iterator()), 1);
}

TEST_F(FileUtilTest, AnUnknownEncodingIsRefusedAndTheFileKept) {
    dir.Write("notes/keep.txt", "precious");
    for (int value : {99, -1, 4}) {
        // Adds the value to the failure messages, which would otherwise not tell the rounds of the
        // loop apart.
        SCOPED_TRACE(value);
        auto encoding = static_cast<TextEncoding>(value);
        try {
            FileUtil::SaveString(dir / "notes/keep.txt", "new", encoding);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("unknown text encoding " + std::to_string(value)),
                      std::string::npos)
                << e.what();
        }
        // The encoding has to be checked before the file is opened for writing, or the old text
        // would already be gone when the error is thrown.
        EXPECT_EQ(dir.Read("notes/keep.txt"), "precious");
        EXPECT_THROW(FileUtil::LoadString(dir / "notes/keep.txt", encoding), std::runtime_error);
        // Refused before anything is made: no folder, no file.
        EXPECT_THROW(FileUtil::SaveString(dir / "fresh/new.txt", "x", encoding), std::runtime_error);
        EXPECT_FALSE(fs::exists(dir / "fresh"));
    }
}

TEST_F(FileUtilTest, SaveStringSkipsAFileInUse) {
    dir.Write("book.csv", "old");
    // An flock lock belongs to the opened file, not to the process. A second open of the same file
    // therefore meets the lock even from within this test, and closing this descriptor releases
    // it.
    int fd = ::open((dir / "book.csv").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_TRUE(FileUtil::CheckFileInUse(dir / "book.csv"));
    FileUtil::SaveString(dir / "book.csv", "new");
    ::close(fd);
    EXPECT_EQ(dir.Read("book.csv"), "old");
    // The direct check and the refused save together leave two lines.
    ASSERT_EQ(errors.lines.size(), 2u);
    std::string shown = dir / "book.csv";
    // The message shows the path with backslashes, so the expected text is converted the same way.
    std::replace(shown.begin(), shown.end(), '/', '\\');
    EXPECT_NE(errors.lines[0].find("文件 '" + shown + "' 被占用，请先关闭对应的Excel！！！"),
              std::string::npos)
        << errors.lines[0];
    EXPECT_FALSE(FileUtil::CheckFileInUse(dir / "book.csv"));
    // A missing file is created empty and is not in use.
    EXPECT_FALSE(FileUtil::CheckFileInUse(dir / "fresh.txt"));
    EXPECT_TRUE(fs::exists(dir / "fresh.txt"));
}

TEST_F(FileUtilTest, OddPathsNameNoFile) {
    // The length of 9 keeps the zero byte and the eight characters after it. Code that passed this
    // on as a C string would stop at the zero and work on "a.txt"; the check further down that no
    // such file exists would catch that.
    const std::string nul = (dir / "a.txt") + std::string("\0/../../x", 9);
    EXPECT_FALSE(FileUtil::CheckFolder(""));
    EXPECT_FALSE(FileUtil::CheckFolder(std::string("\0", 1)));
    EXPECT_EQ(FileUtil::LoadString(""), "");
    EXPECT_EQ(FileUtil::LoadString(nul), "");
    EXPECT_EQ(FileUtil::LoadString(dir / "missing.txt"), "");
    // A folder is read as empty text, like a missing file. GetFileText is the strict counterpart
    // and throws when there is no file.
    EXPECT_EQ(FileUtil::LoadString(dir.Str()), "");
    EXPECT_THROW(FileUtil::CreateFile(nul, "x"), std::runtime_error);
    EXPECT_THROW(FileUtil::SaveString(nul, "x"), std::runtime_error);
    EXPECT_THROW(FileUtil::CreateFile("", "x"), std::runtime_error);
    EXPECT_THROW(FileUtil::GetFileText(dir / "missing.txt"), std::runtime_error);
    EXPECT_THROW(FileUtil::CopyFile(dir / "missing.txt", dir / "b.txt"), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir / "a.txt"));
    // The result holds no list at all, which is different from a folder in which nothing matches.
    EXPECT_FALSE(FileUtil::GetFilesWithSuffix("", "*"));
    EXPECT_FALSE(FileUtil::GetAllFileNamesWithSuffix(nul, "*"));
    // Clearing an empty path or a missing folder does nothing and raises no error.
    FileUtil::ClearFiles("");
    FileUtil::ClearFolder(dir / "missing");
    // This names the real root folder, so the refusal has to come before the first deletion.
    EXPECT_THROW(FileUtil::ClearFiles("/"), std::runtime_error);
}

TEST_F(FileUtilTest, CreateAndCopyFileReplaceTargets) {
    FileUtil::CreateFile(dir / "a.bin", std::string("\0\1\2", 3));
    EXPECT_EQ(dir.Read("a.bin"), std::string("\0\1\2", 3));
    // Two bytes over three: the result must be exactly "xy", with nothing left of the longer
    // content.
    FileUtil::CreateFile(dir / "a.bin", "xy");
    EXPECT_EQ(dir.Read("a.bin"), "xy");
    dir.Write("b.bin", "old content");
    FileUtil::CopyFile(dir / "a.bin", dir / "b.bin");
    EXPECT_EQ(dir.Read("b.bin"), "xy");
    // Copying a file onto itself keeps it.
    EXPECT_THROW(FileUtil::CopyFile(dir / "a.bin", dir / "a.bin"), std::runtime_error);
    EXPECT_EQ(dir.Read("a.bin"), "xy");
    // Unlike SaveString, CreateFile does not make missing folders.
    EXPECT_THROW(FileUtil::CreateFile(dir / "no/such/folder.bin", "x"), std::runtime_error);
}

// Six files on three levels, each holding its own relative path as text, so a test can tell where
// a moved or copied file came from.
class FileTree : public FileUtilTest {
protected:
    void SetUp() override {
        for (auto rel :
             {"t/a.txt", "t/b.lua", "t/c.txt", "t/sub/d.txt", "t/sub/e.bytes", "t/sub/deeper/f.txt"})
            dir.Write(rel, rel);
        dir.Write("outside/keep.txt", "keep");
        // The file behind the link also ends in .txt, so a walk that followed the link would list,
        // rename or delete it.
        fs::create_directory_symlink(dir / "outside", dir / "t/link");
    }
};

TEST_F(FileTree, ListingsByPattern) {
    auto names = FileUtil::GetFileNamesWithSuffix(dir / "t", "*.txt");
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"a.txt", "c.txt"}));
    auto all = FileUtil::GetAllFileNamesWithSuffix(dir / "t", "*.txt");
    ASSERT_TRUE(all);
    // Nested files appear by bare name, without their folder. keep.txt is absent because the link
    // is not followed.
    EXPECT_EQ(*all, (std::vector<std::string>{"a.txt", "c.txt", "d.txt", "f.txt"}));
    // The trailing "/" must not be doubled in the resulting path.
    auto paths = FileUtil::GetFilesWithSuffix(dir / "t/", "?.lua");
    ASSERT_TRUE(paths);
    EXPECT_EQ(*paths, std::vector<std::string>{dir / "t/b.lua"});
    auto allPaths = FileUtil::GetAllFilesWithSuffix(dir / "t", "*.bytes");
    ASSERT_TRUE(allPaths);
    EXPECT_EQ(*allPaths, std::vector<std::string>{dir / "t/sub/e.bytes"});

    EXPECT_FALSE(FileUtil::GetFileNamesWithSuffix(dir / "t", "*.none"));  // no match: nothing
    auto none = FileUtil::GetFilesWithSuffix(dir / "t", "*.none");        // no match: an empty list
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(FileUtil::GetFilesWithSuffix(dir / "missing", "*"));
    EXPECT_FALSE(FileUtil::GetFileNamesWithSuffix(dir / "missing", "*"));
}

TEST_F(FileTree, ClearFilesKeepsFoldersAndStaysInside) {
    int deleted = 0;
    fs::permissions(dir / "t/a.txt", fs::perms::owner_read);  // read-only is cleared too
    FileUtil::ClearFiles(dir / "t", [&] { ++deleted; });
    EXPECT_EQ(deleted, 7);  // six files and the link itself
    EXPECT_TRUE(fs::is_directory(dir / "t/sub/deeper"));
    EXPECT_FALSE(fs::exists(dir / "t/sub/d.txt"));
    // Deleting the link removes the link itself and leaves the folder it points to untouched.
    EXPECT_EQ(dir.Read("outside/keep.txt"), "keep");
    // ClearFolder also removes the folder itself, and it accepts an empty callback.
    FileUtil::ClearFolder(dir / "t", {});
    EXPECT_FALSE(fs::exists(dir / "t"));
    EXPECT_EQ(dir.Read("outside/keep.txt"), "keep");
}

TEST_F(FileTree, ChangeFileSuffixByFolderRenamesMatchesBelow) {
    FileUtil::ChangeFileSuffixByFolder(dir / "t", "*.txt", ".lua");
    for (auto rel : {"t/a.lua", "t/c.lua", "t/sub/d.lua", "t/sub/deeper/f.lua"})
        EXPECT_TRUE(fs::exists(dir / rel)) << rel;
    EXPECT_FALSE(fs::exists(dir / "t/a.txt"));
    // The text still names the old path, so the file was renamed with its content.
    EXPECT_EQ(dir.Read("t/a.lua"), "t/a.txt");
    EXPECT_EQ(dir.Read("outside/keep.txt"), "keep");
    // A rename onto an existing file refuses instead of overwriting it.
    dir.Write("t/x.txt", "x");
    dir.Write("t/x.lua", "precious");
    // The suffix comes without its dot here, and x.txt still collides with the existing x.lua.
    EXPECT_THROW(FileUtil::ChangeFileSuffixByFolder(dir / "t", "x.txt", "lua"), std::runtime_error);
    EXPECT_EQ(dir.Read("t/x.lua"), "precious");
    FileUtil::ChangeFileSuffixByFolder(dir / "missing", "*", ".x");
}

TEST_F(FileTree, CopyFolderSkipsTopLevelExceptionsOnly) {
    // Gives a nested file the same name as an excepted one: the exception list is compared with
    // the names directly below the source, so this copy must survive.
    dir.Write("t/sub/a.txt", "nested a");
    std::vector<std::string> except = {"a.txt", "link"};
    FileUtil::CopyFolder(dir / "t", dir / "copy", &except);
    EXPECT_FALSE(fs::exists(dir / "copy/a.txt"));
    EXPECT_EQ(dir.Read("copy/sub/a.txt"), "nested a");
    EXPECT_EQ(dir.Read("copy/sub/deeper/f.txt"), "t/sub/deeper/f.txt");
    EXPECT_EQ(dir.Read("copy/b.lua"), "t/b.lua");
    EXPECT_FALSE(fs::exists(dir / "copy/link"));
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(FileTree, CopyFolderLogsFailuresInsteadOfThrowing) {
    FileUtil::CopyFolder(dir / "missing", dir / "copy");
    // A target inside the source would make the copy run into its own output. It is refused before
    // the target folder is made, as the last check shows.
    FileUtil::CopyFolder(dir / "t", dir / "t/sub/inner");
    FileUtil::CopyFolder(dir / "t", dir / "t");
    ASSERT_EQ(errors.lines.size(), 3u);
    for (auto& line : errors.lines) EXPECT_NE(line.find("拷贝文件夹出错"), std::string::npos) << line;
    EXPECT_NE(errors.lines[1].find("inside the source"), std::string::npos) << errors.lines[1];
    EXPECT_FALSE(fs::exists(dir / "t/sub/inner"));
}

// A pattern has to cover the whole name, and upper and lower case differ. "*" may stand for
// nothing or for a run that includes dots, as in "a*t", where it covers ".tx"; "?" takes exactly
// one character. The long row of "a" against many stars makes a matcher that tries every split by
// recursion extremely slow, so it also guards the running time.
TEST(FileUtilPattern, StarAndQuestionMark) {
    struct Case {
        const char *name, *pattern;
        bool want;
    } cases[] = {
        {"a.txt", "*.txt", true},
        {"a.txt", "*", true},
        {"a.txt", "?.txt", true},
        {"ab.txt", "?.txt", false},
        {"a.txt.bak", "*.txt", false},
        {"a.txt", "a*t", true},
        {"a.txt", "", false},
        {"", "*", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*c", false},
        {"A.TXT", "*.txt", false},
    };
    for (auto& c : cases)
        EXPECT_EQ(FileUtil::MatchPattern(c.name, c.pattern), c.want) << c.name << " ~ " << c.pattern;
}

}  // namespace
