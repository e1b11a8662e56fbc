#!/usr/bin/env python3
"""Writes the characters' bodies, content/Templates/Bodies/*.json, their animator controllers,
content/Animators/*.json, and their ragdolls, content/Templates/Characters/*Ragdoll.json, from the
looks and motions below; the characters of the levels (scripts/make_levels.py) wear these bodies
through an Appearance, which the front ends copy below the character when they first draw it, so a
headless run never builds one. Run after changing a body or a motion:

    python3 scripts/make_characters.py [CONTENT_DIR]

Every character is one rig of a few primitives, sized by its look: Hips (the pelvis, where the body
hangs from), Spine (the torso) with the Head and the upper and lower arms, and the upper and lower
legs with a foot each. Joints sit where a limb turns, and each part hangs from its joint, so a clip
moves a limb by turning its joint. Clips are written as keyframes of joint turns in Euler degrees and
of small moves of the Hips, each laid over the rest pose:

- x (pitch): a positive turn tips the part forward and down. A hanging limb swings forward with a
  negative pitch; a knee bends with a positive one (the shin goes back), an elbow with a negative one.
- y (yaw): a positive turn faces the part to its right.
- z (roll): a positive turn takes the part's right side up: a left arm rises out sideways with a
  negative roll, a right arm with a positive one; the torso leans to its right with a negative roll.

Clips of one side (a hit from the left) are written for that side and played mirrored for the other
through the controller's bool ("IsLeft"), so a side is written once. The game's parameters, events
and clip timing are the controllers' contract with the game code; only the poses are for the eye.
"""

import math
import os
import sys

from scene_json import asset, component, content_dir, obj, shape, write

SKIN = [0.96, 0.76, 0.62, 1]
SHADOW = [0, 0, 0, 0.22]


class Look:
    """What a character wears and how it is built. `height` is the top of its head; `girth` widens the
    torso and hips (a fat man is about 1.9)."""

    def __init__(self, top, bottom, hair, shoes=(0.2, 0.2, 0.22, 1), height=1.72, girth=1.0, bare_legs=False,
                 ponytail=False, skin=SKIN):
        self.top = list(top)
        self.bottom = list(bottom)
        self.hair = list(hair)
        self.shoes = list(shoes)
        self.height = height
        self.girth = girth
        self.bare_legs = bare_legs
        self.ponytail = ponytail
        self.skin = list(skin)


LOOKS = {
    "runner": Look(top=[1.0, 0.3, 0.58, 1], bottom=[0.97, 0.97, 1.0, 1], hair=[0.3, 0.14, 0.06, 1],
                   shoes=[0.98, 0.98, 0.98, 1], bare_legs=True, ponytail=True),
    "chaser": Look(top=[0.16, 0.16, 0.22, 1], bottom=[0.1, 0.1, 0.13, 1], hair=[0.05, 0.05, 0.05, 1],
                   shoes=[0.05, 0.05, 0.05, 1], height=2.05, girth=1.3),
    "spanker": Look(top=[0.2, 0.38, 0.9, 1], bottom=[0.22, 0.22, 0.3, 1], hair=[0.35, 0.22, 0.1, 1]),
    "fat_man": Look(top=[0.6, 0.32, 0.66, 1], bottom=[0.28, 0.22, 0.36, 1], hair=[0.15, 0.1, 0.08, 1],
                    height=2.0, girth=1.9),
    "splasher": Look(top=[0.2, 0.62, 0.92, 1], bottom=[0.2, 0.3, 0.45, 1], hair=[0.85, 0.7, 0.3, 1]),
    "holder": Look(top=[0.55, 0.42, 0.3, 1], bottom=[0.3, 0.25, 0.2, 1], hair=[0.2, 0.12, 0.05, 1]),
    "human": Look(top=[0.25, 0.62, 0.52, 1], bottom=[0.2, 0.3, 0.35, 1], hair=[0.1, 0.08, 0.06, 1]),
    "crowd": Look(top=[0.78, 0.58, 0.42, 1], bottom=[0.3, 0.4, 0.62, 1], hair=[0.4, 0.25, 0.1, 1]),
    "man": Look(top=[0.22, 0.26, 0.36, 1], bottom=[0.14, 0.16, 0.22, 1], hair=[0.1, 0.08, 0.06, 1],
                shoes=[0.08, 0.06, 0.05, 1], height=1.9, girth=1.15),
    "girl": Look(top=[0.95, 0.48, 0.75, 1], bottom=[0.95, 0.48, 0.75, 1], hair=[0.95, 0.8, 0.35, 1],
                 bare_legs=True, ponytail=True, height=1.65),
}

# Opponents wear their own colours over white shorts.
OPPONENT_TOPS = [[0.98, 0.85, 0.15, 1], [0.2, 0.82, 0.9, 1], [0.62, 0.38, 0.96, 1]]
OPPONENT_HAIR = [[0.1, 0.07, 0.05, 1], [0.85, 0.55, 0.2, 1], [0.6, 0.3, 0.12, 1]]


def opponent_look(index):
    return Look(top=OPPONENT_TOPS[index % 3], bottom=[0.92, 0.92, 0.95, 1], hair=OPPONENT_HAIR[index % 3],
                bare_legs=True, ponytail=True)


# The rig at 1.72 units tall; a look scales it.
BASE_HEIGHT = 1.72
HIP_HEIGHT = 0.84
THIGH = 0.4
SHIN = 0.4
TORSO = 0.52
UPPER_ARM = 0.28
LOWER_ARM = 0.28
HEAD = 0.3


