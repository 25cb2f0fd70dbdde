/*
 * Tests how the mapper service lists the controls of a controller type as rows and how it rebinds
 * one of them. GetControlsFor fills the rows from the player's maps; a row carries the ids of its
 * map and binding, and StartMapping takes such a row to know what to replace. After that the
 * capture is driven by frames: a key press ends it with a new binding, or the ten seconds run out.
 * Rows are snapshots, so the tests list them again after each change.
 */
#include "game/core/input/InputMapperService.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/core/input/InputTestWorld.h"
#include "tests/support/FreshStateTest.h"

namespace Vexmire {
namespace {

using Platform::AxisRange;
using Platform::ControllerType;
using Platform::KeyCode;
using Row = InputMapperService::ControlItem;
using Testing::InputTestWorld;

class InputMapperServiceTest : public ::Testing::FreshStateTest {
protected:
    // The service is handed to the world, which keeps it alive; mapper is a plain pointer for the
    // tests to call. The input system is set before the service is added.
    void SetUp() override {
        auto service = std::make_shared<InputMapperService>();
        service->SetInputSystem(world.system);
        mapper = service.get();
        world.services->Add(std::move(service));
    }

    // GetControlsFor appends to the list it is given, so each call here starts from a new one.
    std::vector<Row> Rows(ControllerType aType, const std::string& aCategory = "Infantry") const {
        std::vector<Row> rows;
        mapper->GetControlsFor(aType, aCategory, rows);
        return rows;
    }
    static std::vector<std::string> Names(const std::vector<Row>& aRows) {
        std::vector<std::string> names;
        for (const Row& row : aRows)
            names.push_back(row.actionName);
        return names;
    }
    // The name must be in the list, since the result refers to an element of aRows. With a
    // temporary list the reference holds only until the end of the full expression, so callers
    // either read a field at once or copy the row.
    static const Row& Find(const std::vector<Row>& aRows, const std::string& aName) {
        const auto found = std::find_if(aRows.begin(), aRows.end(), [&](const Row& aRow) { return aRow.actionName == aName; });
        EXPECT_NE(found, aRows.end()) << aName;
        return *found;
    }

    InputTestWorld world;
    InputMapperService* mapper = nullptr;
};

// The four axes are Horizontal, Vertical and their two Aim counterparts, which the joystick test
// lists. Without them nine rows remain, and their order is part of what is checked.
TEST_F(InputMapperServiceTest, KeyboardRowsSkipTheFourAxesAndListEveryOtherInfantryAction) {
    const std::vector<Row> rows = Rows(ControllerType::Keyboard);
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"Move Left", "Move Right", "Jump", "Fire", "Reload", "Activate", "Next Weapon",
                                                     "Prev Weapon", "Elimination"}));
    const Row& jump = Find(rows, "Jump");
    EXPECT_EQ(jump.controlName, "Space");
    EXPECT_EQ(jump.axisRange, AxisRange::Positive);
    EXPECT_EQ(jump.axisPole, Platform::Pole::Positive);
    EXPECT_FALSE(jump.isAxis);
    EXPECT_NE(jump.elementMap.id, 0);
    EXPECT_NE(jump.controllerMap, 0);
}

// The mouse gives the same number of rows as the keyboard, nine, whether or not an action is
// bound. Binding id 0 together with an empty control name marks an unbound row, such as Jump.
TEST_F(InputMapperServiceTest, MouseRowsListUnboundActionsWithAnEmptyControlName) {
    const std::vector<Row> rows = Rows(ControllerType::Mouse);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(Find(rows, "Fire").controlName, "Left Mouse Button");
    EXPECT_EQ(Find(rows, "Elimination").controlName, "Right Mouse Button");
    EXPECT_EQ(Find(rows, "Jump").controlName, "");
    EXPECT_EQ(Find(rows, "Jump").elementMap.id, 0);
    EXPECT_EQ(Find(rows, "Next Weapon").controlName, "Mouse Wheel");
}

