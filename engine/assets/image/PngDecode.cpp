// PNG through libpng. libpng reports errors by longjmp: every C++ object of DecodePng is made
// before setjmp, so a jump back skips no destructor.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/assets/Texture.h"
#include "engine/assets/image/ImageDecode.h"

namespace tw::image {

namespace {

// The state libpng's callbacks share: one Reader is both the error pointer and the read pointer.
// It views the caller's bytes without owning them, and pos never passes their end.
struct Reader {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
    char message[200] = "";
};

// Copies the text before jumping, since DecodePng builds its error from it after the jump. libpng
// requires that this callback doesn't return.
void OnError(png_structp png, png_const_charp message) {
    auto* r = static_cast<Reader*>(png_get_error_ptr(png));
    std::snprintf(r->message, sizeof r->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep out, size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // Comparing with the bytes left, not pos + n with the size, avoids an overflow; png_error
    // doesn't return, so the copy is never reached.
    if (n > r->bytes.size() - r->pos) png_error(png, "the image data ends early");
    std::memcpy(out, r->bytes.data() + r->pos, n);
    r->pos += n;
}

uint32_t BigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

}  // namespace

bool DecodePng(std::span<const uint8_t> bytes, Decoded& out, std::string& error) {
    // Signature (8), then the IHDR chunk: length (4), type (4), width (4), height (4).
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        error = "not a readable image (the PNG header is missing)";
        return false;
    }
    // The unsigned header values widen to 64 bits, so a huge width stays positive and is refused
    // as too large.
    if (!CheckSize(BigEndian(&bytes[16]), BigEndian(&bytes[20]), error)) return false;

    Reader reader{bytes};
    std::vector<png_bytep> rows;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, OnError, OnWarning);
    if (!png) {
        error = "the PNG decoder can't start";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = std::string("not a readable image (") + reader.message + ")";
        return false;
    }
    // Tested only after setjmp, because png_error needs a place to jump to.
    if (!info) png_error(png, "out of memory");
    png_set_user_limits(png, kMaxTextureSide, kMaxTextureSide);
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    png_set_read_fn(png, &reader, OnRead);
    png_read_info(png, info);

    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    png_set_expand(png);  // palette and low bit depths to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds opaque alpha only to images that have none; alpha made from tRNS stays.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row size now reflects the conversions above. The buffer below allows exactly 4 bytes a
    // pixel, so a longer row would overrun it.
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row layout");

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.resize(size_t(width) * height * 4);
    rows.resize(height);
    // For a width of 100, row 2 starts at byte 800.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.pixels.data() + size_t(y) * width * 4;
    png_read_image(png, rows.data());
    // Reads the chunks after the pixels; an error here still fails the decode, though out is
    // already filled.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace tw::image
