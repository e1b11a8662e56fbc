// Test support: the pixels of a PNG file written by WritePng, read back with zlib: its one IDAT,
// inflated, with the "up" filter of every row undone. Every chunk's checksum is checked on the way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>
#include <zlib.h>

namespace WindowTest {

struct PngPixels {
    int width = 0;
    int height = 0;
    // RGBA, from the top row down; empty when the file could not be read.
    std::vector<std::uint8_t> pixels;
};

inline std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

inline PngPixels DecodePng(const std::vector<std::uint8_t>& png) {
    PngPixels image;
    std::vector<std::uint8_t> data;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = BigEndian(png, at);
        const std::string type(png.begin() + static_cast<long>(at) + 4,
                               png.begin() + static_cast<long>(at) + 8);
        const uLong crc = crc32(0L, png.data() + at + 4, length + 4);
        EXPECT_EQ(BigEndian(png, at + 8 + length), crc) << type;
        if (type == "IHDR") {
            image.width = static_cast<int>(BigEndian(png, at + 8));
            image.height = static_cast<int>(BigEndian(png, at + 12));
        }
        if (type == "IDAT")
            data.assign(png.begin() + static_cast<long>(at) + 8,
                        png.begin() + static_cast<long>(at + 8 + length));
        at += 12 + length;
    }
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> rows((stride + 1) * static_cast<std::size_t>(image.height));
    uLongf size = static_cast<uLongf>(rows.size());
    EXPECT_EQ(uncompress(rows.data(), &size, data.data(), static_cast<uLong>(data.size())), Z_OK);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = &rows[(stride + 1) * static_cast<std::size_t>(y)];
        EXPECT_EQ(row[0], 2);
        for (std::size_t x = 0; x < stride; ++x)
            image.pixels.push_back(static_cast<std::uint8_t>(
                row[1 + x] + (y == 0 ? 0 : image.pixels[image.pixels.size() - stride])));
    }
    return image;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline PngPixels ReadPng(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> png = ReadBytes(file);
    if (png.size() < 8) {
        ADD_FAILURE() << "not a PNG file: " << file;
        return {};
    }
    return DecodePng(png);
}

} // namespace WindowTest
