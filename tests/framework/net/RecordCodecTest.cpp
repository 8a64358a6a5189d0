/*
 * Checks the record codec against hand-written bytes, round trips and malformed input. Each struct
 * names its fields in Reflect, and the order of those Field calls is the order on the wire.
 * Numbers are little-endian, and strings, arrays and nested records carry a signed 16-bit byte
 * length in front. Sparse records work differently: after the fixed fields come one-byte tags,
 * each choosing the field whose value follows.
 */
#include <gtest/gtest.h>

#include "framework/net/CProto.h"
#include "tests/framework/net/NetTestSupport.h"

namespace {

using M_Core::Bytes;
using M_Core::CProto;
using M_Core::MemoryStream;
using M_Core::ProtoValueMap;

struct Item {
    int16_t kind = 0;
    std::string label;
    bool operator==(const Item&) const = default;
    template <class V>
    static void Reflect(V& v) {
        v.Field("kind", &Item::kind).Field("label", &Item::label);
    }
};

struct Everything {
    bool flag = false;
    int16_t small = 0;
    int32_t medium = 0;
    int64_t large = 0;
    float ratio = 0;
    std::string name;
    std::vector<int32_t> scores;
    std::vector<std::string> tags;
    Item item;
    std::optional<Item> extra;
    std::vector<Item> items;
    // Compares member by member, so a field that holds a value but is missing from Reflect would
    // come back as its default and fail the round trip.
    bool operator==(const Everything&) const = default;
    template <class V>
    static void Reflect(V& v) {
        v.Field("flag", &Everything::flag)
            .Field("small", &Everything::small)
            .Field("medium", &Everything::medium)
            .Field("large", &Everything::large)
            .Field("ratio", &Everything::ratio)
            .Field("name", &Everything::name)
            .Field("scores", &Everything::scores)
            .Field("tags", &Everything::tags)
            .Field("item", &Everything::item)
            .Field("extra", &Everything::extra)
            .Field("items", &Everything::items);
    }
};

TEST(RecordCodec, FieldsAreWrittenInDeclarationOrderWithLengthPrefixes) {
    MemoryStream s;
    ASSERT_TRUE(CProto::Encoder(s, Item{1, "ab"}));
    // Record: length 6, then kind (01 00) and the string (length 2, "ab").
    EXPECT_EQ(s.Data(), (Bytes{0x06, 0x00, 0x01, 0x00, 0x02, 0x00, 'a', 'b'}));

    // EncodeProto writes the fields alone, the same six bytes without the record length.
    MemoryStream fields;
    ASSERT_TRUE(CProto::EncodeProto(fields, Item{1, "ab"}));
    EXPECT_EQ(fields.Data(), (Bytes{0x01, 0x00, 0x02, 0x00, 'a', 'b'}));

    // The prefix counts bytes, not elements: two int32 values make 8.
    MemoryStream array;
    ASSERT_TRUE(CProto::Encode(array, std::vector<int32_t>{-1, 2}));
    EXPECT_EQ(array.Data(), (Bytes{0x08, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00}));

    // An absent optional record is a zero length and nothing more.
    MemoryStream missing;
    ASSERT_TRUE(CProto::Encode(missing, std::optional<Item>{}));
    EXPECT_EQ(missing.Data(), (Bytes{0x00, 0x00}));
}

TEST(RecordCodec, EveryFieldKindRoundTrips) {
    Everything e;
    // Damage would show in these values: -2 needs its sign, -9000000000000000000 does not fit in
    // 32 bits, and tags has an empty string between two others. 1.5 is exact in binary, so plain
    // equality works for the float.
    e.flag = true;
    e.small = -2;
    e.medium = 123456789;
    e.large = -9000000000000000000LL;
    e.ratio = 1.5f;
    e.name = "\xe6\xbd\xae\xe6\xb1\x90";  // two Chinese characters
    e.scores = {1, -1, 70000};
    e.tags = {"a", "", "ccc"};
    e.item = {3, "x"};
    e.items = {{1, "one"}, {2, "two"}};
    MemoryStream s;
    ASSERT_TRUE(CProto::Encode(s, e));
    MemoryStream in(s.Data());
    EXPECT_EQ(CProto::Decode<Everything>(in), e);
    // Bytes left over would mean that writer and reader disagree about a length.
    EXPECT_EQ(in.Remaining(), 0u);

    // The first pass had no extra; this one covers the optional when it is present.
    e.extra = Item{9, "present"};
    MemoryStream s2;
    ASSERT_TRUE(CProto::Encode(s2, e));
    MemoryStream in2(s2.Data());
    EXPECT_EQ(CProto::Decode<Everything>(in2), e);
}

TEST(RecordCodec, ContentOverTheLengthLimitFailsWithAnError) {
    nettest::LogCapture log;
    MemoryStream s;
    // 32767 is the largest value of the signed 16-bit length, so it still fits and one byte more
    // does not.
    EXPECT_TRUE(CProto::Encode(s, std::string(32767, 'x')));
    EXPECT_FALSE(CProto::Encode(s, std::string(32768, 'x')));
    Everything e;
    e.scores.assign(9000, 1);  // 36000 bytes
    EXPECT_FALSE(CProto::Encode(s, e));
    // One line for the string and one for the record: the oversized array inside it is reported
    // once, not again by the record around it.
    EXPECT_EQ(log.Count("over the 32767-byte limit"), 2);
}

TEST(RecordCodec, ShortOrHostileInputDecodesWithoutOverrun) {
    nettest::LogCapture log;
    // Missing bytes of fixed-size numbers read as zero.
    MemoryStream shortInt(Bytes{0x05, 0x01});
    EXPECT_EQ(CProto::DecodeInt32(shortInt), 0x0105);
    // A length past the end takes what is there; a negative one reads as empty.
    MemoryStream shortString(Bytes{0x09, 0x00, 'h', 'i'});
    EXPECT_EQ(CProto::DecodeString(shortString), "hi");
    // 00 80 is 0x8000, which is -32768 as a signed 16-bit number.
    MemoryStream negative(Bytes{0x00, 0x80, 'z'});
    EXPECT_EQ(CProto::DecodeString(negative), "");
    EXPECT_EQ(log.Count("negative length -32768"), 1);
    // An array whose last element is cut off still ends.
    MemoryStream cutArray(Bytes{0x05, 0x00, 1, 0, 0, 0, 2});
    // The first four bytes give 1. The fifth, 02, is filled up with zeros and gives 2.
    EXPECT_EQ(CProto::Decode<std::vector<int32_t>>(cutArray), (std::vector<int32_t>{1, 2}));
}

struct Stats {
    int32_t hp = 0;
    std::string title;
    std::vector<int16_t> marks;
    template <class V>
    static void Reflect(V& v) {
        v.Field("hp", &Stats::hp).Field("title", &Stats::title).Field("marks", &Stats::marks);
    }
};

struct SparseHero {
    int32_t id = 0;
    bool online = false;
    Stats layout;  // names the sparse fields by position; tags start at 2
    ProtoValueMap values;
    template <class V>
    static void Reflect(V& v) {
        v.Field("id", &SparseHero::id)
            .Field("online", &SparseHero::online)
            .Field("layout", &SparseHero::layout)
            .Field("values", &SparseHero::values);
    }
};

TEST(RecordCodec, SparseRecordsCollectTaggedValuesByName) {
    Bytes data{0x2A, 0,    0,    0,    0x01,               // id 42, online
               0x03, 0x02, 0x00, 'o',  'k',                // tag 3: title "ok"
               0x02, 0x64, 0x00, 0x00, 0x00,               // tag 2: hp 100
               0x04, 0x04, 0x00, 0x01, 0x00, 0x02, 0x00};  // tag 4: marks {1, 2}
    // The tags come as 3, 2, 4. Their order does not matter, since tag minus 2 is the position in
    // Stats: 0 is hp, 1 title, 2 marks.
    MemoryStream s(data);
    SparseHero hero = CProto::DecodeProtoSP<SparseHero>(s);
    EXPECT_EQ(hero.id, 42);
    EXPECT_TRUE(hero.online);
    ASSERT_EQ(hero.values.size(), 3u);
    // any_cast throws unless the stored type is exactly the one named, so these lines check the
    // types as well as the values.
    EXPECT_EQ(std::any_cast<int32_t>(hero.values.at("hp")), 100);
    EXPECT_EQ(std::any_cast<std::string>(hero.values.at("title")), "ok");
    EXPECT_EQ(std::any_cast<std::vector<int16_t>>(hero.values.at("marks")), (std::vector<int16_t>{1, 2}));
}

TEST(RecordCodec, SparseTagOutsideTheLayoutStopsWithAnError) {
    nettest::LogCapture log;
    // Id 1, offline, tag 2 with hp 7, then tag 9, which is past the last valid tag 4. Without a
    // length in front of the value the decoder cannot skip it, so it stops there and the later hp
    // 8 is not taken.
    MemoryStream s(Bytes{0x01, 0, 0, 0, 0x00, 0x02, 0x07, 0, 0, 0, 0x09, 0xEE, 0x02, 0x08, 0, 0, 0});
    SparseHero hero = CProto::DecodeProtoSP<SparseHero>(s);
    ASSERT_EQ(hero.values.size(), 1u);
    EXPECT_EQ(std::any_cast<int32_t>(hero.values.at("hp")), 7);
    EXPECT_EQ(log.Count("tag 9 names no field"), 1);
}

}  // namespace
