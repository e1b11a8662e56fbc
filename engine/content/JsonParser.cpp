// The grammar is JSON's own and nothing more: no comments, no byte order mark, no trailing commas,
// strings of valid UTF-8 only. Whatever falls outside it, even where the full parser would accept
// it, is refused, since refusing costs only a second reading while accepting wrongly would load
// what the full parser names as a fault.
#include "engine/content/JsonParser.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace Engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The escapes of one character each, \n and the like, and what they stand for.
constexpr std::string_view EscapeLetters = "\"\\/bfnrt";
constexpr std::string_view EscapedCharacters = "\"\\/\b\f\n\r\t";

bool IsWhitespace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

std::uint64_t LoadWord(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

std::uint32_t LoadHalfWord(const char* at) {
    std::uint32_t half = 0;
    std::memcpy(&half, at, sizeof half);
    return half;
}

bool AreEightSpaces(const char* at) {
    return LoadWord(at) == 0x2020202020202020u;
}

const char* SkipDigits(const char* at, const char* end) {
    while (at != end && IsDigit(*at))
        ++at;
    return at;
}

// The length of the valid UTF-8 sequence at `at`, whose first byte is 0x80 or above; 0 when there
// is none (an overlong form, a surrogate, beyond U+10FFFF, or cut short).
std::size_t Utf8Length(const unsigned char* at, std::size_t available) {
    const unsigned char lead = at[0];
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (available < length || at[1] < low || at[1] > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (at[i] < 0x80 || at[i] > 0xBF)
            return 0;
    return length;
}

void AppendUtf8(std::uint32_t code, std::string& out) {
    const auto put = [&](std::uint32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

JsonNode Boolean(bool value) {
    JsonNode node{JsonNode::Kind::Boolean};
    node.boolean = value;
    return node;
}

} // namespace

bool JsonParser::Parse(std::vector<char>& text, std::vector<JsonNode>& nodes) {
    // Content as it is written, indented, holds a value in every 16 to 28 bytes: this spares the
    // array its regrowth, and the pages of a large reserve that are never written cost nothing.
    nodes.reserve(text.size() / 12);
    JsonParser parser(text, nodes);
    Step step = Step::ValueDue;
    while (step == Step::ValueDue || step == Step::ValueEnded)
        step = step == Step::ValueDue ? parser.BeginValue() : parser.EndValue();
    if (step != Step::Done)
        return false;
    parser.stack_.FinishRoot();
    text.insert(text.end(), parser.decoded_.begin(), parser.decoded_.end());
    return true;
}

JsonParser::JsonParser(const std::vector<char>& text, std::vector<JsonNode>& nodes)
    : begin_(text.data()), at_(text.data()), end_(text.data() + text.size()), stack_(nodes) {}

JsonParser::Step JsonParser::BeginValue() {
    SkipWhitespace();
    if (at_ == end_)
        return Step::Failed;
    switch (*at_) {
    case '{':
        return OpenContainer(JsonNode::Kind::Object, '}');
    case '[':
        return OpenContainer(JsonNode::Kind::List, ']');
    case '"':
        return ParseText();
    case 't':
        return ParseLiteral("true", Boolean(true));
    case 'f':
        return ParseLiteral("false", Boolean(false));
    case 'n':
        return ParseLiteral("null", JsonNode{});
    default:
        return ParseNumber();
    }
}

JsonParser::Step JsonParser::EndValue() {
    SkipWhitespace();
    if (stack_.AllClosed())
        return at_ == end_ ? Step::Done : Step::Failed;
    if (at_ == end_)
        return Step::Failed;
    const char next = *at_++;
    const bool inObject = stack_.InObject();
    if (next == ',')
        return inObject ? ParseKey() : Step::ValueDue;
    if (next != (inObject ? '}' : ']'))
        return Step::Failed;
    stack_.Close();
    return Step::ValueEnded;
}

JsonParser::Step JsonParser::OpenContainer(JsonNode::Kind kind, char closing) {
    ++at_;
    stack_.Open(kind);
    SkipWhitespace();
    if (at_ != end_ && *at_ == closing) {
        ++at_;
        stack_.Close();
        return Step::ValueEnded;
    }
    return kind == JsonNode::Kind::Object ? ParseKey() : Step::ValueDue;
}

JsonParser::Step JsonParser::ParseKey() {
    SkipWhitespace();
    if (at_ == end_ || *at_ != '"')
        return Step::Failed;
    ++at_;
    JsonNode::Span key{0, 0};
    if (!ParseString(key))
        return Step::Failed;
    stack_.SetKey(SameTextBefore(key));
    SkipWhitespace();
    if (at_ == end_ || *at_ != ':')
        return Step::Failed;
    ++at_;
    return Step::ValueDue;
}

JsonParser::Step JsonParser::ParseText() {
    ++at_;
    JsonNode node{JsonNode::Kind::Text};
    node.text = {0, 0};
    if (!ParseString(node.text))
        return Step::Failed;
    node.text = SameTextBefore(node.text);
    stack_.Add(node);
    return Step::ValueEnded;
}

JsonParser::Step JsonParser::ParseLiteral(std::string_view word, JsonNode node) {
    if (static_cast<std::size_t>(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0)
        return Step::Failed;
    at_ += word.size();
    stack_.Add(node);
    return Step::ValueEnded;
}

// A whole number is a signed one when written with a minus, else unsigned, and a double when it
// fits neither, as the full parser reads them.
JsonParser::Step JsonParser::ParseNumber() {
    const char* first = at_;
    const char* at = first;
    const bool negative = at != end_ && *at == '-';
    if (negative)
        ++at;
    if (at == end_ || !IsDigit(*at))
        return Step::Failed;
    at = *at == '0' ? at + 1 : SkipDigits(at, end_);
    bool whole = true;
    if (at != end_ && *at == '.') {
        const char* fraction = at + 1;
        at = SkipDigits(fraction, end_);
        if (at == fraction)
            return Step::Failed;
        whole = false;
    }
    if (at != end_ && (*at == 'e' || *at == 'E')) {
        ++at;
        if (at != end_ && (*at == '+' || *at == '-'))
            ++at;
        const char* exponent = at;
        at = SkipDigits(exponent, end_);
        if (at == exponent)
            return Step::Failed;
        whole = false;
    }
    at_ = at;
    if (whole) {
        JsonNode node{negative ? JsonNode::Kind::Integer : JsonNode::Kind::Unsigned};
        const auto read = negative ? std::from_chars(first, at, node.integer)
                                   : std::from_chars(first, at, node.unsignedInteger);
        if (read.ec == std::errc{}) {
            stack_.Add(node);
            return Step::ValueEnded;
        }
    }
    return AddFloat(first);
}

// Out of range either way (too large, or so small that it reads as zero) goes to the full parser,
// which names the one and keeps the other as it always has.
JsonParser::Step JsonParser::AddFloat(const char* first) {
    JsonNode node{JsonNode::Kind::Float};
    const auto read = std::from_chars(first, at_, node.number);
    if (read.ec != std::errc{} || read.ptr != at_ || !std::isfinite(node.number))
        return Step::Failed;
    stack_.Add(node);
    return Step::ValueEnded;
}

// The same few keys and names of types come back in every object of a file. Pointing each at one
// copy, and keeping the short ones side by side after the text, holds the strings that a reader of
// the document compares and copies in a few lines of cache, not spread over the whole file. A slot
// keeps the first string it met, so that the names that come once each cannot push out the keys
// that come in every object, and so that the copies stay few.
JsonNode::Span JsonParser::SameTextBefore(JsonNode::Span text) {
    const char* characters = TextAt(text.offset);
    const TextWords words = WordsOf(characters, text.length);
    FirstText& first = firstTexts_[SlotOf(words)];
    if (first.words.length == 0) {
        first = {words, text.length <= ShortText ? CopyAfterText(text) : text};
        return first.text;
    }
    if (first.words == words &&
        (text.length <= ShortText || std::memcmp(TextAt(first.text.offset), characters, text.length) == 0))
        return first.text;
    return text;
}

JsonNode::Span JsonParser::CopyAfterText(JsonNode::Span text) {
    const JsonNode::Span copy{DecodedEnd(), text.length};
    const char* characters = TextAt(text.offset);
    decoded_.append(characters, characters + text.length);
    return copy;
}

// The words overlap where the string is shorter than both together, and a string of under four
// bytes is its first, middle and last byte, so every byte of a short string is in them.
JsonParser::TextWords JsonParser::WordsOf(const char* text, std::uint32_t length) {
    if (length >= 8)
        return {LoadWord(text), LoadWord(text + length - 8), length};
    if (length >= 4)
        return {LoadHalfWord(text), LoadHalfWord(text + length - 4), length};
    if (length == 0)
        return {};
    const auto byte = [&](std::uint32_t at) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(text[at]));
    };
    return {byte(0) | byte(length / 2) << 8 | byte(length - 1) << 16, 0, length};
}

// The slot is taken from the top bits of a product, which every bit of both words reaches: names
// that differ only in a digit at their end must not all meet in one slot.
std::size_t JsonParser::SlotOf(const TextWords& words) {
    static_assert(std::has_single_bit(FirstTexts));
    const std::uint64_t mixed =
        ((words.head * 0x9E3779B97F4A7C15u) ^ (words.tail + words.length)) * 0xC2B2AE3D27D4EB4Fu;
    return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(FirstTexts)));
}

