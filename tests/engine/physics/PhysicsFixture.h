// A runtime with the physics service, a recorder that journals trigger and contact hooks as
// "label:hook:other object", and builders for the few objects the physics tests need.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace PhysicsTest {

using Journal = std::vector<std::string>;

class HookRecorder : public Engine::Component {
public:
    HookRecorder(std::shared_ptr<Journal> journal, std::string label)
        : journal_(std::move(journal)), label_(std::move(label)) {}

    void OnTriggerEnter(Engine::Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Engine::Collider& other) override { Note("exit", other); }
    void OnContactBegin(const Engine::Contact& contact) override {
        Note("contact", contact.collider);
        contacts.push_back({contact.point, contact.normal, contact.relativeVelocity, &contact.thisCollider});
    }

    struct SeenContact {
        Engine::Vector3 point;
        Engine::Vector3 normal;
        Engine::Vector3 relativeVelocity;
        const Engine::Collider* thisCollider;
    };
    std::vector<SeenContact> contacts;

private:
    void Note(const char* hook, const Engine::Collider& other) {
        journal_->push_back(label_ + ":" + hook + ":" + other.gameObject().name());
    }

    std::shared_ptr<Journal> journal_;
    std::string label_;
};

// One runtime with physics; a table test builds one per case.
class PhysicsWorld {
public:
    // Frames of exactly one physics step each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            runtime.Frame(Engine::Time::PhysicsStep);
    }

    // A box volume (trigger by default) with no body, recording as `name`.
    Engine::BoxCollider& Volume(const std::string& name, const Engine::Vector3& position,
                                const Engine::Vector3& size = Engine::Vector3(2.0f), bool trigger = true,
                                Engine::GameObject* parent = nullptr) {
        Engine::GameObject& object = runtime.CreateObject(name, parent);
        object.transform().SetPosition(position);
        object.AddComponent<HookRecorder>(journal, name);
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }

    // A body without gravity carrying a solid sphere of radius 0.5, recording as `name`.
    Engine::Rigidbody& Mover(const std::string& name, const Engine::Vector3& position,
                             const Engine::Vector3& velocity = Engine::Vector3(0.0f)) {
        Engine::GameObject& object = runtime.CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<HookRecorder>(journal, name);
        auto& body = object.AddComponent<Engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(velocity);
        object.AddComponent<Engine::SphereCollider>();
        return body;
    }

    Journal Take() {
        Journal taken;
        taken.swap(*journal);
        return taken;
    }

    Engine::Runtime runtime;
    Engine::Physics& physics = Engine::Physics::Install(runtime);
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

class PhysicsFixture : public ::testing::Test, public PhysicsWorld {};

} // namespace PhysicsTest
