// LevelRecord: the channel through which the game tells what happens in a level, fact by fact, as it
// happens, to whoever listens (the program's event record, tests, tools). The game only tells; how a
// fact is shown or kept is the listener's business. There is one record per runtime, made when the
// first listener asks for it, and while nobody listens a teller's only cost is finding that out.
#pragma once

#include "engine/core/Event.h"
#include "game/Managers/LevelFact.h"

#include <string_view>

namespace Engine {
class GameObject;
class Runtime;
} // namespace Engine

namespace Quenwick::Velmora::Managers {

class LevelRecord {
public:
    class Cause;

    // The record of `runtime`, made on first use; it lives as long as the runtime, across scenes.
    static LevelRecord& Of(Engine::Runtime& runtime);
    // Tells `fact` to the listeners of `runtime`'s record; does nothing when there are none.
    static void Tell(const Engine::Runtime& runtime, const LevelFact& fact);

    // Raised for every fact, from inside the hook, tween or call in which it happened, so facts
    // arrive in the order they happened. A listener may subscribe or unsubscribe while it is raised.
    Engine::Event<const LevelFact&> OnFact;

private:
    static LevelRecord* Listened(const Engine::Runtime& runtime);
    void Raise(LevelFact fact) const;

    // The innermost open Cause, whose word and element go to the facts that name no cause.
    const Cause* openCause = nullptr;
};

// While it lives, the runner's boosts and de-boosts told without a cause of their own are put down to
// `cause` and `element`: a gate, a cup or a spanker calls the runner's boost, which does
// not say who called it. Causes nest; the innermost wins. Make one on the stack around the call.
class LevelRecord::Cause {
public:
    // `cause` must outlive the scope (a literal).
    Cause(const Engine::Runtime& runtime, std::string_view cause, const Engine::GameObject& element);
    ~Cause();
    Cause(const Cause&) = delete;
    Cause& operator=(const Cause&) = delete;

private:
    friend class LevelRecord;

    LevelRecord* record;
    const Cause* outer = nullptr;
    std::string_view word;
    const Engine::GameObject& element;
};

} // namespace Quenwick::Velmora::Managers
