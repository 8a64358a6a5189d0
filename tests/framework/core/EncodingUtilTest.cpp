/*
 * Checks how an encoding is recognised from raw bytes and how text is turned into bytes and back.
 * Recognition has three entry points: a borrowed stream is only sniffed for a mark and rewound, an
 * owned stream is sniffed, scanned as UTF-8 and closed, and a path opens the file first. The scan
 * tells malformed bytes, which give false, from data that breaks off inside a character, which
 * throws. The codec cases then show that a written mark is enough to read the text back.
 */
#include "framework/core/EncodingUtil.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "tests/framework/core/Support.h"

namespace {

// The number of leading 1-bits in a lead byte gives the length of the sequence: 0xE2 is 11100010,
// so two bytes of the form 10xxxxxx must follow. Only this structure is checked, which is why
// five- and six-byte forms pass although standard UTF-8 stops at four.
TEST(EncodingUtil, IsUTF8BytesScansLeadAndContinuationBytes) {
    struct Case {
        std::string bytes;
        bool want;
    } cases[] = {
        {"", true},
        {"abc", true},
        {"\xC3\xA9", true},                  // é
        {"\xE2\x82\xAC", true},              // €, three bytes
        {"\xF0\x9F\x98\x80", true},          // four bytes
        {"\xF8\x88\x80\x80\x80", true},      // five-byte lead, accepted
        {"\xFC\x84\x80\x80\x80\x80", true},  // six-byte lead, accepted
        {"\x80", false},                     // continuation where a lead is due
        {"a\xBF", false},
        {"\xFE\x80\x80\x80\x80\x80\x80", false},  // seven leading 1-bits
        {"\xFF", false},
        {"\xC3\x41", false},  // lead not followed by a continuation
    };
    for (auto& c : cases)
        EXPECT_EQ(EncodingUtil::IsUTF8Bytes(c.bytes), c.want) << testing::PrintToString(c.bytes);
}

TEST(EncodingUtil, DataEndingInsideASequenceIsAnError) {
    // Each sample lacks its last continuation byte: 0xFC announces six bytes and only five are
    // there. A wrong byte in that place would give false instead of an exception.
    for (std::string bytes : {"\xC3", "\xE2\x82", "a\xFC\x80\x80\x80\x80"}) {
        try {
            EncodingUtil::IsUTF8Bytes(bytes);
            ADD_FAILURE() << testing::PrintToString(bytes);
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "is not utf8!");
        }
    }
}

// One input and its expected answer, shared by both stream tests. Inputs with a zero byte need
// std::string with an explicit length, because a plain literal would end at that byte.
struct MarkCase {
    std::string bytes;
    TextEncoding want;
};

TEST(EncodingUtil, FileStreamFormSniffsTwoOrThreeBytes) {
    const MarkCase cases[] = {
        {"", TextEncoding::Default},
        {"\xFE", TextEncoding::Default},
        {"\xFE\xFF", TextEncoding::BigEndianUnicode},
        {"\xFE\xFF\xFF\xFE", TextEncoding::BigEndianUnicode},  // FE FF wins whatever follows
        {"\xFF\xFE", TextEncoding::Unicode},
        {std::string("\xFF\xFE\x41\x00", 4), TextEncoding::Unicode},
        {"\xFF\xFE\xFF", TextEncoding::Default},  // FF FE FF is not UTF-16 little-endian
        {"\xEF\xBB\xBF", TextEncoding::UTF8},
        {"\xEF\xBB", TextEncoding::Default},
        {"plain", TextEncoding::Default},
    };
    for (auto& c : cases) {
        std::istringstream in(c.bytes);
        // Starts in the middle, at offset 2 for "plain", to show that the mark is looked for at
        // the start of the stream and not at the current position.
        in.seekg(c.bytes.size() / 2);
        EXPECT_EQ(EncodingUtil::GetEncoding(static_cast<std::istream*>(&in)), c.want)
            << testing::PrintToString(c.bytes);
        // tellg gives -1 while a stream is in a failed state, so this also shows that the error
        // from reading past a short input has been cleared.
        EXPECT_EQ(in.tellg(), 0) << "stream left at its start";
    }
    EXPECT_EQ(EncodingUtil::GetEncoding(static_cast<std::istream*>(nullptr)), TextEncoding::Default);
}

