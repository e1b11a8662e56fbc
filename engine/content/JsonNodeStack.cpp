/*
 * Closing a container moves its waiting children into the array and leaves the container itself
 * waiting, as its own parent's child.
 */
#include "engine/content/JsonNodeStack.h"

namespace Engine {

void JsonNodeStack::Close() {
    OpenValue closing = open_.back();
    open_.pop_back();
    const auto first = waiting_.begin() + static_cast<std::ptrdiff_t>(closing.firstWaiting);
    // Must precede the insert: with 5 nodes stored and 2 children waiting, the span is {5, 2}.
    closing.node.children = {static_cast<std::uint32_t>(nodes_.size()),
                             static_cast<std::uint32_t>(waiting_.end() - first)};
    nodes_.insert(nodes_.end(), first, waiting_.end());
    waiting_.erase(first, waiting_.end());
    waiting_.push_back(closing.node);
}

} // namespace Engine
