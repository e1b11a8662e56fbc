#include "engine/content/JsonValue.h"

#include <algorithm>

namespace Engine {

namespace {

const JsonNode NullNode{};
constexpr std::ptrdiff_t CacheLine = 64;
constexpr std::size_t MostPrefetchedNodes = 4096 / sizeof(JsonNode);

bool HoldsValues(const JsonNode& node) {
    return node.kind == JsonNode::Kind::List || node.kind == JsonNode::Kind::Object;
}

} // namespace

JsonValue::JsonValue() : nodes_(&NullNode), text_(""), index_(0) {}

double JsonValue::number() const {
    switch (kind()) {
    case Kind::Integer:
        return static_cast<double>(node().integer);
    case Kind::Unsigned:
        return static_cast<double>(node().unsignedInteger);
    default:
        return node().number;
    }
}

std::size_t JsonValue::size() const {
    return isList() || isObject() ? node().children.length : 0;
}

std::string_view JsonValue::KeyAt(std::size_t index) const {
    const JsonNode& member = nodes_[node().children.offset + index];
    return {text_ + member.keyOffset, member.keyLength};
}

std::optional<JsonValue> JsonValue::Find(std::string_view key) const {
    if (!isObject())
        return std::nullopt;
    for (std::size_t i = 0; i < size(); ++i)
        if (KeyAt(i) == key)
            return (*this)[i];
    return std::nullopt;
}

bool JsonValue::FindEach(std::span<const std::string_view> keys,
                         std::span<std::optional<JsonValue>> found) const {
    std::fill(found.begin(), found.end(), std::nullopt);
    bool allKnown = true;
    for (std::size_t i = 0; i < size(); ++i) {
        const auto key = std::find(keys.begin(), keys.end(), KeyAt(i));
        if (key == keys.end()) {
            allKnown = false;
            continue;
        }
        std::optional<JsonValue>& slot = found[static_cast<std::size_t>(key - keys.begin())];
        if (!slot)
            slot = (*this)[i];
    }
    return allKnown;
}

// A value's contents are laid out in the order that they closed: all that an element holds lies
// after what the element before it holds, up to the end of its own members. Of a large element
// only the last few kilobytes are fetched, which hold its members, read first: fetching all of it
// at once would push out what is read before it.
void JsonValue::PrefetchElement(std::size_t index) const {
    if (index >= size())
        return;
    const std::size_t at = node().children.offset + index;
    const JsonNode& element = nodes_[at];
    if (!HoldsValues(element))
        return;
    const std::size_t end = element.children.offset + element.children.length;
    std::size_t from = element.children.offset;
    if (index > 0 && HoldsValues(nodes_[at - 1]))
        from = nodes_[at - 1].children.offset + nodes_[at - 1].children.length;
    from = std::max(from, end - std::min(end, MostPrefetchedNodes));
    const auto* first = reinterpret_cast<const char*>(nodes_ + from);
    const auto* last = reinterpret_cast<const char*>(nodes_ + end);
    for (const char* line = first; line < last; line += CacheLine)
        __builtin_prefetch(line);
}

} // namespace Engine