def figure(look, rest=None, with_hands=False):
    """The body of a character, as the object "Hips" standing on the origin, and its blob shadow. `rest`
    turns joints for good (a ragdoll's sprawl): {joint: [x, y, z]}. With `with_hands`, empty objects
    "LeftHand" and "RightHand" mark the ends of the arms (what a spanker reaches with)."""
    rest = rest or {}
    k = look.height / BASE_HEIGHT
    g = look.girth
    # Limbs thicken with girth, but less than the trunk does.
    limb = k * (1 + (g - 1) * 0.45)
    legs = look.skin if look.bare_legs else look.bottom

    def joint(name, position, parts, children=()):
        return obj(name, [v for v in position], rotation=rest.get(name), components=parts, children=children)

    def arm(side):
        sign = -1 if side == "Left" else 1
        hand = [obj(side + "Hand", [0, -LOWER_ARM * k, 0])] if with_hands else []
        lower = joint(side + "LowerArm", [0, -UPPER_ARM * k, 0], [
            shape("Capsule", [0.1 * limb, LOWER_ARM * k + 0.04, 0.1 * limb], look.skin, [0, -LOWER_ARM * k / 2, 0])],
            hand)
        return joint(side + "UpperArm", [sign * (0.17 * g + 0.05) * k, (TORSO - 0.08) * k, 0], [
            shape("Capsule", [0.12 * limb, UPPER_ARM * k + 0.06, 0.12 * limb], look.top, [0, -UPPER_ARM * k / 2, 0])],
            [lower])

    def leg(side):
        sign = -1 if side == "Left" else 1
        foot = obj(side + "Foot", [0, -SHIN * k, 0.05 * k],
                   components=[shape("Box", [0.12 * limb, 0.07 * k, 0.25 * k], look.shoes)])
        lower = joint(side + "LowerLeg", [0, -THIGH * k, 0], [
            shape("Capsule", [0.13 * limb, SHIN * k + 0.04, 0.13 * limb], legs, [0, -SHIN * k / 2, 0])], [foot])
        return joint(side + "UpperLeg", [sign * 0.1 * g * k, -0.02 * k, 0], [
            shape("Capsule", [0.16 * limb, THIGH * k + 0.06, 0.16 * limb], look.bottom, [0, -THIGH * k / 2, 0])],
            [lower])

    hair = [obj("Hair", [0, 0.19 * k, -0.02 * k], components=[
        shape("Sphere", [0.32 * k, 0.26 * k, 0.33 * k], look.hair)])]
    if look.ponytail:
        hair.append(obj("Ponytail", [0, 0.17 * k, -0.19 * k], rotation=[-25, 0, 0], components=[
            shape("Capsule", [0.1 * k, 0.26 * k, 0.1 * k], look.hair, [0, -0.1 * k, 0])]))
    head = joint("Head", [0, (TORSO + 0.02) * k, 0], [
        shape("Sphere", [HEAD * k, HEAD * k * 1.08, HEAD * k], look.skin, [0, HEAD * k / 2, 0])], hair)
    spine = joint("Spine", [0, 0.05 * k, 0], [
        shape("Capsule", [0.38 * g * k, TORSO * k, 0.24 * g * k], look.top, [0, TORSO * k / 2, 0])],
        [head, arm("Left"), arm("Right")])
    hips = joint("Hips", [0, HIP_HEIGHT * k, 0], [
        shape("Sphere", [0.36 * g * k, 0.24 * k, 0.25 * g * k], look.bottom)],
        [spine, leg("Left"), leg("Right")])
    return hips


def attach(body, joint, *children):
    """Hangs `children` from the object called `joint` in `body`, a prop held or worn."""
    def find(made):
        if made["name"] == joint:
            return made
        for child in made.get("children", []):
            if (found := find(child)) is not None:
                return found
        return None

    found = find(body)
    if found is None:
        raise KeyError("no joint %s in the body" % joint)
    found.setdefault("children", []).extend(children)


def blob_shadow(look):
    """A round shadow under the character, on the ground whatever its height."""
    width = 0.75 * look.height / BASE_HEIGHT * (1 + (look.girth - 1) * 0.6)
    return obj("Shadow", components=[shape("Cylinder", [width, 0.01, width * 0.8], SHADOW, on_ground=True)])


# Motions: keyframes as curves.

def tangents(keys, duration, loop):
    """Smooth (Catmull-Rom) slopes through (time, value) keys; a looping clip wraps, and the ends of one
    that does not loop come to rest."""
    slopes = []
    for i, (t, v) in enumerate(keys):
        if len(keys) == 1:
            slopes.append(0.0)
            continue
        if 0 < i < len(keys) - 1:
            (t0, v0), (t1, v1) = keys[i - 1], keys[i + 1]
        elif loop:
            # The first and last keys are the same moment of the loop.
            (t0, v0) = (keys[-2][0] - duration, keys[-2][1])
            (t1, v1) = keys[1] if i == 0 else (keys[1][0] + duration, keys[1][1])
        else:
            slopes.append(0.0)
            continue
        # A key where the motion turns back is held flat, so the curve never overshoots it.
        slopes.append(0.0 if (v - v0) * (v1 - v) <= 0 else (v1 - v0) / (t1 - t0))
    return slopes


def curve(keys, duration, loop):
    keys = sorted(keys)
    return [{"time": t, "value": v, **({"inTangent": m, "outTangent": m} if abs(m) > 1e-6 else {})}
            for (t, v), m in zip(keys, tangents(keys, duration, loop))]


AXES = {"px": ("position", "x"), "py": ("position", "y"), "pz": ("position", "z"),
        "rx": ("rotation", "x"), "ry": ("rotation", "y"), "rz": ("rotation", "z"),
        "sx": ("scale", "x"), "sy": ("scale", "y"), "sz": ("scale", "z")}


def tracks(motion, duration, loop):
    """Pose tracks from {joint: {axis: [(time, value), ...]}}."""
    made = []
    for joint, axes in motion.items():
        track = {"object": joint}
        for axis, keys in axes.items():
            group, name = AXES[axis]
            track.setdefault(group, {})[name] = curve(keys, duration, loop)
        made.append(track)
    return made


def keyframes(duration, frames):
    """{joint: {axis: keys}} from poses at times: [(time, {joint: {axis: value}}), ...]. A joint or axis
    that some pose names and another leaves out is at rest (0) in the one that leaves it out."""
    joints = {}
    for _, pose in frames:
        for joint, axes in pose.items():
            joints.setdefault(joint, set()).update(axes)
    motion = {}
    for joint, axes in joints.items():
        for axis in sorted(axes):
            rest = 1.0 if axis.startswith("s") else 0.0
            motion.setdefault(joint, {})[axis] = [(t, pose.get(joint, {}).get(axis, rest)) for t, pose in frames]
    return motion


