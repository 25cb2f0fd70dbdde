/*
 * Runs the whole overlay inside the engine and checks how its parts act on each other: the debug
 * panel's open button, the toolbar, the monitors, the console, the stored layout and the gesture
 * handler. A test adds Tools to the engine, steps a frame so that it starts, then clicks buttons
 * or feeds touches and keys and reads the resulting state. The layout is kept as text in the
 * preferences under "tools_save", so anything stored beforehand must be written before Tools is
 * added. A gesture handler looks the overlay up once, so it has to be created after the overlay.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/tools/Console.h"
#include "framework/tools/DebugPanelView.h"
#include "framework/tools/FpsMonitor.h"
#include "framework/tools/MemoryMonitor.h"
#include "framework/tools/Monitor.h"
#include "framework/tools/SimpleButton.h"
#include "framework/tools/Toolbar.h"
#include "framework/tools/Tools.h"
#include "framework/tools/ToolsHandler.h"
#include "framework/tools/ToolsSave.h"
#include "framework/tools/ToolsSettings.h"
#include "framework/tools/ToolsView.h"
#include "platform/assets/Assets.h"
#include "platform/core/LogSink.h"
#include "platform/input/KeyCode.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"
#include "tests/framework/tools/ToolsFixture.h"

using Kelmont::Tools::SimpleButton;
using Kelmont::Tools::Tools;
using Kelmont::Tools::ToolsHandler;
using Kelmont::Tools::ToolsSaveLoader;
using Kind = Platform::InputEvent::Kind;
using Platform::Vec2;

namespace {

class OverlayTest : public ToolsTest::ToolsFixture {
protected:
    // The local pointer ends with this call, so the returned reference relies on the engine
    // holding the overlay and must not be used after KelEngine::Remove.
    Tools& AddTools() {
        auto tools = std::make_shared<Tools>();
        Tools& result = *tools;
        Kelmont::KelEngine::Add(tools, 5);
        Step();
        return result;
    }
    // Takes a pointer to a field of ToolbarView, so a test names the button it wants by its field.
    // The toolbar and its view must exist.
    static SimpleButton& Button(Tools& aTools, Platform::Ref<SimpleButton> Kelmont::Tools::ToolbarView::*aField) {
        return *((aTools.GetToolbar()->View())->*aField).Get();
    }
    static bool ContainerOn(Tools& aTools) { return aTools.View()->container->GetSceneObject().IsActiveSelf(); }
    static std::string Stored() { return Platform::Prefs::GetString("tools_save"); }
};

TEST_F(OverlayTest, AFirstStartLaysTheWidgetsOutFromTheSettingsAndStoresNothing) {
    Tools& tools = AddTools();
    const auto& settings = tools.Settings();
    EXPECT_FALSE(tools.Active());
    EXPECT_FALSE(ContainerOn(tools));
    ASSERT_NE(tools.DebugPanel(), nullptr);
    EXPECT_TRUE(tools.DebugPanel()->Visible());
    EXPECT_TRUE(tools.DebugPanel()->btnDebug->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(tools.GetFpsMonitor()->Position().x, settings.fpsPosition.x);
    EXPECT_EQ(tools.GetFpsMonitor()->Position().y, settings.fpsPosition.y);
    EXPECT_EQ(tools.GetMemoryMonitor()->Position().x, settings.memoryPosition.x);
    EXPECT_EQ(tools.GetMonitor()->Position().y, settings.monitorPosition.y);
    EXPECT_EQ(tools.GetFpsMonitor()->Visible(), settings.fpsVisible);
    EXPECT_TRUE(Button(tools, &Kelmont::Tools::ToolbarView::btnFps).IsSelected());
    // Frames alone must not write the layout; the key appears once something is changed or closed.
    Step(30);
    EXPECT_FALSE(Platform::Prefs::HasKey("tools_save"));
    EXPECT_EQ(tools.GetMonitor()->Playtime(), "0s");
}

TEST_F(OverlayTest, TheOpenButtonSlidesTheToolbarInAndOutWhileActiveAloneLeavesItAlone) {
    Tools& tools = AddTools();
    Kelmont::Tools::ToolbarView& toolbar = *tools.GetToolbar()->View();
    // SetActive shows the container but leaves the toolbar hidden; the open button does both. The
    // overlay is closed again below so that the click starts from the closed state.
    tools.SetActive(true);
    Step(20);
    EXPECT_TRUE(ContainerOn(tools));
    EXPECT_FALSE(toolbar.Visible());
    EXPECT_FALSE(toolbar.GetSceneObject().IsActiveSelf());
    tools.SetActive(false);

    SimpleButton& open = *tools.DebugPanel()->btnDebug.Get();
    open.OnClick();
    EXPECT_TRUE(tools.Active());
    EXPECT_TRUE(toolbar.Visible());
    EXPECT_FLOAT_EQ(toolbar.GetTransform().LocalPosition().y, 102.0f);
    EXPECT_FLOAT_EQ(toolbar.Alpha(), 0.0f);
    // Part of the way through the slide from 102 to 44, so y must lie strictly between the two.
    Step(8);
    const float midway = toolbar.GetTransform().LocalPosition().y;
    EXPECT_LT(midway, 102.0f);
    EXPECT_GT(midway, 44.0f);
    Step(12); // past 0.25 s
    EXPECT_FLOAT_EQ(toolbar.GetTransform().LocalPosition().y, 44.0f);
    EXPECT_FLOAT_EQ(toolbar.Alpha(), 1.0f);

    // Closing takes effect in two stages: the overlay, container and toolbar count as hidden at
    // once, but the toolbar's object stays active until it has slid back to 102.
    open.OnClick();
    EXPECT_FALSE(tools.Active());
    EXPECT_FALSE(ContainerOn(tools));
    EXPECT_FALSE(toolbar.Visible());
    Step(20);
    EXPECT_FLOAT_EQ(toolbar.GetTransform().LocalPosition().y, 102.0f);
    EXPECT_FALSE(toolbar.GetSceneObject().IsActiveSelf());
}

TEST_F(OverlayTest, TogglingTheFpsButtonWritesTheLayoutEachTime) {
    Tools& tools = AddTools();
    tools.DebugPanel()->btnDebug->OnClick();
    Step(20);
    SimpleButton& fps = Button(tools, &Kelmont::Tools::ToolbarView::btnFps);
    fps.OnClick();
    EXPECT_FALSE(tools.GetFpsMonitor()->Visible());
    EXPECT_NE(Stored().find("\"fps_visible\": \"False\""), std::string::npos) << Stored();
    // Removes what the first click stored, so the text found after the second click must have been
    // written by that click.
    Platform::Prefs::DeleteKey("tools_save");
    fps.OnClick();
    EXPECT_TRUE(tools.GetFpsMonitor()->Visible());
    EXPECT_NE(Stored().find("\"fps_visible\": \"True\""), std::string::npos) << Stored();

    // The console button hides the console and stores that.
    SimpleButton& console = Button(tools, &Kelmont::Tools::ToolbarView::btnConsole);
    console.OnClick();
    EXPECT_FALSE(console.IsSelected());
    EXPECT_FALSE(tools.GetConsole()->IsVisible());
    EXPECT_NE(Stored().find("\"console_visible\": \"False\""), std::string::npos) << Stored();

    // Close closes and saves the dragged position.
    tools.GetMemoryMonitor()->SetPosition(Vec2(-300.0f, -100.0f));
    Button(tools, &Kelmont::Tools::ToolbarView::btnClose).OnClick();
    EXPECT_FALSE(tools.Active());
    const auto save = ToolsSaveLoader::Read("tools_save");
    EXPECT_FLOAT_EQ(save->memoryPosition.x, -300.0f);
    EXPECT_NE(Stored().find("memory_position"), std::string::npos);
}

TEST_F(OverlayTest, AStoredLayoutIsAppliedAndResetPutsTheSettingsBack) {
    Kelmont::Tools::ToolsSave stored;
    stored.fpsVisible = false;
    stored.fpsPosition = Vec2(11.0f, 22.0f);
    stored.monitorVisible = true;
    ToolsSaveLoader::Write("tools_save", std::make_shared<Kelmont::Tools::ToolsSave>(stored));
    // Drops the copy the loader keeps after Write, so the overlay has to read its layout from the
    // preferences text.
    ToolsSaveLoader::ResetCache();
    Tools& tools = AddTools();
    EXPECT_FALSE(tools.GetFpsMonitor()->Visible());
    EXPECT_FLOAT_EQ(tools.GetFpsMonitor()->Position().x, 11.0f);
    EXPECT_FALSE(Button(tools, &Kelmont::Tools::ToolbarView::btnFps).IsSelected());

    // Reset restores the values and also stores them: the text that said the FPS view was hidden
    // now says "True".
    tools.ResetSettings();
    EXPECT_TRUE(tools.GetFpsMonitor()->Visible());
    EXPECT_FLOAT_EQ(tools.GetFpsMonitor()->Position().x, tools.Settings().fpsPosition.x);
    EXPECT_NE(Stored().find("\"fps_visible\": \"True\""), std::string::npos) << Stored();
}

TEST_F(OverlayTest, RemovedFromTheEngineItDropsItsModelsAndStopsListening) {
    // The test holds its own pointer, because the overlay is still questioned after the engine has
    // let go of it.
    auto tools = std::make_shared<Tools>();
    Kelmont::KelEngine::Add(tools, 5);
    Step();
    SimpleButton& open = *tools->DebugPanel()->btnDebug.Get();
    Kelmont::KelEngine::Remove(*tools);
    EXPECT_EQ(tools->GetToolbar(), nullptr);
    EXPECT_EQ(tools->GetFpsMonitor(), nullptr);
    open.OnClick();
    EXPECT_FALSE(tools->Active());
    EXPECT_TRUE(tools->DebugPanel()->Visible()) << "the views stay";
}

// A data folder with the overlay's templates and atlas but without aLeftOut.
std::string PartialData(const std::string& aDir, const std::string& aLeftOut) {
    namespace fs = std::filesystem;
    const std::string source = ::Testing::SourceDir() + "/data";
    for (const char* part : {"ToolsView", "DebugPanelView", "UI/Atlases", "tools_settings.asset.json", "tween_preset.asset.json"}) {
        if (aLeftOut == part)
            continue;
        // Creates the folder above the target, which "UI/Atlases" needs. The parts are a mix of
        // folders and single files, and fs::copy with the recursive option takes both.
        fs::create_directories(fs::path(aDir + "/" + part).parent_path());
        fs::copy(source + "/" + part, aDir + "/" + part, fs::copy_options::recursive);
    }
    return aDir;
}

TEST_F(OverlayTest, MissingSettingsOrTemplatesWarnAndTheOverlayGoesOnWithout) {
    for (const std::string leftOut : {"tools_settings.asset.json", "DebugPanelView", "ToolsView"}) {
        ::Testing::TempDir dir;
        Platform::Assets::SetRoot(PartialData(dir.Path(), leftOut));
        // Placed before AddTools, since the warnings are written while the overlay starts.
        Platform::ScopedLogCapture log;
        Tools& tools = AddTools();
        EXPECT_FALSE(log.Entries().empty()) << leftOut;
        EXPECT_EQ(tools.Settings().countOfTouchesForSwipe, 3) << leftOut;
        EXPECT_EQ(tools.DebugPanel() == nullptr, leftOut == "DebugPanelView");
        EXPECT_EQ(tools.View() == nullptr, leftOut == "ToolsView");
        tools.SetActive(true);
        Step(70);
        EXPECT_TRUE(tools.Active()) << leftOut;
        tools.SetActive(false);
        // Each round needs a clean start: the overlay leaves the engine, the assets loaded from
        // the partial folder leave the cache, and the root goes back to the full data before the
        // temporary folder is deleted.
        Kelmont::KelEngine::Remove(tools);
        Platform::Assets::ClearCache();
        Platform::Assets::SetRoot(::Testing::SourceDir() + "/data");
    }
}

class GestureTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        _tools = &AddTools();
        // Made after the overlay, because the handler's single look-up would otherwise find
        // nothing and leave it idle.
        _handler = &MakeObject("Handler").AddComponent<ToolsHandler>();
        Step();
        ASSERT_TRUE(_handler->IsActive());
    }
    // Fingers 1.. down at x 100, 200 …, y 500, then each moved by its own dy in one frame.
    void Swipe(const std::vector<float>& aDy) {
        std::vector<Platform::InputEvent> down, move, up;
        // The second finger with a dy of -40 goes down at (200, 300), and moves to and lifts at
        // (200, 260). The three lists are fed one after another, so the fingers are down together
        // before the first one moves.
        for (size_t i = 0; i < aDy.size(); ++i) {
            const auto finger = static_cast<int64_t>(i + 1);
            const float x = 100.0f * static_cast<float>(i + 1);
            down.push_back(Touch(Kind::TouchDown, finger, x, 300.0f));
            move.push_back(Touch(Kind::TouchMove, finger, x, 300.0f + aDy[i]));
            up.push_back(Touch(Kind::TouchUp, finger, x, 300.0f + aDy[i]));
        }
        Feed(down);
        Feed(move);
        Feed(up);
    }
    // Neither pointer owns its object: the overlay belongs to the engine, the handler to its scene
    // object.
    Tools* _tools = nullptr;
    ToolsHandler* _handler = nullptr;
};

TEST_F(GestureTest, ThreeFingersSwipingTheSameWayOpenDownwardsAndCloseUpwards) {
    struct Case {
        std::vector<float> dy; // screen y grows upwards: a negative dy moves down the screen
        bool startActive;
        bool endActive;
    };
    const Case cases[] = {
        {{-40, -40, -40}, false, true}, // down opens
        {{40, 40, 40}, true, false},    // up closes
        {{-40, -40, 40}, false, false}, // two down, one up: the last two disagree
        {{40, -40, -40}, false, true},  // one up, then two down: opens
        {{-8, -8, -8}, false, false},   // not past 10 px
        {{-40, -40}, false, false},     // too few fingers
    };
    // The starting state is set anew per case, so a swipe that should do nothing is not judged by
    // what the case before it left behind.
    for (const Case& c : cases) {
        _tools->SetActive(c.startActive);
        Swipe(c.dy);
        EXPECT_EQ(_tools->Active(), c.endActive) << c.dy.size() << " fingers, first dy " << c.dy[0];
    }
}

TEST_F(GestureTest, AOneFingerSwipeCountNeverChangesTheOverlay) {
    // Edits the overlay's own settings in place, before the new handler is created, so that it
    // picks up a count of 1.
    auto& settings = const_cast<Kelmont::Tools::ToolsSettings&>(_tools->Settings());
    settings.countOfTouchesForSwipe = 1;
    auto& handler = MakeObject("One").AddComponent<ToolsHandler>();
    // Takes the first handler, set up for three fingers, out of play, so the result depends on the
    // new one.
    _handler->GetSceneObject().SetActive(false);
    Step();
    ASSERT_EQ(handler.TouchCount(), 1);
    Swipe({-60});
    EXPECT_FALSE(_tools->Active());
    _tools->SetActive(true);
    Swipe({60});
    EXPECT_TRUE(_tools->Active());
    // The settings object itself was changed, so the count is put back.
    settings.countOfTouchesForSwipe = 3;
}

TEST_F(GestureTest, TheBackQuoteKeyFlipsTheOverlayWithoutTheToolbar) {
    for (const bool expected : {true, false}) {
        Feed({Platform::InputEvent::Key(Platform::KeyCode::BackQuote, true)});
        // The flip comes from the key going down. If the release flipped too, the second press
        // would open the overlay again instead of closing it.
        EXPECT_EQ(_tools->Active(), expected);
        Feed({Platform::InputEvent::Key(Platform::KeyCode::BackQuote, false)});
    }
    Feed({Platform::InputEvent::Key(Platform::KeyCode::Backslash, true)});
    EXPECT_TRUE(_tools->Active());
    EXPECT_FALSE(_tools->GetToolbar()->View()->Visible());
}

TEST(SwipeData, SideAndCornerFollowTheDirection) {
    using Side = ToolsHandler::SwipeSide;
    using Corner = ToolsHandler::SwipeCorner;
    struct Case {
        Vec2 start, end;
        bool swiped;
        Side side;
        Corner corner;
    };
    // The side follows the larger movement: (50, -20) is Right although it also goes down. The
    // corner is the one the finger came from, so moving left and down by (-50, -10) gives RightUp.
    // The distance must exceed the limit: (6, 8) is exactly 10 long and does not count as a swipe.
    const Case cases[] = {
        {{100, 500}, {100, 300}, true, Side::Down, Corner::RightUp}, // angle -90
        {{100, 300}, {100, 500}, true, Side::Up, Corner::RightDown},   {{100, 300}, {50, 290}, true, Side::Left, Corner::RightUp},
        {{100, 300}, {150, 310}, true, Side::Right, Corner::LeftDown}, {{100, 300}, {150, 280}, true, Side::Right, Corner::LeftUp},
        {{100, 300}, {106, 308}, false, Side::None, Corner::None}, // exactly 10 px
    };
    for (const Case& c : cases) {
        ToolsHandler::SwipeData data;
        data.startPosition = c.start;
        data.endPosition = c.end;
        EXPECT_EQ(data.DetectSwipe(10.0f), c.swiped) << c.end.x << "," << c.end.y;
        EXPECT_EQ(data.side, c.side) << c.end.x << "," << c.end.y;
        EXPECT_EQ(data.corner, c.corner) << c.end.x << "," << c.end.y;
    }
    // The distances come straight from the two positions, without DetectSwipe, and carry no sign:
    // -4 gives 4.
    ToolsHandler::SwipeData data;
    data.startPosition = {0, 0};
    data.endPosition = {3, -4};
    EXPECT_FLOAT_EQ(data.VerticalDistance(), 4.0f);
    EXPECT_FLOAT_EQ(data.HorizontalDistance(), 3.0f);
}

class IdleHandlerTest : public ToolsTest::ToolsFixture {};

TEST_F(IdleHandlerTest, AHandlerWithoutTheOverlayStaysIdle) {
    auto& handler = MakeObject("Handler").AddComponent<ToolsHandler>();
    Step();
    EXPECT_FALSE(handler.IsActive());
    // The overlay arrives after the handler has done its look-up, so the key press that follows
    // must not wake the handler.
    Kelmont::KelEngine::Add(std::make_shared<Tools>(), 5);
    Feed({Platform::InputEvent::Key(Platform::KeyCode::BackQuote, true)});
    EXPECT_FALSE(handler.IsActive()) << "the look-up runs once";
}

TEST_F(OverlayTest, TheConsoleTakesTheSettingsAndTheStoredLayout) {
    Tools& tools = AddTools();
    Kelmont::Tools::Console& console = *tools.GetConsole();
    const auto& settings = tools.Settings();
    EXPECT_EQ(console.LinesLimit, settings.linesLimit);
    EXPECT_EQ(console.ClampCount, settings.clampCount);
    EXPECT_EQ(console.ClampLines, settings.clampLines);
    EXPECT_EQ(console.IsVisible(), settings.consoleVisible);
    EXPECT_FLOAT_EQ(console.Transparency(), settings.transparency);
    EXPECT_TRUE(Button(tools, &Kelmont::Tools::ToolbarView::btnConsole).IsSelected());
    // This greeting is output index 0, the line that precedes anything a test logs.
    EXPECT_EQ(console.Output().front().log, "Type [85CBFF]-help[-] to view list of defaults commands.");
    // Hidden and made see-through, then stored on close.
    console.SetTransparency(0.4f);
    Button(tools, &Kelmont::Tools::ToolbarView::btnConsole).OnClick();
    Button(tools, &Kelmont::Tools::ToolbarView::btnClose).OnClick();
    const auto save = ToolsSaveLoader::Read("tools_save");
    EXPECT_FALSE(save->consoleVisible);
    EXPECT_FLOAT_EQ(save->consoleTransparency, 0.4f);
}

TEST_F(OverlayTest, AnEngineErrorWhileClosedOpensTheOverlayWithTheConsole) {
    Tools& tools = AddTools();
    Kelmont::Tools::Console& console = *tools.GetConsole();
    // Hides the console by its button, which also stores that choice. The text is copied
    // afterwards to show that the error below leaves it unchanged.
    Button(tools, &Kelmont::Tools::ToolbarView::btnConsole).OnClick();
    ASSERT_FALSE(console.IsVisible());
    const std::string stored = Stored();
    std::vector<bool> toggles;
    tools.EventToggleConsole.Add([&](bool aVisible) { toggles.push_back(aVisible); });
    {
        // Captures the log during the write, so the deliberate message stays out of the test's own
        // log; the block ends the capture before the checks.
        Platform::ScopedLogCapture quiet;
        Platform::LogSink::Write(Platform::LogType::Warning, "only a warning", {});
    }
    EXPECT_FALSE(tools.Active());
    {
        Platform::ScopedLogCapture quiet;
        Platform::LogSink::Write(Platform::LogType::Error, "[Level] broken", {});
    }
    EXPECT_TRUE(tools.Active());
    EXPECT_TRUE(ContainerOn(tools));
    EXPECT_TRUE(console.IsVisible());
    EXPECT_FALSE(Button(tools, &Kelmont::Tools::ToolbarView::btnConsole).IsSelected()) << "the button is left as it was";
    EXPECT_EQ(Stored(), stored) << "the layout is left as it was";
    EXPECT_EQ(toggles.back(), true);
    // While open, an error changes nothing.
    console.Show(false);
    {
        Platform::ScopedLogCapture quiet;
        // With the overlay already open, the message still reaches the console's output, but a
        // console hidden by hand stays hidden.
        Platform::LogSink::Write(Platform::LogType::Exception, "again", {});
    }
    EXPECT_TRUE(tools.Active());
    EXPECT_FALSE(console.IsVisible());
    EXPECT_EQ(console.Output().back().log, "again");
}

} // namespace
