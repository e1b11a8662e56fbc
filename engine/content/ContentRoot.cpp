// build.json: {"scenes": ["Scenes/Boot.json", ...], "settings": {"physics": {...}, ...}}.
#include "engine/content/ContentRoot.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// Compares whole segments between slashes, so "a/../b" is caught while "a..b/c" passes as an
// ordinary name.
bool HasParentSegment(std::string_view path) {
    std::size_t start = 0;
    // `<=` lets the empty segment after a trailing slash through: for "a/" the second turn starts
    // at 2, where substr gives "". After the last segment `end` is the size, so `start` becomes
    // size + 1 and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// Settings go to other modules as nlohmann values, which they read as they like.
constexpr int MaxSettingsDepth = 64;

// Copies a value tree recursively into `into`, assigning at each level so that whatever was there
// is replaced. The settings object itself is depth 0, so a value at depth 64 is still taken and
// one at 65 returns false. On false `into` is left half filled; the error that follows makes Open
// drop the whole root.
bool ToSettings(const JsonValue& value, nlohmann::json& into, int depth) {
    if (depth > MaxSettingsDepth)
        return false;
    switch (value.kind()) {
    case JsonValue::Kind::Null:
        into = nullptr;
        return true;
    case JsonValue::Kind::Boolean:
        into = value.boolean();
        return true;
    case JsonValue::Kind::Integer:
        into = value.integer();
        return true;
    case JsonValue::Kind::Unsigned:
        into = value.unsignedInteger();
        return true;
    case JsonValue::Kind::Float:
        into = value.number();
        return true;
    case JsonValue::Kind::Text:
        into = std::string(value.text());
        return true;
    case JsonValue::Kind::List:
        into = nlohmann::json::array();
        // emplace_back() adds a null and returns a reference to it, which the recursion fills in
        // place. The reference is finished with before the next append can move the elements.
        for (std::size_t i = 0; i < value.size(); ++i)
            if (!ToSettings(value[i], into.emplace_back(), depth + 1))
                return false;
        return true;
    case JsonValue::Kind::Object:
        into = nlohmann::json::object();
        // operator[] creates the key or finds it again, so if a key comes twice its last value
        // stays.
        for (std::size_t i = 0; i < value.size(); ++i)
            if (!ToSettings(value[i], into[std::string(value.KeyAt(i))], depth + 1))
                return false;
        return true;
    }
    return false;
}

// Goes by path segments, not characters: the folder must be used up before the first difference.
// /game/content2/a is therefore not within /game/content, though its text starts the same. The
// folder counts as within itself.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto [folderEnd, pathEnd] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end();
}

} // namespace

// The directory is made canonical once, with its links resolved, because Resolve compares
// canonical paths against it. With a link left in the stored directory, files under it would seem
// to lie outside.
LoadResult<std::unique_ptr<ContentRoot>> ContentRoot::Open(const std::filesystem::path& directory) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(directory, error);
    if (error || !std::filesystem::is_directory(canonical, error))
        return {nullptr, {"content root " + QuoteText(directory.string()) + " is not a folder"}};
    // The constructor is private, which std::make_unique could not call.
    std::unique_ptr<ContentRoot> root(new ContentRoot(canonical));
    std::vector<std::string> errors = root->ReadBuild();
    if (!errors.empty())
        return {nullptr, std::move(errors)};
    return {std::move(root), {}};
}

ContentRoot& ContentRoot::Install(Runtime& runtime, std::unique_ptr<ContentRoot> root) {
    assert(root != nullptr);
    return runtime.AddService(std::move(root));
}

ContentRoot& ContentRoot::Of(Runtime& runtime) {
    return runtime.GetService<ContentRoot>();
}

// Settings start as an empty object, so settings() can search them when build.json has no such
// section.
ContentRoot::ContentRoot(std::filesystem::path directory)
    : directory_(std::move(directory)),
      settings_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

// Defined here because the header only forward-declares nlohmann::json, and the unique_ptr needs
// the complete type to delete it.
ContentRoot::~ContentRoot() = default;

// The tests run in order and the first that matches gives the message; "/../a" is reported as
// absolute. On success `error` is left untouched.
bool ContentRoot::CheckPath(std::string_view relativePath, std::string& error) {
    const char* problem = nullptr;
    if (relativePath.empty())
        problem = " is empty";
    else if (relativePath.front() == '/')
        problem = " is absolute; content paths are relative to the content root";
    else if (relativePath.find('\\') != std::string_view::npos ||
             relativePath.find('\0') != std::string_view::npos)
        problem = " has a \"\\\" or a NUL character; content paths separate folders with \"/\"";
    else if (HasParentSegment(relativePath))
        problem = " leads outside the content root";
    if (problem == nullptr)
        return true;
    error = "path " + QuoteText(relativePath) + problem;
    return false;
}