def cycle(duration, waves, samples=8):
    """{joint: {axis: keys}} from functions of the phase (0..1) of a looping clip, sampled evenly."""
    motion = {}
    for joint, axes in waves.items():
        for axis, wave in axes.items():
            if not callable(wave):
                motion.setdefault(joint, {})[axis] = [(0.0, float(wave))]
                continue
            motion.setdefault(joint, {})[axis] = [(duration * i / samples, wave(i / samples))
                                                  for i in range(samples + 1)]
    return motion


def merge(*motions):
    made = {}
    for motion in motions:
        for joint, axes in motion.items():
            made.setdefault(joint, {}).update(axes)
    return made


def sin(phase):
    return math.sin(2 * math.pi * phase)


def cos(phase):
    return math.cos(2 * math.pi * phase)


def clip(name, duration, loop, motion=None, trigger=None, bool_parameter=None, events=(), speed=None,
         speed_parameter=None, fade_in=None, mirror=None, flash=None):
    made = {"name": name}
    if trigger:
        made["trigger"] = trigger
    if bool_parameter:
        made["boolParameter"] = bool_parameter
    made["duration"] = duration
    made["loop"] = loop
    if events:
        made["events"] = [{"time": t, "method": m} for t, m in events]
    if speed is not None:
        made["speed"] = speed
    if speed_parameter:
        made["speedParameter"] = speed_parameter
    if fade_in is not None:
        made["fadeIn"] = fade_in
    if mirror:
        made["mirrorParameter"] = mirror
    if flash:
        made["flashColor"], made["flashSeconds"] = flash
    if motion:
        made["pose"] = tracks(motion, duration, loop)
    return made


def controller(parameters, clips, default):
    return {"type": "AnimatorController", "fields": {
        "parameters": [dict(name=n, type=t, **({"default": d} if d is not None else {}))
                       for n, t, d in parameters],
        "clips": clips, "defaultClip": default}}


# The motions the characters share.

# Red for a blow, lighter for a stumble.
HIT_FLASH = ([1, 0.08, 0.05, 0.85], 0.35)
STUMBLE_FLASH = ([1, 0.3, 0.05, 0.75], 0.35)
# A run cycle lasts this long at a rate of 1: with the runner's "Speed" of 1.5 at the normal stage it
# takes 0.6 s, two strides.
RUN_SECONDS = 0.9


def run_waves(stride=48, arm=42, lean=14, bounce=0.03, arms_over_head=False):
    def knee(phase):
        return 15 + 55 * (0.5 + 0.5 * cos(phase - 0.9))

    waves = {
        "LeftUpperLeg": {"rx": lambda p: -stride * sin(p)},
        "RightUpperLeg": {"rx": lambda p: stride * sin(p)},
        "LeftLowerLeg": {"rx": knee},
        "RightLowerLeg": {"rx": lambda p: knee(p + 0.5)},
        "Hips": {"py": lambda p: -bounce * cos(2 * p), "ry": lambda p: 9 * sin(p)},
        "Spine": {"rx": lean, "ry": lambda p: -12 * sin(p)},
        "Head": {"rx": -lean * 0.6},
    }
    if arms_over_head:
        waves.update({
            "LeftUpperArm": {"rx": lambda p: -150 + 8 * sin(p), "rz": -15},
            "RightUpperArm": {"rx": lambda p: -150 - 8 * sin(p), "rz": 15},
            "LeftLowerArm": {"rx": -70}, "RightLowerArm": {"rx": -70},
            "Head": {"rx": 22},
        })
    else:
        waves.update({
            "LeftUpperArm": {"rx": lambda p: arm * sin(p), "rz": -14},
            "RightUpperArm": {"rx": lambda p: -arm * sin(p), "rz": 14},
            "LeftLowerArm": {"rx": lambda p: -60 - 20 * sin(p), "rz": 10},
            "RightLowerArm": {"rx": lambda p: -60 + 20 * sin(p), "rz": -10},
        })
    return waves


def run(name="Run", speed=1.0, bool_parameter=None, **style):
    return clip(name, RUN_SECONDS, True, cycle(RUN_SECONDS, run_waves(**style)), bool_parameter=bool_parameter,
                speed=speed, speed_parameter="Speed")


def walk_waves(arm=22, wave_hand=False):
    waves = {
        "LeftUpperLeg": {"rx": lambda p: -26 * sin(p)},
        "RightUpperLeg": {"rx": lambda p: 26 * sin(p)},
        "LeftLowerLeg": {"rx": lambda p: 8 + 30 * max(0.0, -sin(p + 0.05))},
        "RightLowerLeg": {"rx": lambda p: 8 + 30 * max(0.0, sin(p + 0.05))},
        "Hips": {"py": lambda p: 0.025 * cos(2 * p)},
        "LeftUpperArm": {"rx": lambda p: arm * sin(p), "rz": -6},
        "RightUpperArm": {"rx": lambda p: -arm * sin(p), "rz": 6},
        "LeftLowerArm": {"rx": -25}, "RightLowerArm": {"rx": -25},
    }
    if wave_hand:
        waves["RightUpperArm"] = {"rx": -20, "rz": lambda p: 150 + 18 * sin(2 * p)}
        waves["RightLowerArm"] = {"rz": lambda p: 20 * sin(2 * p)}
    return waves


def walk(name, trigger, wave_hand=False):
    return clip(name, 1.0, True, cycle(1.0, walk_waves(wave_hand=wave_hand)), trigger=trigger)


