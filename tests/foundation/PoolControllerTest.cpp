/*
 * Checks the pool that hands out copies of a template and takes them back for reuse. Copies are
 * kept in one list per template id, and a copy counts as free when it is hidden. A request scans
 * that list from its end for a free copy, and makes a new one if none is found or the caller
 * forces it. A release hides the object and parks it under the pool, or destroys it, in which case
 * its entry stays until a later scan drops it.
 */
#include "foundation/AutoRelease.h"
#include "foundation/PoolController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace nebrix {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::Template;
using platform::Vec3;

class PoolControllerTest : public testing::TestWorld {
protected:
    // Runs after the TestWorld base is constructed, so the template and the pool are ready before
    // each test body.
    PoolControllerTest() {
        shot = Template::Make(
            "Shot", [](GameObject* parent) { return platform::CreateObject("Shot", parent); });
        pool = PoolController::Instance();
    }
    platform::TemplatePtr shot;
    PoolController* pool;
};

// A null template is turned away before its key is recorded, so no empty list is left behind.
TEST_F(PoolControllerTest, MissingTemplateGivesNothing) {
    EXPECT_EQ(pool->GetGameObject(nullptr, {}, {}, false), nullptr);
    EXPECT_TRUE(pool->_PooledKeyList.empty());
}

TEST_F(PoolControllerTest, NewCopyIsPlacedUnderThePoolAndJoinsItsList) {
    GameObject* o = pool->GetGameObject(shot, {10, 20, 0}, {0, 0, 90}, false);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->parent(), pool->gameObject());
    EXPECT_EQ(o->position(), (Vec3{10, 20, 0}));
    // The angle goes through float maths, so it is compared with a tolerance, while the position
    // must match exactly.
    EXPECT_NEAR(o->WorldAngleZ(), 90, 1e-3);
    EXPECT_EQ(pool->_PooledKeyList, std::vector<PoolController::Key>{shot->id()});
    EXPECT_EQ(pool->_PooledGoDic[shot->id()].size(), 1u);
}

TEST_F(PoolControllerTest, ReleasedObjectWaitsHiddenAtTheParkingSpot) {
    GameObject* o = pool->GetGameObject(shot, {1, 2, 3}, {}, false);
    GameObject* other = platform::CreateObject("elsewhere");
    // Moved away on purpose: the release has to bring the object back under the pool wherever it
    // was attached meanwhile.
    o->SetParent(other);
    pool->ReleaseGameObject(o, false);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->parent(), pool->gameObject());
    EXPECT_EQ(o->position(), (Vec3{100, 100, 100}));
}

// The list order is first, second, whatever the order of release. The scan starts at the end and
// returns second; that copy is now shown and no longer free, so the next request reaches first.
TEST_F(PoolControllerTest, LastMadeHiddenCopyIsReusedFirst) {
    GameObject* first = pool->GetGameObject(shot, {}, {}, false);
    GameObject* second = pool->GetGameObject(shot, {}, {}, false);
    pool->ReleaseGameObject(first, false);
    pool->ReleaseGameObject(second, false);
    GameObject* again = pool->GetGameObject(shot, {5, 6, 0}, {}, false);
    EXPECT_EQ(again, second);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->position(), (Vec3{5, 6, 0}));
    EXPECT_EQ(pool->GetGameObject(shot, {}, {}, false), first);
}

// A free copy exists, but the last argument skips the scan. The list grows to two entries, of
// which only the forced one is shown.
TEST_F(PoolControllerTest, ForceInstantiateMakesANewCopyThatStillJoinsThePool) {
    GameObject* o = pool->GetGameObject(shot, {}, {}, false);
    pool->ReleaseGameObject(o, false);
    GameObject* forced = pool->GetGameObject(shot, {}, {}, true);
    EXPECT_NE(forced, o);
    EXPECT_EQ(pool->_PooledGoDic[shot->id()].size(), 2u);
    EXPECT_EQ(pool->GetActivePooledObjectCount(), 1);
}

TEST_F(PoolControllerTest, DestroyedEntriesAreDroppedAtTheNextScan) {
    GameObject* a = pool->GetGameObject(shot, {}, {}, false);
    GameObject* b = pool->GetGameObject(shot, {}, {}, false);
    pool->ReleaseGameObject(a, false);
    // With true the object is destroyed instead of parked; the Frame call below lets the
    // destruction take effect.
    pool->ReleaseGameObject(b, true);
    Frame();
    EXPECT_EQ(pool->_PooledGoDic[shot->id()].size(), 2u);  // lazily dropped
    // The scan meets the dead entry of b at the end of the list first, drops it, and goes on to
    // the hidden a.
    EXPECT_EQ(pool->GetGameObject(shot, {}, {}, false), a);
    EXPECT_EQ(pool->_PooledGoDic[shot->id()].size(), 1u);
}

// b is still active itself, but its parent is hidden, so it does not count: 1 for a alone, then 0
// once a is released.
TEST_F(PoolControllerTest, ActiveCountSeesOnlyObjectsShownInTheScene) {
    GameObject* a = pool->GetGameObject(shot, {}, {}, false);
    GameObject* b = pool->GetGameObject(shot, {}, {}, false);
    GameObject* hiddenParent = platform::CreateObject("hidden");
    hiddenParent->SetActive(false);
    b->SetParent(hiddenParent);
    EXPECT_EQ(pool->GetActivePooledObjectCount(), 1);
    pool->ReleaseGameObject(a, false);
    EXPECT_EQ(pool->GetActivePooledObjectCount(), 0);
}

// The time is 0.5 s, so the object is shown at 0.45 s and gone at 0.55 s. Its parking position
// shows that it went back through the pool and was not merely hidden.
TEST_F(PoolControllerTest, AutoReleaseHandsItsObjectBackAfterItsTime) {
    auto spark = Template::Make("Spark", [](GameObject* parent) {
        GameObject* o = platform::CreateObject("Spark", parent);
        o->AddComponent<AutoRelease>()->timeRelease = 0.5f;
        return o;
    });
    GameObject* o = pool->GetGameObject(spark, {}, {}, false);
    Advance(0.45);
    EXPECT_TRUE(o->activeSelf());
    Advance(0.1);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->position(), (Vec3{100, 100, 100}));
    // Reused: the timer starts again from the new showing.
    EXPECT_EQ(pool->GetGameObject(spark, {}, {}, false), o);
    Advance(0.45);
    EXPECT_TRUE(o->activeSelf());
    Advance(0.1);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace nebrix
