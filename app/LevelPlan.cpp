/*
 * Builds a ground plan of a scene by walking its objects once their figures have bodies. For each
 * object, ReadObject finds its kind through KindOf and gathers the ground under it, and
 * ReadSplines samples its curves whether or not it has a kind. Both widen the shared extent
 * through Extend, so Read has to set that up before the walk. Positions are flattened on the way
 * in, so the y of a plan's vector is world z, not height.
 */
#include "app/LevelPlan.h"

#include "engine/content/Appearance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Shape.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/spline/SplineComputer.h"
#include "game/AI/AIController.h"
#include "game/AI/FollowerAI.h"
#include "game/AI/SimpleAI.h"
#include "game/Core/Activator.h"
#include "game/Core/LayerManager.h"
#include "game/Environment/CoffeeCup.h"
#include "game/Environment/Gate.h"
#include "game/Environment/PostLevel/FinishLine.h"
#include "game/Environment/PostLevel/FinishLineTrriger.h"
#include "game/FatMan/HuggerFatMan.h"
#include "game/Obstacles/HumanObstacle.h"
#include "game/Obstacles/JumpTrigger.h"
#include "game/Obstacles/Mud.h"
#include "game/Obstacles/Obstacle.h"
#include "game/Obstacles/Rope.h"
#include "game/Obstacles/RopeHolder.h"
#include "game/Obstacles/Rotator.h"
#include "game/Obstacles/StickMan.h"
#include "game/Obstacles/WaterSplasher.h"
#include "game/Player/PlayerController.h"
#include "game/Spanker/Spanker.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace Velmora::App {

namespace {

using Kind = LevelPlan::Kind;
using Quenwick::Velmora::Environment::Gate;

// Points of a spline, this many world units apart.
constexpr float SplineStep = 1.5f;

// The kind of element that `object` is, by its components; none for an object that is no element.
// Mud is an obstacle too, so it is asked for first.
std::optional<Kind> KindOf(const Engine::GameObject& object) {
    // The first test that hits settles the kind, so for an object with several of these components
    // the order below decides, and moving a test can change what existing levels read as. A gate
    // in any mode but Positive counts as negative.
    if (const auto* gate = object.GetComponent<Gate>())
        return gate->GateMode() == Gate::Mode::Positive ? Kind::PositiveGate : Kind::NegativeGate;
    if (object.GetComponent<Project::Code::Script::Environment::CoffeeCup>() != nullptr)
        return Kind::Cup;
    if (object.GetComponent<JumpTrigger>() != nullptr)
        return Kind::Jump;
    if (object.GetComponent<Quenwick::Velmora::Obstacles::Mud>() != nullptr)
        return Kind::Mud;
    if (object.GetComponent<Quenwick::Velmora::Obstacles::Obstacle>() != nullptr)
        return Kind::Obstacle;
    if (object.GetComponent<Quenwick::Velmora::Spanker::Spanker>() != nullptr)
        return Kind::Spanker;
    if (object.GetComponent<Quenwick::Velmora::FatMan::HuggerFatMan>() != nullptr)
        return Kind::FatMan;
    if (object.GetComponent<Quenwick::Velmora::Obstacles::WaterSplasher>() != nullptr)
        return Kind::Splasher;
    if (object.GetComponent<Quenwick::Velmora::Obstacles::Rope>() != nullptr ||
        object.GetComponent<Quenwick::Velmora::Obstacles::RopeHolder>() != nullptr)
        return Kind::Rope;
    if (object.GetComponent<Quenwick::Velmora::Obstacles::HumanObstacle>() != nullptr)
        return Kind::Human;
    if (object.GetComponent<Quenwick::Tarnholt::Objects::StickMan>() != nullptr)
        return Kind::Figure;
    if (object.GetComponent<Rotator>() != nullptr)
        return Kind::Rotator;
    if (object.GetComponent<AIController>() != nullptr)
        return Kind::Opponent;
    if (object.GetComponent<Quenwick::Velmora::AI::SimpleAI>() != nullptr)
        return Kind::Crowd;
    if (object.GetComponent<Quenwick::Velmora::Core::Activator>() != nullptr)
        return Kind::Activator;
    if (object.GetComponent<FinishLineTrriger>() != nullptr)
        return Kind::FinishTrigger;
    if (object.GetComponent<Quenwick::Velmor::Environment::PostLevel::FinishLine>() != nullptr)
        return Kind::FinishGate;
    if (object.GetComponent<Quenwick::Velmora::Player::PlayerController>() != nullptr)
        return Kind::Runner;
    if (object.GetComponent<Quenwick::Velmora::AI::FollowerAI>() != nullptr)
        return Kind::Chaser;
    // Asked last, so a drawn object on the ground layer is track only when no component above has
    // claimed it.
    if (object.layer() == LayerManager::GroundLayer && object.GetComponent<Engine::Shape>() != nullptr)
        return Kind::Track;
    return std::nullopt;
}

// Drops the height: (3, 7, 40) becomes (3, 40).
Engine::Vector2 Ground(const Engine::Vector3& point) {
    return {point.x, point.z};
}

// The bounds are used as they stand, with no transform applied, so they have to be in world space
// already.
LevelPlan::Area AreaOf(const Engine::Bounds& bounds, bool volume) {
    return {Ground(bounds.min), Ground(bounds.max), volume};
}

// The ground under a shape's box, turned and scaled with its object.
LevelPlan::Area AreaOf(const Engine::Shape& shape) {
    const Engine::Matrix4 toWorld = shape.transform().localToWorldMatrix();
    const Engine::Vector3 half = shape.size() * 0.5f;
    LevelPlan::Area area{Engine::Vector2(std::numeric_limits<float>::max()),
                         Engine::Vector2(std::numeric_limits<float>::lowest()), false};
    // The three low bits of the number pick the side on x, y and z: corner 5 is binary 101, so +x,
    // -y, +z. All eight are needed because, once the box is turned, any of them may lie outermost.
    // The result is the upright rectangle around them, so a 2 by 2 box turned 45 degrees about the
    // vertical covers about 2.83 by 2.83.
    for (int corner = 0; corner < 8; ++corner) {
        const Engine::Vector3 local =
            shape.center() + Engine::Vector3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                             (corner & 4) ? half.z : -half.z);
        const Engine::Vector2 point = Ground(Engine::Vector3(toWorld * glm::vec4(local, 1.0f)));
        area.min = glm::min(area.min, point);
        area.max = glm::max(area.max, point);
    }
    return area;
}