// Each of the four axes gives two rows, the axis and its inversion, and the nine other actions
// give one each: 4 * 2 + 9 = 17 rows.
TEST_F(InputMapperServiceTest, JoystickRowsAddInvertRowsForTheAxesAndOnlyBoundActions) {
    EXPECT_TRUE(Rows(ControllerType::Joystick).empty()) << "no gamepad, no rows";
    world.Connect(1, "Pad", Testing::kPadGuid);
    world.Frame();
    const std::vector<Row> rows = Rows(ControllerType::Joystick);
    EXPECT_EQ(Names(rows),
              (std::vector<std::string>{"Horizontal", "Invert Horizontal", "Vertical", "Invert Vertical", "Aim Horizontal",
                                        "Invert Aim Horizontal", "Aim Vertical", "Invert Aim Vertical", "Move Left", "Move Right", "Jump",
                                        "Fire", "Reload", "Activate", "Next Weapon", "Prev Weapon", "Elimination"}));
    const Row& axis = Find(rows, "Horizontal");
    const Row& invert = Find(rows, "Invert Horizontal");
    EXPECT_EQ(axis.axisRange, AxisRange::Full);
    // isAxis tells the two rows of an axis apart: it is false on the plain row and true on the
    // Invert row, while both share the action id and the full range.
    EXPECT_FALSE(axis.isAxis);
    EXPECT_EQ(invert.axisRange, AxisRange::Full);
    EXPECT_TRUE(invert.isAxis);
    EXPECT_EQ(invert.controlName, "Left Stick X");
    EXPECT_EQ(invert.actionId, axis.actionId);
    EXPECT_EQ(Find(rows, "Jump").controlName, "A");
    EXPECT_EQ(Find(rows, "Jump").axisRange, AxisRange::Positive);

    // An action without a binding is left out.
    Platform::ControllerMap* map = world.system.Player(0).FindMap(axis.controllerMap);
    ASSERT_NE(map, nullptr);
    // Removing the binding straight from the player's map shows that the list is built anew from
    // the maps on each call. Unlike on the mouse, the row goes away instead of staying with an
    // empty name.
    map->RemoveBinding(Find(rows, "Reload").elementMap.id);
    const std::vector<Row> after = Rows(ControllerType::Joystick);
    EXPECT_EQ(after.size(), rows.size() - 1);
    const std::vector<std::string> names = Names(after);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Reload"), 0);
}

TEST_F(InputMapperServiceTest, TheLastMatchingBindingInTheMapNamesTheRow) {
    world.Connect(1, "Pad", Testing::kPadGuid);
    world.Frame();
    // Copied by value because the temporary list is gone after this statement, while the row's ids
    // are needed further down.
    const Row axis = Find(Rows(ControllerType::Joystick), "Horizontal");
    Platform::ControllerMap* map = world.system.Player(0).FindMap(axis.controllerMap);
    Platform::ElementBinding second;
    ASSERT_TRUE(world.system.MakeBinding(ControllerType::Joystick, world.system.Player(0).Joysticks().front(), "Right Stick X", second));
    // The new binding gets an id of its own, which lets the last check tell it from the one
    // already on Horizontal. It goes into the same map, behind that first binding.
    second.id = world.system.NextBindingId();
    second.actionId = axis.actionId;
    map->AddBinding(second);
    const Row row = Find(Rows(ControllerType::Joystick), "Horizontal");
    EXPECT_EQ(row.controlName, "Right Stick X");
    EXPECT_EQ(row.elementMap.id, second.id);
}

// An empty list is the answer in each of these cases; the caller gets no error to handle.
TEST_F(InputMapperServiceTest, UnknownCategoriesAndMissingControllersGiveNoRows) {
    EXPECT_TRUE(Rows(ControllerType::Keyboard, "Cavalry").empty());
    EXPECT_TRUE(Rows(ControllerType::Keyboard, "UI").empty()) << "not a user-assignable category";
    EXPECT_TRUE(Rows(ControllerType::Custom).empty());
}

// The list is not cleared on entry. Two calls with nine rows each give 18, and row 9 is the first
// row of the second call, so a caller that refreshes a list has to clear it first.
TEST_F(InputMapperServiceTest, ListingTwiceOnOneListDuplicatesTheRows) {
    std::vector<Row> rows;
    mapper->GetControlsFor(ControllerType::Keyboard, "Infantry", rows);
    mapper->GetControlsFor(ControllerType::Keyboard, "Infantry", rows);
    EXPECT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows[0].actionName, rows[9].actionName);
}

