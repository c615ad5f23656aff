/*
 * Checks the helpers that act after a delay, along with the transform reset, the cache of wait
 * descriptors and the two-key dictionary. Time moves only through Advance, so each limit is tested
 * just before and just after it falls due. Hiding an object ends its pending timers, and showing
 * it again starts the automatic hiders afresh.
 */
#include "foundation/AutoDisable.h"
#include "foundation/Extension.h"
#include "foundation/MultiKeyDictionary.h"
#include "foundation/ObjectAutoHide.h"
#include "foundation/WaitForSecondCache.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace nebrix {
namespace {

using platform::GameObject;

// Has no behaviour; it only gives the delayed action an owner.
class Host : public platform::Component {
    NEBRIX_CLASS(Host)
};

using TimersTest = testing::TestWorld;

TEST_F(TimersTest, DelayActionRunsOnceAfterItsWait) {
    auto* host = platform::CreateObject("host")->AddComponent<Host>();
    int calls = 0;
    Extension::StartDelayAction(
        host, [&] { ++calls; }, 0.5f);
    Advance(0.45);
    EXPECT_EQ(calls, 0);
    Advance(0.1);
    EXPECT_EQ(calls, 1);
    Advance(1);
    EXPECT_EQ(calls, 1);
}

// The wait dies when its owner is hidden and does not resume on showing: 1.2 s pass in total, well
// over 0.5 s, and nothing runs.
TEST_F(TimersTest, HidingTheOwnerCancelsAPendingDelayForGood) {
    GameObject* obj = platform::CreateObject("host");
    auto* host = obj->AddComponent<Host>();
    int calls = 0;
    Extension::StartDelayAction(
        host, [&] { ++calls; }, 0.5f);
    Advance(0.2);
    obj->SetActive(false);
    obj->SetActive(true);
    Advance(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(TimersTest, ResetTransformKeepsTheRotation) {
    GameObject* obj = platform::CreateObject("o");
    obj->localPosition = {3, 4, 5};
    obj->localScale = {2, 2, 2};
    obj->localEulerAngles = {0, 0, 45};
    Extension::ResetTransform(obj);
    EXPECT_EQ(obj->localPosition, (platform::Vec3{0, 0, 0}));
    EXPECT_EQ(obj->localScale, platform::Vec3::One());
    EXPECT_EQ(obj->localEulerAngles.z, 45);
}

TEST_F(TimersTest, WaitCacheSharesOneDescriptorPerExactDuration) {
    const WaitForSeconds* a = WaitForSecondCache::GetWFSCache(0.1f);
    EXPECT_EQ(WaitForSecondCache::GetWFSCache(0.1f), a);
    // The two literals round to different floats, so the lookup must compare exactly, without a
    // tolerance.
    EXPECT_NE(WaitForSecondCache::GetWFSCache(0.1000001f), a);
    EXPECT_EQ(a->seconds, 0.1f);
    const WaitForSeconds* nan = WaitForSecondCache::GetWFSCache(std::nanf(""));
    // NaN is not equal to itself, so a plain comparison would add a new entry on each request; the
    // cache has to treat NaN as one key.
    EXPECT_EQ(WaitForSecondCache::GetWFSCache(std::nanf("")), nan);
}

TEST_F(TimersTest, AutoDisableCountsFromTheLastShowing) {
    GameObject* obj = platform::CreateObject("fx");
    obj->AddComponent<AutoDisable>()->releaseTime = 1;
    Advance(0.5);
    obj->SetActive(false);
    obj->SetActive(true);
    Advance(0.7);  // 1.2 s after the first showing
    EXPECT_TRUE(obj->activeSelf());
    // Makes 1.05 s since the second showing, just past the limit of 1 s.
    Advance(0.35);
    EXPECT_FALSE(obj->activeSelf());
}

// The duration is copied when the component wakes, which is at the first showing because the
// object starts hidden. The later 3 is ignored, and even the second showing ends after 0.5 s.
TEST_F(TimersTest, ObjectAutoHideKeepsTheDurationReadAtCreation) {
    GameObject* obj = platform::CreateObject("banner");
    obj->SetActive(false);
    auto* hide = obj->AddComponent<ObjectAutoHide>();
    hide->timeHide = 0.5f;
    obj->SetActive(true);  // wakes now, reading 0.5
    hide->timeHide = 3;
    Advance(0.55);
    EXPECT_FALSE(obj->activeSelf());
    obj->SetActive(true);
    Advance(0.55);
    EXPECT_FALSE(obj->activeSelf());
}

TEST_F(TimersTest, MultiKeyDictionaryReadAddsAndContainsKeyDoesNot) {
    MultiKeyDictionary<std::string, int, float> d;
    EXPECT_FALSE(d.ContainsKey("a", 1));
    EXPECT_TRUE(d.empty());
    // Reading a missing first key inserts an empty inner map, so size becomes 1; ContainsKey
    // leaves the dictionary untouched.
    EXPECT_TRUE(d["a"].empty());
    EXPECT_EQ(d.size(), 1u);
    d["a"][1] = 2.5f;
    EXPECT_TRUE(d.ContainsKey("a", 1));
    EXPECT_FALSE(d.ContainsKey("a", 2));
}

}  // namespace
}  // namespace nebrix
