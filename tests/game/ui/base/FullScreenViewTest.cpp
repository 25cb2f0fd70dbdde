/*
 * Tests a full-screen view that slides and fades on timers, and the controller that loads a view,
 * shows it and closes it with a delayed callback. Both fixtures set the time scale to 0, so
 * whatever still moves runs on unscaled time. Step runs frames of 1/64 s, which turns each delay
 * into a frame count: 0.0625 s is 4 frames, 0.25 s is 16 and 0.5 s is 32. Controller tests also
 * need a prefab on disk and an injector in place before AddedToEngine is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/inject/DI.h"
#include "framework/inject/DIContainer.h"
#include "game/ui/base/FullScreenView.h"
#include "game/ui/base/ResizeScreenHandler.h"
#include "game/ui/base/ScreenController.h"
#include "platform/core/Time.h"
#include "platform/assets/Assets.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"
#include "tests/game/ui/base/UIFixture.h"

using Platform::Vec3;
using Vexmire::FullScreenView;
using Vexmire::ResizeScreenHandler;

namespace {

// A standard view that owns button handlers: it counts how often they are subscribed and dropped.
struct HandlerView : FullScreenView {
    int subscribed = 0;
    int unsubscribed = 0;
    void SubscribeHandlers() override { ++subscribed; }
    void UnsubscribeHandlers() override { ++unsubscribed; }
};

// A view that, when it wakes, notes whether its controller was injected already.
struct ProbeView : Vexmire::UIElement {
    // Static, because the view is made from a prefab inside AddedToEngine and the test holds no
    // instance to ask. The fixture sets both flags back before each test.
    static inline bool controllerInjected = false;
    static inline bool woke = false;
    void OnWake() override;
    static void Describe(Platform::TypeBuilder<ProbeView>& aType) { aType.Base<Vexmire::UIElement>().Name("ProbeView"); }
};

// The static pointer lets the waking view find its controller, which it has no other link to here.
// It holds the latest one made, so a test should keep one controller alive at a time.
struct ProbeController : Vexmire::ScreenController<ProbeView> {
    Platform::Ref<ResizeScreenHandler> handler; // injected
    static inline ProbeController* current = nullptr;
    // The name also selects the template: NoSuchView is looked up as UI/NoSuchView/NoSuchView.
    explicit ProbeController(std::string aViewName = "ProbeView") : ScreenController(std::move(aViewName)) { current = this; }
    ~ProbeController() override { current = nullptr; }
    using ScreenController::Close;
    static void Describe(Platform::TypeBuilder<ProbeController>& aType) {
        aType.Field("ResizeScreenHandler", &ProbeController::handler).Inject();
    }
};

// Defined below ProbeController because it reads that type's members. The flag turns true only if
// the handler was filled in before the view was created.
void ProbeView::OnWake() {
    UIElement::OnWake();
    woke = true;
    controllerInjected = ProbeController::current != nullptr && ProbeController::current->handler;
}

} // namespace

// The prefab written by ScreenControllerTest names ProbeView as a component type, so it must be
// registered before that prefab is loaded.
PLATFORM_REGISTER_TYPE(ProbeView)
PLATFORM_REGISTER_TYPE(ProbeController)

namespace {

// Holds one inactive view with a bar at its bottom and one at its top. The bars are 80 and 60
// high, so their centres rest 40 and 30 px inside the view's edges and park the same distances
// outside them.
class FullScreenViewTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UITest::UIFixture::SetUp();
        Platform::Time::SetTimeScale(0.0f); // screens animate while the game stands still
        Platform::SceneObject& object = MakeObject("View");
        object.AddComponent<Platform::Widget>();
        object.AddComponent<Platform::Panel>();
        _view = &object.AddComponent<HandlerView>();
        // The view reaches 10 px past the root on each side, which gives the height of 740 and
        // edges at -370 and 370.
        _view->SetAnchor(&_root->GetSceneObject(), -10, 10, 10, -10);
        _bottom = &MakeObject("Bottom", &object).AddComponent<Platform::Widget>();
        _top = &MakeObject("Top", &object).AddComponent<Platform::Widget>();
        _bottom->SetSize(400, 80);
        _top->SetSize(400, 60);
        _view->bottom = _bottom;
        _view->top = _top;
        // The tests start from a view that is not active, as it would be before its first Show.
        _view->SetActive(false);
    }
    void TearDown() override {
        Kelmont::DI::SetInjector(nullptr);
        UITest::UIFixture::TearDown();
    }

    [[nodiscard]] float H() const { return static_cast<float>(_view->GetWidget()->height); }
    // Bar positions are local to the view, whose centre is 0. The bottom bar rests at -330 and
    // parks at -410; the top bar rests at 340 and parks at 400.
    [[nodiscard]] float BottomY() const { return _bottom->GetTransform().LocalPosition().y; }
    [[nodiscard]] float TopY() const { return _top->GetTransform().LocalPosition().y; }

    HandlerView* _view = nullptr;
    Platform::Widget* _bottom = nullptr;
    Platform::Widget* _top = nullptr;
};

TEST_F(FullScreenViewTest, ShowWaitsAShortDelayThenSlidesTheBarsInAndFadesInOnUnscaledTime) {
    _view->Show();
    EXPECT_TRUE(_view->Active());
    EXPECT_FLOAT_EQ(_view->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(H(), 740.0f);                // the root's 720 plus 10 on each side
    EXPECT_FLOAT_EQ(BottomY(), -370.0f - 40.0f); // parked
    EXPECT_FLOAT_EQ(TopY(), 370.0f + 30.0f);
    Step(3); // 0.047 s
    EXPECT_FALSE(_view->IsVisible());
    EXPECT_EQ(_view->subscribed, 0);
    Step(); // 0.0625 s: the delayed step has run
    EXPECT_TRUE(_view->IsVisible());
    EXPECT_EQ(_view->subscribed, 1);
    // The slide takes 0.5 s, or 32 frames, and the bounds allow one frame either way.
    const int frames = FramesUntil([&] { return std::abs(BottomY() - (-370.0f + 40.0f)) < 1e-3f; });
    EXPECT_GE(frames, 31);
    EXPECT_LE(frames, 33); // 0.5 s after ShowInternal
    EXPECT_NEAR(TopY(), 370.0f - 30.0f, 1e-3f);
    Step(2);
    EXPECT_NEAR(_view->Alpha(), 1.0f, 1e-5f);
}

// Hide does not cancel a Show that is still in its delay. It waits for the view to become visible
// and then hides it, so the view flashes up briefly before it slides out.
TEST_F(FullScreenViewTest, HideRightAfterShowLetsTheShowStartThenEndsInactive) {
    _view->Show();
    Step(); // 0.016 s
    _view->Hide();
    EXPECT_EQ(_view->unsubscribed, 0);                              // no handlers yet
    EXPECT_EQ(FramesUntil([&] { return _view->IsVisible(); }), 3);  // the show delay ran out
    EXPECT_LE(FramesUntil([&] { return !_view->IsVisible(); }), 2); // and the waiting task hid it
    const int frames = FramesUntil([&] { return !_view->Active(); });
    // The slide out takes 32 frames, with two to spare for the steps around it.
    EXPECT_LE(frames, 34);
    EXPECT_FALSE(_view->GetSceneObject().IsActiveSelf());
    EXPECT_NEAR(BottomY(), -370.0f - 40.0f, 1e-3f);
    EXPECT_EQ(_view->subscribed, 1);
    EXPECT_EQ(_view->unsubscribed, 0); // they were added after Hide had run
}

// The early Hide keeps waiting through 20 idle frames, since the view has not become visible. The
// next Show gets its normal delay of 4 frames and is then hidden by that old request.
TEST_F(FullScreenViewTest, HideOfANeverShownViewHidesItRightAfterTheNextShow) {
    _view->Hide();
    Step(20);
    EXPECT_FALSE(_view->Active());
    _view->Show();
    EXPECT_EQ(FramesUntil([&] { return _view->IsVisible(); }), 4);
    EXPECT_LE(FramesUntil([&] { return !_view->IsVisible(); }), 2);
    EXPECT_LT(FramesUntil([&] { return !_view->Active(); }), 40);
}

TEST_F(FullScreenViewTest, HandlersAreAddedOncePerShowAndRemovedFirstOnHide) {
    _view->Show();
    Step(5);
    // The view already has its handlers from Show, so this second call must not subscribe them
    // again.
    _view->AddHandlers();
    EXPECT_EQ(_view->subscribed, 1);
    // Hide drops the handlers and the visible state at once, before any frame runs. The
    // RemoveHandlers call after it finds nothing left to drop.
    _view->Hide();
    _view->RemoveHandlers();
    EXPECT_EQ(_view->unsubscribed, 1);
    EXPECT_FALSE(_view->HasHandlers());
    EXPECT_FALSE(_view->IsVisible());
}

TEST_F(FullScreenViewTest, AResizePutsTheBarsTenPixelsFurtherOut) {
    // The bars jump to their new places without a slide. The offsets still come from the view's
    // own height of 740, not from the 1792 passed in.
    _view->UpdateVisual(Platform::Vec2(828, 1792), 1.0f);
    EXPECT_FLOAT_EQ(BottomY(), -370.0f + 40.0f - 10.0f);
    EXPECT_FLOAT_EQ(TopY(), 370.0f - 30.0f + 10.0f);
}

// Sixty frames are about 0.94 s, well past the show delay and the slide. Passing means that no
// timed step touched the destroyed view.
TEST_F(FullScreenViewTest, AViewDestroyedBeforeItsTimedStepsIsSkipped) {
    _view->Show();
    _view->Hide();
    Platform::Destroy(&_view->GetSceneObject());
    Step(60); // the delayed step and the waiting task find no view
    SUCCEED();
}

class ScreenControllerTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        // The base comes first, as it makes the UI root that ResizeScreenHandler looks for when it
        // is added below.
        UITest::UIFixture::SetUp();
        Platform::Time::SetTimeScale(0.0f);
        // Folder and file both carry the view's name, as the controller builds the path from it
        // twice.
        std::filesystem::create_directories(_data.Path() + "/UI/ProbeView");
        std::ofstream(_data.Path() + "/UI/ProbeView/ProbeView.prefab.json")
            << R"({"objects": [{"id": 1, "name": "ProbeView", "components": [{"type": "Widget"}, {"type": "ProbeView"}]}]})";
        Platform::Assets::SetRoot(_data.Path());
        auto container = std::make_shared<Kelmont::DIContainer>();
        _handler = &Platform::SceneObject::Create("Resize").AddComponent<ResizeScreenHandler>();
        container->RegisterSingleton<ResizeScreenHandler>(*_handler);
        Kelmont::DI::SetInjector(container);
        ProbeView::woke = false;
        ProbeView::controllerInjected = false;
    }
    void TearDown() override {
        Kelmont::DI::SetInjector(nullptr);
        // Assets must not stay pointed at the temporary folder, which goes away with the fixture.
        Platform::Assets::SetRoot(::Testing::SourceDir() + "/data");
        UITest::UIFixture::TearDown();
    }
    ::Testing::TempDir _data;
    ResizeScreenHandler* _handler = nullptr;
};

TEST_F(ScreenControllerTest, AddingInjectsFirstThenMakesTheViewAnchoredAndHidden) {
    auto controller = std::make_shared<ProbeController>();
    controller->AddedToEngine();
    ASSERT_NE(controller->View(), nullptr);
    EXPECT_TRUE(ProbeView::woke);
    EXPECT_TRUE(ProbeView::controllerInjected);
    EXPECT_EQ(controller->handler.Get(), _handler);
    ProbeView& view = *controller->View();
    EXPECT_FALSE(view.Active());
    EXPECT_EQ(view.GetTransform().Parent(), &_root->GetTransform());
    EXPECT_EQ(view.GetWidget()->leftAnchor.Absolute, -10);
    EXPECT_EQ(view.GetWidget()->topAnchor.Absolute, 10);
    controller->Show();
    EXPECT_TRUE(view.Active());
    controller->RemovedFromEngine();
    // The view is gone for the controller only after a frame has passed.
    Step();
    EXPECT_EQ(controller->View(), nullptr);
}

TEST_F(ScreenControllerTest, AMissingViewTemplateIsReportedAndLeavesNoView) {
    Platform::ScopedLogCapture log;
    auto controller = std::make_shared<ProbeController>("NoSuchView");
    controller->AddedToEngine();
    EXPECT_EQ(controller->View(), nullptr);
    EXPECT_TRUE(log.Contains("UI/NoSuchView/NoSuchView"));
    // With no view to act on, both calls must simply return.
    controller->Show();
    controller->Hide();
}

TEST_F(ScreenControllerTest, CloseHidesThenRunsTheOneShotCallbackAQuarterSecondLaterWhichMaySetTheNext) {
    auto controller = std::make_shared<ProbeController>();
    controller->AddedToEngine();
    controller->Show();
    std::vector<std::string> trace;
    controller->OnClose([&] {
        trace.push_back("first");
        // Set from inside the running callback. The slot has to be emptied before the callback is
        // called; clearing it afterwards would wipe out this new one.
        controller->OnClose([&] { trace.push_back("second"); });
    });
    controller->Close();
    // This plain view goes inactive at once, unlike the sliding view above; only the callback
    // waits.
    EXPECT_FALSE(controller->View()->Active());
    Step(15); // 0.234 s
    EXPECT_TRUE(trace.empty());
    Step(); // 0.25 s
    EXPECT_EQ(trace, std::vector<std::string>{"first"});
    controller->Close();
    Step(20);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
    controller->Close();
    Step(20);
    EXPECT_EQ(trace.size(), 2u); // the slot was emptied
    controller->RemovedFromEngine();
}

// The pending call must not keep the controller alive. If it did, the callback would still run
// after the reset, within the 20 frames that follow.
TEST_F(ScreenControllerTest, AHandOverWhoseControllerIsGoneIsDropped) {
    auto controller = std::make_shared<ProbeController>();
    controller->AddedToEngine();
    bool ran = false;
    controller->OnClose([&] { ran = true; });
    controller->Close();
    controller->RemovedFromEngine();
    controller.reset();
    Step(20);
    EXPECT_FALSE(ran);
}

} // namespace
