/*
 * Runs the zip reader over archives built in memory, sound ones first and then ones whose headers
 * lie about sizes, offsets, counts or checksums. Most archives are opened both from memory and
 * from a file, and both readers must give the same result. Refusal comes at one of two stages: a
 * broken directory fails at open, while a bad entry lets the archive open and fails when that
 * entry is read.
 */
#include "engine/platform/ZipReader.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/ArchiveLimits.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/ZipBuilder.h"

using tw::ZipReader;
using twtest::BuildZip;
using twtest::ZipEntrySpec;

namespace {

// Opens the same bytes from memory and, written out, from a file: both readers must agree.
std::vector<tw::PlatformResult<std::unique_ptr<ZipReader>>> OpenBoth(const std::string& bytes, twtest::TempDir& dir) {
    std::vector<tw::PlatformResult<std::unique_ptr<ZipReader>>> out;
    out.push_back(ZipReader::OpenMemory(std::vector<uint8_t>(bytes.begin(), bytes.end())));
    dir.Write("a.zip", bytes);
    out.push_back(ZipReader::OpenFile(dir / "a.zip"));
    return out;
}

TEST(ZipReaderTest, ReadsStoredAndDeflatedEntriesFromFileAndMemory) {
    std::string text;
    // This makes 208890 bytes of text, enough that the file reader can't be tested by a single
    // small read.
    for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\n";
    // The explicit length 9 keeps the leading zero byte, at which a plain C string would end.
    std::string bytes = BuildZip({{"raw.bin", std::string("\0\1\2stored", 9)}, twtest::DeflatedEntry("t.lua", text)});
    twtest::TempDir dir;
    for (auto& opened : OpenBoth(bytes, dir)) {
        ASSERT_TRUE(opened) << opened.Message();
        auto& zip = *opened;
        ASSERT_EQ(zip->Entries().size(), 2u);
        EXPECT_EQ(zip->Find("missing"), nullptr);
        std::string out;
        tw::PlatformStatus read = zip->Read(*zip->Find("raw.bin"), out, true);
        ASSERT_TRUE(read) << read.Message();
        EXPECT_EQ(out, std::string("\0\1\2stored", 9));
        // The same string is passed again, so a read must replace the earlier content and not
        // append to it.
        read = zip->Read(*zip->Find("t.lua"), out, false);
        ASSERT_TRUE(read) << read.Message();
        EXPECT_EQ(out, text) << "inflated over several chunks of the file";
    }
}

struct HostileCase {
    const char* label;
    // Built on demand, so each case gets a fresh archive that it may patch.
    std::function<std::string()> bytes;
    const char* entry;   // null: the archive itself must be refused at open
    const char* reason;  // part of the error
};

const std::string kSmall = twtest::Deflate(std::string(1000, 'x'));

// The numbers after an entry's data are its method (8 is deflate), its declared size and its CRC.
// Each case is meant to trip one check alone. The ratio case declares 100 MiB, under the 256 MiB
// limit for one entry, so only the ratio can refuse it. The stream of 1000 bytes declared as 999
// carries the right CRC for 999 bytes, so a reader that just stopped there would find nothing
// wrong.
const std::vector<HostileCase>& HostileCases() {
    static const std::vector<HostileCase> cases = {
        {"stored entry claiming 1 TB (zip64 sizes)",
         [] { return BuildZip({{"big.ogg", "tiny", 0, 1ull << 40, 0}}); }, "big.ogg",
         "claims 1099511627776 bytes, over the limit of 268435456 bytes for one entry"},
        {"deflated script claiming 1 GB",
         [] { return BuildZip({{"main.lua", kSmall, 8, 1ull << 30, 0}}); }, "main.lua",
         "over the limit of 268435456 bytes for one entry"},
        {"ratio past the limit",
         [] { return BuildZip({{"bomb.json", kSmall, 8, 100ull << 20, 0}}); }, "bomb.json", "256 times"},
        {"stream longer than declared",
         [] { return BuildZip({{"a.txt", kSmall, 8, 999, twtest::Crc(std::string(999, 'x'))}}); }, "a.txt",
         "inflates past its declared size"},
        {"stream shorter than declared",
         [] { return BuildZip({{"a.txt", kSmall, 8, 1001, 0}}); }, "a.txt", "less than its declared size"},
        {"stored sizes that disagree",
         [] {
             // Sizes are little-endian, so patching the lowest byte turns 4 into 5, while the
             // compressed size stays 4. A stored entry needs both to be equal.
             std::string z = BuildZip({{"a.bin", "abcd"}});
             // The central header's inflated size (offset 24 of it) says 5.
             z[z.find("PK\x01\x02") + 24] = 5;
             return z;
         },
         "a.bin", "two different sizes"},
        {"damaged stored bytes",
         [] {
             std::string z = BuildZip({{"a.bin", "abcd"}});
             // A local header is 30 bytes and the name "a.bin" 5, so index 35 is the first data
             // byte and "abcd" becomes "Xbcd".
             z[30 + 5] = 'X';  // in the data, after the local header and the name
             return z;
         },
         "a.bin", "CRC error"},
        {"local header outside the file",
         [] {
             std::string z = BuildZip({{"a.bin", "abcd"}});
             // The lowest offset byte becomes 112. Without extra fields the archive is 39 + 51 +
             // 22 = 112 bytes long, so the header would start right at its end.
             z[z.find("PK\x01\x02") + 42] = 0x70;  // header offset
             return z;
         },
         "a.bin", "damaged"},
        {"more entries than the directory holds",
         [] {
             std::string z = BuildZip({{"a.bin", "abcd"}});
             // The end record is the last 22 bytes and holds the total at its offset 10, hence
             // size - 12. The two bytes give 0xFEFF = 65279 entries, just short of 0xFFFF, which
             // would mean that the count is in a zip64 record.
             z[z.size() - 12] = static_cast<char>(0xFF);  // total entries
             z[z.size() - 11] = static_cast<char>(0xFE);
             return z;
         },
         nullptr, "not a readable zip archive"},
        {"directory outside the file",
         [] {
             std::string z = BuildZip({{"a.bin", "abcd"}});
             // This is the third byte of the offset, so the directory would start past 0x7F0000,
             // over 8 million bytes into a tiny file.
             z[z.size() - 4] = 0x7F;  // offset of the central directory
             return z;
         },
         nullptr, "not a readable zip archive"},
        {"no end record", [] { return std::string(4096, 'z'); }, nullptr, "not a readable zip archive"},
    };
    return cases;
}

TEST(ZipReaderTest, RefusesHostileClaimsWithTheEntryAndTheLimitNamed) {
    for (auto& c : HostileCases()) {
        SCOPED_TRACE(c.label);
        twtest::TempDir dir;
        for (auto& opened : OpenBoth(c.bytes(), dir)) {
            if (!c.entry) {
                EXPECT_FALSE(opened);
                EXPECT_NE(opened.Message().find(c.reason), std::string::npos) << opened.Message();
                continue;
            }
            ASSERT_TRUE(opened) << opened.Message();
            auto& zip = *opened;
            const auto* entry = zip->Find(c.entry);
            ASSERT_NE(entry, nullptr);
            // Starts filled so that a failed read which leaves the output untouched is caught: a
            // refusal must hand out no bytes, old or partial.
            std::string out = "left over";
            tw::PlatformStatus read = zip->Read(*entry, out, true);
            const std::string& error = read.Message();
            EXPECT_FALSE(read);
            EXPECT_TRUE(out.empty());
            EXPECT_NE(error.find(c.entry), std::string::npos) << error;
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

// The last argument of Read asks for the CRC check of stored entries. With false, the changed byte
// comes through as "Xbcd"; for a deflated entry the same false still ends in a CRC error.
TEST(ZipReaderTest, ChecksStoredCrcOnlyWhenAskedButDeflatedAlways) {
    std::string stored = BuildZip({{"a.bin", "abcd"}});
    stored[30 + 5] = 'X';
    std::string deflated = BuildZip({{"a.txt", kSmall, 8, 1000, 12345}});  // wrong CRC, sound stream
    std::string out;
    auto z1 = ZipReader::OpenMemory(std::vector<uint8_t>(stored.begin(), stored.end()));
    ASSERT_TRUE(z1) << z1.Message();
    tw::PlatformStatus read = (*z1)->Read((*z1)->Entries()[0], out, false);
    EXPECT_TRUE(read) << read.Message();
    EXPECT_EQ(out, "Xbcd");
    auto z2 = ZipReader::OpenMemory(std::vector<uint8_t>(deflated.begin(), deflated.end()));
    ASSERT_TRUE(z2) << z2.Message();
    read = (*z2)->Read((*z2)->Entries()[0], out, false);
    EXPECT_EQ(read.Code(), tw::PlatformCode::Malformed);
    EXPECT_NE(read.Message().find("CRC"), std::string::npos) << read.Message();
}

}  // namespace
