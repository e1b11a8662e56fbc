// JsonDocument: a parsed content file. Its values are kept in one flat array and its text in one
// buffer, so that a scene of thousands of objects parses, reads and frees without an allocation per
// value. Syntax errors name the file, the line and the column.
#pragma once

#include "engine/content/JsonValue.h"
#include "engine/content/LoadResult.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonDocument {
public:
    // Files beyond this are not content anyone writes; the limit keeps offsets in 32 bits.
    static constexpr std::size_t MaxBytes = std::size_t{1} << 30;

    // Parses `text`; `file` is the name that errors give (a path relative to the content root).
    static LoadResult<JsonDocument> Parse(std::string_view text, const std::string& file);
    // Reads and parses the file at `path`. Touches nothing but the file, so a worker thread may call it.
    static LoadResult<JsonDocument> Read(const std::filesystem::path& path, const std::string& file);

    // Null for a document that holds nothing (one that failed to parse).
    JsonValue root() const;

private:
    class Builder;

    // Parses the text that the document holds, quickly if it can; adds the error to `errors` and
    // leaves the document empty when the text is not JSON.
    void ParseText(const std::string& file, std::vector<std::string>& errors);

    std::vector<JsonNode> nodes_;
    std::vector<char> text_;
};

// `text` in double quotes, escaped as JSON, for error messages.
std::string QuoteText(std::string_view text);
// How a value reads in an error message: `text "fast"`, `a list`, `12.5`.
std::string DescribeJson(const JsonValue& value);

} // namespace Engine
