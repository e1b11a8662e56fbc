// PngWriter: the PNG chunks around one zlib stream of filtered rows.
#include "app/window/PngWriter.h"

#include <fstream>
#include <vector>
#include <zlib.h>

namespace Velmora::App {

namespace {

// Most significant byte first, as PNG stores integers whatever the machine's own order: 800 is
// 0x320, so 0, 0, 3, 32 are appended.
void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Appends length, type, data and checksum. `type` is a four-letter literal whose fifth element,
// the ending zero, is not written.
void AppendChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
                 const std::vector<std::uint8_t>& data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data, not the length.
    const uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
    AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

std::vector<std::uint8_t> HeaderData(const RgbaImage& image) {
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, static_cast<std::uint32_t>(image.width));
    AppendBigEndian(header, static_cast<std::uint32_t>(image.height));
    // 8 bits a channel, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
    for (const std::uint8_t byte : {8, 6, 0, 0, 0})
        header.push_back(byte);
    return header;
}

// Each row starts with its filter type; "up" (2) suits screenshots, whose rows repeat a lot.
std::vector<std::uint8_t> FilteredRows(const RgbaImage& image) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> rows;
    // One byte more a row for the filter type: a 2 by 2 image gives 2 * (8 + 1) = 18 bytes.
    rows.reserve((stride + 1) * static_cast<std::size_t>(image.height));
    // Differences are taken from the image's own bytes, not from filtered ones, and wrap modulo
    // 256: 3 under 5 is stored as 254, and a reader's 254 + 5 gives 3 again. The top row counts
    // the row above it as zeros, so its bytes are stored unchanged.
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.pixels.data() + stride * static_cast<std::size_t>(y);
        const std::uint8_t* above = y == 0 ? nullptr : row - stride;
        rows.push_back(2);
        for (std::size_t x = 0; x < stride; ++x)
            rows.push_back(static_cast<std::uint8_t>(row[x] - (above == nullptr ? 0 : above[x])));
    }
    return rows;
}

bool Compress(const std::vector<std::uint8_t>& raw, std::vector<std::uint8_t>& compressed) {
    // `size` goes into compress2 as the room there is and comes back as the bytes used.
    // compressBound covers the worst case, and the second resize cuts off what was not needed.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    compressed.resize(size);
    if (compress2(compressed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return false;
    compressed.resize(size);
    return true;
}

} // namespace

std::string WritePng(const std::filesystem::path& file, const RgbaImage& image) {
    const std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    // FilteredRows reads four bytes for each pixel with no check of its own, so sizes and pixel
    // count must agree before it runs.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected)
        return "the image has no pixels or the wrong number of them";
    std::vector<std::uint8_t> compressed;
    if (!Compress(FilteredRows(image), compressed))
        return "the image could not be compressed";

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    AppendChunk(png, "IHDR", HeaderData(image));
    AppendChunk(png, "IDAT", compressed);
    AppendChunk(png, "IEND", {});

    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // A failed open, write or close leaves the stream in a failed state, so one test after
    // closing, which flushes, covers all three.
    if (!out)
        return "cannot write " + file.string();
    return {};
}

} // namespace Velmora::App
