// Where a file being read finds the assets it refers to by path: the resources cache while content
// loads, a template's own table of resolved assets while it is copied.
#pragma once

#include <string>
#include <vector>

namespace Engine {

class Asset;

class AssetSource {
public:
    virtual ~AssetSource() = default;

    // The asset at `path` (relative to the content root, with its extension). Null with the reasons
    // appended to `errors` when it cannot be loaded; null without an error when it was loaded once
    // and has been destroyed since, which leaves the reference empty.
    virtual Asset* FindAsset(const std::string& path, std::vector<std::string>& errors) = 0;
};

} // namespace Engine
