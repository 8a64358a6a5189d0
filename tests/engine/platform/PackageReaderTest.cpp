/*
 * Reads one and the same content through PackageReader from a folder, a zip and a zip with a top
 * folder, and asks for the same answers from all three. SetUp lays the package out in a temporary
 * folder and sets _package, from which Url builds the addresses, so Url is of use only after
 * SetUp. The tests outside the fixture read single files and go through what is refused: broken
 * archives, addresses of other kinds and entries that claim too much. Failures are checked as
 * results with an error text, not as exceptions.
 */
#include "engine/platform/PackageReader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <map>

#include "tests/engine/platform/TempDir.h"
#include "tests/support/ZipBuilder.h"

using tw::PackageReader;

namespace {

// The same package content, laid out once as a folder and once as a zip file.
const std::map<std::string, std::string>& Content() {
    // The explicit length 7 keeps the zero bytes; without it the string would end at the first
    // one, empty. The map is static, which matters to MakeZip: it passes pointers into these
    // strings to libzip, and they must stay valid until zip_close.
    static const std::map<std::string, std::string> files = {
        {"package.json", R"({"firstScene":"main"})"},
        {"assets/bundles/app.txt", R"({"Name":"demo"})"},
        {"assets/bundles/ab12.kelpo3d", std::string("\x00\x01\xff\x00zip", 7)},
        {"assets/bundles/deep/x.bin", std::string(200 * 1024, 'x')},  // several read chunks
    };
    return files;
}

// top: a folder every entry sits under ("game/"), as zipping a package's folder gives; with it
// the folder's own entry and a "__MACOSX/" folder beside it, as some archivers write them.
void MakeZip(const std::string& path, const std::string& top = "") {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    if (!top.empty()) {
        ASSERT_GE(zip_dir_add(z, top.c_str(), 0), 0);
        // The last argument 0 tells libzip not to free the buffer. Once zip_file_add succeeds, the
        // archive owns the source, so it isn't freed here.
        zip_source_t* src = zip_source_buffer(z, "x", 1, 0);
        ASSERT_GE(zip_file_add(z, ("__MACOSX/" + top + "._package.json").c_str(), src, 0), 0);
    }
    for (auto& [name, data] : Content()) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(z, (top + name).c_str(), src, ZIP_FL_OVERWRITE), 0);
    }
    // The archive is written to disk here, so a failure to write also shows only here.
    ASSERT_EQ(zip_close(z), 0);
}

enum class Layout { Folder, Zip, ZipWithTopFolder };

class PackageReaderTest : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        switch (GetParam()) {
            case Layout::Zip:
                _package = _dir / "game.zip";
                MakeZip(_package);
                break;
            case Layout::ZipWithTopFolder:
                _package = _dir / "game.zip";
                // The top folder goes into the entry names, but Url doesn't mention it:
                // package.json is asked for, game/package.json is stored, and the reader has to
                // bridge the two.
                MakeZip(_package, "game/");
                break;
            case Layout::Folder:
                _package = _dir / "game";
                for (auto& [name, data] : Content()) _dir.Write("game/" + name, data);
                break;
        }
    }
    // The folder layout uses this form as well. An empty entry names the package's root.
    std::string Url(const std::string& entry) const { return "jar:file://" + _package + "!/" + entry; }

    twtest::TempDir _dir;
    std::string _package;
};

TEST_P(PackageReaderTest, ReadsEveryEntryByteForByte) {
    for (auto& [name, data] : Content()) {
        auto got = PackageReader::Read(Url(name));
        ASSERT_TRUE(got.Ok()) << got.error;
        EXPECT_EQ(got.Text(), data) << name;
        EXPECT_EQ(PackageReader::Size(Url(name)), data.size()) << name;
        EXPECT_TRUE(PackageReader::Exists(Url(name)));
        EXPECT_FALSE(PackageReader::IsFolder(Url(name)));
    }
}

