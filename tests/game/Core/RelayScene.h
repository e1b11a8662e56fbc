// A track scene loaded from content with physics, for the trigger relays: the test writes the
// scene, moves its bodies along z by code and reads a shared journal that the test components below
// write, one line per call they receive.
#pragma once

#include "engine/content/SceneManager.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/Core/ChildTrigger.h"
#include "game/Core/CoreTypes.h"
#include "game/Core/IActivatable.h"
#include "game/Core/IChildTriggerHandler.h"
#include "game/Utilities/TemporaryContent.h"

#include <memory>
#include <string>
#include <vector>

namespace GameTest {

using Journal = std::vector<std::string>;

inline Journal& RelayJournal() {
    static Journal journal;
    return journal;
}

// Writes "label:enter:sender:other:parameter" for every relayed event.
class RecordingHandler : public Engine::Component,
                         public Quenwick::Velmora::Core::ChildTrigger::IChildTriggerHandler {
public:
    static void Describe(Engine::TypeBuilder<RecordingHandler>& type) {
        type.Name("RecordingHandler").Field("label", &RecordingHandler::label);
    }

    void OnChildTriggerEnterHandler(Quenwick::Velmora::Core::ChildTrigger::ChildTrigger& sender,
                                    Engine::Collider& other, const std::string& customParameter) override {
        Note("enter", sender, other, customParameter);
    }
    void OnChildTriggerExitHandler(Quenwick::Velmora::Core::ChildTrigger::ChildTrigger& sender,
                                   Engine::Collider& other, const std::string& customParameter) override {
        Note("exit", sender, other, customParameter);
    }

private:
    void Note(const char* what, Engine::Component& sender, Engine::Collider& other,
              const std::string& parameter) {
        RelayJournal().push_back(label + ":" + what + ":" + sender.gameObject().name() + ":" +
                                 other.gameObject().name() + ":" + parameter);
    }

    std::string label;
};

// Writes "label:true:other" or "label:false:other" for every activation.
class SwitchRecorder : public Engine::Component, public Quenwick::Velmora::Core::IActivatable {
public:
    static void Describe(Engine::TypeBuilder<SwitchRecorder>& type) {
        type.Name("SwitchRecorder").Field("label", &SwitchRecorder::label);
    }

    void Activate(bool active, Engine::Collider& other) override {
        RelayJournal().push_back(label + ":" + (active ? "true" : "false") + ":" + other.gameObject().name());
    }

private:
    std::string label;
};

// A kinematic body with a small sphere, moved by code: a runner, a chaser or an opponent stand-in.
inline std::string Walker(const std::string& name, int layer, float z) {
    return R"({"name": ")" + name + R"(", "layer": )" + std::to_string(layer) + R"(, "position": [0, 0, )" +
           std::to_string(z) +
           R"(], "components": [{"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
              {"type": "SphereCollider", "fields": {"radius": 0.25}}]})";
}

class RelayScene {
public:
    // `objects` is the JSON list of the scene's root objects, without its brackets.
    explicit RelayScene(const std::string& objects) : content({"Track"}) {
        RelayJournal().clear();
        content.Write("Scenes/Track.json", R"({"objects": [)" + objects + "]}");
        Engine::RegisterPhysicsTypes(runtime.types());
        Quenwick::Velmora::Core::RegisterCoreTypes(runtime.types());
        runtime.types().Register<RecordingHandler>();
        runtime.types().Register<SwitchRecorder>();
        Engine::Physics::Install(runtime);
        content.InstallIn(runtime);
        runtime.log().AddSink(logged);
        Engine::SceneManager::Of(runtime).LoadScene("Track");
        runtime.Frame(Engine::Time::PhysicsStep);
        runtime.Frame(Engine::Time::PhysicsStep);
    }

    // Puts the root object `name` at `z` on the track and runs one physics step.
    void MoveTo(const std::string& name, float z) {
        runtime.activeScene().FindRoot(name)->transform().SetPosition(Engine::Vector3(0.0f, 0.0f, z));
        runtime.Frame(Engine::Time::PhysicsStep);
    }

    // The journal's lines since the last call.
    Journal Take() {
        Journal taken;
        taken.swap(RelayJournal());
        return taken;
    }

    TemporaryContent content;
    Engine::Runtime runtime;
    std::shared_ptr<Engine::CaptureSink> logged = std::make_shared<Engine::CaptureSink>();
};

} // namespace GameTest
