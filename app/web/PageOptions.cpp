// PageOptions: reading name=value pairs of the query.
#include "app/web/PageOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace Velmora::App {

namespace {

// Turns the page's query into options in one pass: ReadPageOptions cuts it at each "&", Apply
// matches the name, and ReadNumber replaces a default only when the whole value reads. Range
// limits come last, over whatever was read, with this constant as the upper bound of speed. A name
// given twice takes its last readable value.
constexpr int FastestSpeed = 16;

template <typename Number>
void ReadNumber(std::string_view text, Number& value) {
    Number parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // "3x" stops before the "x", so the default stays.
    if (error != std::errc() || end != text.data() + text.size())
        return;
    // from_chars accepts "nan" and "inf", and clamp would let a NaN through.
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(parsed))
            return;
    value = parsed;
}

void Apply(PageOptions& options, std::string_view name, std::string_view value) {
    // A bare "autopilot" arrives with an empty value and so turns it on.
    if (name == "autopilot")
        options.autopilot = value != "0" && value != "false";
    else if (name == "skill")
        ReadNumber(value, options.skill);
    else if (name == "seed")
        ReadNumber(value, options.seed);
    else if (name == "speed")
        ReadNumber(value, options.speed);
}

} // namespace

PageOptions ReadPageOptions(std::string_view query) {
    PageOptions options;
    if (!query.empty() && query.front() == '?')
        query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        const std::size_t equals = pair.find('=');
        Apply(options, pair.substr(0, equals),
              equals == std::string_view::npos ? "" : pair.substr(equals + 1));
        // The last pair has no "&" after it, so the step is capped at what is left.
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    options.skill = std::clamp(options.skill, 0.0f, 1.0f);
    options.speed = std::clamp(options.speed, 1, FastestSpeed);
    return options;
}

} // namespace Velmora::App
