// PoseSampler: binding a controller's tracks to a body, sampling them, fading and flashing.
#include "engine/animation/PoseSampler.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <string>

namespace Engine {

namespace {

// The first object below `root` (not `root` itself) called `name`, depth first.
Transform* FindBelow(const Transform& root, const std::string& name) {
    // A child's whole subtree is searched before its next sibling, so among objects sharing a name
    // the first in that order wins.
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        Transform& child = root.GetChild(i);
        if (child.gameObject().name() == name)
            return &child;
        if (Transform* found = FindBelow(child, name))
            return found;
    }
    return nullptr;
}

// The object on the other side of the body: "LeftUpperArm" for "RightUpperArm"; a name without a
// side is its own.
std::string MirrorName(std::string name) {
    // Replaces the first match alone, wherever it stands in the name, and tries "Left" before
    // "Right". The test is case-sensitive, so "leftArm" stays as it is.
    if (const std::size_t at = name.find("Left"); at != std::string::npos)
        return name.replace(at, 4, "Right");
    if (const std::size_t at = name.find("Right"); at != std::string::npos)
        return name.replace(at, 5, "Left");
    return name;
}

// A curve without keys is the axis left alone: `none` for it.
float Sample(const AnimationCurve& curve, float time, float none) {
    return curve.keys().empty() ? none : curve.Evaluate(time);
}

Vector3 Sample(const CurveVector& curves, float time, float none) {
    return {Sample(curves.x, time, none), Sample(curves.y, time, none), Sample(curves.z, time, none)};
}

// A flash lights the body; the shadow it casts on the ground stays a shadow.
void CollectShapes(const GameObject& object, std::vector<Ref<Shape>>& shapes) {
    // The starting object's own shapes count too, unlike in FindBelow, which looks strictly below
    // its root.
    for (Shape* shape : object.GetComponents<Shape>())
        if (!shape->onGround())
            shapes.emplace_back(shape);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        CollectShapes(object.GetChild(i), shapes);
}

void SetLocalPose(Transform& transform, const Vector3& position, const Quaternion& rotation,
                  const Vector3& scale) {
    // Unchanged parts are left alone, so that a body at rest does not make its world poses dirty.
    if (transform.localPosition() != position)
        transform.SetLocalPosition(position);
    if (transform.localRotation() != rotation)
        transform.SetLocalRotation(rotation);
    if (transform.localScale() != scale)
        transform.SetLocalScale(scale);
}

} // namespace

// Carries the state of listed animators over into a new map. What stays behind in bodies_ belongs
// to animators absent from this call and is dropped after its tint is removed.
void PoseSampler::Apply(const std::vector<Animator*>& animators, float deltaSeconds) {
    std::unordered_map<const Animator*, Body> kept;
    kept.reserve(animators.size());
    for (Animator* animator : animators) {
        auto found = bodies_.find(animator);
        Body body;
        // An animator freed and another made at its address is a new one.
        if (found != bodies_.end() && found->second.animator == animator)
            body = std::move(found->second);
        else
            body.animator = animator;
        // Erased whether or not its state was taken over, so that the loop below meets absent
        // animators' bodies and no others.
        if (found != bodies_.end())
            bodies_.erase(found);
        PoseBody(body, *animator, deltaSeconds);
        kept.emplace(animator, std::move(body));
    }
    for (auto& [key, body] : bodies_)
        Untint(body);
    bodies_ = std::move(kept);
}

