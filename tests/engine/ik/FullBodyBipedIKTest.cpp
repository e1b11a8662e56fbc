// Hand effectors: weights stay in 0..1 from content and from code, and a hand resolves between its
// rest position and its target by the weight, falling back to rest when the target is gone.
#include "engine/ik/FullBodyBipedIK.h"

#include "engine/ik/IkTypes.h"
#include "engine/ui/JsonFields.h"

#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using Engine::Vector3;

// Drives hand effectors on a bare runtime, once through the content path and once through their
// setters. The constructor registers the IK types so that the component can be looked up by name,
// and each test then reads results straight from the effectors without running a frame. `handle`
// is created from `runtime`, so `runtime` has to stay declared before it.
class IkHandTest : public ::testing::Test {
protected:
    IkHandTest() { Engine::RegisterIkTypes(runtime.types()); }

    Engine::Runtime runtime;
    Engine::GameObject& handle = runtime.CreateObject("Handle");
};

TEST_F(IkHandTest, EffectorsLoadFromContentWithTheirWeightsClamped) {
    runtime.BeginBatch();
    Engine::GameObject& body = runtime.CreateObject("Body");
    auto& ik =
        static_cast<Engine::FullBodyBipedIK&>(runtime.types().Find("FullBodyBipedIK")->factory()(body));
    // The left weight of 1.5 lies above the range and the right one of -0.5 below it, so one load
    // covers both ends. The right hand names no target and must end up with a null one.
    FillFields(ik,
               {{"leftHandEffector", {{"target", "Handle"}, {"positionWeight", 1.5}}},
                {"rightHandEffector", {{"positionWeight", -0.5}}}},
               {{"Handle", &handle.transform()}});
    runtime.CommitBatch();

    EXPECT_EQ(ik.leftHandEffector().target(), &handle.transform());
    EXPECT_EQ(ik.leftHandEffector().positionWeight(), 1.0f);
    EXPECT_EQ(ik.rightHandEffector().target(), nullptr);
    EXPECT_EQ(ik.rightHandEffector().positionWeight(), 0.0f);
}

TEST_F(IkHandTest, HandResolvesByWeightAndRestsWithoutATarget) {
    Engine::FullBodyBipedIK& ik = runtime.CreateObject("Body").AddComponent<Engine::FullBodyBipedIK>();
    Engine::IkEffector& hand = ik.rightHandEffector();
    const Vector3 rest(0, 1, 0);
    handle.transform().SetPosition({4, 1, 8});

    hand.SetPositionWeight(0.25f);
    EXPECT_EQ(hand.ResolvedPosition(rest), rest) << "no target yet";
    hand.SetTarget(&handle.transform());
    // A quarter of the way from (0, 1, 0) to (4, 1, 8) is (1, 1, 2).
    EXPECT_EQ(hand.ResolvedPosition(rest), Vector3(1, 1, 2));
    // 3.0 is held at 1, so the hand lands on the target itself instead of overshooting to (12, 1,
    // 24).
    hand.SetPositionWeight(3.0f);
    EXPECT_EQ(hand.ResolvedPosition(rest), Vector3(4, 1, 8));
    runtime.Destroy(handle);
    EXPECT_EQ(hand.ResolvedPosition(rest), rest) << "target destroyed";
}

} // namespace
} // namespace EngineTest
