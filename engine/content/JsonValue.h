// JsonValue: a read-only view of one value of a parsed JsonDocument. Values live in one flat array
// per document, so reading a large scene costs no allocation per value and freeing it costs one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Engine {

// One value as the document stores it. A list's or object's children sit next to each other.
struct JsonNode {
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, Text, List, Object };

    explicit JsonNode(Kind of = Kind::Null) : kind(of), integer(0) {}

    Kind kind;
    // The member's key, for children of an object: a span of the document's text.
    std::uint32_t keyOffset = 0;
    std::uint32_t keyLength = 0;
    // A span of the document's text, or of its nodes for a list's or object's children.
    struct Span {
        std::uint32_t offset;
        std::uint32_t length;
    };
    union {
        bool boolean;
        std::int64_t integer;
        std::uint64_t unsignedInteger;
        double number;
        Span text;
        Span children;
    };
};

// Valid as long as its document lives; a document may be moved without invalidating its values.
class JsonValue {
public:
    using Kind = JsonNode::Kind;

    // The null value, outside any document.
    JsonValue();
    JsonValue(const JsonNode* nodes, const char* text, std::uint32_t index)
        : nodes_(nodes), text_(text), index_(index) {}

    Kind kind() const { return node().kind; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBoolean() const { return kind() == Kind::Boolean; }
    // Integer is a negative whole number; Unsigned a whole number of 0 and above.
    bool isWholeNumber() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
    bool isNumber() const { return isWholeNumber() || kind() == Kind::Float; }
    bool isText() const { return kind() == Kind::Text; }
    bool isList() const { return kind() == Kind::List; }
    bool isObject() const { return kind() == Kind::Object; }

    // Each accessor requires the matching kind.
    bool boolean() const { return node().boolean; }
    std::int64_t integer() const { return node().integer; }
    std::uint64_t unsignedInteger() const { return node().unsignedInteger; }
    // Any number, as a double.
    double number() const;
    std::string_view text() const { return {text_ + node().text.offset, node().text.length}; }

    // Elements of a list or members of an object, in file order; 0 for other kinds.
    std::size_t size() const;
    // Element or member value `index`, which must be below size().
    JsonValue operator[](std::size_t index) const {
        return {nodes_, text_, node().children.offset + static_cast<std::uint32_t>(index)};
    }
    // Key of member `index` of an object.
    std::string_view KeyAt(std::size_t index) const;
    // The first member called `key` of an object; nullopt when there is none or this is no object.
    std::optional<JsonValue> Find(std::string_view key) const;
    // Find for each of `keys` at once, into `found` (as long as `keys`), in one pass over the members;
    // false when a member's key is none of `keys`. Empty for anything but an object.
    bool FindEach(std::span<const std::string_view> keys, std::span<std::optional<JsonValue>> found) const;

    // Asks for element or member `index` and all that it holds to be brought into the cache ahead
    // of reading it; it changes no value. A reader that walks a large document calls it for the
    // next element while it reads one, so that the memory's wait overlaps its work.
    void PrefetchElement(std::size_t index) const;

private:
    const JsonNode& node() const { return nodes_[index_]; }

    const JsonNode* nodes_;
    const char* text_;
    std::uint32_t index_;
};

} // namespace Engine
