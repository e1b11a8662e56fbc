// RichText: its designer fields and the markup stripping.
#include "engine/ui/RichText.h"

#include <string_view>

namespace Engine {
namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Length of the tag that starts at `text`, or 0 when `text` does not start with one.
std::size_t TagLength(std::string_view text) {
    std::size_t at = 1;
    if (at < text.size() && text[at] == '/')
        ++at;
    const std::size_t nameStart = at;
    while (at < text.size() && IsLetter(text[at]))
        ++at;
    if (at == nameStart)
        return 0;
    if (at < text.size() && text[at] == '=')
        while (at < text.size() && text[at] != '>' && text[at] != '<')
            ++at;
    return at < text.size() && text[at] == '>' ? at + 1 : 0;
}

} // namespace

void RichText::Describe(TypeBuilder<RichText>& type) {
    DescribeText(type);
    type.Name("RichText");
}

std::string RichText::plainText() const {
    const std::string_view marked = text();
    std::string plain;
    plain.reserve(marked.size());
    for (std::size_t at = 0; at < marked.size();) {
        const std::size_t tag = marked[at] == '<' ? TagLength(marked.substr(at)) : 0;
        if (tag == 0)
            plain.push_back(marked[at++]);
        else
            at += tag;
    }
    return plain;
}

} // namespace Engine
