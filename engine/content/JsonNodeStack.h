// JsonNodeStack: lays out a document's values as they are read, in the order a reader meets them.
// The values of an open list or object wait on a stack and move into the flat array, side by side,
// when it closes, so that a value's children are one span of the array and the root comes last.
#pragma once

#include "engine/content/JsonValue.h"

#include <cstddef>
#include <vector>

namespace Engine {

class JsonNodeStack {
public:
    // Fills `nodes`, which must outlive the stack.
    explicit JsonNodeStack(std::vector<JsonNode>& nodes) : nodes_(nodes) {}

    // The key that the next member of the open object takes: a span of the document's text.
    void SetKey(JsonNode::Span key) { key_ = key; }
    // A value that holds no others. Here, not in the source file, since a parser calls it for
    // every value it reads, and across a call the node would pass through memory.
    void Add(JsonNode node) {
        TakeKey(node);
        waiting_.push_back(node);
    }
    void Open(JsonNode::Kind kind) {
        JsonNode node{kind};
        TakeKey(node);
        open_.push_back({node, waiting_.size()});
    }
    // Closes the list or object opened last; one must be open.
    void Close();
    bool InObject() const { return !open_.empty() && open_.back().node.kind == JsonNode::Kind::Object; }
    bool AllClosed() const { return open_.empty(); }
    // Moves the one complete value read into the array, last.
    void FinishRoot() { nodes_.push_back(waiting_.back()); }

private:
    struct OpenValue {
        JsonNode node;
        std::size_t firstWaiting;
    };

    void TakeKey(JsonNode& node) const {
        if (InObject()) {
            node.keyOffset = key_.offset;
            node.keyLength = key_.length;
        }
    }

    std::vector<JsonNode>& nodes_;
    std::vector<JsonNode> waiting_;
    std::vector<OpenValue> open_;
    JsonNode::Span key_{0, 0};
};

} // namespace Engine
