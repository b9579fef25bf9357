#include "cli/png_writer.h"

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/safe_file.h"

namespace zavav {

namespace {

struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWrite() { png_destroy_write_struct(&png, &info); }
};

// libpng's own handlers print "libpng error: Write Error" before the caller can
// say more; these only leave, and the caller reports the system's reason.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

void Append(png_structp png, png_bytep data, png_size_t size) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), size);
}
void Flush(png_structp) {}

// libpng reports errors by longjmp; everything with a destructor lives outside.
bool Encode(std::string& bytes, const PixelSurface& surface, int scale,
            std::vector<png_byte>& row) {
    PngWrite w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (w.png == nullptr) {
        return false;
    }
    w.info = png_create_info_struct(w.png);
    if (w.info == nullptr) {
        return false;
    }
    if (setjmp(png_jmpbuf(w.png))) {
        return false;
    }
    png_set_write_fn(w.png, &bytes, Append, Flush);
    const int width = surface.Width() * scale;
    const int height = surface.Height() * scale;
    png_set_IHDR(w.png, w.info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const uint32_t p = surface.At(x, y);
            for (int k = 0; k < scale; ++k) {
                png_byte* px = &row[(static_cast<size_t>(x) * scale + k) * 3];
                px[0] = static_cast<png_byte>(p >> 16);
                px[1] = static_cast<png_byte>(p >> 8);
                px[2] = static_cast<png_byte>(p);
            }
        }
        for (int k = 0; k < scale; ++k) {
            png_write_row(w.png, row.data());
        }
    }
    png_write_end(w.png, nullptr);
    return true;
}

}  // namespace

std::string WritePng(const PixelSurface& surface, int scale, const std::string& path) {
    // Encoded first, so that a temporary file exists only while its bytes are written.
    std::vector<png_byte> row(static_cast<size_t>(surface.Width()) * scale * 3);
    std::string bytes;
    if (!Encode(bytes, surface, scale, row)) {
        return "cannot write '" + path + "': the image could not be encoded";
    }
    return WriteFileSafely(path, bytes);
}

}  // namespace zavav
