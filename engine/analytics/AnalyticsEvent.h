// An analytics event as the backends record it: which client sent it, its name, and its parameters
// in the order they were given, each a text, a 64-bit integer or a double.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

struct AnalyticsParameter {
    using Value = std::variant<std::string, std::int64_t, double>;

    AnalyticsParameter(std::string name, std::string text) : name(std::move(name)), value(std::move(text)) {}
    AnalyticsParameter(std::string name, const char* text)
        : name(std::move(name)), value(std::string(text)) {}
    // Any integer but bool, so that a plain int literal is not ambiguous between integer and double.
    template <std::integral I>
    requires(!std::same_as<I, bool>) AnalyticsParameter(std::string name, I number)
        : name(std::move(name)), value(static_cast<std::int64_t>(number)) {}
    AnalyticsParameter(std::string name, double number) : name(std::move(name)), value(number) {}

    bool operator==(const AnalyticsParameter&) const = default;

    std::string name;
    Value value;
};

struct AnalyticsEvent {
    // "attribution" or "analytics".
    std::string service;
    std::string name;
    std::vector<AnalyticsParameter> parameters;

    bool operator==(const AnalyticsEvent&) const = default;
};

} // namespace Engine
