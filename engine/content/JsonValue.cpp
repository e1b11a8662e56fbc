#include "engine/content/JsonValue.h"

#include <algorithm>

namespace Engine {

namespace {

const JsonNode NullNode{};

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

} // namespace Engine
