// JsonParser: the quick reading of a content file into a document's flat nodes. It accepts only
// what is certainly valid JSON and refuses the rest without saying why; the document then reads
// the file again with the full parser, whose messages name the fault's line and column. A string's
// value is a span of the file's own text, or, where it has escapes, of its decoding after the text.
#pragma once

#include "engine/content/JsonNodeStack.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonParser {
    // The longest string that TextWords holds whole, and the strings met first that are kept.
    static constexpr std::uint32_t ShortText = 16;
    static constexpr std::size_t FirstTexts = 1024;

public:
    // Parses `text` into `nodes`: each list's or object's values side by side, the root last; the
    // strings with escapes are decoded onto the end of `text`. False, with `text` as it was and
    // `nodes` in no useful state, for anything but one valid JSON value with whitespace around it.
    static bool Parse(std::vector<char>& text, std::vector<JsonNode>& nodes);
    // The capacity that spares the text of `size` bytes a move when Parse appends to it, as long as
    // it has no escapes: reserved before the text is read in, it costs no copy of a large file.
    static std::size_t CapacityFor(std::size_t size) { return size + FirstTexts * ShortText; }

private:
    // Where the reading stands between two steps; nesting is kept on the stack, not in calls, so
    // that no depth of nesting can exhaust the thread's stack.
    enum class Step { Failed, ValueDue, ValueEnded, Done };

    // A string's length and up to sixteen of its bytes, read as two words: for a string of sixteen
    // bytes or fewer these are all of its bytes, so that two such strings are equal when their
    // words are, without reading either text again.
    struct TextWords {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::uint32_t length = 0;

        bool operator==(const TextWords&) const = default;
    };
    struct FirstText {
        TextWords words;
        JsonNode::Span text{0, 0};
    };

    JsonParser(const std::vector<char>& text, std::vector<JsonNode>& nodes);

    Step BeginValue();
    Step EndValue();
    Step OpenContainer(JsonNode::Kind kind, char closing);
    Step ParseKey();
    Step ParseText();
    Step ParseLiteral(std::string_view word, JsonNode node);
    Step ParseNumber();
    Step AddFloat(const char* first);
    JsonNode::Span SameTextBefore(JsonNode::Span text);
    JsonNode::Span CopyAfterText(JsonNode::Span text);
    static TextWords WordsOf(const char* text, std::uint32_t length);
    static std::size_t SlotOf(const TextWords& words);
    const char* TextAt(std::uint32_t offset) const;
    // The offset in the document's text that the next decoded character will have.
    std::uint32_t DecodedEnd() const;
    bool ParseString(JsonNode::Span& span);
    bool ParseEscapedString(const char* first, JsonNode::Span& span);
    bool SkipCharacter();
    bool ParseEscape();
    bool ParseCodePoint();
    bool ParseHex(std::uint32_t& value);
    void SkipWhitespace();

    const char* const begin_;
    const char* at_;
    const char* const end_;
    JsonNodeStack stack_;
    std::string decoded_;
    // For each hash of a string's text, the first string met with it (a slot not yet met holds the
    // empty string, which is as good).
    std::array<FirstText, FirstTexts> firstTexts_{};
};

} // namespace Engine
