// The PNG writer: a file that a PNG reader takes, read back here with zlib.
#include "app/window/PngWriter.h"

#include "tests/app/window/PngFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(PngWriterTest, WritesPixelsThatReadBackExactly) {
    // Three RGBA pixels by two rows, 24 bytes. The second row makes the "up" filter wrap: 1 below
    // 255 is stored as 2, and reading back 2 + 255 gives 1 again in a byte.
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0,   255, 0,   255, 0, 0, 255, 128,
                                              1,   2, 3, 4,   250, 251, 252, 253, 0, 0, 0,   0};
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "velmora_png_writer_test.png";
    ASSERT_EQ(Velmora::App::WritePng(file, {3, 2, pixels}), "");
    const std::vector<std::uint8_t> png = WindowTest::ReadBytes(file);
    // The bytes are already in memory, so the file goes before the checks and a failing one leaves
    // nothing behind.
    std::filesystem::remove(file);

    // The signature check reads eight bytes, and DecodePng starts at offset 8 without checking the
    // signature.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    const WindowTest::PngPixels read = WindowTest::DecodePng(png);
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.pixels, pixels);
}

TEST(PngWriterTest, RefusesAnImageWhosePixelsDoNotMatchItsSize) {
    // Twelve bytes are three RGBA pixels, while 2 by 2 needs sixteen.
    const std::vector<std::uint8_t> pixels(12, 0);
    EXPECT_NE(Velmora::App::WritePng(std::filesystem::temp_directory_path() / "never.png", {2, 2, pixels}),
              "");
    // Here the empty pixels do match the size, 0 bytes for 0 by 0, so the image must be refused
    // for being empty.
    EXPECT_NE(Velmora::App::WritePng(std::filesystem::temp_directory_path() / "never.png", {0, 0, {}}), "");
}

} // namespace
