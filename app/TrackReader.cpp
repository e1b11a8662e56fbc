#include "app/TrackReader.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/Environment/CoffeeCup.h"
#include "game/Environment/Gate.h"
#include "game/FatMan/HuggerFatMan.h"
#include "game/Obstacles/HumanObstacle.h"
#include "game/Obstacles/Obstacle.h"
#include "game/Obstacles/Rope.h"
#include "game/Obstacles/WaterSplasher.h"
#include "game/Spanker/Spanker.h"

namespace Velmora::App {

namespace {

using Quenwick::Velmora::Environment::Gate;
using CoffeeCup = Project::Code::Script::Environment::CoffeeCup;
using Quenwick::Velmora::FatMan::HuggerFatMan;
using Quenwick::Velmora::Obstacles::HumanObstacle;
using Quenwick::Velmora::Obstacles::Obstacle;
using Quenwick::Velmora::Obstacles::Rope;
using Quenwick::Velmora::Obstacles::WaterSplasher;
using Quenwick::Velmora::Spanker::Spanker;

// Trigger and solid values of the element `object` carries; both 0 when it is none. Mud is an
// Obstacle, so it is found as one.
struct Values {
    float trigger = 0.0f;
    float solid = 0.0f;
};

Values ValuesOf(const Engine::GameObject& object) {
    if (const Gate* gate = object.GetComponent<Gate>()) {
        const float value =
            gate->GateMode() == Gate::Mode::Positive ? TrackReader::Reward : TrackReader::Hazard;
        return {value, value};
    }
    if (object.GetComponent<CoffeeCup>() != nullptr)
        return {TrackReader::Reward, TrackReader::Reward};
    // She must pass through its reach to be spanked, but bumping its body is a hit.
    if (object.GetComponent<Spanker>() != nullptr)
        return {TrackReader::Reward, TrackReader::Hazard};
    if (object.GetComponent<Obstacle>() != nullptr || object.GetComponent<HuggerFatMan>() != nullptr ||
        object.GetComponent<WaterSplasher>() != nullptr || object.GetComponent<Rope>() != nullptr ||
        object.GetComponent<HumanObstacle>() != nullptr)
        return {TrackReader::Hazard, TrackReader::Hazard};
    return {};
}

bool IsTrackElement(const Engine::GameObject& object) {
    const Values values = ValuesOf(object);
    return values.trigger != 0.0f || values.solid != 0.0f;
}

} // namespace

void TrackReader::Read(Engine::Runtime& runtime) {
    marks_.clear();
    runtime.activeScene().ForEachObject(
        [this](Engine::GameObject& object) {
            ReadObject(object);
            return true;
        },
        false);
}

void TrackReader::ReadObject(Engine::GameObject& object) {
    const Values values = ValuesOf(object);
    if (values.trigger != 0.0f || values.solid != 0.0f)
        File(object, values.trigger, values.solid);
}

void TrackReader::File(Engine::GameObject& object, float triggerValue, float solidValue) {
    for (Engine::Collider* collider : object.GetComponents<Engine::Collider>()) {
        const float value = collider->isTrigger() ? triggerValue : solidValue;
        if (value != 0.0f)
            marks_.push_back({collider, value, {}, false});
    }
    // A descendant that is an element of its own is filed when the scene walk reaches it.
    for (std::size_t child = 0; child < object.childCount(); ++child)
        if (!IsTrackElement(object.GetChild(child)))
            File(object.GetChild(child), triggerValue, solidValue);
}

} // namespace Velmora::App
