// A JSON reading written out as a text that shows each value's kind and every byte, from the engine's
// document or from nlohmann's events, so that two readings of the same text compare exactly.
#pragma once

#include "engine/content/JsonValue.h"

#include <cstdio>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace TestSupport {

// Turns a JSON reading into one comparable string, either by walking an engine document with
// JsonDump or by collecting nlohmann's parse events in JsonDumpingReader. Both use the JsonTagged
// helpers for floats and texts and must keep the same tags, brackets and commas, so a change to
// one needs the same change in the other. The reader appends to its dump and never clears it, so
// each text needs a new reader.
inline std::string JsonTagged(double number) {
    char text[64];
    // Hexadecimal notation is exact for a double, so values that differ only in the last bit still
    // give different texts.
    std::snprintf(text, sizeof text, "f%a", number);
    return text;
}

inline std::string JsonTagged(std::string_view text) {
    std::string tagged = "s'";
    for (const char c : text)
        tagged += fmt::format("{:02x}", static_cast<unsigned char>(c));
    return tagged + "'";
}

inline std::string JsonDump(const Engine::JsonValue& value) {
    using Kind = Engine::JsonValue::Kind;
    switch (value.kind()) {
    case Kind::Null:
        return "null";
    case Kind::Boolean:
        return value.boolean() ? "true" : "false";
    case Kind::Integer:
        return fmt::format("i{}", value.integer());
    case Kind::Unsigned:
        return fmt::format("u{}", value.unsignedInteger());
    case Kind::Float:
        return JsonTagged(value.number());
    case Kind::Text:
        return JsonTagged(value.text());
    case Kind::List:
    case Kind::Object: {
        std::string dump = value.isList() ? "[" : "{";
        // Each element is followed by a comma, the last one too: [1,[]] ends as "[u1,[],]" when 1
        // is held as unsigned.
        for (std::size_t i = 0; i < value.size(); ++i)
            dump += (value.isObject() ? JsonTagged(value.KeyAt(i)) + ":" : "") + JsonDump(value[i]) + ",";
        return dump + (value.isList() ? "]" : "}");
    }
    }
    return "?";
}

// The same text from nlohmann's events, which keep every member in order as the document does.
class JsonDumpingReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Put("null"); }
    bool boolean(bool value) override { return Put(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return Put(fmt::format("i{}", value)); }
    bool number_unsigned(number_unsigned_t value) override { return Put(fmt::format("u{}", value)); }
    bool number_float(number_float_t value, const string_t&) override { return Put(JsonTagged(value)); }
    bool string(string_t& value) override { return Put(JsonTagged(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open("{"); }
    bool key(string_t& key) override {
        // No comma here, since the member's value follows: {"a":1} becomes "{s'61':u1,}".
        dump += JsonTagged(key) + ":";
        return true;
    }
    bool end_object() override { return Close("}"); }
    bool start_array(std::size_t) override { return Open("["); }
    bool end_array() override { return Close("]"); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // Stops the parse but leaves the text gathered so far in dump, so the parse result has to
        // be checked as well.
        return false;
    }

    std::string dump;

private:
    bool Put(const std::string& value) {
        // The outermost value gets no comma, just as JsonDump adds none around its result.
        dump += value + (depth > 0 ? "," : "");
        return true;
    }
    bool Open(const char* bracket) {
        dump += bracket;
        ++depth;
        return true;
    }
    bool Close(const char* bracket) {
        // Lowered before Put, so the closing bracket gets a comma only if this container lies
        // inside another.
        --depth;
        return Put(bracket);
    }

    int depth = 0;
};

} // namespace TestSupport
