/*
 * Checks when a singleton component takes its slot, keeps it and gives it up. The slot is taken
 * when the component's object is first shown, and it stays taken until that object is destroyed.
 * Instance creates an object when the slot is empty, while HasInstance only looks.
 */
#include "foundation/Singleton.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace nebrix {
namespace {

class Registry : public Singleton<Registry> {
    NEBRIX_CLASS(Registry)
public:
    int tag = 0;
};

using SingletonTest = testing::TestWorld;

// Asked twice, so that a first question that quietly made an object would show up in the second
// answer or in the object count.
TEST_F(SingletonTest, HasInstanceNeverMakesOne) {
    EXPECT_FALSE(Registry::HasInstance());
    EXPECT_FALSE(Registry::HasInstance());
    EXPECT_EQ(engine().LiveObjectCount(), 0u);
}

TEST_F(SingletonTest, InstanceMakesAnEmptyObjectNamedAfterTheClass) {
    Registry* made = Registry::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "Registry");
    EXPECT_EQ(Registry::Instance(), made);
    EXPECT_TRUE(Registry::HasInstance());
}

TEST_F(SingletonTest, SecondCopyIsDestroyedAtTheEndOfTheFrame) {
    auto* first = platform::CreateObject("a")->AddComponent<Registry>();
    platform::GameObject* dupObj = platform::CreateObject("b");
    auto* dup = dupObj->AddComponent<Registry>();
    platform::Ref<platform::GameObject> dupRef(dupObj);
    // The duplicate is marked at once but destroyed only when the frame ends, so code running in
    // between can still reach it.
    EXPECT_TRUE(dup->IsDuplicate());
    EXPECT_TRUE(dupRef);  // still live until the frame ends
    Frame();
    EXPECT_FALSE(dupRef);
    EXPECT_EQ(Registry::Instance(), first);
}

// A component added to a hidden object has not woken and so never registers. Instance finds the
// slot empty and makes a fresh object, whose tag is 0 and not the authored 7.
TEST_F(SingletonTest, ObjectNeverShownGivesASecondEmptyInstance) {
    platform::GameObject* hidden = platform::CreateObject("hidden");
    hidden->SetActive(false);
    auto* authored = hidden->AddComponent<Registry>();
    authored->tag = 7;
    Registry* got = Registry::Instance();
    EXPECT_NE(got, authored);
    EXPECT_EQ(got->tag, 0);
}

TEST_F(SingletonTest, HiddenAfterShownStaysRegistered) {
    platform::GameObject* obj = platform::CreateObject("panel");
    auto* r = obj->AddComponent<Registry>();
    obj->SetActive(false);
    EXPECT_TRUE(Registry::HasInstance());
    EXPECT_EQ(Registry::Instance(), r);
}

TEST_F(SingletonTest, SlotEmptiesWhenTheObjectIsDestroyed) {
    Registry* r = Registry::Instance();
    platform::Destroy(r->gameObject());
    Frame();
    EXPECT_FALSE(Registry::HasInstance());
}

}  // namespace
}  // namespace nebrix