// What `object` and its descendants that are no elements of their own (those are read on their own)
// cover: their drawn shapes as the body, their trigger colliders as volumes, and their solid colliders
// as the body where nothing is drawn.
void CollectAreas(const Engine::GameObject& object, std::vector<LevelPlan::Area>& shapes,
                  std::vector<LevelPlan::Area>& solids, std::vector<LevelPlan::Area>& volumes) {
    for (const Engine::Shape* shape : object.GetComponents<Engine::Shape>())
        shapes.push_back(AreaOf(*shape));
    for (const Engine::Collider* collider : object.GetComponents<Engine::Collider>())
        (collider->isTrigger() ? volumes : solids)
            .push_back(AreaOf(collider->bounds(), collider->isTrigger()));
    // A child with a kind of its own cuts off its whole branch, plain grandchildren included, so
    // that ground is not counted for the parent as well.
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (!KindOf(object.GetChild(i)))
            CollectAreas(object.GetChild(i), shapes, solids, volumes);
}

std::vector<LevelPlan::Area> AreasOf(const Engine::GameObject& object) {
    std::vector<LevelPlan::Area> areas;
    std::vector<LevelPlan::Area> solids;
    std::vector<LevelPlan::Area> volumes;
    CollectAreas(object, areas, solids, volumes);
    // One drawn shape anywhere in the collected branch drops all the solid colliders. A shape, two
    // solids and a trigger give two areas; without the shape they give three. Volumes are added
    // after this test, so a trigger alone does not stand in for a body, and body areas come first
    // in the list.
    if (areas.empty())
        areas = std::move(solids);
    areas.insert(areas.end(), volumes.begin(), volumes.end());
    return areas;
}

// A figure's body is only made where it is drawn; the plan draws it.
void DressFigures(const Engine::Scene& scene) {
    // The looks are gathered first and realized after the walk, so that making bodies cannot
    // disturb the walk over the scene's objects.
    std::vector<Engine::Appearance*> looks;
    scene.ForEachObject(
        [&looks](Engine::GameObject& object) {
            for (Engine::Appearance* look : object.GetComponents<Engine::Appearance>())
                looks.push_back(look);
            return true;
        },
        false);
    for (Engine::Appearance* look : looks)
        look->Realize();
}

} // namespace