// The order matters: Bind sizes the tables Target indexes by clip, StartClip takes the fade's
// starting pose before Show overwrites it, and Show needs this frame's targets.
void PoseSampler::PoseBody(Body& body, Animator& animator, float deltaSeconds) {
    const AnimatorController* controller = animator.controller().Get();
    if (controller != body.controller || (controller != nullptr && controller->revision() != body.revision))
        Bind(body, animator, controller);
    const AnimatorController::Clip* clip = animator.currentClip();
    // Pointer subtraction gives the index, which relies on currentClip() pointing into this
    // controller's clip vector and being null when there is no controller.
    const int clipIndex = clip == nullptr ? -1 : static_cast<int>(clip - controller->clips().data());
    // The index alone would miss a clip that restarts itself; the generation catches that. Bind
    // clears started, so a new binding always starts its clip.
    if (!body.started || clipIndex != body.clip || animator.clipGeneration() != body.generation) {
        body.clip = clipIndex;
        body.generation = animator.clipGeneration();
        StartClip(body, clip);
    }
    Target(body, animator, clipIndex);
    Show(body, deltaSeconds);
    Flash(body, animator, deltaSeconds);
}

void PoseSampler::Bind(Body& body, const Animator& animator, const AnimatorController* controller) {
    // The rest pose goes back before the parts are dropped, because PartIndex reads a part's rest
    // from its transform as it stands. Otherwise a pose caught mid-clip would become the new rest.
    for (Part& part : body.parts)
        if (Transform* transform = part.transform.Get())
            SetLocalPose(*transform, part.rest.position, part.rest.rotation, part.rest.scale);
    body.parts.clear();
    body.tracks.clear();
    body.mirrorHashes.clear();
    body.controller = controller;
    body.revision = controller == nullptr ? 0 : controller->revision();
    body.started = false;
    if (controller == nullptr)
        return;
    const Transform& root = animator.transform();
    for (const AnimatorController::Clip& clip : controller->clips()) {
        // A clip without pose tracks still gets an entry, which keeps tracks and mirrorHashes
        // aligned with the controller's clip indices.
        std::vector<TrackParts>& tracks = body.tracks.emplace_back();
        // Both sides are looked up now, so mirroring can switch while a clip plays without
        // searching by name.
        for (const PoseTrack& track : clip.pose)
            tracks.push_back(
                {PartIndex(body, root, track.object), PartIndex(body, root, MirrorName(track.object))});
        // 0 marks a clip that names no mirror parameter; Target tests for it before asking the
        // animator.
        body.mirrorHashes.push_back(clip.mirrorParameter.empty() ? 0 : Animator::Hash(clip.mirrorParameter));
    }
}

int PoseSampler::PartIndex(Body& body, const Transform& root, const std::string& name) {
    Transform* transform = FindBelow(root, name);
    if (transform == nullptr)
        return -1;
    // Tracks that move the same object share one part. Separate parts would each write the
    // transform in Show, and the later one would undo the earlier.
    for (std::size_t i = 0; i < body.parts.size(); ++i)
        if (body.parts[i].transform == transform)
            return static_cast<int>(i);
    const Pose rest{transform->localPosition(), transform->localRotation(), transform->localScale()};
    body.parts.push_back({transform, rest, rest, rest, rest});
    return static_cast<int>(body.parts.size()) - 1;
}

void PoseSampler::StartClip(Body& body, const AnimatorController::Clip* clip) {
    // Starting from what was last shown, even halfway through another fade, keeps the body from
    // jumping.
    for (Part& part : body.parts)
        part.from = part.shown;
    body.fadeElapsed = 0.0f;
    // The first clip a body is seen in is where it starts, not something it moves into.
    body.fadeSeconds = body.started && clip != nullptr ? clip->fadeIn : 0.0f;
    body.started = true;
    // A clip without a flash leaves one already running to finish.
    if (clip != nullptr && clip->flashColor.w > 0.0f && clip->flashSeconds > 0.0f) {
        body.flashColor = clip->flashColor;
        body.flashElapsed = 0.0f;
        body.flashSeconds = clip->flashSeconds;
    }
}

