// UiFontAtlas: the fonts of the widgets, baked once from TrueType files into one texture of glyph
// coverage, with a few mipmap levels so that text far smaller than the baked size stays smooth.
#pragma once

#include "app/frontend/Gl.h"
#include "app/frontend/UiFont.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::App {

class UiFontAtlas {
public:
    // Glyphs are baked this many pixels high, the largest text the game shows on a phone.
    static constexpr float BakedSize = 96.0f;

    // Bakes every one of `files` that can be read; needs a current GL context, which must outlive
    // the atlas.
    explicit UiFontAtlas(const std::vector<std::filesystem::path>& files);
    ~UiFontAtlas();
    UiFontAtlas(const UiFontAtlas&) = delete;
    UiFontAtlas& operator=(const UiFontAtlas&) = delete;

    // The font baked from files[index]; null when that file could not be read.
    const UiFont* font(std::size_t index) const;
    GLuint texture() const { return texture_; }
    // Which files could not be read or baked; empty when every one was.
    const std::string& warning() const { return warning_; }

private:
    struct Source {
        std::vector<unsigned char> data;
        std::unique_ptr<UiFont> font;
    };

    static std::vector<unsigned char> ReadFile(const std::filesystem::path& file);
    // Packs and renders the glyphs of `sources` into pixels_; false when they do not fit in `height`.
    bool Bake(std::vector<Source>& sources, int height);
    void Upload();

    std::vector<std::unique_ptr<UiFont>> fonts_;
    std::vector<unsigned char> pixels_;
    int width_ = 0;
    int height_ = 0;
    GLuint texture_ = 0;
    std::string warning_;
};

} // namespace Velmora::App
