// AttributionClient: tells the attribution service about events that matter for where players come
// from (installs, first levels). Game code reaches the installed client through the runtime; which
// backend stands behind it is chosen once, at start.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Runtime;

class AttributionClient {
public:
    // Text values by name, kept in the order given.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Makes `client` the runtime's attribution client, replacing one installed before.
    static AttributionClient& Install(Runtime& runtime, std::unique_ptr<AttributionClient> client);
    // The installed client; asserts that there is one.
    static AttributionClient& Of(Runtime& runtime);

    virtual ~AttributionClient() = default;

    // Main thread only.
    virtual void TrackEvent(std::string_view name, const Parameters& parameters) = 0;
};

} // namespace Engine
