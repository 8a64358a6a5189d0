// JPEG through libjpeg(-turbo). Errors leave by longjmp from error_exit: every C++ object of
// DecodeJpeg is made before setjmp, so a jump back skips no destructor.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>

#include "engine/assets/Texture.h"
#include "engine/assets/image/ImageDecode.h"

namespace tw::image {

namespace {

struct Errors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = "";
};

void OnErrorExit(j_common_ptr c) {
    auto* e = reinterpret_cast<Errors*>(c->err);
    if (!e->message[0]) c->err->format_message(c, e->message);
    std::longjmp(e->jump, 1);
}

void OnMessage(j_common_ptr) {}

// Progressive files may hold any number of scans, each a pass over the whole image.
void OnProgress(j_common_ptr c) {
    auto* d = reinterpret_cast<j_decompress_ptr>(c);
    if (d->is_decompressor && d->input_scan_number > kMaxJpegScans) {
        auto* e = reinterpret_cast<Errors*>(c->err);
        std::snprintf(e->message, sizeof e->message, "more than %d scans (kMaxJpegScans)", kMaxJpegScans);
        c->err->error_exit(c);
    }
}

}  // namespace

bool DecodeJpeg(std::span<const uint8_t> bytes, Decoded& out, std::string& error) {
    jpeg_decompress_struct cinfo{};
    Errors errors{};
    jpeg_progress_mgr progress{};
    std::vector<JSAMPROW> rows;
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnErrorExit;
    errors.base.output_message = OnMessage;
    progress.progress_monitor = OnProgress;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        if (error.empty()) error = std::string("not a readable image (") + errors.message + ")";
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress;
    cinfo.mem->max_memory_to_use = kMaxJpegWorkBytes;
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (!CheckSize(cinfo.image_width, cinfo.image_height, error)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    out.pixels.resize(size_t(out.width) * out.height * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.pixels.data() + size_t(cinfo.output_scanline) * out.width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace tw::image
