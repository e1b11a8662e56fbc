// A template file is {"template": {object}}; a data asset file is {"type": "Name", "fields": {...}}.
// Assets are keyed by their normalised root-relative path, so "Data//Gold.json" and "Data/Gold.json"
// are one asset.
#include "engine/content/Resources.h"

#include "engine/content/ContentRoot.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"

#include <algorithm>
namespace Engine {

namespace {

// Works on the text alone and does not look at the disk: "Data/./Icons/../Gold.json" becomes
// "Data/Gold.json", with forward slashes on each platform. Symbolic links are not followed.
std::string NormalPath(std::string_view path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

std::string StemOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// `document` must be an object, since a list has a size but no keys. LoadJsonAsset ensures this,
// as it goes on to a loader only after Find has found a key.
void ReportUnknownKeys(const std::string& path, const JsonValue& document,
                       std::initializer_list<std::string_view> keys, std::vector<std::string>& errors) {
    for (std::size_t i = 0; i < document.size(); ++i)
        if (std::find(keys.begin(), keys.end(), document.KeyAt(i)) == keys.end())
            errors.push_back(path + ": unknown key " + QuoteText(document.KeyAt(i)));
}

} // namespace

Resources& Resources::Install(Runtime& runtime) {
    return runtime.AddService(std::make_unique<Resources>(runtime, ContentRoot::Of(runtime)),
                              SystemPhase::Scenes);
}

Resources& Resources::Of(Runtime& runtime) {
    return runtime.GetService<Resources>();
}

Resources::Resources(Runtime& runtime, const ContentRoot& root) : runtime_(runtime), root_(root) {}

Resources::~Resources() = default;

// The path is checked as written, before normalising folds away parts such as "..". A null result
// comes with at least one line added to `errors`.
Asset* Resources::FindAsset(const std::string& path, std::vector<std::string>& errors) {
    std::string error;
    if (!ContentRoot::CheckPath(path, error)) {
        errors.push_back(error);
        return nullptr;
    }
    const std::string key = NormalPath(path);
    // The lookup uses the normalised key, the same one that Keep stores under. An asset that is
    // still alive is returned without resolving its file again.
    if (Asset* cached = Cached(key))
        return cached;
    const std::optional<std::filesystem::path> file = root_.Resolve(key, error);
    if (!file) {
        errors.push_back(error);
        return nullptr;
    }
    return LoadFile(key, *file, errors);
}

// The one place where destroyed assets are freed, both those still in assets_ and those that
// Cached or Forget moved aside. Pointers to them therefore hold until the end of the frame. The
// flag spares other frames the walk over all assets.
void Resources::EndOfFrame() {
    if (!anyDestroyed_)
        return;
    // Cleared before the sweep, so that a destruction reported while assets are being erased is
    // not lost but leads to another sweep next frame.
    anyDestroyed_ = false;
    for (auto entry = assets_.begin(); entry != assets_.end();)
        entry = entry->second->alive() ? std::next(entry) : assets_.erase(entry);
    destroyed_.clear();
}

// Only leaves a note for EndOfFrame. Erasing the asset here would free memory that others may
// still point to during this frame.
void Resources::OnAssetDestroyed(Asset&) {
    anyDestroyed_ = true;
}

// Remembers which file a path led to, so the folder is searched once per path. A failed search is
// not remembered: the next call looks again and can find a file added since. Errors go to the log,
// and the caller sees only null.
Asset* Resources::LoadResource(std::string_view path) {
    std::vector<std::string> errors;
    Asset* asset = nullptr;
    auto known = resourceFiles_.find(path);
    if (known == resourceFiles_.end())
        if (std::optional<std::string> file = FindResourceFile(path, errors))
            known = resourceFiles_.emplace(std::string(path), std::move(*file)).first;
    if (known != resourceFiles_.end())
        asset = FindAsset(known->second, errors);
    for (const std::string& error : errors)
        runtime_.log().Error(error);
    return asset;
}

// An empty `folder` means the whole resource folder, subfolders included. A file that fails to
// load is logged and left out of the result, while the others are still returned.
std::vector<Asset*> Resources::LoadResources(std::string_view folder) {
    std::string relative(Folder);
    if (!folder.empty())
        relative.append("/").append(folder);
    std::string error;
    const std::optional<std::filesystem::path> directory = root_.Resolve(relative, error);
    std::error_code failure;
    if (!directory || !std::filesystem::is_directory(*directory, failure)) {
        runtime_.log().Warning(directory ? "no folder " + QuoteText(relative) + " in the content root"
                                         : error);
        return {};
    }
    std::vector<std::string> files;
    // With an error code passed in, a folder that cannot be read ends the walk instead of
    // throwing. Each file's path is put together again from `relative`, so that it starts at the
    // content root as FindAsset expects.
    for (auto entry = std::filesystem::recursive_directory_iterator(*directory, failure);
         !failure && entry != std::filesystem::recursive_directory_iterator(); entry.increment(failure))
        if (entry->is_regular_file(failure) && IsLoadable(entry->path()))
            files.push_back(
                NormalPath(relative + "/" + entry->path().lexically_relative(*directory).generic_string()));
    // Directory iteration has no fixed order. Sorting gives the same order of loading, and of
    // results, on each machine.
    std::sort(files.begin(), files.end());
    std::vector<std::string> errors;
    std::vector<Asset*> assets;
    for (const std::string& file : files)
        if (Asset* asset = FindAsset(file, errors))
            assets.push_back(asset);
    for (const std::string& line : errors)
        runtime_.log().Error(line);
    return assets;
}

void Resources::ReportWrongType(const Asset& asset, const std::type_info& expected) {
    runtime_.log().Error("{}: is a {}, not a {}", asset.path(), TypeDisplayName(typeid(asset)),
                         TypeDisplayName(expected));
}

// Tries the path as a complete file name first and searches its folder only when that fails, so a
// path with its extension is never answered with a neighbour of the same stem.
std::optional<std::string> Resources::FindResourceFile(std::string_view path,
                                                       std::vector<std::string>& errors) const {
    const std::string relative = std::string(Folder) + "/" + std::string(path);
    std::string error;
    const std::optional<std::filesystem::path> file = root_.Resolve(relative, error);
    if (!file) {
        errors.push_back(error);
        return std::nullopt;
    }
    std::error_code failure;
    if (IsLoadable(relative) && std::filesystem::is_regular_file(*file, failure))
        return relative;
    // Written without its extension: the loadable file of that name, the first by name if several.
    const std::string stem = std::filesystem::path(relative).filename().string();
    std::vector<std::string> matches;
    // The last part of the path is compared whole with each file's stem, so "Gold.v2" matches
    // "Gold.v2.json", from which only the final extension is removed.
    for (const auto& entry : std::filesystem::directory_iterator(file->parent_path(), failure))
        if (entry.path().stem() == stem && IsLoadable(entry.path()) && entry.is_regular_file(failure))
            matches.push_back(entry.path().filename().string());
    if (matches.empty()) {
        errors.push_back("no asset " + QuoteText(path) + " in " + std::string(Folder) + "/");
        return std::nullopt;
    }
    std::sort(matches.begin(), matches.end());
    // Replaces the last part by the file found. For "Icons/Gold" the 4 characters of "Gold" are
    // cut off, and with "Gold.json" and "Gold.png" both loadable, the sorted list puts "Gold.json"
    // first.
    return relative.substr(0, relative.size() - stem.size()) + matches.front();
}

// The extension is compared exactly, so ".JSON" counts only if a loader is registered for it. A
// .json file that passes can still be refused later, for instance because it is a scene.
bool Resources::IsLoadable(const std::filesystem::path& file) const {
    const std::string extension = file.extension().string();
    return extension == ".json" || runtime_.types().FindFileLoader(extension) != nullptr;
}

Asset* Resources::Cached(const std::string& path) {
    const auto found = assets_.find(path);
    if (found == assets_.end())
        return nullptr;
    if (found->second->alive())
        return found->second.get();
    // Destroyed: its memory stays valid until the end of the frame, and the file loads anew.
    destroyed_.push_back(std::move(found->second));
    // The move left an empty pointer in the entry. It must go, as a later lookup would otherwise
    // call alive() through null.
    assets_.erase(found);
    return nullptr;
}

Asset* Resources::LoadFile(const std::string& path, const std::filesystem::path& file,
                           std::vector<std::string>& errors) {
    // JSON is taken first, so a loader registered for ".json" would not be asked here.
    if (file.extension() == ".json")
        return LoadJsonAsset(path, file, errors);
    return LoadWithFileLoader(path, file, errors);
}

Asset* Resources::LoadWithFileLoader(const std::string& path, const std::filesystem::path& file,
                                     std::vector<std::string>& errors) {
    const TypeRegistry::FileLoader* loader = runtime_.types().FindFileLoader(file.extension().string());
    std::error_code failure;
    if (loader == nullptr) {
        errors.push_back(path + ": no loader for " + QuoteText(file.extension().string()) + " files");
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(file, failure)) {
        errors.push_back(path + ": no such file");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<Asset> asset = (*loader)(file.string(), error);
    // A null asset is what marks failure. The loader's own message is optional, and a general one
    // takes its place when it is empty.
    if (asset == nullptr) {
        errors.push_back(path + ": " + (error.empty() ? std::string("cannot be loaded") : error));
        return nullptr;
    }
    asset->SetIdentity(StemOf(path), path);
    return &Keep(path, std::move(asset));
}

// The keys at the top decide the kind of asset, with "template" ahead of "type". A file that has
// both goes to LoadTemplate, which then reports "type" as an unknown key. A root that is no object
// has no keys and ends at the last message.
Asset* Resources::LoadJsonAsset(const std::string& path, const std::filesystem::path& file,
                                std::vector<std::string>& errors) {
    LoadResult<JsonDocument> document = JsonDocument::Read(file, path);
    if (!document.ok()) {
        errors.insert(errors.end(), document.errors.begin(), document.errors.end());
        return nullptr;
    }
    const JsonValue content = document.value.root();
    if (content.Find("template"))
        return LoadTemplate(path, std::move(document.value), errors);
    // The document stays here and is freed when this method returns, so a data asset must not keep
    // views into its text or nodes.
    if (content.Find("type"))
        return LoadDataAsset(path, content, errors);
    if (content.Find("objects"))
        errors.push_back(path + ": is a scene; scenes load through the scene manager, not as assets");
    else
        errors.push_back(path +
                         ": expected a template {\"template\": {...}} or a data asset {\"type\": \"Name\", "
                         "\"fields\": {...}}, found " +
                         DescribeJson(content));
    return nullptr;
}

Asset* Resources::LoadTemplate(const std::string& path, JsonDocument document,
                               std::vector<std::string>& errors) {
    // The list may already hold errors from other files. Success is therefore judged by whether it
    // has grown, not by whether it is empty.
    const std::size_t before = errors.size();
    // JSON values are only views, so the template is given shared ownership of the document that
    // its description lies in.
    auto shared = std::make_shared<const JsonDocument>(std::move(document));
    const JsonValue content = shared->root();
    ReportUnknownKeys(path, content, {"template"}, errors);
    auto created = std::make_unique<Template>(runtime_, shared, *content.Find("template"));
    created->SetIdentity(StemOf(path), path);
    auto& kept = static_cast<Template&>(Keep(path, std::move(created)));
    // The template is already in the cache at this point. If the check asks for this same path
    // again, directly or through another asset, FindAsset returns the entry instead of loading the
    // file without end.
    std::vector<std::string> problems = kept.Check(*this);
    errors.insert(errors.end(), problems.begin(), problems.end());
    if (errors.size() == before)
        return &kept;
    // A template with errors must not be served from the cache, so the next request reads the file
    // again.
    Forget(path);
    return nullptr;
}

Asset* Resources::LoadDataAsset(const std::string& path, const JsonValue& document,
                                std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    ReportUnknownKeys(path, document, {"type", "fields"}, errors);
    // Dereferenced without a test because LoadJsonAsset calls this only for a document that has a
    // "type".
    const JsonValue typeName = *document.Find("type");
    const AssetType* type = typeName.isText() ? runtime_.types().FindAsset(typeName.text()) : nullptr;
    if (type == nullptr) {
        errors.push_back(path + (typeName.isText() ? ": unknown data asset type " + QuoteText(typeName.text())
                                                   : ": \"type\" must name a data asset type, found " +
                                                         DescribeJson(typeName)));
        return nullptr;
    }
    const std::optional<JsonValue> fields = document.Find("fields");
    if (fields && !fields->isObject()) {
        errors.push_back(path + ": \"fields\" must be a JSON object, found " + DescribeJson(*fields));
        return nullptr;
    }
    std::unique_ptr<DataAsset> created = type->create();
    created->SetIdentity(StemOf(path), path);
    // Kept before its fields are read, so that data assets which refer to each other, or to
    // themselves, find the entry in the cache.
    auto& kept = static_cast<DataAsset&>(Keep(path, std::move(created)));
    if (fields) {
        // The null in fourth place means that there are no objects to refer to, so an object
        // reference in a data asset is an error.
        ReadContext context{path, *this, errors, nullptr, nullptr, {}};
        DataAsset* owner = &kept;
        JsonFieldReader::ReadFields(*fields, type->fields, static_cast<void*>(owner), context);
    }
    // The type's own check runs only on an asset read without errors; otherwise it could report
    // faults that merely follow from a field that was not read.
    if (errors.size() == before) {
        ReadContext context{path, *this, errors, nullptr, nullptr, {}};
        for (const FieldFault& fault : type->Check(kept))
            context.Fail(fault.field, fault.message);
    }
    if (errors.size() == before)
        return &kept;
    Forget(path);
    return nullptr;
}

// Takes ownership and registers this as the owner. The returned reference stays good when assets_
// grows, because the map holds pointers and the asset itself does not move. loadedCount_ also
// counts assets that Forget drops afterwards.
Asset& Resources::Keep(const std::string& path, std::unique_ptr<Asset> asset) {
    Asset& kept = *asset;
    kept.SetOwner(this);
    ++loadedCount_;
    assets_[path] = std::move(asset);
    return kept;
}

// Requires a path that Keep has stored. The asset is destroyed but its memory is held in
// destroyed_ until EndOfFrame, since assets loaded in the meantime may have been given a pointer
// to it.
void Resources::Forget(const std::string& path) {
    const auto found = assets_.find(path);
    found->second->Destroy();
    destroyed_.push_back(std::move(found->second));
    assets_.erase(found);
}

} // namespace Engine
