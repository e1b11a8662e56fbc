// WAV reading: the PCM layouts the engine plays, and files that are damaged, cut short or not WAV at
// all, which must give a reason and never read past the bytes present.
#include "engine/audio/WavLoader.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/Runtime.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The low byte goes first whatever the byte order of the machine, because WAV fields are
// little-endian. Bits above the sixteenth are dropped, so 44100, which is 0xAC44, is stored as 44
// AC.
void PutU16(Bytes& bytes, unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Splits the value into halves and writes the low half first, which keeps the whole number
// little-endian: 44100 becomes 44 AC 00 00.
void PutU32(Bytes& bytes, std::uint32_t value) {
    PutU16(bytes, value & 0xFFFF);
    PutU16(bytes, value >> 16);
}

// The tag must have at least four characters, as exactly four are copied and no terminator is
// looked for. The size field counts the body alone, neither the eight header bytes nor the
// padding.
void PutChunk(Bytes& bytes, const char* tag, const Bytes& body) {
    bytes.insert(bytes.end(), tag, tag + 4);
    PutU32(bytes, static_cast<std::uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets, so an odd body takes one more byte that its size does not
    // show: the five-byte LIST body is stored with size 5 but fills 4 + 4 + 5 + 1 = 14 bytes.
    if (body.size() % 2 != 0)
        bytes.push_back(0);
}

// A WAV file built field by field, so that each case changes just what it is about.
struct WavFile {
    // The encoding tag of the WAV header: 1 is plain PCM, 3 is floating point, and 0xFFFE says
    // that the real encoding stands in the extension.
    unsigned format = 1;
    unsigned channels = 1;
    std::uint32_t sampleRate = 8000;
    unsigned bitsPerSample = 16;
    // 0 for the block size that the other fields imply.
    unsigned blockAlign = 0;
    // Two little-endian 16-bit samples, 0 and 32767. A case that changes the channels or the
    // sample width must keep this a whole number of frames, unless a partial frame is what it
    // tests.
    Bytes data = {0x00, 0x00, 0xFF, 0x7F};
    bool hasFormat = true;
    bool hasData = true;
    // A chunk of odd size before the data, which readers must skip with its padding.
    bool hasListChunk = false;
    // Extra bytes of the "fmt " chunk beyond the 16 of plain PCM (the extensible header).
    Bytes formatExtension;

    // Builds the chunks before the RIFF header, because the header holds their total size. With
    // the default fields that size is 4 for "WAVE", 24 for the format chunk and 12 for the data,
    // so 40, and the file is 48 bytes long.
    Bytes Encode() const {
        Bytes format16;
        PutU16(format16, format);
        PutU16(format16, channels);
        PutU32(format16, sampleRate);
        // Two channels of 16 bits give a block of 4 bytes. A block size set by the case wins over
        // this, even when it contradicts the other fields.
        const unsigned block = blockAlign != 0 ? blockAlign : channels * bitsPerSample / 8;
        // The byte rate uses the same block as the field after it, so an overridden block size
        // does not also bring in a byte rate that disagrees with it.
        PutU32(format16, sampleRate * block);
        PutU16(format16, block);
        PutU16(format16, bitsPerSample);
        format16.insert(format16.end(), formatExtension.begin(), formatExtension.end());

        // The form type lies inside the RIFF body, so it has to be in this buffer when the size is
        // taken.
        Bytes chunks{'W', 'A', 'V', 'E'};
        if (hasFormat)
            PutChunk(chunks, "fmt ", format16);
        if (hasListChunk)
            PutChunk(chunks, "LIST", {'I', 'N', 'F', 'O', '!'});
        if (hasData)
            PutChunk(chunks, "data", data);
        Bytes file{'R', 'I', 'F', 'F'};
        PutU32(file, static_cast<std::uint32_t>(chunks.size()));
        file.insert(file.end(), chunks.begin(), chunks.end());
        return file;
    }
};

// Makes 24 bytes: a size field of 2, then the 22 bytes that it counts. The sub-format starts at
// offset 8 (2 + 2 + 4), an offset that the ExtensibleNotPcm case relies on when it changes the
// encoding.
Bytes ExtensiblePcm() {
    Bytes extension;
    PutU16(extension, 22);  // size of what follows
    PutU16(extension, 16);  // valid bits
    PutU32(extension, 0x3); // channel mask
    PutU16(extension, 1);   // sub-format GUID, starting with the PCM tag
    // Fills the 16-byte GUID after its two-byte tag. The filler is not the standard tail, so a
    // test that expects such a file to load also expects the loader not to insist on that tail.
    extension.resize(extension.size() + 14, 0x11);
    return extension;
}

TEST(AudioWavTest, SixteenBitStereoKeepsItsSamplesRateAndDuration) {
    WavFile wav;
    wav.channels = 2;
    wav.sampleRate = 44100;
    // In file order these are 0x0001, 0xFFFF, 0x8000 and 0x7FFF, so the signed reading covers both
    // ends of the range. Eight bytes at four a frame make two frames.
    wav.data = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F};
    std::string error;

    const auto clip = Engine::ParseWav(wav.Encode(), error);

    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_EQ(clip->frameCount(), 2u);
    EXPECT_FLOAT_EQ(clip->duration(), 2.0f / 44100.0f);
    EXPECT_THAT(clip->samples(), ElementsAre(1, -1, -32768, 32767));
}

TEST(AudioWavTest, EightBitMonoIsWidenedAroundItsMidpoint) {
    WavFile wav;
    wav.bitsPerSample = 8;
    wav.sampleRate = 11025;
    // Eight-bit WAV samples are unsigned with silence at 128, so each becomes (value - 128) * 256:
    // 0 gives -32768 and 255 gives 127 * 256 = 32512. Three bytes also make the chunk odd, and its
    // padding must not turn up as a fourth sample.
    wav.data = {0, 128, 255};
    std::string error;

    const auto clip = Engine::ParseWav(wav.Encode(), error);

    ASSERT_NE(clip, nullptr) << error;
    EXPECT_THAT(clip->samples(), ElementsAre(-32768, 0, 32512));
    EXPECT_FLOAT_EQ(clip->duration(), 3.0f / 11025.0f);
}

TEST(AudioWavTest, ExtensibleHeaderAndUnknownPaddedChunksAreRead) {
    WavFile wav;
    wav.format = 0xFFFE;
    wav.formatExtension = ExtensiblePcm();
    // This chunk lies between the format and the data. A reader that skipped its five bytes but
    // not the padding would look for the next tag one byte too early.
    wav.hasListChunk = true;
    std::string error;

    const auto clip = Engine::ParseWav(wav.Encode(), error);

    ASSERT_NE(clip, nullptr) << error;
    EXPECT_THAT(clip->samples(), ElementsAre(0, 32767));
}

// One damaged file and a part of the message it must give; the name becomes the last part of the
// test's name.
struct BadWav {
    const char* name;
    Bytes bytes;
    const char* reason;
};

// Starts from a fresh valid file each time, so no case sees the change of another. The plain
// function pointer accepts only lambdas without captures, and returning by value lets the case
// call Encode() on the result at once.
WavFile With(void (*change)(WavFile&)) {
    WavFile wav;
    change(wav);
    return wav;
}

class AudioWavRejectTest : public ::testing::TestWithParam<BadWav> {};

TEST_P(AudioWavRejectTest, FileIsRejectedWithItsReason) {
    std::string error;
    EXPECT_EQ(Engine::ParseWav(GetParam().bytes, error), nullptr);
    EXPECT_THAT(error, HasSubstr(GetParam().reason));
}

// A named string because the bytes are copied through begin() and end(), which must belong to the
// same object.
const std::string GarbageText = "this is a text file that someone renamed to .wav";

// The names made by the last argument must be unique and hold only letters and digits, or
// GoogleTest refuses them.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioWavRejectTest,
    ::testing::Values(
        BadWav{"Empty", {}, "not a WAV file"},
        BadWav{"Text", Bytes(GarbageText.begin(), GarbageText.end()), "not a WAV file"},
        BadWav{"OtherRiffForm", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a WAV file"},
        BadWav{"FloatSamples", With([](WavFile& w) {
                                   w.format = 3;
                                   // At 32 bits the four default data bytes are exactly one mono
                                   // frame, which leaves the encoding as the only fault.
                                   w.bitsPerSample = 32;
                               }).Encode(),
               "unsupported WAV encoding 0x0003"},
        BadWav{"ExtensibleNotPcm", With([](WavFile& w) {
                                       w.format = 0xFFFE;
                                       w.formatExtension = ExtensiblePcm();
                                       // Changes the low byte of the sub-format from 1 to 3. The
                                       // outer tag stays 0xFFFE, and that is the number the
                                       // message shows.
                                       w.formatExtension[8] = 3;
                                   }).Encode(),
               "unsupported WAV encoding 0xfffe"},
        BadWav{"TwentyFourBit", With([](WavFile& w) {
                                    w.bitsPerSample = 24;
                                    // One whole 24-bit mono frame, so the sample width is rejected
                                    // and not the length of the data.
                                    w.data = {1, 2, 3};
                                }).Encode(),
               "24-bit samples"},
        BadWav{"ThreeChannels", With([](WavFile& w) {
                                    w.channels = 3;
                                    // Three 16-bit channels make a frame of six bytes, so again
                                    // the length is right.
                                    w.data = {1, 2, 3, 4, 5, 6};
                                }).Encode(),
               "3 channels"},
        BadWav{"NoSampleRate", With([](WavFile& w) { w.sampleRate = 0; }).Encode(), "sample rate of 0"},
        BadWav{"WrongBlockSize", With([](WavFile& w) { w.blockAlign = 4; }).Encode(), "block size 4"},
        BadWav{"PartialFrame", With([](WavFile& w) {
                                   w.channels = 2;
                                   // Stereo at 16 bits has frames of four bytes, so six bytes are
                                   // one frame and a half.
                                   w.data = {1, 2, 3, 4, 5, 6};
                               }).Encode(),
               "not a whole number of 4-byte frames"},
        BadWav{"NoFormat", With([](WavFile& w) { w.hasFormat = false; }).Encode(),
               "without a \"fmt \" chunk"},
        BadWav{"NoData", With([](WavFile& w) { w.hasData = false; }).Encode(), "without a \"data\" chunk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioWavTest, EveryTruncationOfAGoodFileIsAnError) {
    WavFile wav;
    wav.hasListChunk = true;
    // An even length leaves the file without padding at its end: its last byte is a sample, and
    // even the cut that takes one byte loses data the header promises.
    wav.data = Bytes(64, 0x42);
    const Bytes whole = wav.Encode();

    for (std::size_t length = 0; length < whole.size(); ++length) {
        // Copies the kept bytes into a vector of their own rather than passing a length over the
        // whole file, so a read past the cut leaves the vector instead of finding the missing
        // bytes.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        std::string error;
        EXPECT_EQ(Engine::ParseWav(cut, error), nullptr) << "cut at " << length;
        EXPECT_FALSE(error.empty()) << "cut at " << length;
    }
}

TEST(AudioWavTest, CorruptedBytesGiveAClipOrAReasonNeverAFault) {
    WavFile wav;
    wav.format = 0xFFFE;
    wav.formatExtension = ExtensiblePcm();
    wav.hasListChunk = true;
    wav.data = Bytes(32, 0x10);
    const Bytes whole = wav.Encode();
    // The fixed seed repeats the same damage in every run, so a reported trial number can be
    // reproduced.
    std::mt19937 random(5);

    for (int trial = 0; trial < 500; ++trial) {
        // Each trial starts from the valid file, so damage does not pile up. The four hits may
        // land on one place, on a sample or on an equal value, which is why a loaded clip is as
        // good a result as an error.
        Bytes damaged = whole;
        for (int hit = 0; hit < 4; ++hit)
            damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        std::string error;
        const auto clip = Engine::ParseWav(damaged, error);
        EXPECT_TRUE(clip != nullptr || !error.empty()) << "trial " << trial;
    }
}

TEST(AudioWavTest, RegisteredLoaderReadsAFileAndNamesTheClipAfterIt) {
    Engine::Runtime runtime;
    Engine::RegisterAudioTypes(runtime.types());
    const Engine::TypeRegistry::FileLoader* loader = runtime.types().FindFileLoader(".wav");
    ASSERT_NE(loader, nullptr);
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "AudioWavTest-Coin.wav";
    const Bytes bytes = WavFile{}.Encode();
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the loader opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string error;

    const std::unique_ptr<Engine::Asset> asset = (*loader)(path.string(), error);
    // The asset is already in memory, so the same path can now serve as the missing file. Both
    // calls write to one error string, and the text compared at the end is that of the second
    // call.
    std::filesystem::remove(path);
    const auto missing = (*loader)(path.string(), error);

    ASSERT_NE(dynamic_cast<Engine::AudioClip*>(asset.get()), nullptr);
    // The name is the file's name without folder and extension.
    EXPECT_EQ(asset->name(), "AudioWavTest-Coin");
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(error, "cannot open the file");
}

} // namespace
