// WAV reading: find the "fmt " and "data" chunks, check that the format is one the engine plays, and
// widen the samples to signed 16 bits. Every read is bounds-checked against the bytes present.
#include "engine/audio/WavLoader.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace Engine {

namespace {

// Turns the bytes of a file into a clip in three steps that must run in order: FindChunks locates
// the two chunks, ReadFormat validates the format, and DecodeSamples converts the data relying on
// what was validated. Each step returns false with a reason in `error`, and ParseWav stops at the
// first failure. LoadWavFile adds reading from disk and the clip's name around that.
constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr std::size_t PlainFormatSize = 16;
constexpr std::size_t ExtensibleFormatSize = 40;
constexpr std::size_t ExtensibleSubFormatOffset = 24;

using Bytes = std::span<const std::uint8_t>;

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

// Views into the caller's bytes, not copies, so those must outlive this. The flags are separate
// from the spans because a chunk that is present may be empty.
struct Chunks {
    Bytes format;
    Bytes data;
    bool hasFormat = false;
    bool hasData = false;
};

// Little-endian. Does no bounds check: the caller must make sure that offset + 1 is inside
// `bytes`.
std::uint16_t ReadU16(Bytes bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

std::uint32_t ReadU32(Bytes bytes, std::size_t offset) {
    // Widened before the shift, as a 16-bit value would be promoted to a signed int and could
    // overflow.
    return static_cast<std::uint32_t>(ReadU16(bytes, offset)) |
           (static_cast<std::uint32_t>(ReadU16(bytes, offset + 2)) << 16);
}

// False, not an error, when too few bytes remain, so it can be asked of input of any length.
bool HasTag(Bytes bytes, std::size_t offset, std::string_view tag) {
    return bytes.size() >= offset + tag.size() &&
           std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char expected, std::uint8_t actual) {
                          return static_cast<std::uint8_t>(expected) == actual;
                      });
}

// Damaged files can hold any bytes here, so unprintable ones become '?' to keep the message
// readable. Needs four bytes at `offset`.
std::string TagText(Bytes bytes, std::size_t offset) {
    std::string text;
    for (std::size_t i = offset; i < offset + 4; ++i)
        text += bytes[i] >= 0x20 && bytes[i] < 0x7F ? static_cast<char>(bytes[i]) : '?';
    return text;
}

bool FindChunks(Bytes bytes, Chunks& chunks, std::string& error) {
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return false;
    }
    // The RIFF size field is often wrong in files from careless writers; the chunks are what counts.
    std::size_t offset = 12;
    // Fewer than eight bytes left over at the end cannot form a header and are ignored.
    while (offset + ChunkHeaderSize <= bytes.size()) {
        const std::size_t size = ReadU32(bytes, offset + 4);
        const std::size_t body = offset + ChunkHeaderSize;
        // The loop condition keeps `body` within the input, so the subtraction cannot wrap, and no
        // sum with an untrusted size is needed.
        if (size > bytes.size() - body) {
            error = fmt::format("truncated WAV file: chunk \"{}\" declares {} bytes, {} remain",
                                TagText(bytes, offset), size, bytes.size() - body);
            return false;
        }
        if (HasTag(bytes, offset, "fmt ")) {
            // If a chunk occurs twice, the later one replaces the earlier.
            chunks.format = bytes.subspan(body, size);
            chunks.hasFormat = true;
        } else if (HasTag(bytes, offset, "data")) {
            chunks.data = bytes.subspan(body, size);
            chunks.hasData = true;
        }
        // Chunks start on even offsets.
        offset = body + size + (size & 1u);
    }
    if (!chunks.hasFormat || !chunks.hasData) {
        error = chunks.hasFormat ? "WAV file without a \"data\" chunk" : "WAV file without a \"fmt \" chunk";
        return false;
    }
    return true;
}

// Needs at least two bytes; ReadFormat checks the length first.
bool IsPcm(Bytes format) {
    const std::uint16_t tag = ReadU16(format, 0);
    if (tag == FormatPcm)
        return true;
    // The extensible header carries the real format in the first two bytes of its sub-format GUID.
    return tag == FormatExtensible && format.size() >= ExtensibleFormatSize &&
           ReadU16(format, ExtensibleSubFormatOffset) == FormatPcm;
}

