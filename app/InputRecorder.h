// InputRecorder: a person's pointer written down as an input script while they play. It stands between
// a pointer source (the window's mouse) and the game, writes every change of the pointer as a line of
// the script ("scene" where the next scene's part starts), and gives the game exactly what the script
// will give it when it is played back: the pointer held to the game's screen, and a pointer still down
// when a scene loads pressed anew, as a script's part starts. So a run replayed from its recording with
// the same seed is the same run.
#pragma once

#include "engine/core/Input.h"
#include "engine/core/ScriptedInput.h"

#include <memory>
#include <ostream>

namespace Engine {
class Runtime;
} // namespace Engine

namespace Velmora::App {

class InputRecorder : public Engine::InputSource {
public:
    // Records `source` to `out`, which must outlive the recorder; `runtime`'s scene names go into the
    // script's comments.
    InputRecorder(std::shared_ptr<Engine::InputSource> source, Engine::Runtime& runtime, std::ostream& out);

    Engine::PointerSample Sample(const Engine::Time& time) override;

private:
    using Step = Engine::ScriptedInput::Step;
    using Action = Engine::ScriptedInput::Action;

    void StartPart();
    // The steps that take the pointer from where it was to `raw`, written and applied to `sample`.
    void Follow(const Engine::PointerSample& raw, double time, Engine::PointerSample& sample);
    void Record(const Step& step, Engine::PointerSample& sample);

    std::shared_ptr<Engine::InputSource> source_;
    Engine::Runtime& runtime_;
    std::ostream& out_;
    double lastSampleTime_ = -1.0;
    // The pointer as the script has it so far.
    bool held_ = false;
    Engine::Vector2 position_{0.0f};
};

} // namespace Velmora::App
