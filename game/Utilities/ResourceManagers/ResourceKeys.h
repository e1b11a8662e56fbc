// Settings-store keys of the player's shared resources, so that every screen reads and writes a
// balance under the same key.
#pragma once

#include <string_view>

namespace Quenwick::Utilities::ResourceManagers {

class ResourceKeys {
public:
    ResourceKeys() = delete;

    // The coin balance, an int.
    static constexpr std::string_view Coin = "res_coin";
    static constexpr std::string_view Key = "res_key";
};

} // namespace Quenwick::Utilities::ResourceManagers