// Checks in two stages: the text first, then the place on disk once links are followed, since a
// path without ".." can still leave the root through a link.
std::optional<std::filesystem::path> ContentRoot::Resolve(std::string_view relativePath,
                                                          std::string& error) const {
    if (!CheckPath(relativePath, error))
        return std::nullopt;
    const std::string quoted = "path " + QuoteText(relativePath);
    std::error_code failure;
    // weakly_canonical resolves the part that exists and appends the rest, so a path to a file not
    // yet there gives a result and not a failure.
    const std::filesystem::path resolved =
        std::filesystem::weakly_canonical(directory_ / relativePath, failure);
    if (failure) {
        error = quoted + " cannot be resolved: " + failure.message();
        return std::nullopt;
    }
    // If /game/content/Shared links to /other, "Shared/a.json" resolves to /other/a.json and is
    // refused here.
    if (!IsWithin(resolved, directory_)) {
        error = quoted + " leads outside the content root through a link";
        return std::nullopt;
    }
    return resolved;
}

LoadResult<JsonDocument> ContentRoot::ReadJson(const std::string& relativePath) const {
    std::string error;
    const std::optional<std::filesystem::path> file = Resolve(relativePath, error);
    if (!file)
        return {{}, {error}};
    return JsonDocument::Read(*file, relativePath);
}

// at() throws for an index out of range. The -1 of FindScene turns into a huge unsigned index and
// throws too, so test for it before calling.
const std::string& ContentRoot::ScenePath(int buildIndex) const {
    return scenes_.at(buildIndex).path;
}

const std::string& ContentRoot::SceneName(int buildIndex) const {
    return scenes_.at(buildIndex).name;
}

int ContentRoot::FindScene(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// The pointer leads into the root's own settings and is valid as long as the root is.
const nlohmann::json* ContentRoot::settings(std::string_view name) const {
    const auto found = settings_->find(name);
    return found == settings_->end() ? nullptr : &*found;
}

// Stops at once when the file does not parse or is not an object. After that it collects errors
// from all sections, so that a single run shows them together. An empty result means success.
std::vector<std::string> ContentRoot::ReadBuild() {
    const std::string file(BuildFile);
    LoadResult<JsonDocument> build = ReadJson(file);
    if (!build.ok())
        return std::move(build.errors);
    // `root` is a view into `build.value`, which has to stay alive until both sections are read.
    const JsonValue root = build.value.root();
    if (!root.isObject())
        return {file + ": expected a JSON object with \"scenes\", found " + DescribeJson(root)};
    std::vector<std::string> errors;
    for (std::size_t i = 0; i < root.size(); ++i)
        if (root.KeyAt(i) != "scenes" && root.KeyAt(i) != "settings")
            errors.push_back(file + ": unknown key " + QuoteText(root.KeyAt(i)) +
                             " (keys: scenes, settings)");
    if (const std::optional<JsonValue> scenes = root.Find("scenes"))
        ReadScenes(*scenes, errors);
    else
        errors.push_back(file + ": no \"scenes\" list");
    if (const std::optional<JsonValue> settings = root.Find("settings"))
        ReadSettings(*settings, errors);
    return errors;
}

// An empty list is refused because index 0 must exist as the boot scene.
void ContentRoot::ReadScenes(const JsonValue& list, std::vector<std::string>& errors) {
    if (!list.isList() || list.size() == 0) {
        errors.push_back(std::string(BuildFile) +
                         ": \"scenes\" must be a list of scene paths, boot scene first");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        AddScene(list[i], i, errors);
}

// Adds the entry to `scenes_` only when it passes all the tests. A bad entry is reported and left
// out, and ReadScenes goes on with the next.
void ContentRoot::AddScene(const JsonValue& entry, std::size_t index, std::vector<std::string>& errors) {
    const std::string where = std::string(BuildFile) + ": scene " + std::to_string(index);
    if (!entry.isText()) {
        errors.push_back(where + ": expected a path, found " + DescribeJson(entry));
        return;
    }
    const std::string path(entry.text());
    std::string error;
    const std::optional<std::filesystem::path> file = Resolve(path, error);
    std::error_code failure;
    if (!file)
        error = where + ": " + error;
    else if (file->extension() != ".json")
        error = where + ": " + QuoteText(path) + " is not a .json file";
    else if (!std::filesystem::is_regular_file(*file, failure))
        error = where + ": no such file " + QuoteText(path);
    // `error` doubles as the verdict: Resolve leaves it empty on success, and the branches above
    // fill it on a problem.
    if (!error.empty()) {
        errors.push_back(error);
        return;
    }
    // The name is the file name alone, so "Scenes/Boot.json" and "Test/Boot.json" are both "Boot".
    // The second is refused, because FindScene could never reach it.
    std::string name = std::filesystem::path(path).stem().string();
    const int existing = FindScene(name);
    if (existing >= 0) {
        errors.push_back(where + ": another scene of the build, scene " + std::to_string(existing) +
                         ", is also called " + QuoteText(name));
        return;
    }
    // Any error makes Open drop the root, so in an opened root an entry's position in the list is
    // its build index.
    scenes_.push_back({path, std::move(name)});
}

void ContentRoot::ReadSettings(const JsonValue& settings, std::vector<std::string>& errors) {
    const std::string file(BuildFile);
    if (!settings.isObject())
        errors.push_back(file + ": \"settings\" must be a JSON object, found " + DescribeJson(settings));
    else if (!ToSettings(settings, *settings_, 0))
        errors.push_back(file + ": \"settings\" are nested more than " + std::to_string(MaxSettingsDepth) +
                         " levels deep");
}

} // namespace Engine
