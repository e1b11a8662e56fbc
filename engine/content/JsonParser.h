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
public:
    // Parses `text` into `nodes`: each list's or object's values side by side, the root last; the
    // strings with escapes are decoded onto the end of `text`. False, with `text` as it was and
    // `nodes` in no useful state, for anything but one valid JSON value with whitespace around it.
    static bool Parse(std::vector<char>& text, std::vector<JsonNode>& nodes);

private:
    // Where the reading stands between two steps; nesting is kept on the stack, not in calls, so
    // that no depth of nesting can exhaust the thread's stack.
    enum class Step { Failed, ValueDue, ValueEnded, Done };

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
    std::array<JsonNode::Span, 256> firstTexts_{};
};

} // namespace Engine