def hug(name="Hug", trigger="Hug", duration=1.5, loop=True):
    """Arms open, then round whoever stands in front, holding on."""
    arms = lambda spread: {"LeftUpperArm": {"rx": -75, "rz": -spread}, "RightUpperArm": {"rx": -75, "rz": spread},
                           "LeftLowerArm": {"rx": -10, "ry": spread}, "RightLowerArm": {"rx": -10, "ry": -spread},
                           "Spine": {"rx": 10}, "Head": {"rz": 8}}
    return clip(name, duration, loop, keyframes(duration, [
        (0.0, arms(55)), (0.5, arms(20)), (1.0, arms(28)), (duration, arms(55 if loop else 28))]), trigger=trigger,
        fade_in=0.3)


def idle(name="Idle", duration=2.0, **kind):
    def sway(phase):
        return 2.5 * sin(phase)

    return clip(name, duration, True, cycle(duration, {
        "Spine": {"rx": lambda p: 2 + sway(p), "sy": lambda p: 1 + 0.015 * sin(2 * p)},
        "Head": {"ry": lambda p: 6 * sin(p + 0.25)},
        "LeftUpperArm": {"rx": lambda p: 4 * sin(p), "rz": -6},
        "RightUpperArm": {"rx": lambda p: -4 * sin(p), "rz": 6},
        "LeftLowerArm": {"rx": -12}, "RightLowerArm": {"rx": -12},
        "Hips": {"px": lambda p: 0.02 * sin(p)},
    }, samples=8), **kind)


def hit_body(trigger="HitBody"):
    """Struck on the left side: she folds to the right, staggers a step that way and flails."""
    return clip("HitBody", 0.6, False, keyframes(0.6, [
        (0.0, {}),
        (0.1, {"Spine": {"rz": -28, "rx": 18, "ry": 15}, "Hips": {"px": 0.06, "py": -0.04},
               "Head": {"rz": -18},
               "LeftUpperArm": {"rz": -75, "rx": -30}, "RightUpperArm": {"rz": 40, "rx": 20},
               "LeftLowerArm": {"rx": -40}, "RightLowerArm": {"rx": -60},
               "LeftUpperLeg": {"rx": -25, "rz": 10}, "RightUpperLeg": {"rx": 20, "rz": 12},
               "LeftLowerLeg": {"rx": 35}, "RightLowerLeg": {"rx": 50}}),
        (0.3, {"Spine": {"rz": -12, "rx": 10}, "Hips": {"px": 0.04},
               "LeftUpperArm": {"rz": -45}, "RightUpperArm": {"rz": 25},
               "LeftUpperLeg": {"rx": 15}, "RightUpperLeg": {"rx": -20},
               "LeftLowerLeg": {"rx": 45}, "RightLowerLeg": {"rx": 20}}),
        (0.6, {}),
    ]), trigger=trigger, fade_in=0.05, mirror="IsLeft", flash=HIT_FLASH)


def hit_head():
    """Struck on the head from the left: it snaps back and away, the hands fly up to the face."""
    return clip("HitHead", 0.6, False, keyframes(0.6, [
        (0.0, {}),
        (0.08, {"Head": {"rx": -38, "rz": -24}, "Spine": {"rx": -18, "rz": -10},
                "LeftUpperArm": {"rx": -125, "rz": -10}, "RightUpperArm": {"rx": -120, "rz": 15},
                "LeftLowerArm": {"rx": -110}, "RightLowerArm": {"rx": -105},
                "Hips": {"pz": -0.08}}),
        (0.35, {"Head": {"rx": -15, "rz": -10}, "Spine": {"rx": -6},
                "LeftUpperArm": {"rx": -90}, "RightUpperArm": {"rx": -85},
                "LeftLowerArm": {"rx": -100}, "RightLowerArm": {"rx": -100}}),
        (0.6, {}),
    ]), trigger="HitHead", fade_in=0.04, mirror="IsLeft", flash=HIT_FLASH)


def hit_back():
    """Tripped: she pitches forward, arms thrown out to catch herself, a leg trailing."""
    return clip("HitBack", 0.7, False, keyframes(0.7, [
        (0.0, {}),
        (0.15, {"Spine": {"rx": 42}, "Head": {"rx": -25}, "Hips": {"py": -0.22, "rx": 10},
                "LeftUpperArm": {"rx": -110, "rz": -80}, "RightUpperArm": {"rx": -110, "rz": 80},
                "LeftLowerArm": {"rx": -15}, "RightLowerArm": {"rx": -15},
                "LeftUpperLeg": {"rx": -45}, "RightUpperLeg": {"rx": 40},
                "LeftLowerLeg": {"rx": 40}, "RightLowerLeg": {"rx": 70}}),
        (0.4, {"Spine": {"rx": 25}, "Hips": {"py": -0.08},
               "LeftUpperArm": {"rx": -70, "rz": -55}, "RightUpperArm": {"rx": -80, "rz": 50},
               "LeftUpperLeg": {"rx": 20}, "RightUpperLeg": {"rx": -30},
               "LeftLowerLeg": {"rx": 60}, "RightLowerLeg": {"rx": 25}}),
        (0.7, {}),
    ]), trigger="HitBack", events=[(0.25, "PlayDustParticle")], fade_in=0.05, flash=STUMBLE_FLASH)


def jump():
    """Knees up and arms high over the top of the arc, legs reaching for the ground at the end."""
    up = {"UpperLeg": -70, "LowerLeg": 95}
    return clip("Jump", 0.6, False, keyframes(0.6, [
        (0.0, {"LeftUpperLeg": {"rx": -20}, "RightUpperLeg": {"rx": 25}, "LeftLowerLeg": {"rx": 30},
               "RightLowerLeg": {"rx": 60}, "Spine": {"rx": 12},
               "LeftUpperArm": {"rx": -60, "rz": -20}, "RightUpperArm": {"rx": -60, "rz": 20}}),
        (0.25, {"LeftUpperLeg": {"rx": up["UpperLeg"]}, "RightUpperLeg": {"rx": up["UpperLeg"] + 25},
                "LeftLowerLeg": {"rx": up["LowerLeg"]}, "RightLowerLeg": {"rx": up["LowerLeg"] + 15},
                "Spine": {"rx": 5}, "Head": {"rx": -10},
                "LeftUpperArm": {"rx": -160, "rz": -25}, "RightUpperArm": {"rx": -160, "rz": 25},
                "LeftLowerArm": {"rx": -20}, "RightLowerArm": {"rx": -20}}),
        (0.6, {"LeftUpperLeg": {"rx": -35}, "RightUpperLeg": {"rx": -10}, "LeftLowerLeg": {"rx": 25},
               "RightLowerLeg": {"rx": 30}, "Spine": {"rx": 16}, "Hips": {"py": -0.05},
               "LeftUpperArm": {"rx": -40, "rz": -35}, "RightUpperArm": {"rx": -40, "rz": 35}}),
    ]), bool_parameter="IsJumping", fade_in=0.08)