TEST_P(PackageReaderTest, EntryPathsToleratePieceNoise) {
    // The built-in root is joined with "/" + name, so doubled and "." pieces must not matter.
    auto got = PackageReader::Read("jar:file://" + _package + "!/./assets//bundles/app.txt");
    ASSERT_TRUE(got.Ok()) << got.error;
    EXPECT_EQ(got.Text(), Content().at("assets/bundles/app.txt"));
}

TEST_P(PackageReaderTest, ReportsProgressUpToTheTotal) {
    uint64_t last = 0, total = 0;
    int calls = 0;
    // Progress may not go back and has to end at the full size, 200 * 1024 = 204800. The largest
    // entry is read so that more than one call can be expected.
    auto got = PackageReader::Read(Url("assets/bundles/deep/x.bin"), [&](uint64_t done, uint64_t all) {
        EXPECT_GE(done, last);
        last = done;
        total = all;
        ++calls;
    });
    ASSERT_TRUE(got.Ok()) << got.error;
    EXPECT_GT(calls, 1);
    EXPECT_EQ(last, got.bytes.size());
    EXPECT_EQ(total, got.bytes.size());
}

TEST_P(PackageReaderTest, ListsFoldersWithSubFoldersMarked) {
    auto root = PackageReader::List(Url(""));
    ASSERT_TRUE(root.Ok()) << root.error;
    // Sorted, with a slash marking folders. Neither game/ nor __MACOSX/ may show in the layout
    // that has them.
    EXPECT_EQ(root.names, (std::vector<std::string>{"assets/", "package.json"}));
    auto bundles = PackageReader::List(Url("assets/bundles"));
    ASSERT_TRUE(bundles.Ok()) << bundles.error;
    EXPECT_EQ(bundles.names, (std::vector<std::string>{"ab12.kelpo3d", "app.txt", "deep/"}));
    EXPECT_TRUE(PackageReader::IsFolder(Url("assets")));
    EXPECT_TRUE(PackageReader::Exists(Url("assets/bundles/")));
}

TEST_P(PackageReaderTest, MissingEntryNamesUrlAndEntry) {
    std::string url = Url("assets/bundles/missing.kelpo3d");
    auto got = PackageReader::Read(url);
    EXPECT_FALSE(got.Ok());
    EXPECT_TRUE(got.bytes.empty());
    EXPECT_NE(got.error.find(url), std::string::npos) << got.error;
    EXPECT_NE(got.error.find("missing.kelpo3d"), std::string::npos) << got.error;
    EXPECT_FALSE(PackageReader::Exists(url));
    // nullopt rather than 0, which would mean an entry that is there but empty.
    EXPECT_EQ(PackageReader::Size(url), std::nullopt);
    EXPECT_FALSE(PackageReader::List(Url("nothing")).Ok());
}

TEST_P(PackageReaderTest, ReadingAFolderFails) {
    auto got = PackageReader::Read(Url("assets/bundles"));
    EXPECT_FALSE(got.Ok());
    EXPECT_NE(got.error.find("folder"), std::string::npos) << got.error;
}

TEST_P(PackageReaderTest, EntriesCannotClimbOutOfThePackage) {
    // Lies right beside the package, where ../ leads. The second path below goes down one level
    // and up two, so it points to the same place.
    _dir.Write("secret.txt", "outside");
    auto got = PackageReader::Read(Url("../secret.txt"));
    EXPECT_FALSE(got.Ok());
    EXPECT_NE(got.error.find("outside its package"), std::string::npos) << got.error;
    EXPECT_FALSE(PackageReader::Exists(Url("assets/../../secret.txt")));
}

INSTANTIATE_TEST_SUITE_P(FolderAndZip, PackageReaderTest,
                         ::testing::Values(Layout::Folder, Layout::Zip, Layout::ZipWithTopFolder),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names.
                             return info.param == Layout::Folder ? "Folder"
                                    : info.param == Layout::Zip  ? "Zip"
                                                                 : "ZipWithTopFolder";
                         });