const char* JsonParser::TextAt(std::uint32_t offset) const {
    const auto size = static_cast<std::size_t>(end_ - begin_);
    return offset < size ? begin_ + offset : decoded_.data() + (offset - size);
}

std::uint32_t JsonParser::DecodedEnd() const {
    return static_cast<std::uint32_t>(static_cast<std::size_t>(end_ - begin_) + decoded_.size());
}

// A string without escapes is its own span of the text, as most are.
bool JsonParser::ParseString(JsonNode::Span& span) {
    const char* first = at_;
    while (at_ != end_) {
        const auto c = static_cast<unsigned char>(*at_);
        if (c == '"') {
            span = {static_cast<std::uint32_t>(first - begin_), static_cast<std::uint32_t>(at_ - first)};
            ++at_;
            return true;
        }
        if (c == '\\')
            return ParseEscapedString(first, span);
        if (!SkipCharacter())
            return false;
    }
    return false;
}

// Decoded after the text, so that the text stays as it was for the full parser should this one
// refuse the file further on.
bool JsonParser::ParseEscapedString(const char* first, JsonNode::Span& span) {
    const std::uint32_t offset = DecodedEnd();
    decoded_.append(first, at_);
    while (at_ != end_) {
        const char* character = at_;
        if (*at_ == '"') {
            span = {offset, DecodedEnd() - offset};
            ++at_;
            return true;
        }
        if (*at_ == '\\') {
            ++at_;
            if (!ParseEscape())
                return false;
        } else if (SkipCharacter()) {
            decoded_.append(character, at_);
        } else {
            return false;
        }
    }
    return false;
}

