// Reads one section of build.json's "settings" into a described record, with the same field rules
// and error lines as a component's fields, so a service's project settings are checked like content.
#pragma once

#include "engine/content/AssetSource.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/LoadResult.h"
#include "engine/content/ReadContext.h"
#include "engine/core/FieldReader.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine {

// The section `name` read over a default-made R; R's defaults stand when the section is absent.
// Errors read `build.json settings "name": field "f": ...`.
template <DescribedRecord R>
LoadResult<R> ReadSettingsSection(const ContentRoot& root, AssetSource& assets, std::string_view name) {
    LoadResult<R> result;
    const nlohmann::json* section = root.settings(name);
    if (section == nullptr)
        return result;
    const std::string file = std::string(ContentRoot::BuildFile) + " settings \"" + std::string(name) + "\"";
    LoadResult<JsonDocument> document = JsonDocument::Parse(section->dump(), file);
    if (!document.ok())
        return {{}, std::move(document.errors)};
    if (!document.value.root().isObject()) {
        result.errors.push_back(file + ": expected a JSON object of fields");
        return result;
    }
    ReadContext context{file, assets, result.errors, nullptr, nullptr, {}};
    R* record = &result.value;
    JsonFieldReader::ReadFields(document.value.root(), RecordFields<R>(), static_cast<void*>(record),
                                context);
    return result;
}

} // namespace Engine
