// A level scene is the frame every level shares (manager, camera, track, runner, chaser, finish) and
// the elements on its track. Copies of an element get a suffix on their root's name, and references
// inside them to any copied root follow the rename, so a copy's parts refer to the copy. The race's
// opponents and their paths are not copied: more racers would change the race, not the level's size.
#include "support/ScaledContent.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace Bench {

namespace {

using nlohmann::json;

constexpr std::array FrameObjects = {"LevelManager", "CameraRig", "Track",     "Verge",
                                     "Runner",       "Chaser",    "FinishLine"};
// How far beside the track the k-th copy stands: well outside the side limits (x = -10 and 10) and
// the widest reach of any element.
constexpr float BesideSpacing = 40.0f;
// Where the track begins and how far past the finish it runs, as the level script lays it out.
constexpr float TrackStart = -45.0f;
constexpr float TrackPastFinish = 50.0f;

bool IsFrame(const json& object) {
    const std::string name = object.value("name", "");
    for (const char* frame : FrameObjects)
        if (name == frame)
            return true;
    return false;
}

bool IsRacer(const json& object) {
    return object.value("name", "").rfind("Opponent", 0) == 0;
}

json* FindRoot(json& objects, std::string_view name) {
    for (json& object : objects)
        if (object.value("name", "") == name)
            return &object;
    return nullptr;
}

json& PositionOf(json& object) {
    if (!object.contains("position"))
        object["position"] = json::array({0, 0, 0});
    return object["position"];
}

// Rewrites {"object": "Root/..."} references whose root was renamed.
void FollowRenames(json& value, const std::map<std::string, std::string>& renamed) {
    if (value.is_object() && value.size() == 1 && value.contains("object") && value["object"].is_string()) {
        const std::string path = value["object"];
        const std::string root = path.substr(0, path.find('/'));
        if (const auto found = renamed.find(root); found != renamed.end())
            value["object"] = found->second + path.substr(root.size());
        return;
    }
    if (value.is_structured())
        for (json& child : value)
            FollowRenames(child, renamed);
}

// Copy `k` (from 1) of the elements, moved by `offset`.
json CopyElements(const std::vector<json>& elements, int k, const std::array<float, 3>& offset) {
    const std::string suffix = "_" + std::to_string(k);
    std::map<std::string, std::string> renamed;
    for (const json& element : elements)
        renamed[element.value("name", "")] = element.value("name", "") + suffix;
    json copies = json::array();
    for (const json& element : elements) {
        json copy = element;
        copy["name"] = element.value("name", "") + suffix;
        json& position = PositionOf(copy);
        for (int axis = 0; axis < 3; ++axis)
            position[axis] = position[axis].get<float>() + offset[axis];
        FollowRenames(copy, renamed);
        copies.push_back(std::move(copy));
    }
    return copies;
}

// The track and its verge reach from the start to past the new finish.
void Lengthen(json& objects, float finish) {
    const float length = finish + TrackPastFinish - TrackStart;
    const float middle = (TrackStart + finish + TrackPastFinish) / 2.0f;
    for (const char* name : {"Track", "Verge"}) {
        json* object = FindRoot(objects, name);
        if (object == nullptr)
            continue;
        PositionOf(*object)[2] = middle;
        const auto stretch = [length](json& holder) {
            if (!holder.contains("components"))
                return;
            for (json& component : holder["components"])
                if (component.value("type", "") == "Shape")
                    component["fields"]["size"][2] = length;
        };
        stretch(*object);
        if (object->contains("children"))
            for (json& child : (*object)["children"])
                stretch(child);
    }
}

// Racers' paths end 20 units past the finish: their last point moves with it.
void ExtendRacerPaths(json& objects, float added) {
    for (json& object : objects) {
        if (!IsRacer(object))
            continue;
        for (json& component : object["components"])
            if (component.value("type", "") == "SplineComputer") {
                json& points = component["fields"]["points"];
                if (!points.empty())
                    points.back()[2] = points.back()[2].get<float>() + added;
            }
    }
}

void ScaleScene(json& scene, Scaling scaling, int factor) {
    json& objects = scene["objects"];
    json* finishLine = FindRoot(objects, "FinishLine");
    if (finishLine == nullptr)
        return;
    const float finish = PositionOf(*finishLine)[2].get<float>();
    std::vector<json> elements;
    for (const json& object : objects)
        if (!IsFrame(object) && !IsRacer(object))
            elements.push_back(object);
    for (int k = 1; k < factor; ++k) {
        const float sideways = BesideSpacing * static_cast<float>((k + 1) / 2) * (k % 2 == 1 ? 1.0f : -1.0f);
        const std::array<float, 3> offset =
            scaling == Scaling::Tiled ? std::array{0.0f, 0.0f, k * finish} : std::array{sideways, 0.0f, 0.0f};
        for (json& copy : CopyElements(elements, k, offset))
            objects.push_back(std::move(copy));
    }
    if (scaling == Scaling::Tiled) {
        const float scaledFinish = finish * static_cast<float>(factor);
        PositionOf(*FindRoot(objects, "FinishLine"))[2] = scaledFinish;
        Lengthen(objects, scaledFinish);
        ExtendRacerPaths(objects, scaledFinish - finish);
    }
}

std::filesystem::path TemporaryFolder(std::string& error) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-scaled-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a temporary folder";
        return {};
    }
    return pattern;
}

} // namespace

std::filesystem::path WriteScaledContent(const std::filesystem::path& content, Scaling scaling, int factor,
                                         std::string& error) {
    const std::filesystem::path root = TemporaryFolder(error);
    if (root.empty())
        return {};
    std::error_code failure;
    std::filesystem::copy(content, root, std::filesystem::copy_options::recursive, failure);
    if (failure) {
        error = "cannot copy " + content.string() + ": " + failure.message();
        return {};
    }
    for (const auto& entry : std::filesystem::directory_iterator(root / "Scenes")) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("Level", 0) != 0 || entry.path().extension() != ".json")
            continue;
        json scene;
        try {
            std::ifstream(entry.path()) >> scene;
        } catch (const json::exception& problem) {
            error = entry.path().string() + ": " + problem.what();
            return {};
        }
        ScaleScene(scene, scaling, factor);
        std::ofstream(entry.path()) << scene.dump();
    }
    return root;
}

} // namespace Bench