LevelPlan LevelPlan::Read(Engine::Scene& scene) {
    // Has to come before the walk: AreasOf looks for drawn shapes, and a figure without its body
    // would be measured by its colliders or not at all.
    DressFigures(scene);
    LevelPlan plan;
    plan.scene = scene.name();
    // Starts inside out, so the first area is taken over as it is. Starting from zero would pull
    // the world's origin into every plan.
    plan.extent = {Engine::Vector2(std::numeric_limits<float>::max()),
                   Engine::Vector2(std::numeric_limits<float>::lowest()), false};
    scene.ForEachObject(
        [&plan](Engine::GameObject& object) {
            plan.ReadObject(object);
            plan.ReadSplines(object);
            return true;
        },
        false);
    // Still inside out means that no area and no spline point was found. The extent then falls
    // back to the side limits and the start and finish, which without a runner or finish gives x
    // from -10 to 10 and z from 0 to 0.
    if (plan.extent.min.x > plan.extent.max.x)
        plan.extent = {{plan.leftLimit, plan.start}, {plan.rightLimit, plan.finish}, false};
    return plan;
}

std::string_view LevelPlan::KindName(Kind kind) {
    // Indexed by the enum's value, so the names must keep the order of Kind. A new kind without a
    // name here still compiles and gets an empty one.
    static constexpr std::array<std::string_view, KindCount> Names = {
        "track",    "positive gate", "negative gate", "coffee cup",  "jump",           "obstacle", "mud",
        "spanker",  "fat man",       "splasher",      "rope",        "human",          "figure",   "rotator",
        "opponent", "crowd",         "activator",     "finish gate", "finish trigger", "runner",   "chaser"};
    return Names[static_cast<std::size_t>(kind)];
}

// The pointers lead into this plan's own elements and hold only until that vector is changed or
// destroyed.
std::vector<const LevelPlan::Element*> LevelPlan::Of(Kind kind) const {
    std::vector<const Element*> found;
    for (const Element& element : elements)
        if (element.kind == kind)
            found.push_back(&element);
    return found;
}

void LevelPlan::ReadObject(Engine::GameObject& object) {
    const std::optional<Kind> kind = KindOf(object);
    if (!kind)
        return;
    // Only the areas widen the extent, not the place, so an element that covers no ground leaves
    // it alone. The element is moved into the list last, after its areas and place have been read.
    Element element{*kind, object.path(), Ground(object.transform().position()), AreasOf(object)};
    for (const Area& area : element.areas)
        Extend(area);
    ReadRunnerAndFinish(element, object);
    elements.push_back(std::move(element));
}

// The component is not tested for null because KindOf gave the kind Runner only after finding it.
// With several runners or finish triggers in a scene, the last one walked sets the values.
void LevelPlan::ReadRunnerAndFinish(const Element& element, Engine::GameObject& object) {
    if (element.kind == Kind::Runner) {
        const auto* runner = object.GetComponent<Quenwick::Velmora::Player::PlayerController>();
        const Engine::Vector2 limits = runner->SidePositionLimits();
        leftLimit = limits.x;
        rightLimit = limits.y;
        start = element.place.y;
    } else if (element.kind == Kind::FinishTrigger) {
        finish = element.place.y;
    }
}

void LevelPlan::ReadSplines(Engine::GameObject& object) {
    for (const Engine::SplineComputer* spline : object.GetComponents<Engine::SplineComputer>()) {
        Line line{object.path(), {}};
        const float length = spline->length();
        // The loop stops short of the length and the end point is added after it, so the curve's
        // end is there exactly once. A length of 4 gives points at 0, 1.5, 3 and 4; a length of 3
        // gives 0, 1.5 and 3; a length of 0 gives a single point.
        for (float distance = 0.0f; distance < length; distance += SplineStep)
            line.points.push_back(Ground(spline->EvaluateAtDistance(distance).position));
        line.points.push_back(Ground(spline->EvaluateAtDistance(length).position));
        for (const Engine::Vector2& point : line.points)
            Extend({point, point, false});
        splines.push_back(std::move(line));
    }
}

// Works on x and z separately and only ever grows the extent, so the order of the calls does not
// matter. A spline point comes in as an area whose min and max are equal.
void LevelPlan::Extend(const Area& area) {
    extent.min = glm::min(extent.min, area.min);
    extent.max = glm::max(extent.max, area.max);
}

} // namespace Velmora::App