// A stream that records its own destruction, to see that the stream form closes it.
struct TrackedStream : std::istringstream {
    TrackedStream(const std::string& s, bool& closed) : std::istringstream(s), _closed(closed) {}
    ~TrackedStream() override { _closed = true; }
    // Refers to the caller's flag, which must outlive the stream.
    bool& _closed;
};

TEST(EncodingUtil, StreamFormProbesThreeBytesThenScansFromTheFifth) {
    // "abcd\x80" has a stray continuation as its fifth byte and falls back to Default, while
    // "ab\x80" leaves nothing to scan and counts as UTF-8. For the same reason empty input is UTF8
    // here but Default in the borrowed form.
    const MarkCase cases[] = {
        {std::string("\xFF\xFE\x41\x00", 4), TextEncoding::Unicode},
        {std::string("\xFE\xFF\x00\x41", 4), TextEncoding::BigEndianUnicode},
        {"\xEF\xBB\xBF", TextEncoding::UTF8},
        {std::string("\xFE\xFF\x41\x00", 4), TextEncoding::UTF8},  // not a three-byte mark; the rest is empty
        {"abcd\xC3\xA9", TextEncoding::UTF8},
        {"abcd\x80", TextEncoding::Default},
        {"ab\x80", TextEncoding::UTF8},  // the first four bytes are not scanned
        {"", TextEncoding::UTF8},
    };
    for (auto& c : cases) {
        bool closed = false;
        // Ownership moves into the call, so the flag must already be set when the next line reads
        // it.
        EXPECT_EQ(EncodingUtil::GetEncoding(std::make_unique<TrackedStream>(c.bytes, closed)), c.want)
            << testing::PrintToString(c.bytes);
        EXPECT_TRUE(closed);
    }
    bool closed = false;
    // The error from the scan reaches the caller, and the stream is still destroyed on the way
    // out.
    EXPECT_THROW(EncodingUtil::GetEncoding(std::make_unique<TrackedStream>("abcd\xC3", closed)),
                 std::runtime_error);
    EXPECT_TRUE(closed);
    EXPECT_EQ(EncodingUtil::GetEncoding(std::unique_ptr<std::istream>()), TextEncoding::Default);
}

TEST(EncodingUtil, PathFormOpensTheFile) {
    twtest::TempDir dir;
    dir.Write("be.txt", "\xFE\xFF\x00\x41");
    EXPECT_EQ(EncodingUtil::GetEncoding(dir / "be.txt"), TextEncoding::BigEndianUnicode);
    // A missing file and a folder both throw; neither is reported as Default.
    EXPECT_THROW(EncodingUtil::GetEncoding(dir / "none.txt"), std::runtime_error);
    EXPECT_THROW(EncodingUtil::GetEncoding(dir.Str()), std::runtime_error);
}

TEST(TextCodec, EveryEncodingRoundTripsWithItsMark) {
    // Characters of one, two, three and four UTF-8 bytes; the last needs a surrogate pair in
    // UTF-16.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z
    struct Case {
        TextEncoding encoding;
        std::string head;
    } cases[] = {{TextEncoding::Default, "a"},
                 {TextEncoding::UTF8, "\xEF\xBB\xBF"},
                 {TextEncoding::Unicode, std::string("\xFF\xFE\x61\x00", 4)},
                 {TextEncoding::BigEndianUnicode, std::string("\xFE\xFF\x00\x61", 4)}};
    for (auto& c : cases) {
        std::string bytes = TextCodec::Encode(text, c.encoding);
        EXPECT_TRUE(bytes.starts_with(c.head)) << testing::PrintToString(bytes);
        // Decoding is asked for Default each time, so the mark at the front has to override the
        // argument and must not show up in the text.
        EXPECT_EQ(TextCodec::Decode(bytes, TextEncoding::Default), text);
    }
    // The invalid byte becomes U+FFFD, which is EF BF BD in UTF-8. The literals are split because
    // a hex escape would swallow the following "b" as another digit.
    EXPECT_EQ(TextCodec::Decode("a\xFF"
                                "b",
                                TextEncoding::Default),
              "a\xEF\xBF\xBD"
              "b");
    // 61 00 is "a"; the single byte left over is half a unit and becomes U+FFFD.
    EXPECT_EQ(TextCodec::Decode(std::string("\x61\x00\x62", 3), TextEncoding::Unicode), "a\xEF\xBF\xBD");
}

}  // namespace
