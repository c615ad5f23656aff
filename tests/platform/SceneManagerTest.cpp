/*
 * Checks switching between two registered scenes: at the end of a frame, asynchronously over
 * several frames, and with an unknown name. SwitchNow takes effect within the call and sets the
 * starting point, while LoadScene needs a Tick before the switch shows. Objects of the old scene
 * are destroyed in the switch unless marked with DontDestroyOnLoad.
 */
#include "platform/Engine.h"
#include "platform/SceneManager.h"

#include <gtest/gtest.h>

using namespace nebrix::platform;

namespace {

class Marker : public Component {
    NEBRIX_CLASS(Marker)
public:
    int destroyed = 0;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("Alpha", [] { CreateObject("alpha")->AddComponent<Marker>(); });
        // The third argument supplies three empty steps, which give the asynchronous load some
        // work to report progress on.
        SceneManager::Register(
            "Beta", [] { CreateObject("beta")->AddComponent<Marker>(); },
            [] { return std::vector<SceneManager::Step>(3, [] {}); });
    }
    Engine engine;
};

TEST_F(SceneManagerTest, SwitchHappensAtEndOfFrameAndKeepsPersistentObjects) {
    engine.scenes().SwitchNow("Alpha");
    GameObject* keep = CreateObject("keep");
    DontDestroyOnLoad(keep);
    // The scene's own object was created before keep, so it is the first root. The Ref tests false
    // once its object is destroyed.
    Ref<GameObject> alpha(engine.Roots()[0]);
    LoadScene("beta");  // names ignore case
    EXPECT_TRUE(alpha);
    engine.Tick(Time::kFrameStep);
    EXPECT_FALSE(alpha);
    EXPECT_TRUE(Ref<GameObject>(keep));
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Beta");
    // The two roots are the kept object and the one Beta creates.
    EXPECT_EQ(engine.Roots().size(), 2u);
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressUpToNinetyPercentThenSwitchesByItself) {
    engine.scenes().SwitchNow("Alpha");
    auto op = engine.scenes().LoadSceneAsync("Beta");
    std::vector<float> progress;
    while (!op->isDone) {
        progress.push_back(op->progress);
        engine.Tick(Time::kFrameStep);
        // Keeps a load that never finishes from looping forever.
        ASSERT_LT(progress.size(), 20u);
    }
    EXPECT_EQ(progress.front(), 0.f);
    // Progress is recorded only while the load is not done, so no value above 0.9 may appear here.
    for (float p : progress) EXPECT_LE(p, 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Beta");
}

TEST_F(SceneManagerTest, UnknownSceneLeavesTheCurrentOne) {
    engine.scenes().SwitchNow("Alpha");
    LoadScene("Nowhere");
    engine.Tick(Time::kFrameStep);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Alpha");
}

}  // namespace
