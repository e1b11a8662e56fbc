// TrackReader: what the autopilot sees of a level's track. Once per level scene it finds every track
// element that matters to a runner and files the volumes of each as a place to go to (positive
// gates, coffee cups, a spanker's reach) or to keep away from (negative gates, side obstacles, mud,
// fat men, water splashers, ropes, figures that trip her). Elements switched on later in the level
// are filed too, and are seen once they are active.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"

#include <vector>

namespace Engine {
class Collider;
class GameObject;
class Runtime;
} // namespace Engine

namespace Velmora::App {

class TrackReader {
public:
    struct Mark {
        Engine::Ref<Engine::Collider> volume;
        // Positive: worth passing through; negative: a hazard. Hazards weigh more than rewards, since
        // two hits in a row let the chaser catch her.
        float value = 0.0f;
        // Where the volume was when last looked at, for its reader to keep; `seen` once it has been.
        Engine::Bounds bounds;
        bool seen = false;
    };

    static constexpr float Reward = 1.0f;
    static constexpr float Hazard = -3.0f;

    // Files the marks of the active scene, replacing those of the previous level.
    void Read(Engine::Runtime& runtime);
    // The marks of the level; inactive ones are kept, to be seen once switched on.
    std::vector<Mark>& marks() { return marks_; }

private:
    void ReadObject(Engine::GameObject& object);
    // Every collider of `object` and its descendants: triggers with `triggerValue`, solid ones with
    // `solidValue`; 0 files nothing.
    void File(Engine::GameObject& object, float triggerValue, float solidValue);

    std::vector<Mark> marks_;
};

} // namespace Velmora::App
