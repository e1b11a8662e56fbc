#!/usr/bin/env python3
"""Writes the level scenes content/Scenes/Level1.json ... Level6.json from the level descriptions below.

Every level shares the same frame (the track, the runner, the chaser, the camera rig, the finish gate
with its podium and girls, the level manager with its menus); a level itself is only the list of what
stands on its track. To change a level, edit its lines in `levels()` and run:

    python3 scripts/make_levels.py [CONTENT_DIR]

The output is deterministic and the generated scenes are kept in the repository, so playing the game
needs no Python. The runner's effects and the podium's confetti are copied from their templates under
Templates/Effects/ when the scenes are written, so those templates are the one place to tune them.

Track conventions: the runner starts at z = 0 and runs along +z; the side limits are x = -10 and 10.
She cannot steer during the 3-second intro (about 90 units), and has two seconds of her own after it,
so nothing that she meets stands before z = 150 (the script refuses to write such a level). Hazards
that a player who never steers must meet sit on the centre line; rewards sit on the side lanes at
x = -7 and 7, a few units past the hazards beside them, since she turns away as soon as she has one.
Most of a level is a course (see `course`): rows of hazards with the reward on one side lane, which
changes every few rows. How hard a level is comes from how often the side changes, how much room
she gets to cross and whether cups lead her across: a player who looks far enough ahead needs no
lead. Every level first shows its new element alone, on the side she is already on. A jump holds
her lane until she lands, so it stands where she keeps to one side. Measure a change with
scripts/skill_table.py, which plays every level at several skills.
"""

import copy
import json
import os
import sys

from make_characters import OPPONENT_TOPS, SHADOW, appearance
from scene_json import DEFAULT_LAYER, asset, component, content_dir, obj, ref, shape, write


def levels():
    """What stands on each level's track, in play order. z is along the track, x across it."""
    return [
        # Gates of both modes, coffee cups, side obstacles, mud and a jump, each met alone first (the
        # obstacle and the mud close enough together to catch a runner who never steers); then
        # one centre hazard a row, the reward's side changing every six rows, with cups leading
        # her across.
        Level(1, finish=1380, elements=[
            gate(170, 0, "Positive"), gate(230, 0, "Negative"), gate(230, -7, "Positive"),
            cup(260, -7), cup(290, -7),
            obstacle(330, 0), cup(336, -7),
            mud(365, 0), cup(371, -7),
            jump(460, -7, width=5),
            *course(540, 60, 12, run=6, first=-7, room=120, guided=1,
                    hazards=[(obstacle,), (negative_gate,), (mud,), (obstacle,), (negative_gate,), (mud,),
                             (negative_gate,)]),
        ]),
        # Spankers on both sides; their trigger reaches from the side limit to x = 4.5, so a spank
        # is a reward on the side lane. Alone first (with an obstacle and mud after it, which catch
        # a runner who never steers), then a spanker a row among the hazards of the first level,
        # with a lead across at every other change of side. Its centre hazards are wide, so that
        # no lane between them and the side lanes' lets a runner by who never aims.
        Level(2, finish=1350, elements=[
            spanker(170, "Left"),
            spanker(240, "Left"), obstacle(240, 0), mud(275, 0), cup(281, -7),
            *course(320, 60, 12, run=4, first=-7, room=60, guided=0.5,
                    hazards=[(wide_obstacle,), (wide_mud,), (negative_gate,), (wide_obstacle, mud)], reward=spank),
        ]),
        # Hugger fat men that tackle and that push: alone first, then in rows where, every other
        # row, two of the three lanes are barred.
        Level(3, finish=1460, elements=[
            cup(160, -7), fat_man(200, 0, "Tackle"), cup(206, -7),
            fat_man(270, 0, "Push"), cup(276, -7),
            *course(330, 60, 14, run=5, first=-7, room=100, guided=1,
                    hazards=[(fat_tackle,), (negative_gate, fat_push), (mud,), (fat_push, obstacle)]),
        ]),
        # Scenery: water splashers, ropes with their holders and human obstacles, each alone first,
        # amid stick men and rotators; then in rows with the earlier hazards, the side changing
        # every other row, rarely with a lead.
        Level(4, finish=1600, elements=[
            rotator(60, -15), rotator(60, 15, axis="Up"), stick_man(150, 5), stick_man(155, -5),
            splasher(170, 0, side="Left"), cup(176, -7),
            rope(245, -2.5, 10), cup(251, -7),
            human(320, 0), cup(326, -7),
            rotator(360, 15), stick_man(380, 7),
            *course(400, 60, 15, run=2, first=-7, room=40, guided=0.25,
                    hazards=[(splash,), (one_human, obstacle), (mud,), (None, rope_half)]),
            rotator(900, -15, axis="Up"), rotator(1300, 15),
        ]),
        # A race: three opponents on splines and a crowd of simple runners that an activator sets
        # going; the opponents alone first, then a spanker aimed at the second opponent, and barred
        # rows of every hazard so far.
        Level(5, finish=1660, elements=[
            opponent(20, -4, speed=31, weave=[-3, -5, -4]),
            opponent(45, 4, speed=32, weave=[5, 3, 4]),
            opponent(80, -8, speed=32.5, weave=[-7, -8.5, -7.5]),
            activator(120, runners=[(-14, 130), (14, 140), (-15, 165), (15, 180)]),
            spanker(230, "Left", test_ai=2), cup(300, -7),
            *course(360, 60, 17, run=3, first=-7, room=60, guided=0.5,
                    hazards=[(fat_push, obstacle), (mud,), (one_human, splash), (None, rope_half)]),
        ]),
        # Everything at once: a slalom of barred rows, the side changing at every row without a
        # lead; she recovers more slowly and the opponents are faster.
        Level(6, finish=1460, acceleration=1.0, elements=[
            opponent(20, -4, speed=33, weave=[-3, -5, -4]),
            opponent(50, 4, speed=34, weave=[5, 3, 4]),
            opponent(90, 8, speed=35, weave=[7.5, 8.5, 7]),
            activator(110, runners=[(-14, 125), (14, 135), (-15, 160)]),
            rotator(80, -15), rotator(80, 15, axis="Up"),
            *course(170, 33, 39, run=1, first=7,
                    hazards=[(negative_gate, mud), (fat_tackle, obstacle), (splash, one_human),
                             (None, rope_half), (obstacle, negative_gate)]),
        ]),
    ]