def caught():
    """Held from behind: she strains forward, kicking and reaching for the finish she will not get to."""
    return clip("Caught", 1.2, True, cycle(1.2, {
        "Spine": {"rx": lambda p: 32 + 5 * sin(2 * p), "rz": lambda p: 8 * sin(p)},
        "Head": {"rx": -30, "ry": lambda p: 22 * sin(2 * p)},
        "LeftUpperArm": {"rx": lambda p: -120 + 40 * sin(2 * p), "rz": -25},
        "RightUpperArm": {"rx": lambda p: -120 - 40 * sin(2 * p), "rz": 25},
        "LeftLowerArm": {"rx": -30}, "RightLowerArm": {"rx": -30},
        "LeftUpperLeg": {"rx": lambda p: 35 * sin(2 * p)}, "RightUpperLeg": {"rx": lambda p: -35 * sin(2 * p)},
        "LeftLowerLeg": {"rx": lambda p: 50 + 30 * sin(2 * p)}, "RightLowerLeg": {"rx": lambda p: 50 - 30 * sin(2 * p)},
        "Hips": {"py": 0.06},
    }), trigger="CatchByAI", fade_in=0.1, flash=([0.3, 0.3, 0.35, 0.5], 0.4))


def cheer(name="Cheer", duration=1.0):
    return clip(name, duration, True, cycle(duration, {
        "Hips": {"py": lambda p: 0.07 * abs(sin(p))},
        "LeftUpperArm": {"rx": -20, "rz": lambda p: -150 + 20 * sin(2 * p)},
        "RightUpperArm": {"rx": -20, "rz": lambda p: 150 + 20 * sin(2 * p)},
        "LeftLowerArm": {"rz": lambda p: -25 * sin(2 * p)}, "RightLowerArm": {"rz": lambda p: -25 * sin(2 * p)},
        "Head": {"rz": lambda p: 10 * sin(p)},
        "LeftLowerLeg": {"rx": lambda p: 20 * abs(sin(p))}, "RightLowerLeg": {"rx": lambda p: 20 * abs(sin(p))},
    }))


# The controllers, by file name. Parameters keep the names, kinds and defaults that the game code uses.

def runner():
    return controller([
        ("Speed", "Float", 1.5), ("IsJumping", "Bool", None), ("IsLeft", "Bool", None),
        ("Splashed", "Bool", None), ("Idle", "Bool", None), ("HitBody", "Trigger", None),
        ("HitHead", "Trigger", None), ("HitBack", "Trigger", None), ("CatchByAI", "Trigger", None),
        ("Walk", "Trigger", None), ("idleWalk", "Trigger", None), ("Hug", "Trigger", None),
    ], [
        caught(), hit_body(), hit_head(), hit_back(),
        walk("Walk", "Walk"), walk("IdleWalk", "idleWalk", wave_hand=True), hug(),
        jump(),
        run("SplashedRun", bool_parameter="Splashed", arms_over_head=True),
        idle(bool_parameter="Idle"),
        run(),
    ], "Run")


def chaser():
    reach = {"LeftUpperArm": {"rx": -95, "rz": 12}, "RightUpperArm": {"rx": -95, "rz": -12},
             "LeftLowerArm": {"rx": -15}, "RightLowerArm": {"rx": -15}}
    # He stops half a unit behind her: his body leans back out of hers, his arms round her shoulders.
    hold = merge(reach, {"Hips": {"pz": -0.55, "py": -0.08}, "Spine": {"rx": 8},
                         "LeftUpperArm": {"rx": -100, "rz": 28}, "RightUpperArm": {"rx": -100, "rz": -28},
                         "LeftLowerArm": {"rx": -35, "ry": 30}, "RightLowerArm": {"rx": -35, "ry": -30},
                         "LeftUpperLeg": {"rx": -30}, "RightUpperLeg": {"rx": 20},
                         "LeftLowerLeg": {"rx": 30}, "RightLowerLeg": {"rx": 15}})
    return controller([("Speed", "Float", None), ("Grab", "Trigger", None), ("Catch", "Trigger", None),
                       ("PostLevel", "Trigger", None)], [
        clip("Grab", 0.1, False, keyframes(0.1, [(0.0, {}), (0.1, merge(reach, {
            "Spine": {"rx": 30}, "Hips": {"pz": -0.2}, "LeftUpperLeg": {"rx": -45}, "RightUpperLeg": {"rx": 30},
            "LeftLowerLeg": {"rx": 20}, "RightLowerLeg": {"rx": 50}}))]), trigger="Grab", fade_in=0.05),
        clip("Catch", 1.2, True, keyframes(1.2, [
            (0.0, hold), (0.6, merge(hold, {"Spine": {"rx": 14, "ry": 6}, "Head": {"rz": 10}})), (1.2, hold)]),
            trigger="Catch", fade_in=0.08),
        # At the finish he stamps and shakes his fists: she got away.
        clip("PostLevel", 2.0, True, cycle(2.0, {
            "LeftUpperArm": {"rx": lambda p: -150 + 25 * sin(4 * p), "rz": -20},
            "RightUpperArm": {"rx": lambda p: -150 - 25 * sin(4 * p), "rz": 20},
            "LeftLowerArm": {"rx": -60}, "RightLowerArm": {"rx": -60},
            "LeftUpperLeg": {"rx": lambda p: -30 * max(0.0, sin(2 * p))},
            "RightUpperLeg": {"rx": lambda p: -30 * max(0.0, -sin(2 * p))},
            "LeftLowerLeg": {"rx": lambda p: 45 * max(0.0, sin(2 * p))},
            "RightLowerLeg": {"rx": lambda p: 45 * max(0.0, -sin(2 * p))},
            "Head": {"ry": lambda p: 20 * sin(4 * p)},
        }), trigger="PostLevel", fade_in=0.3),
        # He follows at her pace: his "Speed" is his forward speed, 30 at the normal stage.
        run(speed=1 / 20, lean=18, stride=52),
    ], "Run")


