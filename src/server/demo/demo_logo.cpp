/*
 * Builds a complete uncompressed BMP in a string: a 54-byte header written with putLe, then the
 * pixel rows.
 */
#include "server/demo/demo_logo.h"

namespace zd::server::demo {

namespace {

// Writes the low byte first whatever the machine's own byte order, as BMP requires: 54 in 4 bytes
// gives 36 00 00 00 in hexadecimal.
void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string logoBmp(int width, int height, Rgb field, Rgb band) {
    // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and takes 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    std::string out;
    out += "BM";
    putLe(out, 54 + pixelBytes, 4);  // file size
    putLe(out, 0, 4);
    putLe(out, 54, 4);  // pixel data offset
    putLe(out, 40, 4);  // info header size
    putLe(out, static_cast<std::uint32_t>(width), 4);
    putLe(out, static_cast<std::uint32_t>(height), 4);  // bottom-up rows
    putLe(out, 1, 2);
    putLe(out, 24, 2);
    putLe(out, 0, 4);  // no compression
    putLe(out, pixelBytes, 4);
    putLe(out, 2835, 4);  // 72 dpi
    putLe(out, 2835, 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);
    const Rgb frame{255, 255, 255};
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const bool onFrame = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
            // Slanted stripes: at width 160 they are 20 pixels wide, repeat every 80 and shift one
            // pixel per row. The divisor needs a width of at least 2.
            const bool onBand = (x + y) % (width / 2) < width / 8;
            const Rgb c = onFrame ? frame : onBand ? band : field;
            // BMP stores blue, green, red.
            row += static_cast<char>(c.b);
            row += static_cast<char>(c.g);
            row += static_cast<char>(c.r);
        }
        row.append(static_cast<std::size_t>(rowBytes - width * 3), '\0');
        out += row;
    }
    return out;
}

}  // namespace zd::server::demo
