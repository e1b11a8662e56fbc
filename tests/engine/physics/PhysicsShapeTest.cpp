// The exact overlap tests between shapes (rotated boxes included), the world shapes that colliders
// build from their transforms, and the designer values the content loader must refuse.
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeIntersection.h"

#include <gmock/gmock.h>

namespace PhysicsTest {
namespace {

using ::testing::HasSubstr;

using Engine::ColliderShape;
using Engine::Vector3;

// Checks shape overlap at three levels: bare shapes built by hand, shapes that colliders derive
// from their transforms, and validation of the dimensions they are built from. Shapes go through
// Intersect, which yields a contact with a normal when they meet and nothing when they do not. A
// sphere here is a capsule whose two ends coincide, so the sphere cases exercise the capsule code.
// The collider tests read world bounds straight after setting values, without running a step.
ColliderShape Sphere(const Vector3& center, float radius) {
    return ColliderShape::Capsule(center, center, radius);
}

// The box is given by its centre, its three unit axes turned by the yaw about the vertical, and
// its half extents, hence the halved size.
ColliderShape Box(const Vector3& center, const Vector3& size, float yawDegrees = 0.0f) {
    const Engine::Quaternion turn = Engine::Math::Euler(0.0f, yawDegrees, 0.0f);
    return ColliderShape::Box(
        center, {turn * Engine::Math::Right, turn * Engine::Math::Up, turn * Engine::Math::Forward},
        size * 0.5f);
}

struct OverlapCase {
    const char* name;
    ColliderShape a;
    ColliderShape b;
    bool overlaps;
};

// The pairs lie close to the limit on either side, so a slightly wrong distance or a skipped axis
// turns a result around. Those that do not overlap are apart only along a diagonal, which
// axis-aligned bounds cannot show.
TEST(PhysicsShapeTest, ExactTestsSeparateWhatTheBoundsCannot) {
    // Its round ends carry it from y -0.5 to 2.5.
    const ColliderShape upright = ColliderShape::Capsule(Vector3(0, 0, 0), Vector3(0, 2, 0), 0.5f);
    // Touching counts: two unit spheres 2 apart overlap, while at (1.5, 1.5) they are 2.12 apart
    // and do not. The crossing capsules pass at 0.9, within their radii of 0.5 + 0.5; the diagonal
    // ones at 1.06, beyond 0.5 + 0.3. The box corner at (0.4, 2.4) is 0.57 from the capsule's end
    // at (0, 2), outside its radius of 0.5, and the one at (0.3, 2.3) is 0.42 away, inside. For
    // the boxes, the turned one reaches 1 along its axis and the other 0.71, so centres 1.84 apart
    // are separate and 1.41 apart overlap.
    const OverlapCase cases[] = {
        {"spheres touching", Sphere(Vector3(0), 1.0f), Sphere(Vector3(2, 0, 0), 1.0f), true},
        {"spheres apart across a diagonal", Sphere(Vector3(0), 1.0f), Sphere(Vector3(1.5f, 1.5f, 0), 1.0f),
         false},
        {"capsules crossing", upright,
         ColliderShape::Capsule(Vector3(-2, 1, 0.9f), Vector3(2, 1, 0.9f), 0.5f), true},
        {"capsules apart across a diagonal", upright,
         ColliderShape::Capsule(Vector3(0.75f, -5, 0.75f), Vector3(0.75f, 5, 0.75f), 0.3f), false},
        {"capsule's round end beside a box corner", upright, Box(Vector3(0.9f, 2.9f, 0), Vector3(1.0f)),
         false},
        {"capsule's round end into a box corner", upright, Box(Vector3(0.8f, 2.8f, 0), Vector3(1.0f)), true},
        {"segment through a box", ColliderShape::Capsule(Vector3(-5, 0, 0), Vector3(5, 0, 0), 0.1f),
         Box(Vector3(0), Vector3(1.0f)), true},
        // A box turned 45 degrees leaves the corners of its bounds empty.
        {"sphere in a corner of a turned box's bounds", Box(Vector3(0), Vector3(2.0f), 45.0f),
         Sphere(Vector3(1.2f, 0, 1.2f), 0.2f), false},
        {"sphere on a turned box's face", Box(Vector3(0), Vector3(2.0f), 45.0f),
         Sphere(Vector3(0.8f, 0, 0.8f), 0.2f), true},
        {"boxes apart along the turned box's axis", Box(Vector3(0), Vector3(2.0f), 45.0f),
         Box(Vector3(1.3f, 0, 1.3f), Vector3(1.0f)), false},
        {"boxes overlapping", Box(Vector3(0), Vector3(2.0f), 45.0f),
         Box(Vector3(1.0f, 0, 1.0f), Vector3(1.0f)), true},
    };
    for (const OverlapCase& test : cases) {
        SCOPED_TRACE(test.name);
        // If the bounds were already apart, the row would say nothing about the exact test.
        EXPECT_TRUE(test.a.bounds().Overlaps(test.b.bounds())) << "the case must get past the broad phase";
        EXPECT_EQ(Engine::Intersect(test.a, test.b).has_value(), test.overlaps);
        // Swapping the shapes must not change the answer, also where the two are of different
        // kinds.
        EXPECT_EQ(Engine::Intersect(test.b, test.a).has_value(), test.overlaps);
    }
}

TEST(PhysicsShapeTest, NormalPointsFromTheSecondShapeTowardsTheFirstWhicheverTheKinds) {
    const ColliderShape box = Box(Vector3(0), Vector3(2.0f));
    // Its lowest point is at 0.9, so it sinks 0.1 into the box's top face at 1.
    const ColliderShape above = Sphere(Vector3(0, 1.4f, 0), 0.5f);
    // Overlaps the box by 0.2 along x but by the full 2 along y and z. The normal follows the axis
    // of least depth, so it has to be x.
    const ColliderShape beside = Box(Vector3(1.8f, 0, 0), Vector3(2.0f));
    EXPECT_EQ(Engine::Intersect(above, box)->normal, Vector3(0, 1, 0));
    EXPECT_EQ(Engine::Intersect(box, above)->normal, Vector3(0, -1, 0));
    EXPECT_EQ(Engine::Intersect(beside, box)->normal, Vector3(1, 0, 0));
    EXPECT_EQ(Engine::Intersect(box, beside)->normal, Vector3(-1, 0, 0));
    // A sphere centred inside a box is pushed out through the nearest face.
    EXPECT_EQ(Engine::Intersect(Sphere(Vector3(0, 0, -0.8f), 0.1f), box)->normal, Vector3(0, 0, -1));
}

class PhysicsColliderTest : public PhysicsFixture {};

TEST_F(PhysicsColliderTest, CollidersTakeTheirWorldShapeFromTheirTransformChain) {
    Engine::GameObject& parent = runtime.CreateObject("Parent");
    parent.transform().SetPosition(Vector3(10, 0, 0));
    // Only x is stretched, so a scale applied along the wrong axis shows up in the sizes below.
    parent.transform().SetLocalScale(Vector3(2, 1, 1));
    Engine::GameObject& child = runtime.CreateObject("Child", &parent);
    child.transform().SetLocalEulerAngles(Vector3(0, 90, 0)); // the child's x now runs along world -z

    auto& box = child.AddComponent<Engine::BoxCollider>();
    // The long side is local z, which the child's turn lays along world x, where the parent's
    // scale doubles it from 3 to 6. Local x lies along world z and keeps its length of 1.
    box.SetSize(Vector3(1, 1, 3));
    box.SetCenter(Vector3(0, 1, 0));
    const Engine::Bounds boxBounds = box.bounds();
    EXPECT_NEAR(boxBounds.min.x, 10 - 3.0f, 1e-4f); // local z (3 long) along world x, scaled by 2
    EXPECT_NEAR(boxBounds.max.x, 10 + 3.0f, 1e-4f);
    EXPECT_NEAR(boxBounds.size().z, 1.0f, 1e-4f);
    // The offset is along y, which neither the turn nor the scale touches.
    EXPECT_NEAR(boxBounds.center().y, 1.0f, 1e-4f);

    // The capsule's own axis, local x, runs along world z, so its height of 4 is not scaled.
    // Across it the scales are 2 and 1; the larger one makes the radius 1 and the width 2. The
    // height includes the round ends, so the straight part between them is 2 long.
    auto& capsule = child.AddComponent<Engine::CapsuleCollider>();
    capsule.SetAxis(Engine::CapsuleAxis::X);
    capsule.SetHeight(4.0f);
    capsule.SetRadius(0.5f);
    const Engine::Bounds capsuleBounds = capsule.bounds();
    EXPECT_NEAR(capsuleBounds.size().z, 4.0f, 1e-4f);
    EXPECT_NEAR(capsuleBounds.size().x, 2.0f, 1e-4f) << "the radius takes the largest scale across the axis";
}

TEST(PhysicsValidationTest, NegativeDimensionsAreRefusedNamingTheField) {
    Engine::Runtime runtime;
    // The field descriptions looked up by name further down come from this registration.
    Engine::RegisterPhysicsTypes(runtime.types());
    Engine::GameObject& object = runtime.CreateObject("Volume");
    auto& box = object.AddComponent<Engine::BoxCollider>();
    auto& sphere = object.AddComponent<Engine::SphereCollider>();
    auto& capsule = object.AddComponent<Engine::CapsuleCollider>();
    auto& body = object.AddComponent<Engine::Rigidbody>();
    // The defaults must pass first, so that each later refusal is due to the one field written in
    // between.
    EXPECT_EQ(Engine::BoxCollider::Validate(box), std::nullopt);
    EXPECT_EQ(Engine::SphereCollider::Validate(sphere), std::nullopt);
    EXPECT_EQ(Engine::CapsuleCollider::Validate(capsule), std::nullopt);
    EXPECT_EQ(Engine::Rigidbody::Validate(body), std::nullopt);

    // Content writes fields through their descriptions, which is how a bad value arrives.
    struct Reader : Engine::FieldReader {
        // Handed to whichever float or vector field is read next. The other overrides leave their
        // values alone.
        float number = -1.0f;
        void Read(bool&) override {}
        void Read(int&) override {}
        void Read(float& value) override { value = number; }
        void Read(std::string&) override {}
        void Read(Engine::Vector2&) override {}
        // One negative component among positive ones must be enough for a refusal.
        void Read(Vector3& value) override { value = Vector3(1, number, 1); }
        void Read(glm::vec4&) override {}
        void Read(Engine::AnimationCurve&) override {}
        void ReadEnum(int&, std::span<const Engine::EnumEntry>) override {}
        void ReadReference(std::string_view, std::function<bool(Engine::Object&)>) override {}
        void ReadList(const std::function<void(std::size_t)>&,
                      const std::function<void(std::size_t, Engine::FieldReader&)>&) override {}
        void ReadRecord(std::span<const Engine::FieldInfo>, void*) override {}
    } reader;
    // Writes a single field through its description, without calling any setter, so the bad value
    // stays in the component for Validate to find.
    const auto fill = [&](Engine::Component& component, const char* field) {
        component.type().FindField(field)->read(static_cast<Engine::Component*>(&component), reader);
    };
    fill(box, "size");
    EXPECT_THAT(Engine::BoxCollider::Validate(box).value_or(""), HasSubstr("\"size\" must not be negative"));
    fill(sphere, "radius");
    EXPECT_THAT(Engine::SphereCollider::Validate(sphere).value_or(""),
                HasSubstr("\"radius\" must not be negative"));
    fill(capsule, "height");
    EXPECT_THAT(Engine::CapsuleCollider::Validate(capsule).value_or(""),
                HasSubstr("\"height\" must not be negative"));
    // Zero is the limit case for mass, which must be above it, while the dimensions above are
    // refused for being negative.
    reader.number = 0.0f;
    fill(body, "mass");
    EXPECT_THAT(Engine::Rigidbody::Validate(body).value_or(""), HasSubstr("\"mass\" must be positive"));
}

} // namespace
} // namespace PhysicsTest