def opponent():
    return controller([("Speed", "Float", 1.25), ("IsLeft", "Bool", None), ("HitBody", "Trigger", None),
                       ("Walk", "Trigger", None), ("idleWalk", "Trigger", None), ("Hug", "Trigger", None)], [
        hit_body(), walk("Walk", "Walk"), walk("IdleWalk", "idleWalk", wave_hand=True), hug(),
        # "Speed" is its speed over 20, 1.25 when cruising at 25.
        run(speed=1.2),
    ], "Run")


def simple_runner():
    # "Speed" is half its speed, 5 for the crowd's 10 units per second.
    return controller([("Speed", "Float", 0.5)], [run(speed=0.2, stride=30, arm=25, lean=8)], "Run")


def spanker():
    """The spank, written for a spank to the right, which the left hand gives: a wind-up behind, the
    swing through the moment of contact (the clip's first event), the follow-through and back."""
    windup = {"Spine": {"ry": -25, "rx": -5}, "LeftUpperArm": {"rx": 55, "rz": -55}, "LeftLowerArm": {"rx": -70},
              "RightUpperArm": {"rz": 20}, "Hips": {"ry": -10}}
    contact = {"Spine": {"ry": 20, "rx": 18}, "LeftUpperArm": {"rx": -75, "rz": -25}, "LeftLowerArm": {"rx": -10},
               "RightUpperArm": {"rz": 25, "rx": 20}, "Hips": {"ry": 10}, "Head": {"ry": 15},
               "LeftUpperLeg": {"rx": -15}, "LeftLowerLeg": {"rx": 20}}
    follow = {"Spine": {"ry": 30, "rx": 12}, "LeftUpperArm": {"rx": -110, "rz": 10}, "LeftLowerArm": {"rx": -40},
              "RightUpperArm": {"rz": 20}, "Hips": {"ry": 12}, "Head": {"ry": 10}}
    return controller([("speed", "Float", 1), ("Rand", "Int", None), ("IsSpankLeft", "Bool", None),
                       ("IsSpanking", "Bool", None), ("Spank", "Trigger", None)], [
        clip("Spank", 0.6, False, keyframes(0.6, [(0.0, {}), (0.08, windup), (0.15, contact), (0.28, follow),
                                                   (0.6, {})]),
             trigger="Spank", events=[(0.15, "SpankToPlayer"), (0.45, "DisableSpanking")], fade_in=0.04,
             mirror="IsSpankLeft"),
        # Rubbing his hands while he waits.
        clip("Idle", 2.0, True, cycle(2.0, {
            "Spine": {"rx": lambda p: 6 + 2 * sin(p)},
            "LeftUpperArm": {"rx": lambda p: -45 + 6 * sin(4 * p), "rz": 10},
            "RightUpperArm": {"rx": lambda p: -45 - 6 * sin(4 * p), "rz": -10},
            "LeftLowerArm": {"rx": -60, "ry": 35}, "RightLowerArm": {"rx": -60, "ry": -35},
            "Head": {"ry": lambda p: 12 * sin(p)},
            "Hips": {"px": lambda p: 0.03 * sin(p)},
        })),
    ], "Idle")


def fat_man():
    """Tackle and push are written for a fat man who acts to his right; "IsLeft" mirrors them."""
    crouch = {"Spine": {"rx": 30}, "Hips": {"py": -0.25}, "LeftUpperLeg": {"rx": -50}, "RightUpperLeg": {"rx": -50},
              "LeftLowerLeg": {"rx": 70}, "RightLowerLeg": {"rx": 70},
              "LeftUpperArm": {"rx": -40, "rz": -30}, "RightUpperArm": {"rx": -40, "rz": 30}}
    dive = {"Spine": {"rx": 75, "rz": -20}, "Hips": {"py": -0.15, "pz": 0.9, "px": 0.5, "rx": 15},
            "LeftUpperArm": {"rx": -150, "rz": 10}, "RightUpperArm": {"rx": -150, "rz": 30},
            "LeftUpperLeg": {"rx": 40}, "RightUpperLeg": {"rx": 20}, "LeftLowerLeg": {"rx": 20},
            "Head": {"rx": -40}}
    chest = {"Spine": {"rx": 5, "ry": 20}, "LeftUpperArm": {"rx": -55, "rz": -20}, "RightUpperArm": {"rx": -55, "rz": 20},
             "LeftLowerArm": {"rx": -100}, "RightLowerArm": {"rx": -100}, "Hips": {"ry": 10}}
    shove = {"Spine": {"rx": 28, "ry": -15}, "Hips": {"pz": 0.35, "px": 0.2},
             "LeftUpperArm": {"rx": -95, "rz": 5}, "RightUpperArm": {"rx": -95, "rz": 15},
             "LeftLowerArm": {"rx": -5}, "RightLowerArm": {"rx": -5},
             "LeftUpperLeg": {"rx": -35}, "RightUpperLeg": {"rx": 30}, "LeftLowerLeg": {"rx": 30}}
    return controller([("Speed", "Float", 1), ("RandomNumber", "Int", None), ("IsLeft", "Bool", None),
                       ("Tackling", "Trigger", None), ("Pushing", "Trigger", None), ("Hugging", "Trigger", None),
                       ("IsHugging", "Bool", None)], [
        clip("Tackle", 1.2, False, keyframes(1.2, [(0.0, {}), (0.15, crouch), (0.4, dive), (0.8, dive), (1.2, {})]),
             trigger="Tackling", fade_in=0.06, mirror="IsLeft"),
        clip("Push", 0.8, False, keyframes(0.8, [(0.0, {}), (0.12, chest), (0.28, shove), (0.5, shove), (0.8, {})]),
             trigger="Pushing", fade_in=0.05, mirror="IsLeft"),
        hug("Hug", "Hugging", 2.0, loop=False),
        # He breathes heavily, his belly rising and falling.
        clip("Idle", 2.0, True, cycle(2.0, {
            "Spine": {"sz": lambda p: 1 + 0.06 * sin(p), "sx": lambda p: 1 + 0.03 * sin(p), "rx": -4},
            "LeftUpperArm": {"rz": lambda p: -18 - 4 * sin(p)}, "RightUpperArm": {"rz": lambda p: 18 + 4 * sin(p)},
            "LeftLowerArm": {"rx": -15}, "RightLowerArm": {"rx": -15},
            "Head": {"rx": lambda p: -4 * sin(p)},
        })),
    ], "Idle")