TEST_F(InputMapperServiceTest, ACaptureReplacesTheRowsBindingAndAConflictGivesWay) {
    world.Frame();
    EXPECT_EQ(mapper->TotalTime(), 10.0);
    mapper->StartMapping(Find(Rows(ControllerType::Keyboard), "Jump"));
    world.Frame();
    // One frame of 1/60 s has passed since the start, so about 9.98 of the 10 seconds are left.
    EXPECT_GT(mapper->RemainingTime(), 9.0);
    // J is bound to Fire at this point, which makes the capture a conflict. The tap takes two
    // frames, one for the press and one for the release.
    world.Tap(KeyCode::J); // Fire's key
    const std::vector<Row> rows = Rows(ControllerType::Keyboard);
    EXPECT_EQ(Find(rows, "Jump").controlName, "J");
    EXPECT_EQ(Find(rows, "Fire").controlName, "") << "the conflicting binding was replaced";
    // The tap above was used up by the capture, so the key is pressed again to see which action it
    // now triggers.
    world.system.HandleEvent(Platform::InputEvent::Key(KeyCode::J, true));
    world.Frame();
    EXPECT_TRUE(world.system.Player(0).GetButton("Jump"));
    EXPECT_FALSE(world.system.Player(0).GetButton("Fire"));
}

// The scale of 0.25 is replaced by 1 for as long as the service listens. The frames add up to the
// ten seconds: 5.0 + 4.9 = 9.9 leaves 0.1 s and the scale still at 1, and the last 0.1 s uses up
// the rest.
TEST_F(InputMapperServiceTest, StartMappingRunsAtTimeScaleOneAndRestoresItAtTheTimeOut) {
    Platform::Time::SetTimeScale(0.25f);
    world.Frame();
    mapper->StartMapping(Find(Rows(ControllerType::Keyboard), "Jump"));
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    world.Frame(5.0);
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    world.Frame(4.9);
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f) << "0.1 s left";
    EXPECT_TRUE(mapper->IsStartedListening());
    world.Frame(0.1);
    EXPECT_LE(mapper->RemainingTime(), 0.0);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.25f) << "given back on the first frame with no time left";
    EXPECT_FALSE(mapper->IsStartedListening());
    EXPECT_EQ(Find(Rows(ControllerType::Keyboard), "Jump").controlName, "Space") << "nothing was captured";
}

// A start that noted the time scale again while listening would note the 1 set by the first start
// in place of the 0, and the game would run on after the capture. The second call must therefore
// change neither the stored scale nor the row being mapped.
TEST_F(InputMapperServiceTest, ASecondStartWhileListeningKeepsThePausedGamePaused) {
    Platform::Time::SetTimeScale(0.0f); // the editor was opened from the pause screen
    world.Frame();
    const std::vector<Row> rows = Rows(ControllerType::Keyboard);
    mapper->StartMapping(Find(rows, "Jump"));
    world.Frame();
    mapper->StartMapping(Find(rows, "Reload")); // ignored: still listening for Jump
    world.Tap(KeyCode::K);
    EXPECT_EQ(Find(Rows(ControllerType::Keyboard), "Jump").controlName, "K");
    EXPECT_EQ(Find(Rows(ControllerType::Keyboard), "Reload").controlName, "R");
    // Gives the service a further frame after the capture before the scale and the listening state
    // are read.
    world.Frame();
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(mapper->IsStartedListening());
}

TEST_F(InputMapperServiceTest, SavedControlsSurviveAndDefaultsComeBack) {
    world.Frame();
    mapper->StartMapping(Find(Rows(ControllerType::Keyboard), "Reload"));
    world.Frame();
    world.Tap(KeyCode::T);
    mapper->SaveControls();
    EXPECT_FALSE(world.store.Values().empty());
    {
        // A later run reads the saved binding.
        Platform::InputSystem again;
        // The second system loads the same configuration file, where Reload is on R, so a reaction
        // to T can come only from what SaveControls wrote to the shared store.
        again.Configure(Platform::InputConfig::LoadFile(::Testing::SourceDir() + "/data/Input/InputConfig.json"), &world.store);
        again.HandleEvent(Platform::InputEvent::Key(KeyCode::T, true));
        again.Update(1.0);
        EXPECT_TRUE(again.Player(0).GetButton("Reload"));
    }
    // The defaults replace the binding in the running system even though a saved one exists.
    mapper->SetDefaultControlsFor(ControllerType::Keyboard);
    EXPECT_EQ(Find(Rows(ControllerType::Keyboard), "Reload").controlName, "R");
}

} // namespace
} // namespace Vexmire
