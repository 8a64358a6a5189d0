/*
 * Checks how packets become frames and how received bytes become packets again. A frame is a
 * two-byte length, low byte first, followed by the packet, and the length leaves out the packet's
 * two-byte protocol id. Once a key table is built from a seed, every outgoing frame is XORed with
 * a key stream, length field included, and the stream runs on from frame to frame. Incoming reads
 * are not scrambled; an unfinished tail is stored until the next read completes it. Tests compare
 * against a second object with the same seed, because each wrapped frame moves the stream on.
 */
#include "framework/net/CProto.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/framework/net/NetTestSupport.h"

namespace {

using M_Core::Bytes;
using M_Core::CProto;

// The key bytes the next frame will be XORed with: wrapping an all-zero packet reveals them
// (its length field is known, the rest is zero).
Bytes NextKeyBytes(CProto& proto, size_t packetSize) {
    // This uses up packetSize + 2 key bytes of the object passed in, so later frames from it start
    // further along. The packet needs at least the two id bytes.
    Bytes frame = proto.WrapperBytes(Bytes(packetSize, 0));
    size_t body = packetSize - 2;
    // XORing the known length out of the first two bytes leaves just the key there.
    frame[0] ^= static_cast<uint8_t>(body);
    frame[1] ^= static_cast<uint8_t>(body >> 8);
    return frame;
}

TEST(CProtoSeed, KeyTableFollowsTheSeedRecurrence) {
    // s[0] = seed, s[i+1] = 9 s[i] + (s[i] >> 3) (wrapping, arithmetic shift); entries are low bytes.
    struct Case {
        int32_t seed;
        uint8_t dic0, dic1, dic2;
    };
    // For -8 the shift gives -1, so the next value is -72 - 1 = -73. A shift that brought in zeros
    // would give a different table for negative seeds.
    const Case cases[] = {
        {100, 0x64, 0x90, 0x82},  // 912 = 0x390, 9*912 + 114 = 8322 = 0x2082
        {-8, 0xF8, 0xB7, 0x65},   // -73 = ...B7, 9*(-73) + (-10) = -667 = ...65: the shift brings in ones
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        CProto proto;
        proto.InitRandDic(c.seed);
        // The first byte scrambled uses entry 1; entry 0 first serves the 256th byte.
        Bytes keys = NextKeyBytes(proto, 254);
        // A packet of 254 bytes plus the length field makes 256, one full turn of the table, so
        // keys[i] is entry i + 1 and the last one is entry 0.
        ASSERT_EQ(keys.size(), 256u);
        EXPECT_EQ(keys[0], c.dic1);
        EXPECT_EQ(keys[1], c.dic2);
        EXPECT_EQ(keys[255], c.dic0);
    }
}

TEST(CProtoSeed, SeedCountsOnlyWhenPositiveAndResetKeepsTheTable) {
    CProto proto;
    EXPECT_FALSE(proto.IsInitSeed());
    proto.SetSeed(-5);
    EXPECT_FALSE(proto.IsInitSeed());
    proto.SetSeed(7);
    EXPECT_TRUE(proto.IsInitSeed());

    // The reference gets the same table but no reset, so equal frames show that the reset touched
    // neither the table nor the position.
    CProto reference;
    proto.InitRandDic(7);
    reference.InitRandDic(7);
    proto.ResetSeed();
    EXPECT_FALSE(proto.IsInitSeed());
    // After a reset the previous table and position stay in force.
    EXPECT_EQ(proto.WrapperBytes({1, 2, 3}), reference.WrapperBytes({1, 2, 3}));
}

TEST(CProtoWrap, WithoutASeedFramesGoOutUnscrambled) {
    CProto proto;
    // A packet with only an id has length 0; the next one has 5 bytes and therefore length 3.
    EXPECT_EQ(proto.WrapperBytes({0x01, 0x00}), (Bytes{0x00, 0x00, 0x01, 0x00}));
    EXPECT_EQ(proto.WrapperBytes({0x68, 0x00, 0x61, 0x62, 0x63}),
              (Bytes{0x03, 0x00, 0x68, 0x00, 0x61, 0x62, 0x63}));
}

TEST(CProtoWrap, KeyStreamRunsOnAcrossFrames) {
    CProto keys;
    keys.InitRandDic(123456789);
    // This gives 604 key bytes, enough for the 4 + 5 + 502 bytes compared below.
    Bytes stream = NextKeyBytes(keys, 2 + 600);  // entries 1, 2, 3, ... wrapping past 255

    CProto proto;
    proto.InitRandDic(123456789);
    Bytes first = proto.WrapperBytes({0x01, 0x00});
    Bytes second = proto.WrapperBytes({0x02, 0x00, 0xAA});
    const Bytes plainFirst{0x00, 0x00, 0x01, 0x00}, plainSecond{0x01, 0x00, 0x02, 0x00, 0xAA};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(first[i], plainFirst[i] ^ stream[i]) << i;
    // The first frame took stream bytes 0 to 3, so the second starts at 4.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(second[i], plainSecond[i] ^ stream[4 + i]) << i;

    // A long frame wraps the table position past 255 the same way.
    CProto again;
    again.InitRandDic(123456789);
    again.WrapperBytes({0x01, 0x00});
    again.WrapperBytes({0x02, 0x00, 0xAA});
    Bytes third = NextKeyBytes(again, 500);
    // The two short frames used 9 key bytes, and the third covers 502 more from there.
    EXPECT_EQ(third, Bytes(stream.begin() + 9, stream.begin() + 9 + 502));
}

TEST(CProtoWrap, UnframeablePacketsAreRefusedWithoutAdvancingTheKeyStream) {
    CProto proto, reference;
    proto.InitRandDic(99);
    reference.InitRandDic(99);
    // Sizes 0 and 1 cannot hold the id. The other two give lengths of 32768 and 70000, above the
    // signed 16-bit limit of 32767.
    const size_t refused[] = {0, 1, 2 + 32768, 2 + 70000};
    for (size_t size : refused) {
        SCOPED_TRACE(size);
        EXPECT_THROW(proto.WrapperBytes(Bytes(size, 0x11)), std::length_error);
    }
    // If a refused packet used up key bytes, the receiver would unscramble every later frame
    // wrongly.
    EXPECT_EQ(proto.WrapperBytes({5, 0, 9}), reference.WrapperBytes({5, 0, 9}));

    CProto plain;
    Bytes largest = plain.WrapperBytes(Bytes(2 + 32767, 0));
    EXPECT_EQ(largest[0], 0xFF);
    EXPECT_EQ(largest[1], 0x7F);
}

// One entry in packets belongs to each entry in reads: packets[i] is what read i must return, and
// it is empty when no frame was completed.
struct ReadCase {
    const char* name;
    std::vector<Bytes> reads;
    std::vector<std::vector<Bytes>> packets;  // per read
};

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(CProtoUnwrap, CutsReadsIntoPackets) {
    const Bytes f1 = nettest::Frame(104, {0x61, 0x62, 0x63});  // L = 3: packet of 5 bytes
    const Bytes p1{0x68, 0x00, 0x61, 0x62, 0x63};
    const Bytes f2 = nettest::Frame(7, {0x01});
    const Bytes p2{0x07, 0x00, 0x01};
    const Bytes f3 = nettest::Frame(9, Bytes(40, 0x33));
    Bytes p3{0x09, 0x00};
    p3.insert(p3.end(), 40, 0x33);
    // The third frame has 44 bytes, 2 for the length, 2 for the id and 40 of body, and is cut
    // after byte 21.
    const Bytes half3(f3.begin(), f3.begin() + 21), rest3(f3.begin() + 21, f3.end());

    // A zero or negative length gives no way to find the next frame, so the rest of that read is
    // dropped, while packets cut before it are still returned. The next read then starts cleanly.
    // A single leftover byte is kept, as it may be half of a length field.
    const ReadCase cases[] = {
        {"whole frame", {f1}, {{p1}}},
        {"empty read", {{}}, {{}}},
        {"split after the first byte", {{f1[0]}, Bytes(f1.begin() + 1, f1.end())}, {{}, {p1}}},
        {"split inside the body",
         {Bytes(f1.begin(), f1.begin() + 5), Bytes(f1.begin() + 5, f1.end())},
         {{}, {p1}}},
        {"split inside the protocol id",
         {Bytes(f1.begin(), f1.begin() + 3), Bytes(f1.begin() + 3, f1.end())},
         {{}, {p1}}},
        {"two and a half frames, then the rest", {Join({f1, f2, half3}), rest3}, {{p1, p2}, {p3}}},
        {"tail completed over three reads",
         {half3, {rest3[0]}, Bytes(rest3.begin() + 1, rest3.end())},
         {{}, {}, {p3}}},
        {"-32768 length keeps nothing", {Join({{0x00, 0x80}, f1}), f2}, {{}, {p2}}},
        {"zero length drops the rest of the read", {Join({f1, {0x00, 0x00}, f2}), f2}, {{p1}, {p2}}},
        {"negative length after a frame", {Join({f1, {0xFF, 0xFF, 0x01}}), f1}, {{p1}, {p1}}},
        {"one byte after a frame is kept",
         {Join({f1, {f2[0]}}), Bytes(f2.begin() + 1, f2.end())},
         {{p1}, {p2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own object, since the unfinished tail is held inside it between
        // reads.
        CProto proto;
        for (size_t i = 0; i < c.reads.size(); ++i)
            EXPECT_EQ(proto.GetAllUnWrapperBytes(c.reads[i]), c.packets[i]) << i;
    }
}

TEST(CProtoUnwrap, ClearingTheTailStartsAFreshStream) {
    const Bytes f1 = nettest::Frame(104, {0x61, 0x62, 0x63});
    CProto proto;
    EXPECT_TRUE(proto.GetAllUnWrapperBytes(Bytes(f1.begin(), f1.begin() + 4)).empty());
    // Without this, the four stored bytes would be put in front of the new frame and the cut would
    // be wrong.
    proto.ClearLeaveBytes();
    EXPECT_EQ(proto.GetAllUnWrapperBytes(f1).size(), 1u);
}

// This coding reads its length high byte first, unlike the frames: 00 05 stands for the five bytes
// that follow. The two length bytes stay unchanged, so Dec can find the length again.
TEST(CProtoTable, EncAndDecAreInverseOverTheLengthTheyCarry) {
    Bytes two{0x12, 0x34};
    EXPECT_EQ(CProto::Enc(two), (Bytes{0x12, 0x34}));
    Bytes zeroLength{0x00, 0x00, 0x05, 0x06};
    EXPECT_EQ(CProto::Dec(zeroLength), (Bytes{0x00, 0x00, 0x05, 0x06}));

    const Bytes original{0x00, 0x05, 1, 2, 3, 4, 5};
    Bytes data = original;
    // The array is changed in place as well as returned, which is why the result is compared
    // through data.
    CProto::Enc(data);
    EXPECT_NE(data, original);
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 2), Bytes(original.begin(), original.begin() + 2));
    EXPECT_EQ(CProto::Dec(data), original);
}

TEST(CProtoTable, DecOfATruncatedArrayIsRefusedUnchanged) {
    nettest::LogCapture log;
    Bytes data{0x00, 0x09, 1, 2, 3};
    // The length says 9 but three bytes follow, so nothing is decoded and a log line reports it.
    EXPECT_EQ(CProto::Dec(data), (Bytes{0x00, 0x09, 1, 2, 3}));
    EXPECT_EQ(log.Count("only 3 follow"), 1);
}

}  // namespace