# Courses: the rows the levels repeat. A row stands at one z across the three lanes, x = -7, 0 and
# 7: a hazard on the centre line, perhaps a second on one side lane, and a reward on the other,
# where she must be to pass. The reward of a cup or a gate lies a few units past the hazards, since
# she turns away as soon as she has it.

def course(start, spacing, count, run, first, hazards, reward=None, room=0, guided=0.0):
    """`count` rows from `start`, `spacing` apart, their hazards cycling through `hazards` (each the
    centre's, None where the side lane's bars the centre too, and, if any, the side lane's, as
    functions of z and x), their reward (a cup by
    default) on the side lane `first` for `run` rows, then on the other for as many, and so on;
    `room` more units before each row where the side changes, for crossing the track. The share
    `guided` of those changes, spread evenly, have cups that lead her across, in three steps of
    half a lane: without them, only a player who looks far ahead sees the new side in time."""
    reward = reward or cup_after
    made = []
    for i in range(count):
        z = start + i * spacing + (i // run) * room
        side = first if (i // run) % 2 == 0 else -first
        change = i // run
        if i > 0 and i % run == 0 and int(change * guided) > int((change - 1) * guided):
            gap = spacing + room
            made += [cup(z - gap + step * gap / 4, step * side / 2 - side) for step in (1, 2, 3)]
        centre, *other = hazards[i % len(hazards)]
        made += listed(centre(z, 0)) if centre else []
        made += [e for hazard in other for e in listed(hazard(z, -side))]
        made += listed(reward(z, side))
    return made


def cup_after(z, side):
    return cup(z + 6, side)


def spank(z, side):
    """A spanker, whose reach a cup before it leads her to."""
    return [cup(z - 25, side), spanker(z, "Left" if side < 0 else "Right")]


def listed(made):
    return made if isinstance(made, list) else [made]


def wide_obstacle(z, x):
    return [obstacle(z, x, width=6)]


def wide_mud(z, x):
    return [mud(z, x, width=6)]


def negative_gate(z, x):
    return [gate(z, x, "Negative")]


def fat_tackle(z, x):
    return [fat_man(z, x, "Tackle")]


def fat_push(z, x):
    return [fat_man(z, x, "Push")]


def splash(z, x):
    return [splasher(z, x, side="Left" if x <= 0 else "Right")]


def one_human(z, x):
    return [human(z, x)]


def rope_half(z, x):
    """A rope from the side limit on the side of x to 2.5 units past the centre line, barring x's
    lane and the centre."""
    return [rope(z, -10, 2.5)] if x < 0 else [rope(z, -2.5, 10)]


# Paths of the shared assets that the scenes name.
HUD = "Templates/UI/Hud.json"
LOSE_MENU = "Templates/UI/LoseMenu.json"
WIN_MENU = "Templates/UI/WinMenu.json"
BOOST_EFFECT = "Templates/Effects/Boost.json"
DE_BOOST_EFFECT = "Templates/Effects/DeBoost.json"
HUMAN_RAGDOLL = "Templates/Characters/HumanRagdoll.json"
SPANKER_DATA = "Resources/Spanker/Data.json"
FAT_MAN_DATA = "Resources/FatMan/Data.json"
SLAP_CLIP = "Audio/slap_0.wav"
FOOTSTEPS_CLIP = "Audio/footsteps_0.wav"

# Physics layers (game/Core/LayerManager.h); confetti has its own layer, which the podium looks for.
PLAYER_LAYER = 6
OBSTACLE_LAYER = 7
GROUND_LAYER = 8
RAG_DOLL_LAYER = 9
FOLLOWER_AI_LAYER = 10
SPANKER_LAYER = 11
FAT_MAN_LAYER = 12
AI_LAYER = 13
CONFETTI_LAYER = 14

SIDE_LIMIT = 10.0
CHASER_DISTANCE = 25.0
# How far past the finish line the gate's doors, and its own volume with them, stand; see finish_line.
DOOR_LINE = 3
# The track comes in tiles this long, each with its verges, which reach wide enough that the fog
# hides their outer edges.
TILE = 10
VERGE_WIDTH = 240
# Where spankers aim and their hit lands: her bottom.
SPANK_TARGET = [0, 0.8, -0.2]
# Spankers stand outside the side limits, so that a runner at the limit never bumps into one.
SPANKER_X = 12.5

COLOURS = {
    # Pairs alternate tile by tile.
    "track": [[0.4, 0.42, 0.48, 1], [0.45, 0.47, 0.53, 1]],
    "verge": [[0.33, 0.6, 0.28, 1], [0.38, 0.66, 0.32, 1]],
    "line": [0.95, 0.95, 0.95, 1],
    "emoji": [1.0, 0.85, 0.1, 1],
    "emoji_features": [0.25, 0.12, 0.02, 1],
    "positive": [0.2, 0.85, 0.35, 0.45],
    "negative": [0.9, 0.2, 0.2, 0.45],
    "positive_frame": [0.15, 0.7, 0.3, 1],
    "negative_frame": [0.8, 0.15, 0.15, 1],
    "cup": [0.97, 0.95, 0.9, 1],
    "cup_sleeve": [0.55, 0.33, 0.18, 1],
    "cup_lid": [0.25, 0.15, 0.1, 1],
    "jump": [[1.0, 0.8, 0.1, 1], [0.15, 0.15, 0.15, 1]],
    "obstacle": [[0.95, 0.45, 0.05, 1], [0.98, 0.98, 0.98, 1]],
    "trestle": [0.45, 0.3, 0.18, 1],
    "mud": [0.4, 0.27, 0.14, 1],
    "mud_deep": [0.28, 0.18, 0.09, 1],
    # The racers' shorts, where a spank lands.
    "shorts": [0.94, 0.94, 0.97, 1],
    "rope": [0.85, 0.72, 0.45, 1],
    "stick_man": [0.1, 0.1, 0.1, 1],
    "rotator": [0.8, 0.8, 0.85, 1],
    "gate": [0.95, 0.95, 0.95, 1],
    "chequer": [0.08, 0.08, 0.08, 1],
    "door": [0.75, 0.15, 0.2, 1],
    "platform": [0.85, 0.7, 0.25, 1],
    "platform_rim": [0.95, 0.82, 0.35, 1],
}



# The level descriptions' vocabulary: each call is one element on the track.

class Element:
    def __init__(self, kind, z, x=0.0, **params):
        self.kind = kind
        self.z = z
        self.x = x
        self.params = params


def gate(z, x, mode, width=5):
    return Element("Gate", z, x, mode=mode, width=width)


def cup(z, x):
    return Element("Cup", z, x)


def jump(z, x=0, width=2 * SIDE_LIMIT):
    return Element("Jump", z, x, width=width)


def obstacle(z, x, width=4):
    return Element("Obstacle", z, x, width=width)


def mud(z, x, width=4):
    return Element("Mud", z, x, width=width)


def spanker(z, side, test_ai=None):
    """A spanker beside the track on `side` ("Left" or "Right"); `test_ai` numbers the opponent its first
    spank goes to."""
    return Element("Spanker", z, SPANKER_X if side == "Right" else -SPANKER_X, side=side, test_ai=test_ai)


def fat_man(z, x, action):
    """A hugger fat man who either "Tackle"s or "Push"es a runner within his reach."""
    return Element("FatMan", z, x, action=action)


def splasher(z, x, side):
    """A water splasher whose reach is centred on x; the figure itself stands at the track's `side`."""
    return Element("Splasher", z, x, side=side)


def rope(z, left, right):
    return Element("Rope", z, (left + right) / 2, left=left, right=right)


def human(z, x):
    return Element("Human", z, x)


def stick_man(z, x):
    return Element("StickMan", z, x)


def rotator(z, x, axis="Forward", speed=90):
    return Element("Rotator", z, x, axis=axis, speed=speed)


def opponent(z, x, speed, weave):
    """A race opponent starting at (x, z), cruising at `speed`, passing through the `weave` x values at
    even steps to 20 units past the finish."""
    return Element("Opponent", z, x, speed=speed, weave=weave)


def activator(z, runners, active=True):
    """A trigger across the track that switches the simple runners starting at the (x, z) `runners`."""
    return Element("Activator", z, 0, runners=runners, active=active)


class Level:
    def __init__(self, number, finish, elements, acceleration=2.0):
        self.number = number
        self.finish = finish
        self.elements = elements
        self.acceleration = acceleration

    @property
    def name(self):
        return "Level%d" % self.number


# Building blocks of the track's objects.

def box_trigger(size, center):
    return component("BoxCollider", isTrigger=True, size=list(size), center=list(center))


def animator(controller):
    return component("Animator", controller=asset("Animators/%s.json" % controller))


class EffectTemplates:
    """The particle effects a scene carries as its own objects, copied from their templates."""

    def __init__(self, content_dir):
        self.content_dir = content_dir

    def make(self, name, position, layer=None):
        path = os.path.join(self.content_dir, "Templates", "Effects", name + ".json")
        try:
            with open(path, encoding="utf-8") as file:
                made = copy.deepcopy(json.load(file)["template"])
        except (OSError, KeyError, ValueError) as error:
            sys.exit("make_levels: cannot use the effect template %s: %s" % (path, error))
        made["position"] = list(position)
        if layer is not None:
            made["layer"] = layer
        return made


# The parts every level has.

class LevelBuilder:
    def __init__(self, level, effects):
        self.level = level
        self.effects = effects
        self.counts = {}
        self.opponents = []
        self.builders = {"Gate": self.gate, "Cup": self.cup, "Jump": self.jump, "Obstacle": self.obstacle,
                         "Mud": self.mud, "Spanker": self.spanker, "FatMan": self.fat_man,
                         "Splasher": self.splasher, "Rope": self.rope, "Human": self.human,
                         "StickMan": self.stick_man, "Rotator": self.rotator, "Opponent": self.opponent,
                         "Activator": self.activator}

    def name(self, kind):
        self.counts[kind] = self.counts.get(kind, 0) + 1
        return "%s%d" % (kind, self.counts[kind])

    def scene(self):
        objects = [self.level_manager(), self.camera_rig(), *self.track(), self.runner(), self.chaser(),
                   self.finish_line()]
        # Opponents first, so that a spanker aimed at one can name it.
        ordered = sorted(self.level.elements, key=lambda element: element.kind != "Opponent")
        for element in ordered:
            objects.extend(self.builders[element.kind](self.name(element.kind), element))
        return {"objects": objects}

    def level_manager(self):
        return obj("LevelManager", components=[
            component("LevelManager", mainMenuPrefab=asset(HUD), loseMenuPrefab=asset(LOSE_MENU))])

    def camera_rig(self):
        offset = [0, 7, -12]
        return obj("CameraRig", offset, rotation=[22, 0, 0], components=[
            component("CameraFollower", offset=offset, speed=5, preLevelOffset=[0, 4, -9])])

    def track(self):
        """The track in tiles of alternating shade with their verges and side lines: tiles, so that
        distance fog can fall across the track, and stripes, so that her speed shows."""
        start, end = -CHASER_DISTANCE - 20, self.level.finish + 50
        tiles = []
        for index, z in enumerate(range(int(start), int(end), TILE)):
            shade = index % 2
            tiles.append(obj("Tile%d" % index, [0, 0, z + TILE / 2], layer=GROUND_LAYER, components=[
                shape("Box", [2 * SIDE_LIMIT + 2, 0.2, TILE], COLOURS["track"][shade], center=[0, -0.1, 0]),
                shape("Box", [0.3, 0.02, TILE], COLOURS["line"], center=[-SIDE_LIMIT - 0.5, 0.01, 0]),
                shape("Box", [0.3, 0.02, TILE], COLOURS["line"], center=[SIDE_LIMIT + 0.5, 0.01, 0]),
                shape("Box", [VERGE_WIDTH, 0.2, TILE], COLOURS["verge"][shade], center=[0, -0.15, 0]),
            ]))
        return [obj("Track", layer=GROUND_LAYER, children=tiles)]

    def runner(self):
        curve = [{"time": -1080, "value": 1}, {"time": 1080, "value": 1}]
        return obj("Runner", [0, 0, 0], layer=PLAYER_LAYER, components=[
            component("Rigidbody", useGravity=False),
            component("CapsuleCollider", radius=0.5, height=2, center=[0, 1, 0]),
            animator("Runner"),
            component("RunnerAnimation", animator=ref("Runner"), playerController=ref("Runner"),
                      jumpSpeed=0.6, jumpLength=14, jumpHeight=2.5,
                      assRigidbodies=[ref("Runner/AssLeft"), ref("Runner/AssRight")], spankForce=25),
            component("PlayerController", runnerAnimation=ref("Runner"), spankTarget=ref("Runner/SpankTarget"),
                      curve=curve, minSidePositionLimit=-SIDE_LIMIT, maxSidePositionLimit=SIDE_LIMIT,
                      acceleration=self.level.acceleration, boostParticle=asset(BOOST_EFFECT),
                      deBoostParticle=asset(DE_BOOST_EFFECT)),
            component("PlayerEffect", walkingParticle=ref("Runner/WalkingDust"), dustParticle=ref("Runner/Dust"),
                      boostWindParticle=ref("Runner/Wind"), fireBoostParticle=ref("Runner/Fire")),
            walking_sound(),
            appearance("Runner"),
        ], children=[
            *wobbling_parts(COLOURS["shorts"]),
            obj("SpankTarget", SPANK_TARGET),
            self.effects.make("WalkingDust", [0, 0.1, -0.4]),
            self.effects.make("Dust", [0, 0.1, 0]),
            self.effects.make("Wind", [0, 1.2, 1.2]),
            self.effects.make("Fire", [0, 0.9, -0.5]),
        ])

    def chaser(self):
        # A kinematic body, so that a rope it runs into meets it.
        return obj("Chaser", [0, 0, -CHASER_DISTANCE], layer=FOLLOWER_AI_LAYER, components=[
            component("Rigidbody", isKinematic=True, useGravity=False),
            component("CapsuleCollider", radius=0.6, height=2.2, center=[0, 1.1, 0]),
            animator("Chaser"),
            component("FollowerAI", animator=ref("Chaser"), preLevelEmoji=ref("Chaser/Emoji")),
            appearance("Chaser"),
        ], children=[
            obj("Emoji", [0, 3.1, 0], active=False, children=[emoji_face()]),
        ])

    def finish_line(self):
        """The gate with its doors and two triggers, and past it the show: the girls along the walk to
        the slap point and the podium of four men on platforms, stage 0 to 3 from left to right.

        The finish trigger, which ranks the racers, stands on the line; the gate's own volume, whose
        entry by the runner closes the doors and turns away the opponents still to come, stands at
        the doors 3 units past it. So every racer ahead of the runner has crossed the line, and been
        ranked, before she can close the gate: whoever crosses first is ranked first."""
        f = self.level.finish
        half = SIDE_LIMIT + 1
        stages = range(4)
        platform_x = [-7.5 + 5 * stage for stage in stages]
        girls = [(-1.8, 14), (1.8, 17), (-1.8, 20), (3.2, 22.5)]
        platforms = [obj("Platform%d" % stage, [platform_x[stage], 0, 28], components=[
            shape("Box", [4, 0.6, 4], COLOURS["platform"], center=[0, 0.3, 0]),
            shape("Box", [4.2, 0.12, 4.2], COLOURS["platform_rim"], center=[0, 0.62, 0])],
            children=[
                podium_man(),
                self.effects.make("Confetti", [0, 4, 0], layer=CONFETTI_LAYER),
            ]) for stage in stages]
        return obj("FinishLine", [0, 0, f], components=[
            box_trigger([2 * half, 6, 1], [0, 3, DOOR_LINE]),
            component("FinishLine",
                      leftDoor=ref("FinishLine/LeftDoor"), rightDoor=ref("FinishLine/RightDoor"),
                      winMenu=asset(WIN_MENU),
                      manAnimators=[ref("FinishLine/Podium/Platform%d/Man" % stage) for stage in stages],
                      girlAnimators=[ref("FinishLine/Girls/Girl%d" % i) for i in range(len(girls))],
                      slapPoint=ref("FinishLine/SlapPoint"), twoPoint=ref("FinishLine/TwoPoint"),
                      timeToSlap=2, menPoint=[ref("FinishLine/MenPoints/Stage%d" % stage) for stage in stages],
                      firstPlatformHeight=1.5, increasePlatformHeight=1, increasePlatformDuration=1.5,
                      slapAudioSource=ref("FinishLine/SlapSound")),
        ], children=[
            obj("LeftPost", [-half, 0, 0], components=[shape("Box", [0.6, 6, 0.6], COLOURS["gate"], [0, 3, 0])]),
            obj("RightPost", [half, 0, 0], components=[shape("Box", [0.6, 6, 0.6], COLOURS["gate"], [0, 3, 0])]),
            obj("Banner", [0, 6, 0], components=[
                shape("Box", [2 * half + 0.6, 1.2, 0.4], COLOURS["gate"]),
                *[shape("Box", [0.6, 0.6, 0.42], COLOURS["chequer"], [x, 0.3 if i % 2 else -0.3, 0])
                  for i, x in enumerate(range(-int(half), int(half) + 1))]]),
            # A chequered line on the ground where the racers are ranked.
            obj("Line", [0, 0.03, 0], components=[
                shape("Box", [1, 0.02, 0.5], COLOURS["chequer"], [x + 0.5, 0, 0.25 if i % 2 else -0.25])
                for i, x in enumerate(range(-int(half) + 1, int(half) - 1))]),
            # Open, each door stands along its side of the track; closed (no rotation), the two meet
            # in the middle.
            obj("LeftDoor", [-half + 0.5, 0, DOOR_LINE], rotation=[0, -90, 0],
                components=[shape("Box", [half - 0.5, 3, 0.2], COLOURS["door"], [(half - 0.5) / 2, 1.5, 0])]),
            obj("RightDoor", [half - 0.5, 0, DOOR_LINE], rotation=[0, 90, 0],
                components=[shape("Box", [half - 0.5, 3, 0.2], COLOURS["door"], [-(half - 0.5) / 2, 1.5, 0])]),
            obj("FinishTrigger", [0, 0, 0], components=[
                box_trigger([2 * half, 6, 1], [0, 3, 0]),
                component("FinishLineTrriger", finishLine=ref("FinishLine"))]),
            obj("SlapSound", components=[component("AudioSource", clip=asset(SLAP_CLIP), playOnAwake=False)]),
            obj("SlapPoint", [0, 0, 18]),
            obj("TwoPoint", [-4, 0, 15]),
            obj("MenPoints", children=[obj("Stage%d" % stage, [platform_x[stage] - 1.5, 0, 26]) for stage in stages]),
            obj("Girls", children=[girl("Girl%d" % i, [x, 0, z]) for i, (x, z) in enumerate(girls)]),
            obj("Podium", children=platforms),
        ])

    # Track elements.

    def gate(self, name, e):
        """An arch of two posts and a lintel over a tinted pane, with a plus or a minus on it."""
        mode = e.params["mode"]
        width = e.params["width"]
        colour = COLOURS["positive" if mode == "Positive" else "negative"]
        frame = COLOURS["positive_frame" if mode == "Positive" else "negative_frame"]
        half = width / 2
        sign = [shape("Box", [1.2, 0.3, 0.1], COLOURS["line"], center=[0, 2.4, -0.15])]
        if mode == "Positive":
            sign.append(shape("Box", [0.3, 1.2, 0.1], COLOURS["line"], center=[0, 2.4, -0.15]))
        return [obj(name, [e.x, 0, e.z], components=[
            box_trigger([width, 4, 1], [0, 2, 0]),
            component("Gate", mode=mode),
            shape("Box", [width - 0.3, 3.7, 0.1], colour, center=[0, 1.85, 0]),
            shape("Box", [0.3, 4, 0.3], frame, center=[-half, 2, 0]),
            shape("Box", [0.3, 4, 0.3], frame, center=[half, 2, 0]),
            shape("Box", [width + 0.3, 0.4, 0.35], frame, center=[0, 4, 0]),
            *sign,
        ])]

    def cup(self, name, e):
        """A takeaway coffee: a paper cup with its sleeve and lid."""
        return [obj(name, [e.x, 0, e.z], components=[
            component("SphereCollider", isTrigger=True, radius=1, center=[0, 1, 0]),
            component("CoffeeCup"),
            shape("Cylinder", [0.6, 0.9, 0.6], COLOURS["cup"], center=[0, 0.95, 0]),
            shape("Cylinder", [0.64, 0.3, 0.64], COLOURS["cup_sleeve"], center=[0, 0.95, 0]),
            shape("Cylinder", [0.68, 0.12, 0.68], COLOURS["cup_lid"], center=[0, 1.45, 0]),
        ], children=[obj("Shadow", components=[shape("Cylinder", [0.8, 0.01, 0.8], SHADOW,
                                                     on_ground=True)])])]

    def jump(self, name, e):
        """A low ramp in warning stripes."""
        width = e.params["width"]
        stripes = int(width)
        return [obj(name, [e.x, 0, e.z], components=[
            box_trigger([width, 1, 1], [0, 0.5, 0]),
            component("JumpTrigger"),
            *[shape("Box", [width / stripes, 0.3, 2], COLOURS["jump"][i % 2],
                    center=[-width / 2 + (i + 0.5) * width / stripes, 0.15, 0]) for i in range(stripes)],
        ])]

    def obstacle(self, name, e):
        """A low barrier across her lane: striped boards on two trestles, which she stumbles through
        and which push her aside."""
        width = e.params["width"]
        boards = int(width * 2)
        return [obj(name, [e.x, 0, e.z], layer=OBSTACLE_LAYER, components=[
            box_trigger([width, 2, 1], [0, 1, 0]),
            component("Obstacle", playerMoveToSideAmount=1.5),
            *[shape("Box", [0.2, 0.9, 0.5], COLOURS["trestle"], center=[side * (width / 2 - 0.2), 0.45, 0])
              for side in (-1, 1)],
            *[shape("Box", [width / boards, 0.28, 0.12], COLOURS["obstacle"][i % 2],
                    center=[-width / 2 + (i + 0.5) * width / boards, 0.72, 0]) for i in range(boards)],
        ])]

    def mud(self, name, e):
        """A puddle of mud, darker where it is deep."""
        width = e.params["width"]
        return [obj(name, [e.x, 0, e.z], layer=OBSTACLE_LAYER, components=[
            box_trigger([width, 0.5, 6], [0, 0.25, 0]),
            component("Mud"),
            shape("Cylinder", [width + 0.4, 0.03, 6.4], COLOURS["mud"], center=[0, 0.02, 0]),
            shape("Cylinder", [width * 0.6, 0.03, 3.5], COLOURS["mud_deep"], center=[-width * 0.1, 0.03, 0.6]),
            shape("Cylinder", [width * 0.3, 0.03, 1.4], COLOURS["mud_deep"], center=[width * 0.25, 0.03, -2]),
        ])]

    def spanker(self, name, e):
        side = e.params["side"]
        inward = -1 if side == "Right" else 1
        # The reach runs from the side limit in to 4.5 units from the centre line, and along the track
        # from a little before the spanker to just past it, where she leaves it and is spanked.
        reach_width = SIDE_LIMIT - 4.5
        reach_x = inward * (SPANKER_X - SIDE_LIMIT + reach_width / 2)
        test_ai = e.params["test_ai"]
        aimed = {"testAI": ref(self.opponents[test_ai - 1])} if test_ai is not None else {}
        return [obj(name, [e.x, 0, e.z], layer=SPANKER_LAYER, components=[
            component("CapsuleCollider", radius=0.6, height=2, center=[0, 1, 0]),
            animator("Spanker"),
            component("FullBodyBipedIK",
                      leftHandEffector={"target": ref(name + "/Body"), "positionWeight": 0},
                      rightHandEffector={"target": ref(name + "/Body"), "positionWeight": 0}),
            component("Spanker", data=asset(SPANKER_DATA), fullBodyBipedIK=ref(name), spankerAnimator=ref(name),
                      shape=ref(name + "/Body"), **aimed),
        ], children=[
            obj("Body", components=[appearance("Spanker")]),
            obj("Reach", [reach_x, 0, 0], layer=SPANKER_LAYER, components=[
                box_trigger([reach_width, 3, 5], [0, 1.5, -1]),
                component("ChildTrigger", customParameter=side)]),
        ])]

    def fat_man(self, name, e):
        # He faces the runner, so his left, where the "Left" reach lies, is the track's right.
        reaches = [obj(side + "Reach", [1.25 if side == "Right" else -1.25, 0, 3.5], layer=FAT_MAN_LAYER,
                       components=[box_trigger([2.5, 3, 4], [0, 1.5, 0]),
                                   component("ChildTrigger", customParameter=side)])
                   for side in ("Left", "Right")]
        return [obj(name, [e.x, 0, e.z], layer=FAT_MAN_LAYER, rotation=[0, 180, 0], components=[
            component("CapsuleCollider", radius=1, height=2.2, center=[0, 1.1, 0]),
            animator("FatMan"),
            component("HuggerFatMan", type=e.params["action"], data=asset(FAT_MAN_DATA), animator=ref(name),
                      shapeTransform=ref(name + "/Body"), hugPoint=ref(name + "/HugPoint")),
        ], children=[
            obj("Body", components=[appearance("FatMan")]),
            obj("HugPoint", [0, 1, 1.2]),
            *reaches,
        ])]

    def splasher(self, name, e):
        side = -1 if e.params["side"] == "Left" else 1
        figure_x = side * (SIDE_LIMIT + 1.5) - e.x
        return [obj(name, [e.x, 0, e.z], components=[
            component("WaterSplasher", animator=ref(name + "/Body")),
        ], children=[
            obj("Reach", components=[box_trigger([4.5, 3, 4], [0, 1.5, 0]),
                                     component("ChildTrigger", customParameter=e.params["side"])]),
            obj("Body", [figure_x, 0, 4], rotation=[0, -90 * side, 0], components=[
                animator("WaterSplasher"),
                component("Splash", waterSplasher=ref(name), splashEffect=ref(name + "/Body/Splash")),
                appearance("Splasher"),
            ], children=[self.effects.make("Splash", [0, 1.6, 1])]),
        ])]

    def rope(self, name, e):
        left, right = e.params["left"], e.params["right"]
        length = right - left
        # Each holder stands beyond an end of the rope, facing along it to the other.
        holders = [("HolderLeft", left - e.x - 0.6, -90), ("HolderRight", right - e.x + 0.6, 90)]

        def holder(holder_name, x, facing):
            return obj(holder_name, [x, 0, 0], rotation=[0, facing, 0],
                       components=[animator("RopeHolder"), appearance("Holder")])

        return [obj(name, [e.x, 0, e.z], components=[
            # Whoever comes within 15 units of the rope makes the holders pull it taut.
            box_trigger([2 * SIDE_LIMIT, 4, 2], [-e.x, 2, -15]),
            component("RopeHolder", stringHoldersAnimator=[ref(name + "/" + h) for h, _, _ in holders],
                      stringAnimator=ref(name + "/Rope")),
        ], children=[
            *[holder(h, x, facing) for h, x, facing in holders],
            obj("Rope", layer=OBSTACLE_LAYER, components=[
                component("BoxCollider", size=[length, 0.4, 0.4], center=[0, 0.7, 0]),
                component("Rope", ropeHolder=ref(name)),
                animator("Rope"),
            ], children=[
                # It lies on the ground until the holders pull it up taut (the rope's clips).
                obj("Line", components=[shape("Box", [length + 1.2, 0.12, 0.12], COLOURS["rope"],
                                              center=[0, 0.06, 0])]),
            ]),
        ])]

    def human(self, name, e):
        return [obj(name, [e.x, 0, e.z], layer=OBSTACLE_LAYER, rotation=[0, 180, 0], components=[
            component("CapsuleCollider", radius=0.7, height=2, center=[0, 1, 0]),
            animator("HumanObstacle"),
            component("HumanObstacle", ragDollPrefab=asset(HUMAN_RAGDOLL), shapeTransform=ref(name + "/Body")),
        ], children=[obj("Body", components=[appearance("Human")])])]

    def stick_man(self, name, e):
        limb = COLOURS["stick_man"]
        return [obj(name, [e.x, 0, e.z], components=[
            box_trigger([1.5, 2.5, 1.5], [0, 1.25, 0]),
            component("StickMan"),
            animator("StickMan"),
        ], children=[
            # The ragdoll: held kinematic until the runner goes through, then thrown; its shadow goes
            # with it.
            obj("Body", layer=RAG_DOLL_LAYER, components=[
                component("Rigidbody", isKinematic=True, mass=1),
                component("SphereCollider", radius=0.4, center=[0, 1, 0]),
                shape("Capsule", [0.15, 1.6, 0.15], limb, center=[0, 0.8, 0]),
            ], children=[
                obj("Head", [0, 1.8, 0], components=[shape("Sphere", [0.35] * 3, limb)]),
                obj("Arms", [0, 1.25, 0], components=[shape("Box", [1.1, 0.08, 0.08], limb)]),
                obj("Shadow", components=[shape("Cylinder", [0.6, 0.01, 0.6], SHADOW, on_ground=True)]),
            ]),
        ])]

    def rotator(self, name, e):
        return [obj(name, [e.x, 3, e.z], components=[
            component("Rotator", speed=e.params["speed"], directionType=e.params["axis"]),
            shape("Box", [5, 0.4, 0.4], COLOURS["rotator"]),
        ], children=[obj("Hub", components=[shape("Sphere", [0.8] * 3, COLOURS["rotator"])])])]

    def opponent(self, name, e):
        self.opponents.append(name)
        number = (len(self.opponents) - 1) % len(OPPONENT_TOPS) + 1
        speed = e.params["speed"]
        path = name + "Path"
        end = self.level.finish + 20
        weave = e.params["weave"]
        step = (end - e.z) / len(weave)
        points = [[e.x, 0, e.z]] + [[x, 0, e.z + step * (i + 1)] for i, x in enumerate(weave)]
        # The spline runs in its own object: the opponent it carries must not carry it along.
        return [
            obj(path, components=[component("SplineComputer", points=points)]),
            obj(name, [e.x, 0, e.z], layer=AI_LAYER, components=[
                component("Rigidbody", isKinematic=True, useGravity=False),
                component("CapsuleCollider", isTrigger=True, radius=0.5, height=2, center=[0, 1, 0]),
                component("SplineFollower", spline=ref(path), followSpeed=speed),
                animator("Opponent"),
                component("AIController", defaultSpeed=speed, spankTarget=ref(name + "/SpankTarget"),
                          aiAnimator=ref(name)),
                component("AIAnimator", animator=ref(name), aiController=ref(name),
                          assRigidbodies=[ref(name + "/AssLeft"), ref(name + "/AssRight")], spankForce=25),
                walking_sound(),
                appearance("Opponent%d" % number),
            ], children=[*wobbling_parts(COLOURS["shorts"]), obj("SpankTarget", SPANK_TARGET)]),
        ]

    def activator(self, name, e):
        runners = []
        for x, z in e.params["runners"]:
            runner_name = self.name("SimpleRunner")
            runners.append(obj(runner_name, [x, 0, z], components=[
                animator("SimpleRunner"),
                component("SimpleAI", speed=10, animator=ref(runner_name)),
                appearance("Crowd"),
            ]))
        return [obj(name, [0, 0, e.z], components=[
            box_trigger([2 * SIDE_LIMIT, 4, 1], [0, 2, 0]),
            component("Activator", active=e.params["active"], objects=[ref(r["name"]) for r in runners]),
        ]), *runners]


def walking_sound():
    """The footsteps a racer plays while walking to the podium."""
    return component("AudioSource", clip=asset(FOOTSTEPS_CLIP), loop=True, playOnAwake=False)


def wobbling_parts(colour):
    """The two halves of her bottom, which a spank sets wobbling; kinematic, so that they ride with the
    racer. Each sits off its own pivot, so that the wobble's turn swings it."""
    return [obj(part, [x, 0.81, -0.09], components=[
        component("Rigidbody", isKinematic=True, useGravity=False),
        shape("Sphere", [0.19, 0.2, 0.17], colour, center=[0, -0.02, -0.05])])
        for part, x in (("AssLeft", -0.085), ("AssRight", 0.085))]


def emoji_face():
    """A yellow face with a wide grin: the chaser is coming."""
    dark = COLOURS["emoji_features"]
    return obj("Face", components=[
        shape("Sphere", [0.7, 0.7, 0.7], COLOURS["emoji"]),
        shape("Sphere", [0.1, 0.14, 0.06], dark, center=[-0.13, 0.08, -0.33]),
        shape("Sphere", [0.1, 0.14, 0.06], dark, center=[0.13, 0.08, -0.33]),
        shape("Box", [0.32, 0.06, 0.06], dark, center=[0, -0.13, -0.32]),
    ])


def podium_man():
    return obj("Man", [0.75, 0.6, 0], rotation=[0, -90, 0], components=[animator("PodiumMan"), appearance("Man")])


def girl(name, position):
    facing = 90 if position[0] < 0 else -90
    return obj(name, position, rotation=[0, facing, 0],
               components=[animator("Girl"), component("PostLevelGirl"), appearance("Girl")])


# She takes the intro's 3 s and two more at her normal speed of 30 units a second to get here:
# nothing that she meets stands closer to the start, so that she has two seconds of her own first.
FIRST_ELEMENT = 150
# The room before the finish line that the last element leaves her.
FINISH_ROOM = 30
# What is not in her way: scenery beside the track, and the racers and their crowd, which start
# with her.
BESIDE_HER = ("Rotator", "Opponent", "Activator")


def misplaced(level):
    """The elements of `level` that stand where the track conventions above forbid, described."""
    return ["%s at z = %g in %s" % (e.kind, e.z, level.name) for e in level.elements if e.kind not in BESIDE_HER
            and not FIRST_ELEMENT <= e.z <= level.finish - FINISH_ROOM]


def main():
    root = content_dir(sys.argv)
    effects = EffectTemplates(root)
    wrong = [where for level in levels() for where in misplaced(level)]
    if wrong:
        sys.exit("make_levels: too close to the start or the finish: " + ", ".join(wrong))
    for level in levels():
        write(os.path.join(root, "Scenes", level.name + ".json"), LevelBuilder(level, effects).scene())


if __name__ == "__main__":
    main()
