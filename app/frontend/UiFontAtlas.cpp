// UiFontAtlas: packing every font's glyphs with stb_truetype into one coverage texture.
#include "app/frontend/UiFontAtlas.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <fstream>
#include <iterator>
#include <stb/stb_truetype.h>

namespace Velmora::App {

namespace {

// The width is fixed; the constructor doubles the height from 256 up to the limit until the glyphs
// fit.
constexpr int AtlasWidth = 2048;
constexpr int LargestAtlasHeight = 8192;
// Empty texels around each glyph, so that the smallest mipmap level still keeps glyphs apart.
constexpr int GlyphPadding = 8;
// Level 3 is an eighth of full size, where the padding of 8 texels shrinks to one.
constexpr int MipmapLevels = 3;

} // namespace

// Needs a current GL context for Upload. fonts_ ends up with one entry per file in the order
// given, null where a font could not be used, so callers can index it by file.
UiFontAtlas::UiFontAtlas(const std::vector<std::filesystem::path>& files) {
    std::vector<Source> sources;
    std::vector<std::size_t> sourceOf;
    for (const std::filesystem::path& file : files) {
        Source source{ReadFile(file), std::make_unique<UiFont>()};
        // The empty check comes first, because stb_truetype reads the header bytes without knowing
        // the length.
        if (source.data.empty() || stbtt_GetFontOffsetForIndex(source.data.data(), 0) < 0) {
            warning_ += (warning_.empty() ? "" : "; ") + ("font " + file.string() + " cannot be read");
            // The number of files marks a file without a source: once one has failed, it is above
            // any index into sources.
            sourceOf.push_back(files.size());
            continue;
        }
        sourceOf.push_back(sources.size());
        sources.push_back(std::move(source));
    }
    bool baked = false;
    // Each try starts over with a texture twice as high, so the atlas ends up at the smallest of
    // these heights that holds everything.
    for (int height = 256; !baked && height <= LargestAtlasHeight; height *= 2)
        baked = Bake(sources, height);
    if (!baked)
        warning_ = "the fonts' glyphs do not fit in the largest atlas";
    // Each source belongs to one file, so its font is moved out just once.
    for (const std::size_t index : sourceOf)
        fonts_.push_back(baked && index < sources.size() ? std::move(sources[index].font) : nullptr);
    Upload();
}

UiFontAtlas::~UiFontAtlas() {
    glDeleteTextures(1, &texture_);
}

const UiFont* UiFontAtlas::font(std::size_t index) const {
    // A null result covers both an index out of range and a font that could not be used.
    return index < fonts_.size() ? fonts_[index].get() : nullptr;
}

std::vector<unsigned char> UiFontAtlas::ReadFile(const std::filesystem::path& file) {
    // A file that cannot be opened reads as empty, which the constructor takes as a failure.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Packs and renders all the fonts at one height. It returns false if some glyph found no place,
// leaving the fonts untouched for the next try.
bool UiFontAtlas::Bake(std::vector<Source>& sources, int height) {
    width_ = AtlasWidth;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);

    stbtt_pack_context pack;
    if (stbtt_PackBegin(&pack, pixels_.data(), width_, height_, width_, GlyphPadding, nullptr) == 0)
        return false;
    struct Packing {
        stbtt_fontinfo info;
        std::vector<stbtt_packedchar> characters;
        std::vector<stbtt_pack_range> ranges;
        std::size_t firstRect = 0;
    };
    std::vector<Packing> packings(sources.size());
    std::vector<stbrp_rect> rects;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        Packing& packing = packings[i];
        stbtt_InitFont(&packing.info, sources[i].data.data(),
                       stbtt_GetFontOffsetForIndex(sources[i].data.data(), 0));
        int total = 0;
        for (const UiFont::Range& range : UiFont::Ranges)
            total += range.count;
        // Sized in full before the ranges take pointers into it, as growing it later could leave
        // them dangling.
        packing.characters.resize(static_cast<std::size_t>(total));
        int offset = 0;
        for (const UiFont::Range& range : UiFont::Ranges) {
            packing.ranges.push_back({BakedSize, static_cast<int>(range.first), nullptr, range.count,
                                      packing.characters.data() + offset, 0, 0});
            offset += range.count;
        }
        // An index rather than a pointer, because rects grows with each font and may move.
        packing.firstRect = rects.size();
        rects.resize(rects.size() + static_cast<std::size_t>(total));
        stbtt_PackFontRangesGatherRects(&pack, &packing.info, packing.ranges.data(),
                                        static_cast<int>(packing.ranges.size()),
                                        rects.data() + packing.firstRect);
    }
    // All the fonts' rectangles are packed in one call, so they share the space without
    // overlapping.
    stbtt_PackFontRangesPackRects(&pack, rects.data(), static_cast<int>(rects.size()));
    bool fits = true;
    for (const stbrp_rect& rect : rects)
        fits = fits && rect.was_packed != 0;
    // Rendering takes the same ranges and rectangles as the gathering step, in the same order, and
    // fills in each character's atlas box, offsets and advance.
    if (fits)
        for (Packing& packing : packings)
            stbtt_PackFontRangesRenderIntoRects(&pack, &packing.info, packing.ranges.data(),
                                                static_cast<int>(packing.ranges.size()),
                                                rects.data() + packing.firstRect);
    // Frees the packer's memory, so it comes before the early return.
    stbtt_PackEnd(&pack);
    if (!fits)
        return false;

    // Turns atlas pixels into texture coordinates: x = 512 of 2048 becomes 0.25.
    const Engine::Vector2 texel(1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
    for (std::size_t i = 0; i < sources.size(); ++i) {
        UiFont& font = *sources[i].font;
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&packings[i].info, &ascent, &descent, &lineGap);
        font.bakedSize_ = BakedSize;
        // The ascent comes in the font's own units and is scaled to pixels at the baked size, as
        // UiFont::Draw expects.
        font.ascent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&packings[i].info, BakedSize);
        font.glyphs_.clear();
        // The characters follow the order of UiFont::Ranges, which GlyphOf relies on to find a
        // glyph by counting.
        for (const stbtt_packedchar& baked : packings[i].characters) {
            const Engine::Vector2 atlasMin(baked.x0, baked.y0), atlasMax(baked.x1, baked.y1);
            font.glyphs_.push_back({{baked.xoff, baked.yoff},
                                    {baked.xoff2, baked.yoff2},
                                    atlasMin * texel,
                                    atlasMax * texel,
                                    baked.xadvance});
        }
    }
    return true;
}

void UiFontAtlas::Upload() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows of one-byte texels are stored without padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    // Set before the mipmaps are generated, so that no levels beyond it are made; smaller ones
    // would blend neighbouring glyphs.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, MipmapLevels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // GL has its own copy by now, and clear alone would keep the memory, up to 16 MiB at the
    // largest height.
    pixels_.clear();
    pixels_.shrink_to_fit();
}

} // namespace Velmora::App