TEST(PackageReaderFiles, FileUrlsAndPlainPathsReadFiles) {
    twtest::TempDir dir;
    dir.Write("a/b.txt", "hello");
    std::string path = dir / "a/b.txt";
    for (const std::string& url : {path, "file://" + path}) {
        auto got = PackageReader::Read(url);
        ASSERT_TRUE(got.Ok()) << url << ": " << got.error;
        EXPECT_EQ(got.Text(), "hello");
    }
    auto missing = PackageReader::Read("file://" + (dir / "a/none.txt"));
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.error.find("none.txt"), std::string::npos) << missing.error;
}

TEST(PackageReaderFiles, BadContainersFailWithTheirReason) {
    twtest::TempDir dir;
    dir.Write("notazip.zip", "this is plain text, not an archive");
    // A real archive cut short: its central directory is gone.
    MakeZip(dir / "whole.zip");
    // A plain path without !/ reads the archive itself as one file, which gives the bytes to cut
    // in half.
    auto whole = PackageReader::Read(dir / "whole.zip");
    ASSERT_TRUE(whole.Ok());
    dir.Write("cut.zip", whole.Text().substr(0, whole.bytes.size() / 2));

    struct Case {
        std::string url, reason;
    } cases[] = {
        {"jar:file://" + (dir / "notazip.zip") + "!/a", "not a readable zip"},
        {"jar:file://" + (dir / "cut.zip") + "!/package.json", "not a readable zip"},
        {"jar:file://" + (dir / "absent") + "!/a", "not found"},
        {"jar:http://host/x!/a", "jar:file://"},
        {"http://example.com/app.txt", "URL transfer"},
        {"", "empty URL"},
        {"file://", "names no file"},
    };
    for (auto& c : cases) {
        auto got = PackageReader::Read(c.url);
        EXPECT_FALSE(got.Ok()) << c.url;
        EXPECT_NE(got.error.find(c.reason), std::string::npos) << c.url << ": " << got.error;
        EXPECT_FALSE(PackageReader::Exists(c.url)) << c.url;
    }
}


// Zip packages whose entries claim to inflate past the limits: refused before anything of that
// size is allocated, naming the package, the entry and the limit.
TEST(PackageReaderFiles, EntriesPastTheInflateLimitsAreRefused) {
    twtest::TempDir dir;
    // 64 KiB of spaces deflate to very little. The first two cases claim 1 GiB and 1 TiB, over the
    // 256 MiB limit for one entry. The third claims 100 MiB, under that limit, so the ratio
    // decides: 300 compressed bytes would allow 300 * 256 = 76800.
    std::string spaces = twtest::Deflate(std::string(64 * 1024, ' '));
    struct Case {
        const char* label;
        twtest::ZipEntrySpec entry;
        const char* reason;
    } cases[] = {
        {"package.json claiming 1 GB", {"package.json", spaces, 8, 1ull << 30, 0},
         "over the limit of 268435456 bytes for one entry"},
        {"package.json claiming 1 TB, stored", {"package.json", "{}", 0, 1ull << 40, 0},
         "over the limit of 268435456 bytes for one entry"},
        {"100 MB from a few hundred bytes", {"package.json", spaces, 8, 100ull << 20, 0}, "256 times"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The archive is replaced for each case while its URL stays the same, so the reader has to
        // look at the new file.
        dir.Write("game.zip", twtest::BuildZip({c.entry}));
        auto got = PackageReader::Read("jar:file://" + (dir / "game.zip") + "!/package.json");
        EXPECT_FALSE(got.Ok());
        EXPECT_TRUE(got.bytes.empty());
        EXPECT_NE(got.error.find("game.zip"), std::string::npos) << got.error;
        EXPECT_NE(got.error.find("'package.json'"), std::string::npos) << got.error;
        EXPECT_NE(got.error.find(c.reason), std::string::npos) << got.error;
    }
}

}  // namespace
