// PoseSampler: moves the bodies of animated characters as their clips say. Each frame it reads the
// clip an animator plays and its time, evaluates the clip's pose tracks there and lays them over the
// rest pose of the objects they name; when the clip changes (or starts again) the body moves from
// the pose it showed to the new clip's over the clip's fade-in. It also runs the flash of a clip
// that has one on the body's shapes.
//
// The poses are for the eye only: the game never reads a posed object, so only the front ends run a
// sampler and headless play poses nothing. The animator stays the one keeper of clip time.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Shape.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

class PoseSampler {
public:
    // Poses the body of every animator of `animators` for the clip it plays now, `deltaSeconds`
    // (scaled) after the last call; call once a frame, after the game's frame. An animator left out
    // is forgotten, and its body keeps the pose it was last given, without a flash.
    void Apply(const std::vector<Animator*>& animators, float deltaSeconds);

private:
    struct Pose {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f};
    };
    // One object of the body that some clip of the controller moves.
    struct Part {
        Ref<Transform> transform;
        Pose rest;
        Pose shown;
        // What was shown when the current clip started, which the fade starts from.
        Pose from;
        // Scratch: where the current clip puts it this frame.
        Pose target;
    };
    // Which parts a clip's tracks move: a track's own part, and the part on the other side for
    // when the clip plays mirrored; -1 where the body has no such object.
    struct TrackParts {
        int part = -1;
        int mirrored = -1;
    };
    struct Body {
        Ref<Animator> animator;
        const AnimatorController* controller = nullptr;
        std::uint64_t revision = 0;
        std::vector<Part> parts;
        // By clip index of the controller, by track.
        std::vector<std::vector<TrackParts>> tracks;
        std::vector<int> mirrorHashes;
        int clip = -1;
        std::uint64_t generation = 0;
        bool started = false;
        float fadeElapsed = 0.0f;
        float fadeSeconds = 0.0f;
        std::vector<Ref<Shape>> shapes;
        glm::vec4 flashColor{0.0f};
        float flashElapsed = 0.0f;
        float flashSeconds = 0.0f;
    };

    void PoseBody(Body& body, Animator& animator, float deltaSeconds);
    // Finds the parts that the controller's clips move and takes their rest poses, after putting
    // the parts of an earlier controller back at rest.
    static void Bind(Body& body, const Animator& animator, const AnimatorController* controller);
    static int PartIndex(Body& body, const Transform& root, const std::string& name);
    static void StartClip(Body& body, const AnimatorController::Clip* clip);
    static void Target(Body& body, const Animator& animator, int clipIndex);
    static void Show(Body& body, float deltaSeconds);
    static void Flash(Body& body, const Animator& animator, float deltaSeconds);
    static void Untint(Body& body);

    std::unordered_map<const Animator*, Body> bodies_;
};

} // namespace Engine
