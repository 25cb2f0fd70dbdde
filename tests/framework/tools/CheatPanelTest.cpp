/*
 * Tests the cheat panel of the tools overlay as it runs inside the engine. Cheats are registered
 * by address and get a row each, a button for plain cheats and toggles or an arrowed row with dots
 * for lists; clicks on the row's buttons are passed back to the cheat, and captions are read from
 * it again. The small cheats defined first record what reaches them. The last test goes through
 * the toolbar and console to check how the panel's visibility and position are stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/tools/CheatPanel.h"
#include "framework/tools/Console.h"
#include "framework/tools/DebugPanelView.h"
#include "framework/tools/SimpleButton.h"
#include "framework/tools/Toolbar.h"
#include "framework/tools/Tools.h"
#include "framework/tools/ToolsSave.h"
#include "framework/tools/ToolsSettings.h"
#include "framework/tools/ToolsView.h"
#include "platform/core/LogSink.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Widget.h"
#include "tests/framework/tools/ToolsFixture.h"

using Kelmont::Tools::CheatPanel;
using Kelmont::Tools::CheatPanelListView;
using Kelmont::Tools::CheatPanelView;
using Kelmont::Tools::SimpleButton;
using Kelmont::Tools::Tools;
using Platform::Vec2;

namespace {

struct CountingCheat : Kelmont::Tools::ICheat {
    std::string Caption() const override { return "Count Me"; }
    std::string Icon() const override { return "dev_star"; }
    void Execute() override { ++runs; }
    int runs = 0;
};

// Behaves as a god-mode toggle: flips, writes the flag, captions by state.
struct FlipToggle : Kelmont::Tools::ICheatToggle {
    bool IsToggle() const override { return on; }
    std::string Caption() const override { return on ? "Flip ON" : "Flip OFF"; }
    // The new state goes back through the reference as well as being kept in on, which IsToggle
    // and Caption read.
    void Execute(bool& aIsToggle) override {
        on = !on;
        aIsToggle = on;
    }
    bool on = false;
};

// SetCurrent stores what it is given without a range check, so an index that ran past either end
// would show up in current. Value is empty when current is outside the entries, as with a count of
// 0.
struct ListCheat : Kelmont::Tools::ICheatList {
    explicit ListCheat(int aCount, int aCurrent) : count(aCount), current(aCurrent) {}
    int Count() const override { return count; }
    int Current() const override { return current; }
    void SetCurrent(int aCurrent) override { current = aCurrent; }
    std::string Value() const override { return current >= 0 && current < count ? "Entry " + std::to_string(current) : ""; }
    void Execute(int aIndex) override { executed.push_back(aIndex); }
    int count;
    int current;
    std::vector<int> executed;
};

// The overlay added to the engine, its cheat panel from the shipped template.
class CheatPanelTest : public ToolsTest::ToolsFixture {
protected:
    // The engine is given the shared pointer, and the fixture keeps raw ones, which are valid
    // while the engine holds the overlay. A failed ASSERT here makes gtest skip the test body, so
    // the tests can use the pointers unchecked.
    void SetUp() override {
        ToolsFixture::SetUp();
        Platform::LogSink::SetConsoleEnabled(false);
        auto tools = std::make_shared<Tools>();
        _tools = tools.get();
        Kelmont::KelEngine::Add(tools, 5);
        Step();
        _panel = _tools->GetCheatPanel();
        ASSERT_NE(_panel, nullptr);
        _view = _panel->View();
        ASSERT_NE(_view, nullptr);
    }
    // The lit dots of a list row (alpha 1).
    static std::vector<int> LitDots(const CheatPanelListView& aRow) {
        std::vector<int> lit;
        for (size_t i = 0; i < aRow.Dots().size(); ++i) {
            if (aRow.Dots()[i]->color.a == 1.0f)
                lit.push_back(static_cast<int>(i));
        }
        return lit;
    }
    // Gives the saved text as it is, so tests look for pieces of JSON in it, including their exact
    // spacing.
    static std::string Stored() { return Platform::Prefs::GetString("tools_save"); }

    Tools* _tools = nullptr;
    CheatPanel* _panel = nullptr;
    CheatPanelView* _view = nullptr;
};

// Row i sits i intervals below the view's position, so the third is two intervals down. Names are
// taken at registration, which is why the toggle's object is called "Flip OFF".
TEST_F(CheatPanelTest, RowsAreAppendedDownTheColumnNamedAfterTheirCheats) {
    CountingCheat button;
    FlipToggle toggle;
    ListCheat list(3, 0);
    _panel->Register(&button).Register(&toggle).Register(&list);
    ASSERT_EQ(_panel->Count(), 3);
    const auto& items = _view->Items();
    EXPECT_EQ(items[0].button->GetSceneObject().GetName(), "Count Me");
    EXPECT_EQ(items[0].button->Sprite(), "dev_star");
    EXPECT_EQ(items[1].button->GetSceneObject().GetName(), "Flip OFF");
    EXPECT_EQ(items[2].listView->GetSceneObject().GetName(), "Entry 0");
    EXPECT_EQ(items[2].listView->Caption(), "Entry 0");
    for (size_t i = 0; i < items.size(); ++i) {
        const Platform::Vec3 at = items[i].transform->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, _view->position.x);
        EXPECT_FLOAT_EQ(at.y, _view->position.y - static_cast<float>(i) * _view->interval);
        // A row has either a button or a list view. The tag that ties a click to its row is on the
        // button itself or on the list row's main button.
        EXPECT_EQ(items[i].button != nullptr ? items[i].button->Tag : items[i].listView->btnMain->Tag, static_cast<int>(i));
    }
    EXPECT_EQ(_view->container->height, static_cast<int>(3 * _view->interval));
}

TEST_F(CheatPanelTest, ClicksReachTheCheatsOnlyWhileShown) {
    _panel->Show(false);
    CountingCheat cheat;
    _panel->Register(&cheat);
    SimpleButton* button = _view->Items()[0].button;
    button->OnClick();
    EXPECT_EQ(cheat.runs, 0) << "registered while hidden: not wired yet";
    _panel->Show(true);
    // Showing a visible panel again must not attach the handlers a second time, or the click below
    // would run the cheat twice.
    _panel->Show(true);
    button->OnClick();
    EXPECT_EQ(cheat.runs, 1) << "wired once when shown";
    _panel->Show(false);
    button->OnClick();
    EXPECT_EQ(cheat.runs, 1);
    // A click whose tag lies outside the rows is ignored.
    _panel->Show(true);
    // There is one row, so 0 is the one valid tag; 4 and -1 test both sides of the range. The
    // handler is called directly, without going through OnClick.
    button->Tag = 4;
    _view->MainButtonClickHandler(button);
    button->Tag = -1;
    _view->MainButtonClickHandler(button);
    EXPECT_EQ(cheat.runs, 1);
}

TEST_F(CheatPanelTest, AToggleClickedTwiceEndsUnselectedWithItsOffCaption) {
    _panel->Show(true);
    FlipToggle toggle;
    _panel->Register(&toggle);
    SimpleButton* button = _view->Items()[0].button;
    EXPECT_FALSE(button->IsSelected());
    button->OnClick();
    EXPECT_TRUE(button->IsSelected());
    EXPECT_EQ(button->Caption(), "Flip ON");
    button->OnClick();
    EXPECT_FALSE(button->IsSelected());
    EXPECT_EQ(button->Caption(), "Flip OFF");
}

// The limits are kept by the panel's side, as the cheat itself accepts any index. Two steps right
// reach entry 2 of three, a third changes nothing, and the main button then executes that current
// entry.
TEST_F(CheatPanelTest, ListArrowsStopAtTheEndsWithoutWrapping) {
    _panel->Show(true);
    ListCheat list(3, 0);
    _panel->Register(&list);
    CheatPanelListView& row = *_view->Items()[0].listView;
    row.btnLeft->OnClick();
    EXPECT_EQ(list.current, 0) << "left at entry 0 changes nothing";
    EXPECT_EQ(row.Caption(), "Entry 0");
    row.btnRight->OnClick();
    row.btnRight->OnClick();
    EXPECT_EQ(list.current, 2);
    EXPECT_EQ(row.Caption(), "Entry 2");
    EXPECT_EQ(LitDots(row), (std::vector<int>{2}));
    row.btnRight->OnClick();
    EXPECT_EQ(list.current, 2) << "right at the last entry changes nothing";
    row.btnMain->OnClick();
    EXPECT_EQ(list.executed, (std::vector<int>{2}));
}

// The caption comes from the cheat, while the lit dot follows an index of the row's own that
// starts at 0. The two differ until an arrow really moves the entry: right at the last entry
// leaves dot 0 lit, and left then brings both to 4.
TEST_F(CheatPanelTest, ASixEntryListAtFiveShowsItsCaptionWithTheFirstDotLit) {
    _panel->Show(true);
    ListCheat list(6, 5);
    _panel->Register(&list);
    CheatPanelListView& row = *_view->Items()[0].listView;
    ASSERT_EQ(row.Dots().size(), 6u);
    EXPECT_EQ(row.Caption(), "Entry 5");
    EXPECT_EQ(LitDots(row), (std::vector<int>{0})) << "the view's own index starts at the first dot";
    // The dots sit centred under the main button, countInterval apart.
    EXPECT_FLOAT_EQ(row.Dots()[0]->GetTransform().LocalPosition().x, -2.5f * static_cast<float>(row.countInterval) + row.countPosition.x);
    EXPECT_EQ(&row.Dots()[0]->GetTransform().Parent()->GetSceneObject(), &row.btnMain->GetSceneObject());
    row.btnRight->OnClick();
    EXPECT_EQ(list.current, 5);
    EXPECT_EQ(LitDots(row), (std::vector<int>{0}));
    row.btnLeft->OnClick();
    EXPECT_EQ(list.current, 4);
    EXPECT_EQ(row.Caption(), "Entry 4");
    EXPECT_EQ(LitDots(row), (std::vector<int>{4}));
}

// The cheat claims entry 0, but with a count of 0 the row reports -1 and takes the empty caption
// from Value.
TEST_F(CheatPanelTest, AnEmptyListHasNoDotsAndNoCurrentEntry) {
    ListCheat list(0, 0);
    _panel->Register(&list);
    CheatPanelListView& row = *_view->Items()[0].listView;
    EXPECT_TRUE(row.Dots().empty());
    EXPECT_EQ(row.Current(), -1);
    EXPECT_EQ(row.Caption(), "");
}

TEST_F(CheatPanelTest, TheCheatsButtonShowsAndStoresThePanelAndResetPutsItBack) {
    EXPECT_EQ(_panel->Visible(), _tools->Settings().cheatsVisible);
    EXPECT_FLOAT_EQ(_panel->Position().x, _tools->Settings().cheatsPosition.x);
    _tools->DebugPanel()->btnDebug->OnClick();
    Step(20);
    SimpleButton& cheats = *_tools->GetToolbar()->View()->btnCheats.Get();
    // The button mirrors the panel's visibility, so this and the hiding click below rely on the
    // settings showing the panel by default.
    EXPECT_TRUE(cheats.IsSelected());
    cheats.OnClick();
    EXPECT_FALSE(_panel->Visible());
    EXPECT_NE(Stored().find("\"cheats_visible\": \"False\""), std::string::npos) << Stored();
    cheats.OnClick();
    EXPECT_TRUE(_panel->Visible());
    _panel->SetPosition(Vec2(100.0f, -40.0f));
    // The moved position is looked for in the stored text after the toolbar has been closed,
    // written as x and y with a space between.
    _tools->GetToolbar()->View()->btnClose->OnClick();
    EXPECT_NE(Stored().find("\"cheats_position\": \"100 -40\""), std::string::npos) << Stored();

    _tools->GetConsole()->ExecuteCommandHandler("-reset");
    EXPECT_FLOAT_EQ(_panel->Position().x, _tools->Settings().cheatsPosition.x);
    // The literal has to match cheatsPosition in the settings, so changing that default means
    // changing this text too.
    EXPECT_NE(Stored().find("\"cheats_position\": \"508 176\""), std::string::npos) << Stored();
}

} // namespace
