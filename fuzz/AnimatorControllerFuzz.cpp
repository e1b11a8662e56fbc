// The animator controller reader, and what an animator does with a controller that loads: an input is
// a controller file in a copy of the content; once it loads, an animator plays it for two seconds
// with each of its parameters set and each trigger pulled. Nothing may crash, hang, leak or break a
// sanitizer's rule.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzGame.h"

namespace {

constexpr int Frames = 120;
constexpr float FrameSeconds = 1.0f / 60.0f;

void Play(Engine::Runtime& runtime, Engine::AnimatorController& controller) {
    Engine::GameObject& object = runtime.CreateObject("Fuzz");
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetController(&controller);
    for (const Engine::AnimatorController::Parameter& parameter : controller.parameters()) {
        animator.SetFloat(parameter.name, parameter.defaultValue + 1.0f);
        animator.SetInteger(parameter.name, 1);
        animator.SetBool(parameter.name, true);
        animator.SetTrigger(parameter.name);
    }
    for (int frame = 0; frame < Frames; ++frame)
        runtime.Frame(FrameSeconds);
    runtime.Destroy(object);
    runtime.Frame(FrameSeconds);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static VelmoraFuzz::FuzzGame game;
    game.content().Write("Animators/Fuzz.json", {data, size});
    Engine::Resources resources(game.runtime(), game.root());
    std::vector<std::string> errors;
    if (auto* controller =
            dynamic_cast<Engine::AnimatorController*>(resources.FindAsset("Animators/Fuzz.json", errors)))
        Play(game.runtime(), *controller);
    return 0;
}
