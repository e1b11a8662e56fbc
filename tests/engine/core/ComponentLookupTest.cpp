// Component lookup by any base or interface type: on the object, its children and ancestors, and
// across the scene. Types whose interface sits at different offsets in them, and a type without
// it, are asked in turn, so a lookup that remembered one type's answer for another would show.
#include "engine/core/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// Builds small object trees in a fresh runtime and compares the pointer each lookup returns with
// the address of the matching part of the component. Two interfaces are mixed into component types
// by multiple inheritance, so a lookup has to give the address of the interface part inside the
// concrete type, not just the address of the component. The tests go from one object with several
// components, through base and derived classes and a destroyed component, to a hierarchy with an
// inactive branch.
class Activatable {
public:
    virtual ~Activatable() = default;
    virtual int Activate() = 0;
};

class Named {
public:
    virtual ~Named() = default;
    int id = 0;
};

class Switch : public Engine::Component, public Activatable {
public:
    int Activate() override { return 1; }
};

// The interface behind another base, at another offset than in Switch.
class Lever : public Engine::Component, public Named, public Activatable {
public:
    // Differs from the 1 of Switch, so the returned number shows which type's override a call
    // through the interface has reached.
    int Activate() override { return 2; }
};

class Plain : public Engine::Component {};

class PlainChild : public Plain {};

class ComponentLookupTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
};

TEST_F(ComponentLookupTest, AnInterfaceIsFoundWhereverItSitsInTheComponentsType) {
    Engine::GameObject& object = runtime.CreateObject("Panel");
    object.AddComponent<Plain>();
    Lever& lever = object.AddComponent<Lever>();
    Switch& toggle = object.AddComponent<Switch>();
    Engine::GameObject& other = runtime.CreateObject("Other");
    Switch& alone = other.AddComponent<Switch>();

    // The second round repeats the questions after both objects and all the types have been asked
    // about once, so an answer kept from the first round has to hold as well.
    for (int ask = 0; ask < 2; ++ask) {
        // Lever was added before Switch, so it is the one a single lookup returns, although Plain
        // precedes both.
        ASSERT_EQ(object.GetComponent<Activatable>(), static_cast<Activatable*>(&lever));
        EXPECT_EQ(object.GetComponent<Activatable>()->Activate(), 2);
        EXPECT_THAT(object.GetComponents<Activatable>(),
                    ElementsAre(static_cast<Activatable*>(&lever), static_cast<Activatable*>(&toggle)));
        EXPECT_EQ(other.GetComponent<Activatable>(), static_cast<Activatable*>(&alone));
        EXPECT_EQ(object.GetComponent<Named>(), static_cast<Named*>(&lever));
        // Switch has no Named part. The same interface has just been found on a Lever, and that
        // result must not carry over.
        EXPECT_EQ(other.GetComponent<Named>(), nullptr);
        EXPECT_EQ(object.GetComponent<const Switch>(), &toggle);
        // Every component is an Engine::Component, so the first in the object's list is returned,
        // here the Plain.
        EXPECT_EQ(object.GetComponent<Engine::Component>(), object.components().front().get());
    }
}

TEST_F(ComponentLookupTest, ABaseClassFindsDerivedComponentsAndADerivedOneNotItsBase) {
    Engine::GameObject& object = runtime.CreateObject("Object");
    Plain& plain = object.AddComponent<Plain>();
    PlainChild& child = object.AddComponent<PlainChild>();

    EXPECT_THAT(object.GetComponents<Plain>(), ElementsAre(&plain, static_cast<Plain*>(&child)));
    EXPECT_EQ(object.GetComponent<PlainChild>(), &child);
    EXPECT_EQ(object.GetComponent<Activatable>(), nullptr);
}

TEST_F(ComponentLookupTest, DestroyedComponentsAreNotFound) {
    Engine::GameObject& object = runtime.CreateObject("Object");
    Switch& first = object.AddComponent<Switch>();
    Switch& second = object.AddComponent<Switch>();
    // No frame runs after this, so the lookup has to skip the first Switch as soon as Destroy
    // returns.
    runtime.Destroy(first);

    EXPECT_EQ(object.GetComponent<Activatable>(), static_cast<Activatable*>(&second));
}

TEST_F(ComponentLookupTest, ChildrenParentsAndTheSceneAreSearchedInOrderByInterface) {
    Engine::GameObject& root = runtime.CreateObject("Root");
    Engine::GameObject& hidden = runtime.CreateObject("Hidden", &root);
    Engine::GameObject& shown = runtime.CreateObject("Shown", &root);
    Lever& hiddenLever = hidden.AddComponent<Lever>();
    Switch& shownSwitch = shown.AddComponent<Switch>();
    Engine::GameObject& grandchild = runtime.CreateObject("Grandchild", &shown);
    Plain& plain = grandchild.AddComponent<Plain>();
    // Hidden is the first child of the root, so its Lever would win the searches below if inactive
    // objects were not skipped.
    hidden.SetActive(false);

    EXPECT_EQ(root.GetComponentInChildren<Activatable>(), static_cast<Activatable*>(&shownSwitch));
    // Passing true lets the search enter inactive objects, and the earlier child wins again.
    EXPECT_EQ(root.GetComponentInChildren<Activatable>(true), static_cast<Activatable*>(&hiddenLever));
    // The grandchild holds only a Plain, so the search has to climb to Shown.
    EXPECT_EQ(plain.GetComponentInParent<Activatable>(), static_cast<Activatable*>(&shownSwitch));
    EXPECT_EQ(runtime.FindObjectOfType<Activatable>(), static_cast<Activatable*>(&shownSwitch));
    hidden.SetActive(true);
    EXPECT_THAT(
        runtime.FindObjectsOfType<Activatable>(),
        ElementsAre(static_cast<Activatable*>(&hiddenLever), static_cast<Activatable*>(&shownSwitch)));
}

} // namespace
