// What each kind of tween does to its target: the start value it reads, the value it sets for a
// given eased progress and, for speed-based tweens, the distance it covers. Free of timing, so the
// engine's clock and these curves can be read apart.
#pragma once

#include "engine/tween/TweenSlot.h"

#include <optional>

namespace Engine::TweenMotion {

// Reads the target's current value as the start value. The target is alive.
void ReadStart(TweenSlot& slot);
// Sets the target to its value at `progress` (the share of the duration played, 0..1; 1 gives exactly
// the end value), easing it by the slot's ease. The target is alive; a float tween's setter may end
// any tween, this one included.
void Apply(TweenSlot& slot, float progress);
// Units (degrees for turns) between the start and end values, read after ReadStart; none for
// punches, which end where they start.
std::optional<float> Distance(const TweenSlot& slot);

// Offset of a punch at progress t in 0..1, as a share of the punch vector: 0 at both ends, +1 at the
// top of the first swing, then `vibrato` swings in all, alternating sides, shrinking linearly to 0;
// the swings to the far side are scaled by `elasticity`.
float PunchOffset(float t, int vibrato, float elasticity);
// Height of a jump at progress t in 0..1, as a share of the jump power: `jumps` arcs of equal time,
// each rising to 1 halfway and back to 0.
float JumpHeight(float t, int jumps);

} // namespace Engine::TweenMotion
