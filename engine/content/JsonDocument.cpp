// Most files are read once by the quick parser. Only a file that it refuses is read again by
// nlohmann's, whose SAX events fill the same layout and whose messages already carry the line and
// column of a syntax error; only its own prefix is cut so that the file name leads.
#include "engine/content/JsonDocument.h"

#include "engine/content/JsonNodeStack.h"
#include "engine/content/JsonParser.h"

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// Counted in bytes, not characters.
constexpr std::size_t MaxQuotedText = 40;

std::string WithoutLibraryPrefix(const char* message) {
    const char* position = std::strstr(message, "parse error at ");
    if (position != nullptr)
        return position + std::strlen("parse error at ");
    const char* bracket = std::strchr(message, ']');
    return bracket != nullptr && bracket[1] == ' ' ? bracket + 2 : message;
}

} // namespace

// Receives the events of nlohmann's parser and fills the document's nodes through the stack and
// its text through Store. Returning true from an event lets the parse go on; false stops it. It
// holds references to the document and to the source text, so both must outlive it, and the source
// must not be the document's own buffer, which Store appends to.
class JsonDocument::Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Builder(JsonDocument& document, std::string_view text)
        : document_(document), text_(text), stack_(document.nodes_) {}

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
        // A node holds an offset and a length, not a pointer, because `text_` may move as later
        // strings are added.
        node.text = Store(value);
        return Add(node);
    }
    bool binary(binary_t&) override { return false; }
    // The size is ignored: JSON text does not give the element count ahead, so the parser cannot
    // know it here.
    bool start_object(std::size_t) override {
        stack_.Open(JsonNode::Kind::Object);
        return true;
    }
    bool key(string_t& key) override {
        stack_.SetKey(Store(key));
        return true;
    }
    bool end_object() override {
        stack_.Close();
        return true;
    }
    bool start_array(std::size_t) override {
        stack_.Open(JsonNode::Kind::List);
        return true;
    }
    bool end_array() override {
        stack_.Close();
        return true;
    }
    // Keeps the message for ParseText and stops the parse by returning false.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        error_ = WithoutLibraryPrefix(error.what());
        // A syntax error names its place already; a number too large for a double does not.
        if (error_.rfind("line ", 0) != 0)
            error_ = Place(position) + ": " + error_;
        return false;
    }

    const std::string& error() const { return error_; }
    // Belongs after a successful parse only; ParseText skips it when the parser has failed.
    void FinishRoot() { stack_.FinishRoot(); }

private:
    // "line L, column C" of the `position`th character read, as the parser counts them.
    std::string Place(std::size_t position) const {
        // The position may lie past the end of the text, hence the min.
        const std::string_view read = text_.substr(0, std::min(position, text_.size()));
        const std::size_t lineStart = read.rfind('\n') == std::string_view::npos ? 0 : read.rfind('\n') + 1;
        const auto line = std::count(read.begin(), read.end(), '\n') + 1;
        return fmt::format("line {}, column {}", line, read.size() - lineStart);
    }

    bool Add(JsonNode node) {
        stack_.Add(node);
        return true;
    }

    // The span takes the buffer's size before the insert, which is where the new text will start.
    // MaxBytes keeps both numbers within 32 bits.
    JsonNode::Span Store(const std::string& text) {
        const JsonNode::Span span{static_cast<std::uint32_t>(document_.text_.size()),
                                  static_cast<std::uint32_t>(text.size())};
        document_.text_.insert(document_.text_.end(), text.begin(), text.end());
        return span;
    }

    JsonDocument& document_;
    std::string_view text_;
    JsonNodeStack stack_;
    std::string error_;
};

// The size is tested before anything is copied.
LoadResult<JsonDocument> JsonDocument::Parse(std::string_view text, const std::string& file) {
    if (text.size() > MaxBytes)
        return {{}, {file + ": larger than 1 GiB"}};
    LoadResult<JsonDocument> result;
    result.value.text_.reserve(JsonParser::CapacityFor(text.size()));
    result.value.text_.assign(text.begin(), text.end());
    result.value.ParseText(file, result.errors);
    return result;
}

// Read into the document's own buffer, which the quick parser leaves as the file is: one copy of a
// large scene's text rather than two.
LoadResult<JsonDocument> JsonDocument::Read(const std::filesystem::path& path, const std::string& file) {
    // A folder fails this test as well, and so is reported as no such file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {{}, {file + ": no such file"}};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MaxBytes)
        return {{}, {file + (error ? ": cannot be read" : ": larger than 1 GiB")}};
    LoadResult<JsonDocument> result;
    std::vector<char>& text = result.value.text_;
    text.reserve(JsonParser::CapacityFor(static_cast<std::size_t>(size)));
    text.resize(static_cast<std::size_t>(size));
    // Binary mode turns off newline translation, which on Windows would give fewer characters than
    // file_size promised and make the read below fail.
    std::ifstream stream(path, std::ios::binary);
    // Fails both when the file could not be opened and when it holds less than the size taken
    // above.
    if (!stream.read(text.data(), static_cast<std::streamsize>(text.size())))
        return {{}, {file + ": cannot be read"}};
    result.value.ParseText(file, result.errors);
    return result;
}

// The root is the last node of the array. The returned value points into the document's buffers,
// so the document must outlive it and whatever is reached through it.
JsonValue JsonDocument::root() const {
    if (nodes_.empty())
        return JsonValue();
    return JsonValue(nodes_.data(), text_.data(), static_cast<std::uint32_t>(nodes_.size() - 1));
}

void JsonDocument::ParseText(const std::string& file, std::vector<std::string>& errors) {
    if (JsonParser::Parse(text_, nodes_))
        return;
    // The second parser needs the source intact while the Builder fills `text_` with decoded
    // strings, so the source moves to a local first. The assignment after it clears any nodes that
    // the quick parser left behind. This relies on the quick parser not changing the text it
    // refuses.
    const std::vector<char> text = std::move(text_);
    *this = JsonDocument();
    Builder builder(*this, {text.data(), text.size()});
    if (nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder)) {
        builder.FinishRoot();
    } else {
        *this = JsonDocument();
        // The message lives in the builder, so it survives the reset of the document just above.
        errors.push_back(file + ": " + builder.error());
    }
}

// A cut text may end inside a multi-byte character; the replacing dump keeps the message valid.
std::string QuoteText(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Lists and objects are named by kind alone, which keeps a message short however large the value
// is.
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
        // Text of 41 bytes or more is cut to 40, with the dots outside the quotes so they do not
        // read as part of the value.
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
