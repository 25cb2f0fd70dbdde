/*
 * Drives the console and its view together and checks what a user would see: the input line and
 * its history, the scrolled list of pooled rows, the message counters, the stack trace layout, and
 * the suggestion and help panels. Input arrives as key and text events through Feed, or as direct
 * calls such as OnClick, OnPress and Fling. Step lets the view catch up before rows or bounds are
 * read, while tests that depend on exact timing call AfterTick with their own delta. One line is
 * already in the output when a test starts, so the first line a test logs has output index 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/tools/Console.h"
#include "framework/tools/ConsolePanels.h"
#include "framework/tools/ConsoleView.h"
#include "framework/tools/SimpleButton.h"
#include "framework/tools/Tools.h"
#include "framework/tools/ToolsView.h"
#include "platform/core/LogSink.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Widget.h"
#include "tests/framework/tools/ToolsFixture.h"

using Kelmont::Tools::Console;
using Kelmont::Tools::ConsoleAutoComplete;
using Kelmont::Tools::ConsoleHelp;
using Kelmont::Tools::ConsoleView;
using Kelmont::Tools::LogKind;
using Kelmont::Tools::SimpleButton;
using Platform::InputEvent;
using Platform::KeyCode;

namespace {

// The console over the view of the overlay's template, shown, the frames ticking.
class ConsoleViewTest : public ToolsTest::ConsoleFixture {
protected:
    void Press(KeyCode aKey) {
        Feed({InputEvent::Key(aKey, true)});
        Feed({InputEvent::Key(aKey, false)});
    }
    // Because of the line already present, "row i" lands at output index i + 1: after LogRows(5),
    // index 5 holds "row 4".
    void LogRows(int aCount) {
        for (int i = 0; i < aCount; ++i)
            _console->Log("row " + std::to_string(i));
    }
};

TEST_F(ConsoleViewTest, UpWalksTheHistoryToTheOldestAndDownBackToTheNewest) {
    for (const char* line : {"first", "second", "third"})
        _console->ExecuteCommandHandler(line);
    std::vector<std::string> seen;
    // Four presses over three lines: the fourth finds nothing older and stays on "first" instead
    // of wrapping round or clearing the line.
    for (int i = 0; i < 4; ++i) {
        Press(KeyCode::UpArrow);
        seen.push_back(_view->Command());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"third", "second", "first", "first"}));
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        Press(KeyCode::DownArrow);
        seen.push_back(_view->Command());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"second", "third", "third"}));
}

TEST_F(ConsoleViewTest, TheHistoryKeysDoNothingBeforeTheFirstLine) {
    Press(KeyCode::UpArrow);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(_view->Command(), "");
}

TEST_F(ConsoleViewTest, PageKeysMoveTheTargetByAHundredUpToTheBoundsAndHomeGoesToTheNewest) {
    LogRows(40);
    Step();
    const float top = _view->TopBound();
    const float bottom = _view->BottomBound();
    // Scroll values fall towards older rows: the top bound is the newest end, the bottom bound the
    // oldest. The range has to exceed 300, or the single steps of 100 checked below could be cut
    // short by a bound.
    ASSERT_LT(bottom, top - 300.0f);
    Press(KeyCode::Home);
    EXPECT_FLOAT_EQ(_view->TargetScrollY(), top);
    std::vector<float> targets;
    // Twelve steps ask for 1200 in total, more than 40 rows are expected to need, so the last
    // target must have been clamped.
    for (int i = 0; i < 12; ++i) {
        Press(KeyCode::PageUp);
        targets.push_back(_view->TargetScrollY());
    }
    EXPECT_FLOAT_EQ(targets[0], top - 100.0f);
    EXPECT_FLOAT_EQ(targets[1], top - 200.0f);
    EXPECT_FLOAT_EQ(targets.back(), bottom);
    // The keys move the target and the scroll position follows over the frames, so it gets time to
    // arrive.
    Step(120);
    EXPECT_FLOAT_EQ(_view->ScrollY(), bottom);
    Press(KeyCode::PageDown);
    EXPECT_FLOAT_EQ(_view->TargetScrollY(), bottom + 100.0f);
    for (int i = 0; i < 12; ++i)
        Press(KeyCode::PageDown);
    EXPECT_FLOAT_EQ(_view->TargetScrollY(), top);
    // Leaves the bound first; pressed there, Home would pass even if it did nothing.
    Press(KeyCode::PageUp);
    Press(KeyCode::Home);
    EXPECT_FLOAT_EQ(_view->TargetScrollY(), top);
}

TEST_F(ConsoleViewTest, AFlickSlowsByNineTenthsAFrameUntilItStops) {
    LogRows(40);
    Step();
    // Sets the speed directly. AfterTick is then called by hand, so exactly one slowdown lies
    // between samples: 1000 x 0.9 = 900, then 810, then 729.
    _view->Fling(1000.0f);
    std::vector<float> speeds;
    for (int i = 0; i < 3; ++i) {
        _view->AfterTick(1.0f / 60.0f);
        speeds.push_back(_view->Velocity());
    }
    EXPECT_FLOAT_EQ(speeds[0], 900.0f);
    EXPECT_FLOAT_EQ(speeds[1], 810.0f);
    EXPECT_FLOAT_EQ(speeds[2], 729.0f);
    int frames = 0;
    // Multiplying by 0.9 does not reach exact zero in so few frames, so the loop relies on the
    // view cutting a small speed to zero. The limit of 500 makes a flick that goes on for ever
    // fail instead of hang.
    while (_view->Velocity() != 0.0f && frames < 500) {
        _view->AfterTick(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(_view->Velocity(), 0.0f);
    EXPECT_LT(frames, 100); // 729 x 0.9^n falls within 0.1 after some 85 frames
}

// Pressing and releasing a row without moving raises EventSelectItem with the row's output index,
// while EventTapItem stays silent.
TEST_F(ConsoleViewTest, AShortPressOnARowIsATapAndAReleaseInTheSameInstantLeavesTheListStill) {
    LogRows(5);
    Step(30);
    std::vector<int> taps;
    std::vector<int> selections;
    _view->EventTapItem.Add([&](int aIndex) { taps.push_back(aIndex); });
    _view->EventSelectItem.Add([&](int aIndex) { selections.push_back(aIndex); });
    // Rows are pooled, so the row has to be looked up: outputIndex is the place in the console's
    // output, index the place in Rows().
    const auto visible = std::find_if(_view->VisibleRows().begin(), _view->VisibleRows().end(),
                                      [](const ConsoleView::VisibleRow& aRow) { return aRow.outputIndex == 3; });
    ASSERT_NE(visible, _view->VisibleRows().end());
    Kelmont::Tools::ConsoleOutputRow& row = *_view->Rows()[static_cast<size_t>(visible->index)];
    row.OnPress(true);
    _view->AfterTick(1.0f / 60.0f); // the drag starts
    row.OnPress(false);
    // Distance over time would be 0 / 0 here, and the resulting NaN would spread from the speed to
    // the scroll position; hence the finite checks on both.
    _view->AfterTick(0.0f); // let go with no time passed since the last sample
    EXPECT_TRUE(std::isfinite(_view->Velocity()));
    EXPECT_EQ(_view->Velocity(), 0.0f);
    EXPECT_TRUE(std::isfinite(_view->ScrollY()));
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(selections, (std::vector<int>{3}));
}

TEST_F(ConsoleViewTest, RowsShowTheNewestAtTheBottomAndTheRollerStaysWithNoRowShown) {
    LogRows(5);
    Step(30);
    ASSERT_EQ(_view->VisibleRows().size(), 6u);
    // The newest row sits lowest.
    const auto& rows = _view->Rows();
    const auto rowOf = [&](int aOutput) {
        for (const auto& visible : _view->VisibleRows()) {
            if (visible.outputIndex == aOutput)
                return rows[static_cast<size_t>(visible.index)];
        }
        // The cast is needed: the lambda's return type is deduced, and a bare nullptr would not
        // match the row pointer returned above.
        return static_cast<Kelmont::Tools::ConsoleOutputRow*>(nullptr);
    };
    ASSERT_NE(rowOf(5), nullptr);
    EXPECT_LT(rowOf(5)->GetTransform().LocalPosition().y, rowOf(0)->GetTransform().LocalPosition().y);
    EXPECT_EQ(rowOf(5)->lblText->GetText(), "row 4");
    Platform::SpriteWidget& roller = *_view->sprRoller.Get();
    const float rollerY = roller.GetTransform().LocalPosition().y;
    // Every class filtered out: no row passes, the list is empty and the roller stays.
    _console->FilterHandler(0);
    _console->FilterHandler(1);
    _console->FilterHandler(2);
    // Asks for a scroll while the list is empty. With no rows there is no range to place the
    // roller in, so its y must stay the value read before the filters.
    _view->ScrollTo(_view->TopBound() - 50.0f);
    Step(10);
    EXPECT_TRUE(_view->VisibleRows().empty());
    EXPECT_FLOAT_EQ(roller.GetTransform().LocalPosition().y, rollerY);
    EXPECT_FALSE(std::isnan(roller.GetTransform().LocalPosition().y));
}

TEST_F(ConsoleViewTest, ARowKeepsItsEarlierLookForAKindWithoutAStyle) {
    Kelmont::Tools::ConsoleOutputRow& row = *_view->Rows().front();
    std::erase_if(row.styles, [](const Kelmont::Tools::StyleItem& aStyle) { return aStyle.kind == LogKind::Command; });
    // Looked up after the erase, which would have invalidated an earlier iterator.
    const auto error = std::find_if(row.styles.begin(), row.styles.end(),
                                    [](const Kelmont::Tools::StyleItem& aStyle) { return aStyle.kind == LogKind::Error; });
    ASSERT_NE(error, row.styles.end());
    row.ApplyData(3, "broken", LogKind::Error, false);
    EXPECT_EQ(row.lblText->color, error->color);
    EXPECT_EQ(row.sprIcon->spriteName, error->icon);
    // Index and text change, but colour and icon stay those of the error. Even the sub-line flag
    // leaves the icon alone when the kind has no style.
    row.ApplyData(4, "-help", LogKind::Command, true);
    EXPECT_EQ(row.Index, 4);
    EXPECT_EQ(row.lblText->GetText(), "-help");
    EXPECT_EQ(row.lblText->color, error->color);
    EXPECT_EQ(row.sprIcon->spriteName, error->icon);
    row.ApplyData(5, "more", LogKind::Error, true); // a sub-line's icon, faded
    EXPECT_EQ(row.sprIcon->spriteName, row.sublineIcon);
    EXPECT_FLOAT_EQ(row.sprIcon->color.a, row.sublineAlpha);
}

TEST_F(ConsoleViewTest, TypedCharactersEditAndSubmitTheLineAndTabNeedsTheSuggestions) {
    std::vector<std::pair<int, int>> accepted;
    _view->EventAutoComplete.Add([&](int aIndex, int aArgument) { accepted.emplace_back(aIndex, aArgument); });
    Feed({InputEvent::Text("-hq\bel")});
    EXPECT_EQ(_view->Command(), "-hel");
    Feed({InputEvent::Text("\t")});
    EXPECT_TRUE(accepted.empty()) << "the suggestion panel is hidden";
    // The 2 passed here comes back in the event beside the suggestion's index. Tab takes the first
    // suggestion, which gives the pair (0, 2).
    _view->autoComplete->Show({"-help", "-hello"}, 2);
    Feed({InputEvent::Text("\t")});
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0], std::make_pair(0, 2));
    // The size before the submit is the index of the first line it adds. The input still reads
    // "-hel", so "p" completes the command and the newline sends it.
    const size_t at = _console->Output().size();
    Feed({InputEvent::Text("p\n")});
    EXPECT_EQ(_console->Output()[at].log, "-help");
    EXPECT_EQ(_console->Output()[at].kind, LogKind::Command);
    EXPECT_EQ(_view->Command(), "");
    EXPECT_EQ(_view->History(), (std::vector<std::string>{"-help"}));
}

TEST_F(ConsoleViewTest, TheStackTraceLayoutHidesTheInputRowAndTheCountersFollowTheMessages) {
    // The error takes output index 1, which is what the stack trace call below refers to. The 1 on
    // the info button comes from the line logged before the test.
    _console->Log("broken", "A()\nB()", LogKind::Error, false);
    _console->Warning("careful");
    EXPECT_EQ(_view->btnFilterInfo->Caption(), "1");
    EXPECT_EQ(_view->btnFilterWarning->Caption(), "1");
    EXPECT_EQ(_view->btnFilterError->Caption(), "1");
    _console->ViewStackTraceHandler(1);
    EXPECT_TRUE(_view->IsStacktraceMode());
    EXPECT_FALSE(_view->inputRow->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(_view->bottomLeft->GetSceneObject().IsActiveSelf());
    _view->btnBack->OnClick();
    EXPECT_FALSE(_view->IsStacktraceMode());
    EXPECT_TRUE(_view->inputRow->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(_view->bottomLeft->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(_view->btnFilterInfo->Caption(), "4");
}

// ---- the panels ----

TEST_F(ConsoleViewTest, ALongSuggestionListWrapsAndThePanelGrowsByRows) {
    ConsoleAutoComplete& panel = *_view->autoComplete.Get();
    panel.Show({"-one"}, 0);
    const int oneRow = panel.sprBackground->height;
    const int buttonHeight = panel.Buttons().front()->sprBackground->height;
    EXPECT_EQ(oneRow, 5 + buttonHeight);
    std::vector<std::string> many;
    for (int i = 0; i < 14; ++i)
        many.push_back("-suggestion_" + std::to_string(i));
    panel.Show(many, 1);
    float lowest = 0.0f;
    float widest = 0.0f;
    for (SimpleButton* button : panel.Buttons()) {
        lowest = std::min(lowest, button->GetTransform().LocalPosition().y);
        widest = std::max(widest, button->GetTransform().LocalPosition().x);
    }
    // Counts rows from the button positions: the first row sits at y -22, and each further one a
    // button height plus 5 lower. With buttons 20 high and the lowest at -72, 50 / 25 = 2, plus
    // the first row makes 3.
    const int rows = static_cast<int>(std::lround((-22.0f - lowest) / (5.0f + static_cast<float>(buttonHeight)))) + 1;
    ASSERT_GE(rows, 2) << "wider than 800 wraps";
    // A wrapped list has 5 more at the end than the single row above: three rows of 20 give 25 x 3
    // + 5 = 80.
    EXPECT_EQ(panel.sprBackground->height, (5 + buttonHeight) * rows + 5);
    EXPECT_LE(panel.sprBackground->width, 800 + 2 * panel.Buttons().front()->sprBackground->width);
}

TEST_F(ConsoleViewTest, ThreeSuggestionsAfterTenLeaveSevenPooledButtonsHidden) {
    ConsoleAutoComplete& panel = *_view->autoComplete.Get();
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back("-s" + std::to_string(i));
    panel.Show(ten, 0);
    // The shorter list reuses the pool: buttons 0 to 2 get new tags and captions, 3 to 9 are kept
    // with tag -1 and inactive.
    panel.Show({"-a", "-b", "-c"}, 0);
    ASSERT_EQ(panel.Buttons().size(), 10u);
    int hidden = 0;
    for (size_t i = 0; i < panel.Buttons().size(); ++i) {
        SimpleButton* button = panel.Buttons()[i];
        if (i < 3) {
            EXPECT_EQ(button->Tag, static_cast<int>(i));
            EXPECT_TRUE(button->GetSceneObject().IsActiveSelf());
        } else if (button->Tag == -1 && !button->GetSceneObject().IsActiveSelf()) {
            ++hidden;
        }
    }
    EXPECT_EQ(hidden, 7);
    EXPECT_EQ(panel.Buttons()[1]->Caption(), "-b");
    panel.Show({}, 0);
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_TRUE(std::all_of(panel.Buttons().begin(), panel.Buttons().end(), [](SimpleButton* aButton) { return aButton->Tag == -1; }));
}

TEST_F(ConsoleViewTest, AClickedSuggestionIsAcceptedWithItsArgument) {
    std::vector<std::pair<int, int>> accepted;
    _view->EventAutoComplete.Add([&](int aIndex, int aArgument) { accepted.emplace_back(aIndex, aArgument); });
    _view->autoComplete->Show({"-a", "-b"}, 3);
    _view->autoComplete->Buttons()[1]->OnClick();
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0], std::make_pair(1, 3));
}

TEST_F(ConsoleViewTest, TheSuggestionsSitBelowAShownHelpPanel) {
    ConsoleHelp& help = *_view->help.Get();
    ConsoleAutoComplete& panel = *_view->autoComplete.Get();
    panel.Show({"-a"}, 0);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalPosition().y, 0.0f);
    // The help's height depends on its content, so it is filled before the suggestions are shown
    // again and placed under it. A height of 60 would put them at -70.
    help.Show();
    help.SetDescription("Shows the help");
    help.SetArguments(true, {"name", "value"}, 0);
    panel.Show({"-a"}, 0);
    EXPECT_GT(help.Height(), 20.0f);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalPosition().y, -help.Height() - 10.0f);
}

TEST_F(ConsoleViewTest, TheHelpHighlightsTheArgumentBeingTypedClampedToTheLast) {
    ConsoleHelp& help = *_view->help.Get();
    help.Show();
    help.SetDescription("Sets a value");
    // Index 5 of three arguments is clamped to 2. The current name is wrapped in a colour tag, and
    // a space follows each name, the last included.
    help.SetArguments(true, {"a", "b", "c"}, 5);
    EXPECT_EQ(help.ArgumentIndex(), 2);
    EXPECT_EQ(help.ArgumentsText(), "a b [B8FF85]c[-] ");
    EXPECT_EQ(help.lblArguments->GetText(), "a b [B8FF85]c[-] ");
    help.SetArgumentIndex(-1);
    EXPECT_EQ(help.ArgumentsText(), "a b c ");
    const int withArguments = help.widget->height;
    help.SetArguments(false, {}, 0);
    EXPECT_FALSE(help.lblArguments->GetSceneObject().IsActiveSelf());
    EXPECT_LT(help.widget->height, withArguments);
}

} // namespace
