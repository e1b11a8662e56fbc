// The PNG writer: a file that a PNG reader takes, read back here with zlib.
#include "app/window/PngWriter.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>
#include <zlib.h>

namespace {

std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// The pixels of a PNG written by WritePng: its one IDAT, inflated, with the "up" filter undone.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& png, int width, int height) {
    std::vector<std::uint8_t> data;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = BigEndian(png, at);
        const std::string type(png.begin() + static_cast<long>(at) + 4,
                               png.begin() + static_cast<long>(at) + 8);
        const uLong crc = crc32(0L, png.data() + at + 4, length + 4);
        EXPECT_EQ(BigEndian(png, at + 8 + length), crc) << type;
        if (type == "IHDR") {
            EXPECT_EQ(BigEndian(png, at + 8), static_cast<std::uint32_t>(width));
            EXPECT_EQ(BigEndian(png, at + 12), static_cast<std::uint32_t>(height));
        }
        if (type == "IDAT")
            data.assign(png.begin() + static_cast<long>(at) + 8,
                        png.begin() + static_cast<long>(at + 8 + length));
        at += 12 + length;
    }
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> rows((stride + 1) * static_cast<std::size_t>(height));
    uLongf size = static_cast<uLongf>(rows.size());
    EXPECT_EQ(uncompress(rows.data(), &size, data.data(), static_cast<uLong>(data.size())), Z_OK);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &rows[(stride + 1) * static_cast<std::size_t>(y)];
        EXPECT_EQ(row[0], 2);
        for (std::size_t x = 0; x < stride; ++x)
            pixels.push_back(
                static_cast<std::uint8_t>(row[1 + x] + (y == 0 ? 0 : pixels[pixels.size() - stride])));
    }
    return pixels;
}

TEST(PngWriterTest, WritesPixelsThatReadBackExactly) {
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0,   255, 0,   255, 0, 0, 255, 128,
                                              1,   2, 3, 4,   250, 251, 252, 253, 0, 0, 0,   0};
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "velmora_png_writer_test.png";
    ASSERT_EQ(Velmora::App::WritePng(file, {3, 2, pixels}), "");
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
    std::filesystem::remove(file);

    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    EXPECT_EQ(Decode(png, 3, 2), pixels);
}

TEST(PngWriterTest, RefusesAnImageWhosePixelsDoNotMatchItsSize) {
    const std::vector<std::uint8_t> pixels(12, 0);
    EXPECT_NE(Velmora::App::WritePng(std::filesystem::temp_directory_path() / "never.png", {2, 2, pixels}),
              "");
    EXPECT_NE(Velmora::App::WritePng(std::filesystem::temp_directory_path() / "never.png", {0, 0, {}}), "");
}

} // namespace
