#pragma once
// Company logos for the report: small 24-bit BMP pictures drawn here (a coloured field with
// a frame and a band), so that the demonstration needs no image files.
#include <cstdint>
#include <string>

namespace zd::server::demo {

struct Rgb {
    std::uint8_t r, g, b;
};

// The bytes of a BMP file of width × height pixels.
std::string logoBmp(int width, int height, Rgb field, Rgb band);

}  // namespace zd::server::demo
