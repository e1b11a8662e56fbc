// JsonParser: the quick reading of a content file into a document's flat nodes. It accepts only
// what is certainly valid JSON and refuses the rest without saying why; the document then reads
// the file again with the full parser, whose messages name the fault's line and column. Strings are
// decoded where they stand in the text, so a value's text is a span of the file's own buffer.
#pragma once

#include "engine/content/JsonNodeStack.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

class JsonParser {
public:
    // Parses `text`, rewriting the escapes of its strings in place, into `nodes`: each list's or
    // object's values side by side, the root last. False, with `nodes` in no useful state, for
    // anything but one valid JSON value with whitespace around it.
    static bool Parse(std::span<char> text, std::vector<JsonNode>& nodes);

private:
    // Where the reading stands between two steps; nesting is kept on the stack, not in calls, so
    // that no depth of nesting can exhaust the thread's stack.
    enum class Step { Failed, ValueDue, ValueEnded, Done };

    JsonParser(std::span<char> text, std::vector<JsonNode>& nodes);

    Step BeginValue();
    Step EndValue();
    Step OpenContainer(JsonNode::Kind kind, char closing);
    Step ParseKey();
    Step ParseText();
    Step ParseLiteral(std::string_view word, JsonNode node);
    Step ParseNumber();
    Step AddFloat(const char* first);
    bool ParseString(JsonNode::Span& span);
    JsonNode::Span SameTextBefore(JsonNode::Span text);
    bool ParseEscape(char*& out);
    bool ParseCodePoint(char*& out);
    bool ParseHex(std::uint32_t& value);
    void SkipWhitespace();

    char* const begin_;
    char* at_;
    char* const end_;
    JsonNodeStack stack_;
    // The first string of each hash of their text; an empty slot is the empty string.
    std::array<JsonNode::Span, 256> firstTexts_{};
};

} // namespace Engine