// One character that needs no escape: printable ASCII, or a whole UTF-8 sequence.
bool JsonParser::SkipCharacter() {
    const auto c = static_cast<unsigned char>(*at_);
    if (c < 0x20)
        return false;
    const std::size_t length = c < 0x80 ? 1
                                        : Utf8Length(reinterpret_cast<const unsigned char*>(at_),
                                                     static_cast<std::size_t>(end_ - at_));
    at_ += length;
    return length != 0;
}

bool JsonParser::ParseEscape() {
    if (at_ == end_)
        return false;
    const char letter = *at_++;
    if (letter == 'u')
        return ParseCodePoint();
    const std::size_t escape = EscapeLetters.find(letter);
    if (escape == std::string_view::npos)
        return false;
    decoded_.push_back(EscapedCharacters[escape]);
    return true;
}

// A character beyond the first plane is written as two escapes, a high surrogate and then a low
// one; either alone is no character.
bool JsonParser::ParseCodePoint() {
    std::uint32_t code = 0;
    if (!ParseHex(code) || (code >= 0xDC00 && code <= 0xDFFF))
        return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
        std::uint32_t low = 0;
        if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u')
            return false;
        at_ += 2;
        if (!ParseHex(low) || low < 0xDC00 || low > 0xDFFF)
            return false;
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(code, decoded_);
    return true;
}

bool JsonParser::ParseHex(std::uint32_t& value) {
    if (end_ - at_ < 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const char c = *at_++;
        std::uint32_t digit = 0;
        if (IsDigit(c))
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return false;
        value = value * 16 + digit;
    }
    return true;
}

// Half of a content file is indentation, so runs of spaces are passed eight at a time.
void JsonParser::SkipWhitespace() {
    for (;;) {
        while (end_ - at_ >= 8 && AreEightSpaces(at_))
            at_ += 8;
        if (at_ == end_ || !IsWhitespace(*at_))
            return;
        ++at_;
    }
}

} // namespace Engine