def girl():
    slap = {"RightUpperArm": {"rx": -80, "rz": 75}, "RightLowerArm": {"rz": 30}, "Spine": {"ry": 25}}
    swing = {"RightUpperArm": {"rx": -80, "rz": -10}, "RightLowerArm": {"rz": -10}, "Spine": {"ry": -25, "rx": 10}}
    return controller([("slap", "Trigger", None)], [
        clip("Slap", 0.4, False, keyframes(0.4, [(0.0, {}), (0.1, slap), (0.2, swing), (0.4, {})]),
             trigger="slap", fade_in=0.05),
        cheer(),
    ], "Cheer")


def podium_man():
    return controller([("Hug", "Trigger", None)], [
        hug(),
        # Arms folded while he waits on his platform.
        clip("Idle", 2.0, True, cycle(2.0, {
            "LeftUpperArm": {"rx": -25, "rz": -12}, "RightUpperArm": {"rx": -25, "rz": 12},
            "LeftLowerArm": {"rx": -95, "ry": 70}, "RightLowerArm": {"rx": -95, "ry": -70},
            "Spine": {"rx": lambda p: -3 + 2 * sin(p)}, "Head": {"ry": lambda p: 10 * sin(p)},
        })),
    ], "Idle")


def human_obstacle():
    # Arms over the head, waving her down.
    return controller([], [clip("Wave", 1.5, True, cycle(1.5, {
        "LeftUpperArm": {"rx": -10, "rz": lambda p: -155 + 25 * sin(2 * p)},
        "RightUpperArm": {"rx": -10, "rz": lambda p: 155 + 25 * sin(2 * p)},
        "LeftLowerArm": {"rz": lambda p: -20 * sin(2 * p)}, "RightLowerArm": {"rz": lambda p: -20 * sin(2 * p)},
        "Spine": {"rz": lambda p: 6 * sin(p)}, "Hips": {"px": lambda p: 0.04 * sin(p)},
    }))], "Wave")


def stick_man():
    return controller([], [clip("Dance", 1.0, True, cycle(1.0, {
        "Arms": {"rz": lambda p: 25 * sin(p)}, "Head": {"px": lambda p: 0.05 * sin(2 * p)},
    }))], "Dance")


def water_splasher():
    """The bucket held in both hands: swung back, then thrown forward as the water leaves it (the
    clip's events: the effect at 0.9 s, the hit at 1.1 s)."""
    hold = {"LeftUpperArm": {"rx": -35, "rz": 20}, "RightUpperArm": {"rx": -35, "rz": -20},
            "LeftLowerArm": {"rx": -55}, "RightLowerArm": {"rx": -55}}
    back = {"LeftUpperArm": {"rx": 40, "rz": 15}, "RightUpperArm": {"rx": 40, "rz": -15},
            "LeftLowerArm": {"rx": -20}, "RightLowerArm": {"rx": -20}, "Spine": {"rx": -10, "ry": -10},
            "LeftUpperLeg": {"rx": -10}, "LeftLowerLeg": {"rx": 15}}
    throw = {"LeftUpperArm": {"rx": -140, "rz": 10}, "RightUpperArm": {"rx": -140, "rz": -10},
             "LeftLowerArm": {"rx": -10}, "RightLowerArm": {"rx": -10}, "Spine": {"rx": 20, "ry": 5},
             "LeftUpperLeg": {"rx": -25}, "LeftLowerLeg": {"rx": 20}, "Hips": {"pz": 0.15}}
    return controller([("Splash", "Trigger", None)], [
        clip("Splash", 2.0, False, keyframes(2.0, [(0.0, hold), (0.6, back), (0.95, throw), (1.3, throw),
                                                   (2.0, hold)]),
             trigger="Splash", events=[(0.9, "CreateEffect"), (1.1, "OnSplash")], fade_in=0.1),
        clip("Idle", 2.0, True, cycle(2.0, {
            "LeftUpperArm": {"rx": lambda p: -35 + 4 * sin(p), "rz": 20},
            "RightUpperArm": {"rx": lambda p: -35 + 4 * sin(p), "rz": -20},
            "LeftLowerArm": {"rx": -55}, "RightLowerArm": {"rx": -55},
            "Spine": {"rx": lambda p: 3 * sin(p)}, "Head": {"ry": lambda p: 15 * sin(p)},
        })),
    ], "Idle")


