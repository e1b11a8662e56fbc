// RichTextMarkup: a small tag reader with a stack of looks.
#include "app/frontend/RichTextMarkup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace Velmora::App {

namespace {

// Cuts markup into runs of equal look in one pass from left to right. ParseRichText offers each
// "<" to ReadTag; a tag it accepts goes to RunBuilder::Apply, which pushes a changed look or drops
// back to an earlier one, and every other character goes to Text under the look on top of the
// stack. Finish then copies the runs out without their tag names.
struct Tag {
    bool closing = false;
    std::string name;
    std::string value;
    std::size_t length = 0;
};

// The tag at the start of `text`, read with the rule the label's plain text uses: "<", an optional
// "/", letters, an optional "=value" and ">".
std::optional<Tag> ReadTag(std::string_view text) {
    Tag tag;
    // The caller has already seen the "<" at index 0.
    std::size_t at = 1;
    if (at < text.size() && text[at] == '/') {
        tag.closing = true;
        ++at;
    }
    while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])))
        tag.name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[at++])));
    if (tag.name.empty())
        return std::nullopt;
    if (at < text.size() && text[at] == '=') {
        // The value is whatever stands before the next ">", spaces included.
        const std::size_t end = text.find('>', at);
        if (end == std::string_view::npos)
            return std::nullopt;
        tag.value = std::string(text.substr(at + 1, end - at - 1));
        at = end;
    }
    if (at >= text.size() || text[at] != '>')
        return std::nullopt;
    // Counts both brackets, so the caller can skip the tag whole: "<size=40>" gives 9.
    tag.length = at + 1;
    return tag;
}

std::optional<glm::vec4> NamedColor(const std::string& name) {
    static const std::pair<const char*, glm::vec4> names[] = {
        {"white", {1, 1, 1, 1}},           {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},        {"lime", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (const auto& [known, color] : names)
        if (name == known)
            return color;
    return std::nullopt;
}

std::optional<glm::vec4> ReadColor(const std::string& value) {
    if (value.empty() || value[0] != '#') {
        std::string name = value;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return NamedColor(name);
    }
    const std::string_view digits = std::string_view(value).substr(1);
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    unsigned bits = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
    // Checking `end` refuses values such as "#12zz34", where only the leading digits are
    // hexadecimal.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    // Six digits get an opaque alpha, so both forms unpack alike: ff8000 becomes ff8000ff.
    if (digits.size() == 6)
        bits = (bits << 8) | 0xffu;
    return glm::vec4(static_cast<float>((bits >> 24) & 0xffu), static_cast<float>((bits >> 16) & 0xffu),
                     static_cast<float>((bits >> 8) & 0xffu), static_cast<float>(bits & 0xffu)) /
           255.0f;
}

class RunBuilder {
public:
    // The label's own look lies at the bottom with an empty tag name; Close never removes it, so
    // looks_.back() is always valid.
    RunBuilder(const glm::vec4& color, float size) { looks_.push_back({"", {}, color, size, false}); }

    void Text(char c) {
        // Comparing with the last run, not watching for tags, keeps "a<i>b</i>c" a single run.
        if (runs_.empty() || !SameLook(runs_.back(), looks_.back()))
            runs_.push_back(looks_.back());
        runs_.back().text += c;
    }

    // An unknown tag is markup all the same: it is not shown, and it changes nothing.
    void Apply(const Tag& tag) {
        if (tag.closing) {
            Close(tag.name);
            return;
        }
        // Starting from a copy of the top look lets nested tags add up.
        Look look = looks_.back();
        look.tag = tag.name;
        if (tag.name == "b")
            look.bold = true;
        else if (tag.name == "color")
            look.color = ReadColor(tag.value).value_or(look.color);
        else if (tag.name == "size")
            look.size = ReadSize(tag.value).value_or(look.size);
        // Pushed even when nothing changed, so that the closing tag finds its own entry and not an
        // outer one of the same name.
        looks_.push_back(look);
    }

    std::vector<TextRun> Finish() {
        std::vector<TextRun> runs;
        for (const Look& look : runs_)
            runs.push_back({look.text, look.color, look.size, look.bold});
        return runs;
    }

private:
    struct Look {
        std::string tag;
        std::string text;
        glm::vec4 color;
        float size;
        bool bold;
    };

    static bool SameLook(const Look& a, const Look& b) {
        return a.color == b.color && a.size == b.size && a.bold == b.bold;
    }
    static std::optional<float> ReadSize(const std::string& value) {
        float size = 0.0f;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        // Trailing characters are tolerated, so "40px" reads as 40; zero and negative sizes leave
        // the look as it was.
        if (error != std::errc() || size <= 0.0f)
            return std::nullopt;
        return size;
    }
    void Close(const std::string& name) {
        // Searches from the innermost tag down to index 1, sparing the label's look. Tags opened
        // inside the closed one end with it: after "<b><color=red>x</b>" the colour is gone too,
        // and a later "</color>" without a match does nothing.
        for (std::size_t i = looks_.size(); i-- > 1;)
            if (looks_[i].tag == name) {
                looks_.resize(i);
                return;
            }
    }

    std::vector<Look> looks_;
    std::vector<Look> runs_;
};

} // namespace

std::vector<TextRun> ParseRichText(std::string_view markup, const glm::vec4& color, float size) {
    RunBuilder builder(color, size);
    for (std::size_t at = 0; at < markup.size();) {
        if (markup[at] == '<')
            if (const std::optional<Tag> tag = ReadTag(markup.substr(at))) {
                builder.Apply(*tag);
                at += tag->length;
                continue;
            }
        // A "<" that ReadTag refused also lands here and is shown. Markup with no visible
        // characters yields no runs.
        builder.Text(markup[at++]);
    }
    return builder.Finish();
}

} // namespace Velmora::App