void PoseSampler::Target(Body& body, const Animator& animator, int clipIndex) {
    // Parts the clip has no track for head back to rest instead of keeping the previous clip's
    // target.
    for (Part& part : body.parts)
        part.target = part.rest;
    if (clipIndex < 0)
        return;
    const AnimatorController::Clip& clip = body.controller->clips()[static_cast<std::size_t>(clipIndex)];
    const int mirrorHash = body.mirrorHashes[static_cast<std::size_t>(clipIndex)];
    // Read on every call, so a change of the parameter takes effect in the middle of a clip.
    const bool mirrored = mirrorHash != 0 && animator.GetBool(mirrorHash);
    const float time = animator.clipTime();
    const std::vector<TrackParts>& tracks = body.tracks[static_cast<std::size_t>(clipIndex)];
    for (std::size_t i = 0; i < clip.pose.size(); ++i) {
        // Mirrored, a track written for the right arm drives the left one; -1 means the body has
        // no such object and the track is skipped.
        const int index = mirrored ? tracks[i].mirrored : tracks[i].part;
        if (index < 0)
            continue;
        const PoseTrack& track = clip.pose[i];
        Vector3 move = Sample(track.position, time, 0.0f);
        Vector3 turn = Sample(track.rotation, time, 0.0f);
        // Seen in a mirror, left is right: sideways moves and turns about the upright and forward axes
        // change sign.
        if (mirrored) {
            move.x = -move.x;
            turn.y = -turn.y;
            turn.z = -turn.z;
        }
        Part& part = body.parts[static_cast<std::size_t>(index)];
        // Tracks are offsets from rest, not absolute poses. With rest x at 0.3, a move of 0.1
        // gives 0.4, or 0.2 when mirrored.
        part.target.position = part.rest.position + move;
        // Multiplying on the right applies the turn in the part's own rest axes.
        part.target.rotation = part.rest.rotation * Math::Euler(turn);
        part.target.scale = part.rest.scale * Sample(track.scale, time, 1.0f);
    }
}

// Blends from the fixed starting pose towards a target that keeps moving with the clip. The fade
// runs on deltaSeconds, not clip time: with a fadeIn of 0.15 s, 0.05 s after the start the blend
// is one third.
void PoseSampler::Show(Body& body, float deltaSeconds) {
    body.fadeElapsed += std::max(0.0f, deltaSeconds);
    const float blend = body.fadeSeconds > 0.0f ? std::min(1.0f, body.fadeElapsed / body.fadeSeconds) : 1.0f;
    for (Part& part : body.parts) {
        Transform* transform = part.transform.Get();
        // The object may have been destroyed since binding; its part stays in the list because
        // tracks refer to parts by index.
        if (transform == nullptr)
            continue;
        part.shown.position = glm::mix(part.from.position, part.target.position, blend);
        part.shown.rotation = glm::slerp(part.from.rotation, part.target.rotation, blend);
        part.shown.scale = glm::mix(part.from.scale, part.target.scale, blend);
        SetLocalPose(*transform, part.shown.position, part.shown.rotation, part.shown.scale);
    }
}

void PoseSampler::Flash(Body& body, const Animator& animator, float deltaSeconds) {
    if (body.flashSeconds <= 0.0f)
        return;
    // Gathered at the first flash and reused by later ones, so a body that has not flashed is not
    // walked.
    if (body.shapes.empty())
        CollectShapes(animator.gameObject(), body.shapes);
    body.flashElapsed += std::max(0.0f, deltaSeconds);
    // Time is added before the tint is worked out, so the first frame is already a little faded:
    // 0.05 s into a 0.2 s flash leaves 0.75, turning an alpha of 0.8 into 0.6.
    const float left = 1.0f - body.flashElapsed / body.flashSeconds;
    if (left <= 0.0f) {
        Untint(body);
        return;
    }
    const glm::vec4 tint(glm::vec3(body.flashColor), body.flashColor.w * left);
    for (const Ref<Shape>& shape : body.shapes)
        if (Shape* live = shape.Get())
            live->SetTint(tint);
}

void PoseSampler::Untint(Body& body) {
    for (const Ref<Shape>& shape : body.shapes)
        if (Shape* live = shape.Get())
            live->SetTint(glm::vec4(0.0f));
    // Zero marks that no flash is running, which makes Flash return early until StartClip sets a
    // new one.
    body.flashSeconds = 0.0f;
}

} // namespace Engine
