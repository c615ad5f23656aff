/*
 * Pins down the order of a component's life-cycle calls and the moment at which destroyed objects
 * stop being live. Probe components append their tag and the call's name to one shared log; the
 * tests create, show, hide or destroy objects, tick the engine and compare the log. Objects are
 * made by free functions that work on the current engine, so an Engine must exist first. The log
 * is global and has to be cleared between tests.
 */
#include "platform/Engine.h"
#include "platform/Template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nebrix::platform;

namespace {

// One list for all probes, so that calls on different objects keep their order relative to each
// other.
std::vector<std::string> g_log;

class Probe : public Component {
    NEBRIX_CLASS(Probe)
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { g_log.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_log.push_back(tag_ + ".Start"); }
    void Update() override { g_log.push_back(tag_ + ".Update"); }
    void OnDisable() override { g_log.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

class EngineLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Engine engine;
};

TEST_F(EngineLifetimeTest, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    GameObject* o = CreateObject("a");
    o->AddComponent<Probe>("a");
    // No tick has run yet, so both calls were made while the component was being added.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Tick(Time::kFrameStep);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(EngineLifetimeTest, HiddenObjectWakesAtFirstActivationAndEnablesOnEveryActivation) {
    GameObject* o = CreateObject("a");
    o->SetActive(false);
    o->AddComponent<Probe>("a");
    engine.Tick(0.1f);
    EXPECT_TRUE(g_log.empty());
    o->SetActive(true);
    o->SetActive(false);
    o->SetActive(true);
    // Two activations give two OnEnable calls but a single Awake, and they are logged without a
    // tick in between.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(EngineLifetimeTest, HiddenBeforeItsStartItStartsWhenShownAndHoldsNoFrameBack) {
    GameObject* o = CreateObject("a");
    o->AddComponent<Probe>("a");
    o->SetActive(false);
    engine.Tick(Time::kFrameStep);
    // Nothing waits to start while it is hidden, so the frame stepper may jump ahead.
    EXPECT_GT(engine.TimeToNextEvent(), 1.0);
    o->SetActive(true);
    engine.Tick(Time::kFrameStep);
    // The tick spent hidden ran neither Start nor Update. The first shown tick runs both, Start
    // first, and Awake is not repeated.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable",
                                               "a.Start", "a.Update"}));
}

TEST_F(EngineLifetimeTest, ObjectsBuiltTogetherAllWakeBeforeAnyStarts) {
    auto tpl = Template::Make("pair", [](GameObject* parent) {
        GameObject* root = CreateObject("root", parent);
        root->AddComponent<Probe>("r");
        GameObject* child = CreateObject("child", root);
        child->AddComponent<Probe>("c");
        EXPECT_TRUE(g_log.empty()) << "nothing wakes while the copy is being built";
        return root;
    });
    Instantiate(*tpl);
    // Instantiate wakes the finished copy, parent before child, and enables each component right
    // after its own Awake.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "c.Awake", "c.OnEnable"}));
    engine.Tick(0.1f);
    // Entries 0 to 3 are the wake calls checked above. With r.Start and c.Start next to each other
    // at 4 and 5, no Update has come between them.
    EXPECT_EQ(g_log[4], "r.Start");
    EXPECT_EQ(g_log[5], "c.Start");
}

TEST_F(EngineLifetimeTest, DestroyTakesEffectAtEndOfFrameWithDisableThenDestroy) {
    GameObject* o = CreateObject("a");
    o->AddComponent<Probe>("a");
    Ref<GameObject> ref(o);
    engine.Tick(0.1f);
    g_log.clear();
    // Destroy only schedules the removal: the object still gets its Update in the next tick, and
    // OnDisable and OnDestroy follow at the end of that frame.
    Destroy(o);
    EXPECT_TRUE(ref) << "still live until the end of the frame";
    engine.Tick(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(EngineLifetimeTest, WeakHandlesTestFalseOnceDestroyedEvenWhenTheSlotIsReused) {
    GameObject* a = CreateObject("a");
    Probe* p = a->AddComponent<Probe>("a");
    Ref<GameObject> ra(a);
    Ref<Probe> rp(p);
    Destroy(a);
    engine.Tick(0.1f);
    // Made after the first object is gone, so it may take over that object's slot. The old handles
    // must not mistake the new object for theirs.
    GameObject* b = CreateObject("b");
    b->AddComponent<Probe>("b");
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rp);
    EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(EngineLifetimeTest, UpdatesRunInCreationOrderAndFindReturnsFirstShown) {
    GameObject* a = CreateObject("a");
    Probe* pa = a->AddComponent<Probe>("a");
    GameObject* b = CreateObject("b");
    Probe* pb = b->AddComponent<Probe>("b");
    // Gets the Start calls out of the way, so that the next tick logs updates alone.
    engine.Tick(0.1f);
    g_log.clear();
    engine.Tick(0.1f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "b.Update"}));
    EXPECT_EQ(FindObjectOfType<Probe>(), pa);
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), pb);
    // Passing true includes hidden objects in the search, so the older but hidden one comes first
    // again.
    EXPECT_EQ(FindObjectOfType<Probe>(true), pa);
}

TEST_F(EngineLifetimeTest, HidingAParentDisablesChildrenAndShowingOnlyWakesShownOnes) {
    GameObject* root = CreateObject("root");
    GameObject* child = CreateObject("child", root);
    GameObject* hidden = CreateObject("hidden", root);
    hidden->SetActive(false);
    root->SetActive(false);
    // Both probes are added under a hidden root, so neither wakes yet. Showing the root then wakes
    // only the first, because the second object is also switched off itself.
    child->AddComponent<Probe>("c");
    hidden->AddComponent<Probe>("h");
    root->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

// Each engine starts from empty lists, whether or not it takes over the lists of one before it,
// and an engine made while another lives keeps its own.
TEST(EngineSuccessionTest, EachEngineStartsEmptyAndPlaysOnlyItsOwnObjects) {
    g_log.clear();
    {
        Engine first;
        GameObject* kept = CreateObject("kept");
        kept->AddComponent<Probe>("first");
        Destroy(CreateObject("doomed"));  // still waiting for the end of a frame
        {
            // While it lives, this engine is the current one and receives the objects made here.
            // Its tick must not end the frame that the outer engine's doomed object waits for.
            Engine nested;
            EXPECT_EQ(nested.LiveObjectCount(), 0u);
            CreateObject("inner")->AddComponent<Probe>("inner");
            nested.Tick(Time::kFrameStep);
        }
        EXPECT_EQ(&Engine::Current(), &first);
        // Both objects count, the doomed one too, because the outer engine has not finished a
        // frame since Destroy.
        EXPECT_EQ(first.LiveObjectCount(), 2u);
    }
    // The first round follows an engine that ended with a destroy still pending, the second one
    // that had run a tick.
    for (int round = 0; round < 2; ++round) {
        // Runs after the previous engine is gone, so calls made during its teardown cannot end up
        // in this round's log.
        g_log.clear();
        Engine next;
        EXPECT_EQ(next.LiveObjectCount(), 0u);
        EXPECT_TRUE(next.Roots().empty());
        EXPECT_TRUE(next.AllComponents().empty());
        CreateObject("b")->AddComponent<Probe>("b");
        next.Tick(Time::kFrameStep);
        EXPECT_EQ(g_log,
                  (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start", "b.Update"}));
    }
}

}  // namespace
