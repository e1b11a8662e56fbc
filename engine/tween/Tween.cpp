// Handle calls look their slot up by generation first, which is what makes a stale handle harmless.
#include "engine/tween/Tween.h"

#include "engine/tween/TweenEngine.h"

#include <algorithm>

namespace Engine {

// Forwards handle calls to the slot in the engine's pool that the handle's index and generation
// name. Plain settings are written straight into the slot; whatever touches the engine's own
// bookkeeping (update mode, killing, appending items) goes through the engine. Setters return the
// handle even when no slot is found, so a chain on a stale handle runs through without effect.
template <typename Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    if (TweenSlot* slot = Slot())
        slot->delay = std::max(0.0f, seconds);
    return self();
}

// Any negative count becomes -1, which the engine reads as endless, and 0 becomes 1, so a tween
// plays at least once.
template <typename Self>
Self& TweenControls<Self>::SetLoops(int count, [[maybe_unused]] LoopType type) {
    if (TweenSlot* slot = Slot())
        slot->loops = count < 0 ? -1 : std::max(1, count);
    return self();
}

// Goes through the engine rather than writing the mode, because the engine counts the tweens that
// run in physics steps.
template <typename Self>
Self& TweenControls<Self>::SetUpdate(UpdateMode mode) {
    if (TweenSlot* slot = Slot())
        engine_->SetUpdate(*slot, mode);
    return self();
}

template <typename Self>
Self& TweenControls<Self>::OnStart(TweenCallback callback) {
    if (TweenSlot* slot = Slot())
        slot->onStart = std::move(callback);
    return self();
}

template <typename Self>
Self& TweenControls<Self>::OnComplete(TweenCallback callback) {
    if (TweenSlot* slot = Slot())
        slot->onComplete = std::move(callback);
    return self();
}

template <typename Self>
bool TweenControls<Self>::IsActive() const {
    return Slot() != nullptr;
}

template <typename Self>
bool TweenControls<Self>::IsPlaying() const {
    const TweenSlot* slot = Slot();
    return slot != nullptr && slot->started && !slot->finished;
}

template <typename Self>
float TweenControls<Self>::Elapsed() const {
    const TweenSlot* slot = Slot();
    return slot == nullptr ? 0.0f : static_cast<float>(slot->elapsed);
}

template <typename Self>
void TweenControls<Self>::Kill(bool complete) {
    if (engine_ != nullptr)
        engine_->Kill(id_, complete);
}

template <typename Self>
void TweenControls<Self>::Complete() {
    Kill(true);
}

template <typename Self>
TweenSlot* TweenControls<Self>::Slot() const {
    return engine_ == nullptr ? nullptr : engine_->Find(id_);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenSlot* slot = Slot())
        slot->ease = ease;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenSlot* slot = Slot())
        slot->speedBased = speedBased;
    return *this;
}

// A tween of another engine is ignored: its id would name an unrelated slot in this engine's pool.
Sequence& Sequence::Append(const Tween& tween) {
    if (engine_ != nullptr && tween.engine_ == engine_)
        engine_->AppendItem(id_, SequenceItem{SequenceItem::Kind::Tween, tween.id_, 0.0f, {}});
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (engine_ != nullptr)
        engine_->AppendItem(id_, SequenceItem{SequenceItem::Kind::Callback, {}, 0.0f, std::move(callback)});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (engine_ != nullptr)
        engine_->AppendItem(id_, SequenceItem{SequenceItem::Kind::Interval, {}, std::max(0.0f, seconds), {}});
    return *this;
}

// The template bodies are in this file only, so both handle types are instantiated here to match
// the extern declarations in the header.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

} // namespace Engine