def rope_holder():
    """Holders face each other across the track and lean back on the rope; let go, they fall back."""
    return controller([("Release", "Trigger", None)], [
        clip("Release", 1.0, False, keyframes(1.0, [
            (0.0, {"Spine": {"rx": -25}, "LeftUpperArm": {"rx": -70}, "RightUpperArm": {"rx": -70}}),
            (0.35, {"Spine": {"rx": -45}, "Hips": {"pz": -0.35, "py": -0.35},
                    "LeftUpperArm": {"rx": -150, "rz": -40}, "RightUpperArm": {"rx": -150, "rz": 40},
                    "LeftUpperLeg": {"rx": -70}, "RightUpperLeg": {"rx": -60},
                    "LeftLowerLeg": {"rx": 40}, "RightLowerLeg": {"rx": 30}, "Head": {"rx": 20}}),
            (1.0, {"Spine": {"rx": -30}, "Hips": {"pz": -0.45, "py": -0.5},
                   "LeftUpperArm": {"rx": -40, "rz": -50}, "RightUpperArm": {"rx": -40, "rz": 50},
                   "LeftUpperLeg": {"rx": -85}, "RightUpperLeg": {"rx": -80},
                   "LeftLowerLeg": {"rx": 20}, "RightLowerLeg": {"rx": 25}, "Head": {"rx": 10}}),
        ]), trigger="Release", fade_in=0.05),
        clip("Pull", 1.2, True, cycle(1.2, {
            "Spine": {"rx": lambda p: -25 - 6 * sin(p)},
            "LeftUpperArm": {"rx": lambda p: -70 + 8 * sin(p), "rz": 15},
            "RightUpperArm": {"rx": lambda p: -70 + 8 * sin(p), "rz": -15},
            "LeftLowerArm": {"rx": -25}, "RightLowerArm": {"rx": -25},
            "LeftUpperLeg": {"rx": -25}, "RightUpperLeg": {"rx": 18}, "LeftLowerLeg": {"rx": 25},
            "Hips": {"pz": lambda p: -0.06 - 0.03 * sin(p)},
        }), fade_in=0.3),
    ], "Pull")


def rope():
    """The rope lies on the ground until it is pulled taut across the track, and drops when let go."""
    return controller([("Release", "Trigger", None)], [
        clip("Release", 0.8, False, keyframes(0.8, [(0.0, {"Line": {"py": 0.68}}), (0.8, {"Line": {"py": 0.0}})]),
             trigger="Release", fade_in=0.0),
        clip("Pull", 1.2, True, cycle(1.2, {"Line": {"py": lambda p: 0.68 + 0.02 * sin(p)}}), fade_in=0.25),
    ], "Pull")


CONTROLLERS = {
    "Runner": runner, "Chaser": chaser, "Opponent": opponent, "SimpleRunner": simple_runner, "Spanker": spanker,
    "FatMan": fat_man, "Girl": girl, "PodiumMan": podium_man, "HumanObstacle": human_obstacle,
    "StickMan": stick_man, "WaterSplasher": water_splasher, "RopeHolder": rope_holder, "Rope": rope,
}


# Bodies: each look's template, the body with its shadow.

BODIES_FOLDER = "Templates/Bodies"


def splasher_body():
    hips = figure(LOOKS["splasher"])
    attach(hips, "RightLowerArm", obj("Bucket", [0.12, -0.3, 0.1], rotation=[-60, 0, 0], components=[
        shape("Cylinder", [0.34, 0.36, 0.34], [0.7, 0.72, 0.78, 1], center=[0, -0.1, 0]),
        shape("Cylinder", [0.3, 0.02, 0.3], [0.35, 0.65, 1.0, 1], center=[0, 0.07, 0])]))
    return hips


def bodies():
    """{template name: (look, body)}: every body a character of the game wears."""
    made = {name: (LOOKS[look], figure(LOOKS[look])) for name, look in (
        ("Runner", "runner"), ("Chaser", "chaser"), ("FatMan", "fat_man"), ("Holder", "holder"),
        ("Human", "human"), ("Crowd", "crowd"), ("Man", "man"), ("Girl", "girl"))}
    made["Spanker"] = (LOOKS["spanker"], figure(LOOKS["spanker"], with_hands=True))
    made["Splasher"] = (LOOKS["splasher"], splasher_body())
    for index in range(len(OPPONENT_TOPS)):
        made["Opponent%d" % (index + 1)] = (opponent_look(index), figure(opponent_look(index)))
    for name, look, _ in RAGDOLLS:
        made[look_name(look) + "Sprawled"] = (LOOKS[look], figure(LOOKS[look], rest=SPRAWL))
    return made


def look_name(look):
    return "".join(part.capitalize() for part in look.split("_"))


def appearance(body):
    """The component that dresses an object in the body `body` (a name of bodies())."""
    return component("Appearance", look=asset("%s/%s.json" % (BODIES_FOLDER, body)))


# Ragdolls: the body that replaces a knocked-over character, thrown up and left lying sprawled.

SPRAWL = {"LeftUpperArm": [0, 0, -70], "RightUpperArm": [0, 0, 80], "LeftLowerArm": [-30, 0, 0],
          "RightLowerArm": [-20, 0, 0], "LeftUpperLeg": [-10, 0, -14], "RightUpperLeg": [-25, 0, 12],
          "LeftLowerLeg": [30, 0, 0], "RightLowerLeg": [15, 0, 0], "Head": [20, 30, 0]}


def ragdoll(name, look, mass):
    # On its back, feet towards -z, a little turned; it falls under its body's pull to the ground.
    return {"template": obj(name, layer=9, components=[
        component("Rigidbody", velocity=[0, 2.5, 0], mass=mass)], children=[
        obj("Body", [0, 0.15 + 0.12 * LOOKS[look].girth, 0], rotation=[-90, 25, 0],
            components=[appearance(look_name(look) + "Sprawled")]),
        blob_shadow(LOOKS[look])])}


RAGDOLLS = [("HumanRagdoll", "human", 70.0), ("SpankerRagdoll", "spanker", 70.0), ("FatManRagdoll", "fat_man", 126.0)]


def main():
    root = content_dir(sys.argv)
    for name, make in CONTROLLERS.items():
        write(os.path.join(root, "Animators", name + ".json"), make())
    for name, (look, body) in bodies().items():
        # A sprawled body lies on its back, so its shadow is the ragdoll's own business.
        shadow = [] if name.endswith("Sprawled") else [blob_shadow(look)]
        write(os.path.join(root, BODIES_FOLDER, name + ".json"), {"template": obj("Figure", children=[body, *shadow])})
    for name, look, mass in RAGDOLLS:
        write(os.path.join(root, "Templates", "Characters", name + ".json"), ragdoll(name, look, mass))


if __name__ == "__main__":
    main()
