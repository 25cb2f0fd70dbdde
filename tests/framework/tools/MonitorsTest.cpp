/*
 * Checks the texts and the small monitor views of the overlay: time and number formatting, the
 * one-line debug panel, the FPS and memory charts, and the list of watched values. The views are
 * put together by hand from scene objects. A chart view is filled in while its object is inactive,
 * because waking it builds the chart from the fields as they are then. Samples go in through
 * AddValue or Tick and keys through Watch and Unwatch, and the tests read back bars, labels and
 * pooled rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/tools/DebugPanelView.h"
#include "framework/tools/FpsMonitor.h"
#include "framework/tools/MemoryMonitor.h"
#include "framework/tools/Monitor.h"
#include "framework/tools/ToolsText.h"
#include "platform/core/LogSink.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Widget.h"
#include "tests/framework/tools/ToolsFixture.h"

using Kelmont::Tools::DebugPanelView;
using Kelmont::Tools::FpsMonitorView;
using Kelmont::Tools::MemoryMonitorView;
using Kelmont::Tools::MonitorRowView;
using Kelmont::Tools::MonitorView;
using Kelmont::Tools::ToolsText;
using Platform::Color;

namespace {

const Color kLow(1, 0, 0, 1), kHigh(0, 1, 0, 1);

class MonitorsTest : public ToolsTest::ToolsFixture {
protected:
    // An inactive bar template under aParent.
    Platform::SpriteWidget* BarTemplate(Platform::SceneObject& aParent, const std::string& aName) {
        Platform::SceneObject& object = MakeObject(aName, &aParent);
        auto& sprite = object.AddComponent<Platform::SpriteWidget>();
        sprite.SetSize(10, 2);
        object.SetActive(false);
        return &sprite;
    }
    // An FPS view of aColumns columns and the two colours low and high, woken (its chart built).
    FpsMonitorView& MakeFpsView(int aColumns, std::vector<Color> aColors = {kLow, kHigh}) {
        Platform::SceneObject& object = MakeObject("Fps");
        // Kept inactive until the last field is set: the chart built on waking needs the
        // templates, the column count and the colours in place.
        object.SetActive(false);
        auto& view = object.AddComponent<FpsMonitorView>();
        view.chartBackgroundItem = BarTemplate(object, "Back");
        view.chartForegroundItem = BarTemplate(object, "Bar");
        view.lblFps = &MakeObject("lblFps", &object).AddComponent<Platform::Label>();
        view.lblMsec = &MakeObject("lblMsec", &object).AddComponent<Platform::Label>();
        view.lblMinFps = &MakeObject("lblMinFps", &object).AddComponent<Platform::Label>();
        view.chartItemsCount = aColumns;
        view.chartItemsInterval = 12;
        view.colors = std::move(aColors);
        object.SetActive(true); // wakes: the chart is built
        return view;
    }
};

TEST(ToolsText, RunTimeReadsInHoursMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Seconds are cut off, not rounded: 59.4 reads 59s, and 3599.9 stays at 59m 59s. Leading units
    // of zero are left out, but zeros after the first written unit are kept, as in 500h 0m 0s.
    const Case cases[] = {
        {0.0, "0s"},
        {59.4, "59s"},
        {61.0, "1m 1s"},
        {3599.9, "59m 59s"},
        {3725.0, "1h 2m 5s"},
        {499.0 * 3600 + 59, "499h 0m 59s"},
        {500.0 * 3600, "500h 0m 0s"},
        {1234.0 * 3600 + 61, "1234h 1m 1s"}, // past the table: written out
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolsText::Time(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(ToolsText::Number(42), "42");
    // Unlike Time, Number does not go past its table: 600 is held at the last entry, 499, and -3
    // at the first, 0.
    EXPECT_EQ(ToolsText::Number(600), "499");
    EXPECT_EQ(ToolsText::Number(-3), "0");
    EXPECT_EQ(&ToolsText::Number(7), &ToolsText::Number(7)) << "one table, no text made per call";
}

TEST_F(MonitorsTest, TheDebugPanelJoinsItsValuesAndCapsTheFrameRate) {
    Platform::SceneObject& object = MakeObject("DebugPanel");
    auto& panel = object.AddComponent<DebugPanelView>();
    auto& caption = MakeObject("Caption", &object).AddComponent<Platform::Label>();
    panel.lblCaption = &caption;
    panel.showFps = true;
    panel.showTime = true;
    // A frame of 0.001 s is 1000 fps, beyond the number table, so the panel reads 499.
    for (int i = 0; i < 200; ++i)
        panel.Tick(0.001f); // 1000 fps
    const std::string line = caption.GetText();
    EXPECT_EQ(line.substr(0, line.find("  |  ")), "499 fps") << line;
    EXPECT_NE(line.find("  |  "), std::string::npos) << line;

    // Watched keys keep their place; only values show.
    panel.Watch("FPS", "60 fps");
    // The panel's own frame rate and time hold slots 0 and 1 under "FPS" and "TIME", so "VER"
    // takes slot 2. Watching "FPS" again writes over slot 0, and unwatching an unknown key changes
    // nothing.
    panel.Watch("VER", "1");
    panel.Watch("FPS", "61 fps");
    panel.Unwatch("nothing");
    ASSERT_EQ(panel.Values().size(), 3u);
    EXPECT_EQ(panel.Values()[0], "61 fps");
    EXPECT_EQ(panel.Values()[2], "1");
    // Both switches go off first, or the next Tick would put its own frame rate and time back
    // among the values.
    panel.showFps = panel.showTime = false;
    panel.Unwatch("TIME");
    panel.Tick(1.0f);
    EXPECT_EQ(caption.GetText(), "61 fps  |  1");
}

TEST_F(MonitorsTest, TheLowestLabelReadsZeroUntilEveryColumnHoldsASample) {
    FpsMonitorView& view = MakeFpsView(3);
    view.Show();
    view.AddValue(60.0f, 16.7f);
    // The sample equal to the maximum is a full-height bar in the last colour.
    EXPECT_EQ(view.Chart()[2].bar->height, 100);
    EXPECT_EQ(view.Chart()[2].bar->color, kHigh);
    view.AddValue(30.0f, 33.3f);
    EXPECT_EQ(view.lblMinFps->GetText(), "0") << "the columns read before the shift still hold an empty one";
    view.AddValue(45.0f, 22.2f); // read: 0 (the sample Show added again), 60, 30 and the new 45
    EXPECT_EQ(view.lblMinFps->GetText(), "30");
    EXPECT_EQ(view.lblFps->GetText(), "45.0");
    EXPECT_EQ(view.lblMsec->GetText(), "22.2");
    // The maximum is also read before the shift, so the 60 that drops out with this sample still
    // sets the scale: 30 / 60 gives 50, 45 / 60 gives 75 and 20 / 60 gives 33.
    view.AddValue(20.0f, 50.0f);
    EXPECT_EQ(view.lblMinFps->GetText(), "20");
    // [30, 45, 20] of the maximum 60: half height and above take the last colour, below it the first.
    ASSERT_EQ(view.Chart().size(), 3u);
    EXPECT_EQ(view.Chart()[0].bar->height, 50);
    EXPECT_EQ(view.Chart()[1].bar->height, 75);
    EXPECT_EQ(view.Chart()[2].bar->height, 33);
    EXPECT_EQ(view.Chart()[0].bar->color, kHigh);
    EXPECT_EQ(view.Chart()[2].bar->color, kLow);
    EXPECT_FLOAT_EQ(view.lblMinFps->GetTransform().LocalPosition().x, -146.0f);
    // The label's y is the height of the lowest bar, 33, and it takes that bar's colour.
    EXPECT_FLOAT_EQ(view.lblMinFps->GetTransform().LocalPosition().y, 33.0f);
    EXPECT_EQ(view.lblMinFps->color, kLow);
}

TEST_F(MonitorsTest, AHiddenChartShiftsWithoutDrawingAndShowingAddsTheLastSampleAgain) {
    FpsMonitorView& view = MakeFpsView(3);
    view.Hide();
    // While hidden, the values still move one column left per sample, which leaves 60 and 50 in
    // the last two, and the labels stay empty. Show then adds 50 again, making 60, 50, 50.
    view.AddValue(60.0f, 16.7f);
    view.AddValue(50.0f, 20.0f);
    EXPECT_FLOAT_EQ(view.Chart()[2].value, 50.0f);
    EXPECT_FLOAT_EQ(view.Chart()[1].value, 60.0f);
    EXPECT_EQ(view.lblFps->GetText(), "");
    view.Show();
    EXPECT_FLOAT_EQ(view.Chart()[0].value, 60.0f);
    EXPECT_FLOAT_EQ(view.Chart()[1].value, 50.0f);
    EXPECT_FLOAT_EQ(view.Chart()[2].value, 50.0f);
    EXPECT_EQ(view.lblMinFps->GetText(), "0"); // the empty column was read before the shift

    // With one column the new sample replaces the old value and, as its own maximum, is drawn at
    // full height.
    FpsMonitorView& single = MakeFpsView(1);
    single.Show();
    single.AddValue(30.0f, 33.3f);
    ASSERT_EQ(single.Chart().size(), 1u);
    EXPECT_FLOAT_EQ(single.Chart()[0].value, 30.0f);
    EXPECT_EQ(single.Chart()[0].bar->height, 100);
}

TEST_F(MonitorsTest, AnFpsViewWithoutColoursOrColumnsWarnsAndShowsNoChart) {
    for (const auto& [columns, colors] : std::vector<std::pair<int, std::vector<Color>>>{{3, {}}, {0, {kLow}}}) {
        // Has to exist before the view is made, since waking the view writes the warning. A new
        // capture per round keeps the two counts apart.
        Platform::ScopedLogCapture log;
        FpsMonitorView& view = MakeFpsView(columns, colors);
        EXPECT_FALSE(view.HasChart());
        EXPECT_EQ(log.Entries().size(), 1u);
        view.Show();
        view.AddValue(60.0f, 16.7f); // no arrays are read
        EXPECT_TRUE(view.Chart().empty());
    }
}

TEST_F(MonitorsTest, TheMemoryChartScalesEveryBarByTheLargestReservedValue) {
    Platform::SceneObject& object = MakeObject("Memory");
    object.SetActive(false);
    auto& view = object.AddComponent<MemoryMonitorView>();
    view.chartForegroundItem = BarTemplate(object, "Bar");
    view.lblAllocated = &MakeObject("lblAllocated", &object).AddComponent<Platform::Label>();
    view.chartItemsCount = 2;
    object.SetActive(true);
    view.Show();
    view.AddValue(200.0f, 100.0f, 50.0f);
    view.AddValue(400.0f, 300.0f, 500.0f); // the heap does not count towards the scale
    ASSERT_EQ(view.Chart().size(), 2u);
    // Heights are percentages of 400, the largest reserved value: the earlier 200 gives 50, the
    // allocated 300 gives 75, and the heap of 500 rises past full height to 125.
    EXPECT_EQ(view.Chart()[0].reserved->height, 50);
    EXPECT_EQ(view.Chart()[1].reserved->height, 100);
    EXPECT_EQ(view.Chart()[1].allocated->height, 75);
    EXPECT_EQ(view.Chart()[1].heap->height, 125);
    EXPECT_EQ(view.lblAllocated->GetText(), "300.00");
}

TEST_F(MonitorsTest, AFreedRowServesTheNextKeyAndKnownKeysKeepTheirPlace) {
    Platform::SceneObject& object = MakeObject("Monitor");
    auto& view = object.AddComponent<MonitorView>();
    view.container = &MakeObject("Rows", &object).AddComponent<Platform::Widget>();
    Platform::SceneObject& rowObject = MakeObject("Row", &object);
    auto& row = rowObject.AddComponent<MonitorRowView>();
    row.lblTitle = &MakeObject("Title", &rowObject).AddComponent<Platform::Label>();
    row.lblValue = &MakeObject("Value", &rowObject).AddComponent<Platform::Label>();
    rowObject.SetActive(false);
    view.rowItem = &row;
    view.interval = 24.0f;
    view.Show();
    view.Watch("Playtime", "1s");
    view.Watch("Level", "Level_01");
    view.Watch("Playtime", "2s");
    ASSERT_EQ(view.Items().size(), 2u);
    EXPECT_EQ(view.Items()[0].key, "Playtime");
    EXPECT_EQ(view.Items()[0].row->lblValue->GetText(), "2s");
    // Rows lie one interval apart going down, so the second is at -24 and the container is 2 x 24
    // = 48 high.
    EXPECT_FLOAT_EQ(view.Items()[1].row->GetTransform().LocalPosition().y, -24.0f);
    EXPECT_EQ(view.container->height, 48);

    // Kept before Unwatch, because the list closes up behind the removed key: "Level" moves to 0,
    // and "Kills" is added at 1 on the freed row.
    MonitorRowView* freed = view.Items()[0].row;
    view.Unwatch("Playtime");
    EXPECT_TRUE(freed->IsAvail());
    EXPECT_FALSE(freed->GetSceneObject().IsActiveSelf());
    view.Watch("Kills", "3");
    EXPECT_EQ(view.Items()[1].row, freed);
    EXPECT_EQ(view.Rows().size(), 2u) << "no new row while one is free";
    EXPECT_EQ(freed->lblTitle->GetText(), "Kills");
}

} // namespace
