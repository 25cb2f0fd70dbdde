/*
 * Pins down when scene objects and their components wake, start, switch on and off and die, and
 * how they are found, ordered and reparented. A table of small scenarios runs each in a fresh
 * harness, where Recorder components write their callbacks into one shared journal and the
 * scenario adds "--" marks between its steps; the journal is then compared with the expected
 * order. The remaining tests check pointers, lookups and positions directly. The journal and the
 * execution order are shared by the whole process, so they must be cleared around their use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/LogSink.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"
#include "tests/platform/scene/Recorder.h"

using namespace Platform;
using SceneTests::Journal;
using SceneTests::Recorder;

namespace {

class IGreeter {
public:
    virtual ~IGreeter() = default;
};
class BaseThing : public SceneComponent {};
// With two bases, the IGreeter part lies at another address than the component part, so a lookup
// by interface has to adjust the pointer and cannot merely reinterpret it.
class DerivedThing : public BaseThing, public IGreeter {};

// Frame callbacks are off by default, so that journals show only the changes of state. The flag is
// set after the component was added, by which time an active object has already noted Wake and On.
Recorder& Add(SceneObject& aObject, bool aRecordFrames = false) {
    Recorder& recorder = aObject.AddComponent<Recorder>();
    recorder.recordFrames = aRecordFrames;
    return recorder;
}

// The expected list is compared only over its own length, so it should reach as far as the last
// callback that matters.
struct LifeCycleCase {
    const char* name;
    std::function<void(TestHarness&)> run;
    std::vector<std::string> expected;
};

} // namespace

TEST(SceneLifeCycle, FollowsTheCallbackRules) {
    const std::vector<LifeCycleCase> cases = {
        {"an active object wakes and switches on when the component is added, starts before its first frame",
         [](TestHarness& h) {
             auto& a = SceneObject::Create("a");
             Recorder& r = a.AddComponent<Recorder>();
             Journal().push_back("--added");
             h.Step(1);
             // Recording stops before the second frame, so the expected list closes with the
             // callbacks of the first one.
             r.recordFrames = false;
             h.Step(1);
         },
         {"a:Wake", "a:On", "--added", "a:Start", "a:Frame", "a:After"}}, // 1/60 s is less than one 0.02 s fixed step
        {"an inactive object wakes once, on its first activation",
         [](TestHarness& h) {
             auto& a = SceneObject::Create("a");
             a.SetActive(false);
             Add(a);
             // A whole frame passes while the object is inactive, and nothing may be noted before
             // the mark.
             h.Step(1);
             Journal().push_back("--on");
             a.SetActive(true);
             // Off and on again without a frame in between: On and Off are reported at once for
             // each switch, Wake only for the first, and Start waits for the step.
             a.SetActive(false);
             a.SetActive(true);
             h.Step(1);
         },
         {"--on", "a:Wake", "a:On", "a:Off", "a:On", "a:Start"}},
        {"an object under an inactive parent wakes when the parent activates",
         [](TestHarness& h) {
             auto& parent = SceneObject::Create("p");
             parent.SetActive(false);
             auto& child = SceneObject::Create("c", &parent.GetTransform());
             Add(child);
             h.Step(1);
             // The child's own flag stays true under an inactive parent; only its state in the
             // hierarchy is false.
             Journal().push_back(child.IsActiveSelf() && !child.IsActiveInHierarchy() ? "--held" : "--wrong");
             // No step follows, so Wake and On have to come from within this call.
             parent.SetActive(true);
         },
         {"--held", "c:Wake", "c:On"}},
        {"a disabled component wakes but neither switches on nor starts until enabled",
         [](TestHarness& h) {
             auto& a = SceneObject::Create("a");
             a.SetActive(false);
             Recorder& r = Add(a);
             // Disabled while the object is still inactive, so the component has had no chance to
             // switch on when the activation wakes it.
             r.SetEnabled(false);
             a.SetActive(true);
             h.Step(2);
             Journal().push_back("--enable");
             r.SetEnabled(true);
             h.Step(1);
             // A second round of disabling and enabling gives Off and On again but no second
             // Start.
             r.SetEnabled(false);
             r.SetEnabled(true);
             h.Step(1);
         },
         {"a:Wake", "--enable", "a:On", "a:Start", "a:Off", "a:On"}},
        {"switching the parent off switches the child off; on again, on again, without a second wake",
         [](TestHarness& h) {
             auto& parent = SceneObject::Create("p");
             auto& child = SceneObject::Create("c", &parent.GetTransform());
             Add(child);
             h.Step(1);
             parent.SetActive(false);
             parent.SetActive(true);
         },
         {"c:Wake", "c:On", "c:Start", "c:Off", "c:On"}},
        {"destroy switches off, reports destroyed at the end of the frame, children too",
         [](TestHarness& h) {
             auto& parent = SceneObject::Create("p");
             auto& child = SceneObject::Create("c", &parent.GetTransform());
             Add(parent);
             Add(child);
             h.Step(1);
             Destroy(&parent);
             // Destroy only marks the object: its component can still be found, and Off comes
             // after this mark, during the step. Both objects switch off before either reports
             // Destroyed.
             Journal().push_back(parent.GetComponent<Recorder>() != nullptr ? "--still-found" : "--gone");
             h.Step(1);
         },
         {"p:Wake", "p:On", "c:Wake", "c:On", "p:Start", "c:Start", "--still-found", "p:Off", "c:Off", "p:Destroyed", "c:Destroyed"}},
        {"a component destroyed before it ever woke reports nothing",
         [](TestHarness& h) {
             auto& a = SceneObject::Create("a");
             a.SetActive(false);
             Recorder& r = Add(a);
             // The component never woke, so it has no Off or Destroyed to report, though it is
             // removed like any other.
             Destroy(&r);
             h.Step(1);
             Journal().push_back(a.GetComponent<Recorder>() == nullptr ? "--removed" : "--kept");
         },
         {"--removed"}},
        {"a component added during a frame callback starts before its own first frame, in the next frame",
         [](TestHarness& h) {
             struct Spawner : SceneComponent {
                 bool done = false;
                 void OnFrame() override {
                     if (done)
                         return;
                     // Lets the spawner add one Recorder only, however many frames follow.
                     done = true;
                     Journal().push_back("--spawn");
                     // Wake and On run inside AddComponent, before the label is set, so they carry
                     // the object's name "a". Start comes a frame later and carries "new".
                     Recorder& r = GetSceneObject().AddComponent<Recorder>();
                     r.label = "new";
                     r.recordFrames = false;
                 }
             };
             SceneObject::Create("a").AddComponent<Spawner>();
             h.Step(1);
             Journal().push_back("--frame2");
             h.Step(1);
         },
         {"--spawn", "a:Wake", "a:On", "--frame2", "new:Start"}}, // labelled only after it woke
    };
    for (const LifeCycleCase& c : cases) {
        Journal().clear();
        {
            // The inner scope ends the harness, and with it the world, before the journal is
            // copied.
            TestHarness harness;
            c.run(harness);
        }
        // Whatever the case left behind is destroyed by the harness; only its own steps count.
        std::vector<std::string> actual = Journal();
        // Cuts off the entries that the cleanup appended. Taking the smaller size never pads a
        // short journal with empty strings, so a missing callback still shows as a difference.
        actual.resize(std::min(actual.size(), c.expected.size()));
        EXPECT_EQ(actual, c.expected) << c.name;
    }
}

TEST(SceneLifeCycle, ADestroyedComponentIsFoundThisFrameAndItsRefReadsNoneTheNext) {
    TestHarness harness;
    auto& a = SceneObject::Create("a");
    Recorder& r = Add(a);
    Ref<Recorder> ref(&r);
    harness.Step(1);
    Destroy(&r);
    // Until the frame ends the component stays valid and can be found; only the pending flag tells
    // that it is going.
    EXPECT_EQ(a.GetComponent<Recorder>(), &r);
    EXPECT_TRUE(r.IsDestroyPending());
    EXPECT_EQ(ref.Get(), &r);
    harness.Step(1);
    // The raw reference r dangles from here on, which is why the check goes through the Ref.
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
}

TEST(SceneLifeCycle, DestroyWithADelayWaitsInGameTime) {
    TestHarness harness;
    Ref<SceneObject> a(&SceneObject::Create("a"));
    Destroy(a.Get(), 0.5);
    // At 1/60 s a frame, 29 frames are 0.483 s and the 30th reaches 0.5 s.
    harness.Step(29);
    EXPECT_NE(a.Get(), nullptr);
    harness.Step(1);
    EXPECT_EQ(a.Get(), nullptr);
}

TEST(SceneLifeCycle, GetComponentMatchesBasesAndInterfaces) {
    TestHarness harness;
    auto& a = SceneObject::Create("a");
    DerivedThing& derived = a.AddComponent<DerivedThing>();
    EXPECT_EQ(a.GetComponent<BaseThing>(), &derived);
    EXPECT_EQ(a.GetComponent<IGreeter>(), static_cast<IGreeter*>(&derived));
    EXPECT_EQ(a.GetComponent<Transform>(), &a.GetTransform());
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
    // The two are the Transform, which is a component itself, and the DerivedThing.
    EXPECT_EQ(a.GetComponents<SceneComponent>().size(), 2u);

    auto& child = SceneObject::Create("child", &a.GetTransform());
    Recorder& deep = child.AddComponent<Recorder>();
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), &deep);
    EXPECT_EQ(child.GetComponentInParent<BaseThing>(), &derived);
    child.SetActive(false);
    // The search passes over inactive objects unless true is given, as on the next line.
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(true), &deep);
}

TEST(SceneLifeCycle, FindActiveSkipsObjectsUnderInactiveParents) {
    TestHarness harness;
    auto& root = SceneObject::Create("Root");
    auto& contents = SceneObject::Create("Contents", &root.GetTransform());
    auto& hidden = SceneObject::Create("Hidden");
    // Inner is active itself and is hidden only through its parent.
    SceneObject::Create("Inner", &hidden.GetTransform());
    hidden.SetActive(false);
    EXPECT_EQ(SceneManager::FindActive("Contents"), &contents);
    // A slash makes the name a path from parent to child.
    EXPECT_EQ(SceneManager::FindActive("Root/Contents"), &contents);
    EXPECT_EQ(SceneManager::FindActive("Inner"), nullptr);
    EXPECT_EQ(SceneManager::FindActive("Hidden"), nullptr);
    EXPECT_EQ(SceneManager::FindActive("Nobody"), nullptr);
    contents.SetTag("Player");
    EXPECT_EQ(SceneManager::FindActiveWithTag("Player"), &contents);
}

TEST(SceneLifeCycle, RunsComponentsInScriptExecutionOrder) {
    TestHarness harness;
    struct Early : SceneComponent {
        void OnFrame() override { Journal().push_back("early"); }
        static void Describe(TypeBuilder<Early>& aType) { aType.Base<SceneComponent>().Name("EarlyRunner"); }
    };
    struct Late : SceneComponent {
        void OnFrame() override { Journal().push_back("late"); }
        static void Describe(TypeBuilder<Late>& aType) { aType.Base<SceneComponent>().Name("LateRunner"); }
    };
    (void)TypeInfo::Get<Early>();
    (void)TypeInfo::Get<Late>();
    // The keys are the names given in Describe, not those of the C++ types. Lower numbers run
    // first.
    SceneManager::SetExecutionOrder({{"EarlyRunner", -100}, {"LateRunner", 100}});
    auto& a = SceneObject::Create("a");
    // Late is added first, so the order of adding would give the opposite of what is expected.
    a.AddComponent<Late>();
    a.AddComponent<Early>();
    // Drops whatever earlier tests left in the shared journal.
    Journal().clear();
    harness.Step(1);
    // The order is static, so it is taken back before later tests run.
    SceneManager::SetExecutionOrder({});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"early", "late"}));
}

TEST(SceneLifeCycle, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    TestHarness harness;
    auto& parent = SceneObject::Create("p");
    parent.GetTransform().SetPosition({10, 0, 0}).SetLocalScale({2, 2, 1});
    auto& a = SceneObject::Create("a");
    a.GetTransform().SetPosition({12, 4, 0});
    // Keeping the world pose means solving for the local one: (12 - 10) / 2 = 1 and (4 - 0) / 2 =
    // 2.
    ASSERT_TRUE(a.GetTransform().SetParent(&parent.GetTransform(), true));
    EXPECT_NEAR(a.GetTransform().Position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(a.GetTransform().LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(a.GetTransform().LocalPosition().y, 2.0f, 1e-5f);
    auto& b = SceneObject::Create("b");
    b.GetTransform().SetPosition({1, 1, 0});
    // Here the local (1, 1) is kept and the world pose moves: 10 + 2 * 1 = 12.
    b.GetTransform().SetParent(&parent.GetTransform(), false);
    EXPECT_NEAR(b.GetTransform().Position().x, 12.0f, 1e-5f);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 2);
    EXPECT_EQ(parent.GetTransform().Find("b"), &b.GetTransform());
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(parent.GetTransform().GetChild(0), &b.GetTransform());
    // A parent cannot move under its own child.
    ScopedLogCapture capture;
    // The refusal is a false result and a log line, not an exception.
    EXPECT_FALSE(parent.GetTransform().SetParent(&a.GetTransform()));
    EXPECT_TRUE(capture.Contains("cannot become a child"));
}
