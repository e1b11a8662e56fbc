// Built from nlohmann's SAX events: the values of an open list or object wait on a stack and move
// into the flat array, side by side, when it closes. nlohmann's messages already carry the line and
// column of a syntax error; only its own prefix is cut so that the file name leads.
#include "engine/content/JsonDocument.h"

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

constexpr std::size_t MaxQuotedText = 40;

std::string WithoutLibraryPrefix(const char* message) {
    const char* position = std::strstr(message, "parse error at ");
    if (position != nullptr)
        return position + std::strlen("parse error at ");
    const char* bracket = std::strchr(message, ']');
    return bracket != nullptr && bracket[1] == ' ' ? bracket + 2 : message;
}

} // namespace

class JsonDocument::Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Builder(JsonDocument& document, std::string_view text) : document_(document), text_(text) {}

    bool null() override { return Add(JsonNode{}); }
    bool boolean(bool value) override {
        JsonNode node{JsonNode::Kind::Boolean};
        node.boolean = value;
        return Add(node);
    }
    bool number_integer(number_integer_t value) override {
        JsonNode node{JsonNode::Kind::Integer};
        node.integer = value;
        return Add(node);
    }
    bool number_unsigned(number_unsigned_t value) override {
        JsonNode node{JsonNode::Kind::Unsigned};
        node.unsignedInteger = value;
        return Add(node);
    }
    bool number_float(number_float_t value, const string_t&) override {
        JsonNode node{JsonNode::Kind::Float};
        node.number = value;
        return Add(node);
    }
    bool string(string_t& value) override {
        JsonNode node{JsonNode::Kind::Text};
        node.text = Store(value);
        return Add(node);
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(JsonNode::Kind::Object); }
    bool key(string_t& key) override {
        key_ = Store(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonNode::Kind::List); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        error_ = WithoutLibraryPrefix(error.what());
        // A syntax error names its place already; a number too large for a double does not.
        if (error_.rfind("line ", 0) != 0)
            error_ = Place(position) + ": " + error_;
        return false;
    }

    const std::string& error() const { return error_; }
    void FinishRoot() { document_.nodes_.push_back(waiting_.back()); }

private:
    struct OpenValue {
        JsonNode node;
        std::size_t firstWaiting;
    };

    // "line L, column C" of the `position`th character read, as the parser counts them.
    std::string Place(std::size_t position) const {
        const std::string_view read = text_.substr(0, std::min(position, text_.size()));
        const std::size_t lineStart = read.rfind('\n') == std::string_view::npos ? 0 : read.rfind('\n') + 1;
        const auto line = std::count(read.begin(), read.end(), '\n') + 1;
        return fmt::format("line {}, column {}", line, read.size() - lineStart);
    }

    bool InObject() const { return !open_.empty() && open_.back().node.kind == JsonNode::Kind::Object; }

    void TakeKey(JsonNode& node) const {
        if (InObject()) {
            node.keyOffset = key_.offset;
            node.keyLength = key_.length;
        }
    }

    bool Add(JsonNode node) {
        TakeKey(node);
        waiting_.push_back(node);
        return true;
    }

    bool Open(JsonNode::Kind kind) {
        JsonNode node{kind};
        TakeKey(node);
        open_.push_back({node, waiting_.size()});
        return true;
    }

    bool Close() {
        OpenValue closing = open_.back();
        open_.pop_back();
        const auto first = waiting_.begin() + static_cast<std::ptrdiff_t>(closing.firstWaiting);
        closing.node.children = {static_cast<std::uint32_t>(document_.nodes_.size()),
                                 static_cast<std::uint32_t>(waiting_.end() - first)};
        document_.nodes_.insert(document_.nodes_.end(), first, waiting_.end());
        waiting_.erase(first, waiting_.end());
        waiting_.push_back(closing.node);
        return true;
    }

    JsonNode::Span Store(const std::string& text) {
        const JsonNode::Span span{static_cast<std::uint32_t>(document_.text_.size()),
                                  static_cast<std::uint32_t>(text.size())};
        document_.text_.insert(document_.text_.end(), text.begin(), text.end());
        return span;
    }

    JsonDocument& document_;
    std::string_view text_;
    std::vector<JsonNode> waiting_;
    std::vector<OpenValue> open_;
    JsonNode::Span key_{0, 0};
    std::string error_;
};

LoadResult<JsonDocument> JsonDocument::Parse(std::string_view text, const std::string& file) {
    LoadResult<JsonDocument> result;
    if (text.size() > MaxBytes)
        return {{}, {file + ": larger than 1 GiB"}};
    Builder builder(result.value, text);
    if (nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder)) {
        builder.FinishRoot();
    } else {
        result.value = JsonDocument();
        result.errors.push_back(file + ": " + builder.error());
    }
    return result;
}

LoadResult<JsonDocument> JsonDocument::Read(const std::filesystem::path& path, const std::string& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {{}, {file + ": no such file"}};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MaxBytes)
        return {{}, {file + (error ? ": cannot be read" : ": larger than 1 GiB")}};
    std::string text(static_cast<std::size_t>(size), '\0');
    std::ifstream stream(path, std::ios::binary);
    if (!stream.read(text.data(), static_cast<std::streamsize>(text.size())))
        return {{}, {file + ": cannot be read"}};
    return Parse(text, file);
}

JsonValue JsonDocument::root() const {
    if (nodes_.empty())
        return JsonValue();
    return JsonValue(nodes_.data(), text_.data(), static_cast<std::uint32_t>(nodes_.size() - 1));
}

// A cut text may end inside a multi-byte character; the replacing dump keeps the message valid.
std::string QuoteText(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string DescribeJson(const JsonValue& value) {
    switch (value.kind()) {
    case JsonValue::Kind::Null:
        return "null";
    case JsonValue::Kind::Boolean:
        return value.boolean() ? "true" : "false";
    case JsonValue::Kind::Integer:
        return std::to_string(value.integer());
    case JsonValue::Kind::Unsigned:
        return std::to_string(value.unsignedInteger());
    case JsonValue::Kind::Float:
        return fmt::format("{}", value.number());
    case JsonValue::Kind::Text: {
        const bool shortened = value.text().size() > MaxQuotedText;
        return "text " + QuoteText(shortened ? value.text().substr(0, MaxQuotedText) : value.text()) +
               (shortened ? "..." : "");
    }
    case JsonValue::Kind::List:
        return "a list";
    case JsonValue::Kind::Object:
        return "a JSON object";
    }
    return "a value";
}

} // namespace Engine
