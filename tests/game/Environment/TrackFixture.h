// A level with one positive gate, one negative gate and a coffee cup beside the runner's path, and a
// race opponent whose collider can pass through them too. The tests call the elements' trigger hooks
// themselves, at the moment they choose.
#pragma once

#include "game/Environment/CoffeeCup.h"
#include "game/Environment/Gate.h"
#include "tests/game/Managers/LevelFixture.h"

namespace TrackTest {

using LevelTest::json;
using Quenwick::Velmora::Environment::Gate;
using CoffeeCup = Project::Code::Script::Environment::CoffeeCup;

class TrackLevel : public LevelTest::Level {
public:
    TrackLevel() {
        BuildLevel(json::array({
            Element("PositiveGate", {{"type", "Gate"}, {"fields", {{"mode", "Positive"}}}}),
            Element("NegativeGate", {{"type", "Gate"}, {"fields", {{"mode", "Negative"}}}}),
            Element("Cup", {{"type", "CoffeeCup"}}),
            {{"name", "Opponent"},
             {"layer", 13},
             {"position", {20, 0, 0}},
             {"components", {{{"type", "SphereCollider"}}}}},
        }));
        // Started: the runner is at the normal speed and the cup breathes.
        runtime.Frame(LevelTest::Step);
    }

    int BoostEffects() { return Count("BoostEffect"); }
    int DeBoostEffects() { return Count("DeBoostEffect"); }
    int Boosts() { return manager().CurrentStatistics().positiveActionsCount; }

private:
    static json Element(const std::string& name, const json& component) {
        return {{"name", name},
                {"position", {0, 0, 150}},
                {"components", {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}}, component}}};
    }
    int Count(const std::string& name) {
        int count = 0;
        runtime.activeScene().ForEachObject(
            [&](Engine::GameObject& object) {
                count += object.name() == name ? 1 : 0;
                return true;
            },
            false);
        return count;
    }
};

} // namespace TrackTest
