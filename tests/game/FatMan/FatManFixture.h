// A level with one hugger fat man 150 units ahead and 4 to the runner's right, far enough that she
// never reaches it by herself: its one child volume, tagged as a test chooses, is entered through
// the real relay, and solid contacts are delivered the way the physics step delivers them.
#pragma once

#include "engine/content/JsonDocument.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/ReadContext.h"
#include "engine/core/Log.h"
#include "engine/physics/Contact.h"
#include "game/Core/ChildTrigger.h"
#include "game/FatMan/Data.h"
#include "game/FatMan/HuggerFatMan.h"
#include "tests/game/Managers/LevelFixture.h"

#include <memory>
#include <string>

namespace FatManTest {

using LevelTest::json;
using Quenwick::Velmora::FatMan::Data;
using Quenwick::Velmora::FatMan::HuggerFatMan;

inline const Engine::Vector3 FatManPosition{4.0f, 0.0f, 150.0f};
inline const Engine::Vector3 ShapeOffset{0.0f, 1.0f, 0.0f};

class FatManLevel : public LevelTest::Level {
public:
    // `type` is the designer name of the fat man's type; `volumeTag` its child volume's parameter.
    explicit FatManLevel(const std::string& type = "Tackle", const std::string& volumeTag = "Left") {
        ragDoll = &AddTemplate("FatMan/RagDoll.json", {{"name", "FatManRagDoll"}});
        data = &AddData();
        BuildLevel(json::array({FatManDescription(type, volumeTag)}));
        fatMan = &Get<HuggerFatMan>("FatMan");
        animator = &Get<Engine::Animator>("FatMan");
        hub().OnPlayerUnbalanced += Engine::Delegate<>::Callable([this] { ++unbalances; });
        runtime.log().AddSink(log);
        runtime.Frame(LevelTest::Step);
    }

    // The collider of object `by` enters the fat man's child volume.
    void EnterVolume(const std::string& by) {
        Get<Quenwick::Velmora::Core::ChildTrigger::ChildTrigger>("FatMan/Volume")
            .OnTriggerEnter(Get<Engine::Collider>(by));
    }
    // The collider of object `by` begins a solid contact with the fat man's body.
    void Touch(const std::string& by) {
        Engine::Collider& other = Get<Engine::Collider>(by);
        Engine::Collider& own = *fatMan->GetComponent<Engine::Collider>();
        fatMan->OnContactBegin(Engine::Contact{other, own, FatManPosition, Engine::Vector3(0, 0, 1), {}});
    }

    int RunnerTrigger(const char* name) { return Get<Engine::Animator>("Runner").TriggerCount(name); }

    Engine::Template* ragDoll = nullptr;
    Data* data = nullptr;
    HuggerFatMan* fatMan = nullptr;
    Engine::Animator* animator = nullptr;
    int unbalances = 0;
    std::shared_ptr<Engine::CaptureSink> log = std::make_shared<Engine::CaptureSink>();

private:
    // The shared data asset, read from its designer fields as a data asset file is.
    Data& AddData() {
        const Engine::AssetType& type = *runtime.types().FindAsset("FatMan.Data");
        std::unique_ptr<Engine::DataAsset> made = type.create();
        std::vector<std::string> errors;
        const std::string file = "FatMan/Data.json";
        Engine::ReadContext context{file, assets, errors, nullptr, nullptr, {}};
        const Engine::JsonDocument fields =
            Parse(json{{"ragDollPrefab", {{"asset", "FatMan/RagDoll.json"}}}});
        Engine::JsonFieldReader::ReadFields(fields.root(), type.fields, made.get(), context);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        return static_cast<Data&>(assets.Add(file, std::move(made)));
    }

    static json FatManDescription(const std::string& type, const std::string& volumeTag) {
        return {{"name", "FatMan"},
                {"layer", 12},
                {"position", LevelTest::Vector(FatManPosition)},
                {"components",
                 {{{"type", "BoxCollider"}},
                  {{"type", "Animator"}},
                  {{"type", "HuggerFatMan"},
                   {"fields",
                    {{"type", type},
                     {"data", {{"asset", "FatMan/Data.json"}}},
                     {"animator", {{"object", "FatMan"}}},
                     {"shapeTransform", {{"object", "FatMan/Shape"}}},
                     {"hugPoint", {{"object", "FatMan/HugPoint"}}}}}}}},
                {"children",
                 {{{"name", "Shape"}, {"position", LevelTest::Vector(ShapeOffset)}},
                  {{"name", "HugPoint"}, {"position", {0, 1, -1}}},
                  {{"name", "Volume"},
                   {"position", {0, 0, -5}},
                   {"components",
                    {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}},
                     {{"type", "ChildTrigger"}, {"fields", {{"customParameter", volumeTag}}}}}}}}}};
    }
};

} // namespace FatManTest
