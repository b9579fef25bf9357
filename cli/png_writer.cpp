#include "cli/png_writer.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zavav {

namespace {

struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWrite() { png_destroy_write_struct(&png, &info); }
};

// libpng reports errors by longjmp; everything with a destructor lives outside.
bool Encode(FILE* file, const PixelSurface& surface, int scale, std::vector<png_byte>& row) {
    PngWrite w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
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
    png_init_io(w.png, file);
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
    const std::string temporary = path + ".tmp-" + std::to_string(getpid());
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return "cannot write '" + path + "': " + std::strerror(errno);
    }
    std::vector<png_byte> row(static_cast<size_t>(surface.Width()) * scale * 3);
    const bool encoded = Encode(file, surface, scale, row);
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        std::remove(temporary.c_str());
        return "cannot write '" + path + "'";
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        std::remove(temporary.c_str());
        return "cannot write '" + path + "': " + reason;
    }
    return {};
}

}  // namespace zavav
