// PngWriter: writes screenshots as PNG files, compressed with zlib, so the program needs no image
// library to produce the pictures that tests and the README use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace Velmora::App {

struct RgbaImage {
    int width = 0;
    int height = 0;
    // Row-major from the top row down, four bytes a pixel.
    std::span<const std::uint8_t> pixels;
};

// Writes `image` as an 8-bit RGBA PNG; an empty text when it worked, else what went wrong.
std::string WritePng(const std::filesystem::path& file, const RgbaImage& image);

} // namespace Velmora::App
