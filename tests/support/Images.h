#pragma once
// Small images of every readable kind, written byte by byte (or through libjpeg), and copies of
// them whose headers declare another size: the shape of a hostile image file.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/Png.h"

namespace twtest {

// Pixel (x, y) of every test image is RGB (x * 40, y * 40, 7).
inline uint8_t TestRed(int x) { return static_cast<uint8_t>(x * 40); }
inline uint8_t TestGreen(int y) { return static_cast<uint8_t>(y * 40); }

inline void PutLe(std::string& s, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}
inline void PutBe(std::string& s, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>(v >> (8 * (bytes - 1 - i)));
}

inline std::string TestPng(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = TestRed(x), p[1] = TestGreen(y), p[2] = 7, p[3] = 255;
        }
    return EncodePng(s);
}

inline std::string TestJpeg(int w, int h) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 100, TRUE);
    for (int i = 0; i < c.num_components; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    while (c.next_scanline < c.image_height) {
        for (int x = 0; x < w; ++x) {
            row[x * 3] = TestRed(x);
            row[x * 3 + 1] = TestGreen(static_cast<int>(c.next_scanline));
            row[x * 3 + 2] = 7;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    std::string out(reinterpret_cast<char*>(mem), size);
    jpeg_destroy_compress(&c);
    std::free(mem);
    return out;
}

// 24 bits a pixel, rows bottom to top, each padded to 4 bytes.
inline std::string TestBmp(int w, int h) {
    int pitch = (w * 3 + 3) & ~3;
    std::string s(54 + static_cast<size_t>(pitch) * h, '\0');
    s[0] = 'B', s[1] = 'M';
    PutLe(s, 2, static_cast<uint32_t>(s.size()), 4);
    PutLe(s, 10, 54, 4);
    PutLe(s, 14, 40, 4);
    PutLe(s, 18, static_cast<uint32_t>(w), 4);
    PutLe(s, 22, static_cast<uint32_t>(h), 4);
    PutLe(s, 26, 1, 2);
    PutLe(s, 28, 24, 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t at = 54 + static_cast<size_t>(h - 1 - y) * pitch + x * 3;
            s[at] = 7, s[at + 1] = static_cast<char>(TestGreen(y)), s[at + 2] = static_cast<char>(TestRed(x));
        }
    return s;
}

// The same with the old 12-byte header (16-bit sizes).
inline std::string TestCoreBmp(int w, int h) {
    std::string info = TestBmp(w, h), s = info.substr(0, 26);
    PutLe(s, 10, 26, 4);
    PutLe(s, 14, 12, 4);
    PutLe(s, 18, static_cast<uint32_t>(w), 2);
    PutLe(s, 20, static_cast<uint32_t>(h), 2);
    PutLe(s, 22, 1, 2);
    PutLe(s, 24, 24, 2);
    s += info.substr(54);
    PutLe(s, 2, static_cast<uint32_t>(s.size()), 4);
    return s;
}

// Uncompressed true colour, 32 bits a pixel, rows top to bottom.
inline std::string TestTga(int w, int h) {
    std::string s(18 + static_cast<size_t>(w) * h * 4, '\0');
    s[2] = 2;
    PutLe(s, 12, static_cast<uint32_t>(w), 2);
    PutLe(s, 14, static_cast<uint32_t>(h), 2);
    s[16] = 32;
    s[17] = 0x28;  // 8 alpha bits, top-left origin
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t at = 18 + (static_cast<size_t>(y) * w + x) * 4;
            s[at] = 7, s[at + 1] = static_cast<char>(TestGreen(y)), s[at + 2] = static_cast<char>(TestRed(x));
            s[at + 3] = static_cast<char>(255);
        }
    return s;
}

// The same run-length coded, every row one raw packet (w up to 128).
inline std::string TestRleTga(int w, int h) {
    std::string raw = TestTga(w, h), s = raw.substr(0, 18);
    s[2] = 10;
    for (int y = 0; y < h; ++y) {
        s += static_cast<char>(w - 1);
        s += raw.substr(18 + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
    }
    return s;
}

// A 2 x 1 GIF: a red pixel (colour 0) and a blue one (colour 1).
inline std::string TestGif() {
    const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,  // screen, 2 colours
                                   255, 0, 0, 0, 0, 255,                                    // colour table
                                   0x2c, 0, 0, 0, 0, 2, 0, 1, 0, 0,                         // image 2 x 1
                                   2, 2, 0x44, 0x0a, 0, 0x3b};  // LZW: clear, 0, 1, end
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The same PNG with IHDR declaring w x h (and its CRC mended, so only the size is wrong).
inline std::string DeclaringSize(std::string png, uint32_t w, uint32_t h) {
    PutBe(png, 16, w, 4);
    PutBe(png, 20, h, 4);
    uint32_t crc = 0xffffffffu;
    for (size_t i = 12; i < 29; ++i) {
        crc ^= static_cast<uint8_t>(png[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    PutBe(png, 29, ~crc, 4);
    return png;
}

// The same JPEG with its frame header declaring w x h.
inline std::string JpegDeclaringSize(std::string jpeg, uint16_t w, uint16_t h) {
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (uint8_t(jpeg[i]) == 0xff && (uint8_t(jpeg[i + 1]) == 0xc0 || uint8_t(jpeg[i + 1]) == 0xc2)) {
            PutBe(jpeg, i + 5, h, 2);
            PutBe(jpeg, i + 7, w, 2);
            break;
        }
    return jpeg;
}

}  // namespace twtest
