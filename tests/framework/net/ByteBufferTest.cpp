/*
 * Checks the byte buffer in both of its roles: created empty it grows with each write, and created
 * over data it reads or overwrites from a moving position without growing. Tests write values,
 * take the raw bytes with ToBytes and, for the round trip, hand them to a second buffer that reads
 * them in the same order. Reads that run out of data are filled up, while writes that do not fit
 * and bad arguments throw and leave the contents alone. Closing a buffer ends its use.
 */
#include "framework/net/ByteBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

using M_Core::ByteBuffer;
using M_Core::Bytes;

// Each case writes into a fresh buffer and compares the raw bytes, so no read method can hide a
// mistake in a write method.
TEST(ByteBuffer, WritesAreLittleEndianWithoutLengths) {
    struct Case {
        const char* name;
        std::function<void(ByteBuffer&)> write;
        Bytes bytes;
    };
    // Low bytes come first: 258 is 0x0102 and is stored as 02 01 followed by zeros. Longs are
    // passed as decimal text, with a sign and surrounding blanks allowed.
    const Case cases[] = {
        {"short 1", [](ByteBuffer& b) { b.WriteShort(1); }, {0x01, 0x00}},
        {"int -2", [](ByteBuffer& b) { b.WriteInt(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"long 258", [](ByteBuffer& b) { b.WriteLong("258"); }, {0x02, 0x01, 0, 0, 0, 0, 0, 0}},
        {"long with sign and blanks", [](ByteBuffer& b) { b.WriteLong(" -1\t"); }, Bytes(8, 0xFF)},
        {"long with plus", [](ByteBuffer& b) { b.WriteLong("+1"); }, {0x01, 0, 0, 0, 0, 0, 0, 0}},
        {"float 1.0", [](ByteBuffer& b) { b.WriteFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"double 1.0", [](ByteBuffer& b) { b.WriteDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"Chinese text",
         [](ByteBuffer& b) { b.WriteString("\xe6\xbd\xae\xe6\xb1\x90"); },
         {0xE6, 0xBD, 0xAE, 0xE6, 0xB1, 0x90}},
        {"byte then array",
         [](ByteBuffer& b) {
             b.WriteByte(0xAB);
             b.WriteByteArray({1, 2});
         },
         {0xAB, 1, 2}},
        {"part of an array",
         [](ByteBuffer& b) {
             // The arguments are the start index and the count: two bytes from index 1 of {1, 2,
             // 3, 4} are 2 and 3.
             b.SetBytes({1, 2, 3, 4}, 1, 2);
         },
         {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteBuffer buffer;
        c.write(buffer);
        EXPECT_EQ(buffer.ToBytes(), c.bytes);
        // Writing moves the position along, so a buffer that has only been written to stands at
        // its end.
        EXPECT_TRUE(buffer.IsEnd());
    }
}

TEST(ByteBuffer, ValuesRoundTrip) {
    ByteBuffer out;
    out.WriteShort(-32768);
    out.WriteInt(std::numeric_limits<int32_t>::min());
    out.WriteLong("-9223372036854775808");
    out.WriteLong("9223372036854775807");
    out.WriteFloat(-2.5f);
    out.WriteDouble(3.141592653589793);
    // No length is stored with the text, so the reader must know it: two characters of three bytes
    // each are read back with ReadString(6).
    out.WriteString("\xe6\xbd\xae\xe6\xb1\x90");
    out.WriteByte(200);
    ByteBuffer in(out.ToBytes());
    EXPECT_EQ(in.ReadShort(), -32768);
    EXPECT_EQ(in.ReadInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(in.ReadLong(), "-9223372036854775808");
    EXPECT_EQ(in.ReadLong(), "9223372036854775807");
    // Exact comparison is right here, since the bits are copied and nothing is calculated.
    EXPECT_EQ(in.ReadFloat(), -2.5f);
    EXPECT_EQ(in.ReadDouble(), 3.141592653589793);
    EXPECT_EQ(in.ReadString(6), "\xe6\xbd\xae\xe6\xb1\x90");
    // The byte comes back as an unsigned value, 200 and not -56, which leaves -1 free to mean the
    // end of the data.
    EXPECT_EQ(in.ReadByte(), 200);
    EXPECT_TRUE(in.IsEnd());
}

TEST(ByteBuffer, ReadsPastTheEndFillWithZeros) {
    ByteBuffer b(Bytes{0x05, 0x00, 0x07});
    EXPECT_EQ(b.ReadShort(), 5);
    EXPECT_FALSE(b.IsEnd());
    EXPECT_EQ(b.ReadInt(), 7);  // three high-order bytes missing
    EXPECT_TRUE(b.IsEnd());
    EXPECT_EQ(b.ReadByte(), -1);
    EXPECT_EQ(b.ReadLong(), "0");
    EXPECT_EQ(b.ReadString(2), std::string(2, '\0'));
    EXPECT_EQ(b.ToBytes(), (Bytes{0x05, 0x00, 0x07}));  // whatever the position

    ByteBuffer text(Bytes{'h', 'i'});
    EXPECT_EQ(text.ReadString(4), std::string("hi\0\0", 4));
    ByteBuffer raw(Bytes{9});
    EXPECT_EQ(raw.ReadByteArray(3), (Bytes{9, 0, 0}));
}

TEST(ByteBuffer, GetBytesReadsFromStartBytesPastThePosition) {
    // The position is 1 after the first read, 3 after {2, 3}, and 5 after skipping 4 and reading
    // 5. Only the 6 is left for the last call, so two zeros are added.
    ByteBuffer b(Bytes{1, 2, 3, 4, 5, 6});
    EXPECT_EQ(b.ReadByte(), 1);
    EXPECT_EQ(b.GetBytes(0, 2), (Bytes{2, 3}));  // the same as ReadByteArray(2)
    EXPECT_EQ(b.GetBytes(1, 1), (Bytes{5}));     // skips 4
    EXPECT_EQ(b.GetBytes(0, 3), (Bytes{6, 0, 0}));
    EXPECT_TRUE(b.IsEnd());
}

TEST(ByteBuffer, BufferOverDataOverwritesInPlaceAndDoesNotGrow) {
    ByteBuffer b(Bytes{1, 2, 3});
    b.WriteShort(0x0A0B);
    EXPECT_EQ(b.ToBytes(), (Bytes{0x0B, 0x0A, 3}));
    // The failed write must not move the position either, or the WriteByte below would no longer
    // fit into the last byte.
    EXPECT_THROW(b.WriteShort(1), std::length_error);  // one byte left: nothing written
    EXPECT_EQ(b.ToBytes(), (Bytes{0x0B, 0x0A, 3}));
    b.WriteByte(9);
    EXPECT_EQ(b.ToBytes(), (Bytes{0x0B, 0x0A, 9}));
}

TEST(ByteBuffer, BadArgumentsAreErrorsAndWriteNothing) {
    // The last text is one more than the largest signed 64-bit value; the others are not plain
    // decimal numbers.
    for (const char* text : {"abc", "", "  ", "1 2", "+-1", "-", "12a", "0x10", "9223372036854775808"}) {
        SCOPED_TRACE(text);
        ByteBuffer b;
        EXPECT_ANY_THROW(b.WriteLong(text));
        EXPECT_TRUE(b.ToBytes().empty());
    }
    ByteBuffer b(Bytes{1, 2});
    EXPECT_THROW(b.ReadString(-1), std::invalid_argument);
    EXPECT_THROW(b.ReadByteArray(-1), std::invalid_argument);
    EXPECT_THROW(b.GetBytes(-1, 1), std::invalid_argument);
    EXPECT_THROW(b.GetBytes(0, -1), std::invalid_argument);
    ByteBuffer grow;
    // Start 2 plus count 2 reaches past the three bytes given, which is a range error, while a
    // negative start is an invalid argument.
    EXPECT_THROW(grow.SetBytes({1, 2, 3}, 2, 2), std::out_of_range);
    EXPECT_THROW(grow.SetBytes({1, 2, 3}, -1, 1), std::invalid_argument);
    EXPECT_TRUE(grow.ToBytes().empty());
}

TEST(ByteBuffer, EveryOperationAfterCloseIsAnError) {
    ByteBuffer b;
    b.WriteInt(1);
    b.Close();
    EXPECT_THROW(b.WriteByte(1), std::logic_error);
    EXPECT_THROW(b.ReadByte(), std::logic_error);
    EXPECT_THROW(b.ToBytes(), std::logic_error);
    // Even questions that change nothing throw once the buffer is closed.
    EXPECT_THROW(b.IsEnd(), std::logic_error);
}

}  // namespace
