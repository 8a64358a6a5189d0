// Every readable image kind decodes to its pixels, and an image whose header declares more
// pixels than the limits is refused before anything is decoded.
#include <gtest/gtest.h>

#include "engine/assets/Texture.h"
#include "tests/support/Images.h"

namespace {

std::unique_ptr<tw::Texture> Decode(const std::string& bytes, std::string& error) {
    return tw::Texture::Decode("t", {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, error);
}

TEST(TextureDecodeTest, EachKindGivesItsPixels) {
    struct Case {
        const char* kind;
        std::string bytes;
        int tolerance;  // JPEG is lossy
    };
    const std::vector<Case> cases = {{"png", twtest::TestPng(5, 3), 0},
                                     {"jpeg", twtest::TestJpeg(5, 3), 8},
                                     {"bmp", twtest::TestBmp(5, 3), 0},
                                     {"bmp with the 12-byte header", twtest::TestCoreBmp(5, 3), 0},
                                     {"tga", twtest::TestTga(5, 3), 0},
                                     {"tga run-length", twtest::TestRleTga(5, 3), 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::string error;
        auto t = Decode(c.bytes, error);
        ASSERT_NE(t, nullptr) << error;
        ASSERT_EQ(t->Width(), 5);
        ASSERT_EQ(t->Height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                uint32_t p = t->PixelAt(x, y);
                EXPECT_NEAR(int(p >> 24), twtest::TestRed(x), c.tolerance) << x << "," << y;
                EXPECT_NEAR(int(p >> 16 & 255), twtest::TestGreen(y), c.tolerance) << x << "," << y;
                EXPECT_NEAR(int(p >> 8 & 255), 7, c.tolerance) << x << "," << y;
                EXPECT_EQ(p & 255, 255u);
            }
    }
    std::string error;
    auto gif = Decode(twtest::TestGif(), error);
    ASSERT_NE(gif, nullptr) << error;
    EXPECT_EQ(gif->PixelAt(0, 0), 0xff0000ffu);
    EXPECT_EQ(gif->PixelAt(1, 0), 0x0000ffffu);
    // Run-length data packed as tightly as it can be (packets of 128 pixels of one colour)
    // passes the check of what the file can hold.
    std::string runs = twtest::TestTga(1, 1).substr(0, 18);
    runs[2] = 10;
    twtest::PutLe(runs, 12, 256, 2);
    twtest::PutLe(runs, 14, 2, 2);
    for (int packet = 0; packet < 4; ++packet) runs += std::string("\xff\x07\x50\xa0\xff", 5);
    auto tight = Decode(runs, error);
    ASSERT_NE(tight, nullptr) << error;
    EXPECT_EQ(tight->PixelAt(255, 1), 0xa05007ffu);
}

TEST(TextureDecodeTest, ASizeBeyondTheLimitsIsRefusedFromTheHeader) {
    auto bmp = [](int32_t w, int32_t h) {
        std::string s = twtest::TestBmp(2, 2);
        twtest::PutLe(s, 18, static_cast<uint32_t>(w), 4);
        twtest::PutLe(s, 22, static_cast<uint32_t>(h), 4);
        return s;
    };
    auto tga = [](uint16_t w, uint16_t h) {
        std::string s = twtest::TestTga(2, 2);
        twtest::PutLe(s, 12, w, 2);
        twtest::PutLe(s, 14, h, 2);
        return s;
    };
    auto gif = [](uint16_t w, uint16_t h) {
        std::string s = twtest::TestGif();
        twtest::PutLe(s, 6, w, 2);
        twtest::PutLe(s, 8, h, 2);
        twtest::PutLe(s, 24, w, 2);
        twtest::PutLe(s, 26, h, 2);
        return s;
    };
    const std::string png = twtest::TestPng(2, 2), jpeg = twtest::TestJpeg(16, 16);
    struct Case {
        const char* label;
        std::string bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"png 23200 x 23200", twtest::DeclaringSize(png, 23200, 23200), "23200x23200 pixels, beyond the limit of 16384 pixels a side"},
        {"png 30000 x 30000", twtest::DeclaringSize(png, 30000, 30000), "beyond the limit of 16384 pixels a side"},
        {"png one long row", twtest::DeclaringSize(png, 16385, 1), "beyond the limit of 16384 pixels a side"},
        {"png too many pixels", twtest::DeclaringSize(png, 16384, 8193), "beyond the limit of 67108864 pixels"},
        {"png 2^31 wide", twtest::DeclaringSize(png, 0x80000000u, 1), "pixels a side"},
        {"png no pixels", twtest::DeclaringSize(png, 0, 5), "declares 0x5 pixels"},
        {"jpeg 60000 x 60000", twtest::JpegDeclaringSize(jpeg, 60000, 60000), "beyond the limit of 16384 pixels a side"},
        {"jpeg too many pixels", twtest::JpegDeclaringSize(jpeg, 12000, 12000), "beyond the limit of 67108864 pixels"},
        {"bmp 30000 x 30000", bmp(30000, 30000), "pixels a side"},
        {"bmp upside down, huge", bmp(20000, -20000), "pixels a side"},
        {"bmp too many pixels", bmp(10000, 10000), "67108864 pixels"},
        {"tga 65535 x 65535", tga(65535, 65535), "pixels a side"},
        {"tga too many pixels", tga(16000, 16000), "67108864 pixels"},
        {"gif 65535 x 65535", gif(65535, 65535), "pixels a side"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_EQ(Decode(c.bytes, error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(TextureDecodeTest, BrokenImagesAreErrorsNotCrashes) {
    const std::string png = twtest::TestPng(8, 8), jpeg = twtest::TestJpeg(8, 8);
    // A few bytes whose header claims a large uncompressed image (found by fuzzing: 42 bytes that
    // decoded into 111 MB of zeros).
    std::string tinyTga = twtest::TestTga(2, 2).substr(0, 42);
    twtest::PutLe(tinyTga, 12, 2049, 2);
    twtest::PutLe(tinyTga, 14, 13569, 2);
    // The same with run-length data: 44 bytes claiming 4096 x 4096 took 0.3 s and 64 MiB each.
    std::string tinyRleTga = twtest::TestTga(2, 2).substr(0, 44);
    tinyRleTga[2] = 10;
    twtest::PutLe(tinyRleTga, 12, 4096, 2);
    twtest::PutLe(tinyRleTga, 14, 4096, 2);
    // A BMP with the old 12-byte header claiming far more than it holds (found by fuzzing: 32
    // bytes decoded pixel by pixel from zeros, 3 s each under the sanitizers).
    std::string coreBmp = twtest::TestBmp(2, 2).substr(0, 40);
    twtest::PutLe(coreBmp, 14, 12, 4);
    twtest::PutLe(coreBmp, 18, 4000, 2);
    twtest::PutLe(coreBmp, 20, 4000, 2);
    twtest::PutLe(coreBmp, 22, 1, 2);
    twtest::PutLe(coreBmp, 24, 24, 2);
    twtest::PutLe(coreBmp, 10, 26, 4);
    // A compression field of no known kind, which the decoder reads as plain rows (found by
    // fuzzing: 36 bytes claiming 10240 x 255).
    std::string oddBmp = twtest::TestBmp(2, 2).substr(0, 36);
    twtest::PutLe(oddBmp, 18, 10240, 4);
    twtest::PutLe(oddBmp, 22, 255, 4);
    twtest::PutLe(oddBmp, 28, 1, 2);
    twtest::PutLe(oddBmp, 30, 0xfb6bfd7fu, 4);
    twtest::PutLe(oddBmp, 10, 32, 4);
    std::string tinyGif = twtest::TestGif();
    twtest::PutLe(tinyGif, 6, 2817, 2);
    twtest::PutLe(tinyGif, 8, 15166, 2);
    for (const std::string& bytes : {png.substr(0, 20), png.substr(0, 60), jpeg.substr(0, 40),
                                     std::string("\x89PNG\r\n\x1a\n", 8), std::string("BM"), std::string("GIF8"),
                                     twtest::TestBmp(4, 4).substr(0, 60), twtest::TestTga(4, 4).substr(0, 40),
                                     tinyTga, tinyRleTga, coreBmp, oddBmp, tinyGif}) {
        std::string error;
        EXPECT_EQ(Decode(bytes, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    // Cut-short compressed data decodes as far as it goes (as other readers do), within the limits.
    for (const std::string& bytes : {jpeg.substr(0, jpeg.size() / 2), twtest::TestGif().substr(0, 20)}) {
        std::string error;
        if (auto t = Decode(bytes, error)) {
            EXPECT_EQ(t->Pixels().size(), size_t(t->Width()) * t->Height() * 4);
        }
    }
}

}  // namespace