bool ReadFormat(Bytes bytes, Format& format, std::string& error) {
    if (bytes.size() < PlainFormatSize) {
        error = fmt::format("WAV \"fmt \" chunk of {} bytes, at least {} expected", bytes.size(),
                            PlainFormatSize);
        return false;
    }
    format.tag = ReadU16(bytes, 0);
    format.channels = ReadU16(bytes, 2);
    // Capped so that the cast to int cannot turn a huge rate negative; only a rate of 0 then fails
    // the check below.
    format.sampleRate = static_cast<int>(std::min<std::uint32_t>(ReadU32(bytes, 4), 0x7FFFFFFF));
    format.blockAlign = ReadU16(bytes, 12);
    format.bitsPerSample = ReadU16(bytes, 14);
    if (!IsPcm(bytes))
        error = fmt::format("unsupported WAV encoding {:#06x} (PCM only)", format.tag);
    else if (format.channels != 1 && format.channels != 2)
        error = fmt::format("WAV file with {} channels (mono or stereo only)", format.channels);
    else if (format.bitsPerSample != 8 && format.bitsPerSample != 16)
        error = fmt::format("WAV file with {}-bit samples (8 or 16 only)", format.bitsPerSample);
    else if (format.sampleRate <= 0)
        error = "WAV file with a sample rate of 0";
    else if (format.blockAlign != format.channels * format.bitsPerSample / 8)
        error = fmt::format("WAV file whose block size {} does not match its format", format.blockAlign);
    // Success means that no branch wrote a message, so `error` must be empty on entry.
    return error.empty();
}

bool DecodeSamples(Bytes data, const Format& format, std::vector<std::int16_t>& samples, std::string& error) {
    // The block size is at least 1 after ReadFormat, so the remainder is defined. Ten bytes of
    // 4-byte stereo frames leave 2 over and are refused.
    if (data.size() % static_cast<std::size_t>(format.blockAlign) != 0) {
        error = fmt::format("WAV data of {} bytes is not a whole number of {}-byte frames", data.size(),
                            format.blockAlign);
        return false;
    }
    if (format.bitsPerSample == 8) {
        // 8-bit WAV samples are unsigned, centred on 128.
        samples.reserve(data.size());
        // Shifts the centre to zero and scales up: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        for (const std::uint8_t byte : data)
            samples.push_back(static_cast<std::int16_t>((byte - 128) * 256));
        return true;
    }
    samples.reserve(data.size() / 2);
    // A 16-bit frame is 2 or 4 bytes, so the whole-frame check has made the size even and the
    // second byte of each pair exists.
    for (std::size_t offset = 0; offset < data.size(); offset += 2)
        samples.push_back(static_cast<std::int16_t>(ReadU16(data, offset)));
    return true;
}

} // namespace

std::unique_ptr<AudioClip> ParseWav(std::span<const std::uint8_t> bytes, std::string& error) {
    Chunks chunks;
    Format format;
    std::vector<std::int16_t> samples;
    // Short-circuiting keeps the order: a later step never sees the output of one that failed. An
    // empty data chunk passes and gives a clip of zero duration.
    if (!FindChunks(bytes, chunks, error) || !ReadFormat(chunks.format, format, error) ||
        !DecodeSamples(chunks.data, format, samples, error))
        return nullptr;
    return std::make_unique<AudioClip>(format.sampleRate, format.channels, std::move(samples));
}

std::unique_ptr<AudioClip> LoadWavFile(const std::string& filePath, std::string& error) {
    std::ifstream file(filePath, std::ios::binary);
    if (!file) {
        error = "cannot open the file";
        return nullptr;
    }
    // In one read: byte by byte through a stream iterator costs more than the decoding.
    std::vector<std::uint8_t> bytes;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    // An empty file skips the read and is then refused by ParseWav for its missing header.
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        file.read(reinterpret_cast<char*>(bytes.data()), size);
    }
    // Catches a failed seek, where tellg gives -1, as well as a read that came up short.
    if (!file || size < 0) {
        error = "cannot read the file";
        return nullptr;
    }
    std::unique_ptr<AudioClip> clip = ParseWav(bytes, error);
    // ParseWav knows no path, so the identity is set here: "sounds/step.wav" is named "step".
    if (clip != nullptr)
        clip->SetIdentity(std::filesystem::path(filePath).stem().string(), filePath);
    return clip;
}

} // namespace Engine
