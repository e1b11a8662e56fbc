// The record is a runtime service, so that each runtime (a test's, the program's) has its own and
// nothing of it is global; a teller finds it with one lookup and stops there when nobody listens.
#include "game/Managers/LevelRecord.h"

#include "engine/core/Runtime.h"

#include <memory>

namespace Quenwick::Velmora::Managers {

LevelRecord& LevelRecord::Of(Engine::Runtime& runtime) {
    if (LevelRecord* record = runtime.FindService<LevelRecord>())
        return *record;
    return runtime.AddService(std::make_unique<LevelRecord>());
}

void LevelRecord::Tell(const Engine::Runtime& runtime, const LevelFact& fact) {
    if (const LevelRecord* record = Listened(runtime))
        record->Raise(fact);
}

LevelRecord* LevelRecord::Listened(const Engine::Runtime& runtime) {
    LevelRecord* record = runtime.FindService<LevelRecord>();
    return record != nullptr && !record->OnFact.empty() ? record : nullptr;
}

void LevelRecord::Raise(LevelFact fact) const {
    const bool takesCause = fact.kind == LevelFact::Kind::Boost || fact.kind == LevelFact::Kind::DeBoost;
    if (takesCause && fact.cause.empty() && openCause != nullptr) {
        fact.cause = openCause->word;
        fact.by = &openCause->element;
    }
    OnFact.Raise(fact);
}

LevelRecord::Cause::Cause(const Engine::Runtime& runtime, std::string_view cause,
                          const Engine::GameObject& element)
    : record(Listened(runtime)), word(cause), element(element) {
    if (record == nullptr)
        return;
    outer = record->openCause;
    record->openCause = this;
}

LevelRecord::Cause::~Cause() {
    if (record != nullptr)
        record->openCause = outer;
}

} // namespace Quenwick::Velmora::Managers
