#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/tools/Console.h"
#include "framework/tools/IWidget.h"
#include "platform/core/Color.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"
#include "platform/ui/PointerHandler.h"

namespace Platform {
class Label;
class Panel;
class ScreenKeyboard;
class SpriteWidget;
class Widget;
} // namespace Platform

namespace Kelmont::Tools {

class ConsoleAutoComplete;
class ConsoleHelp;
class SimpleButton;

inline const Platform::EnumInfo& DescribeEnum(LogKind) {
    static const auto info = Platform::EnumInfo::Make<LogKind>("LogKind", {{"Regular", LogKind::Regular},
                                                                           {"Command", LogKind::Command},
                                                                           {"Info", LogKind::Info},
                                                                           {"Warning", LogKind::Warning},
                                                                           {"Error", LogKind::Error},
                                                                           {"Assert", LogKind::Assert},
                                                                           {"Exception", LogKind::Exception}});
    return info;
}

/// The look of the rows of one `LogKind`: icon sprite and colour of icon and text.
struct StyleItem {
    std::string name;
    LogKind kind = LogKind::Regular;
    std::string icon;
    Platform::Color color = Platform::Color::White();

    static void Describe(Platform::TypeBuilder<StyleItem>& aType);
};

/// One row of console output on screen: a kind icon, the text and a stack-trace button. Rows are
/// pooled by the view; a free row (`IsAvail`) is hidden.
class ConsoleOutputRow : public Platform::SceneComponent, public Platform::IPointerHandler {
public:
    KelEvent<int> EventDown;       // aIndex
    KelEvent<int> EventUp;         // aIndex
    KelEvent<int> EventStackTrace; // aIndex

    Platform::Ref<Platform::SpriteWidget> sprIcon;
    Platform::Ref<Platform::Label> lblText;
    Platform::Ref<SimpleButton> btnCopy;
    std::vector<StyleItem> styles;
    std::string sublineIcon;
    float sublineAlpha = 0.5f;

    int Index = 0;
    bool IsPressed = false;

    [[nodiscard]] bool IsAvail() const { return _isAvailable; }
    /// A free row is hidden, a taken one shown; taking a row still pressed releases it first.
    void SetAvail(bool aAvail);
    /// The index and text, then the look of the first style of aKind; without one the row keeps
    /// its earlier look.
    ConsoleOutputRow& ApplyData(int aIndex, const std::string& aText, LogKind aKind, bool aSubLine);
    ConsoleOutputRow& SetWidth(float aWidth);
    ConsoleOutputRow& SetPosition(float aX, float aY);

    void OnWake() override;
    void OnDestroyed() override;
    void OnPress(bool aIsDown) override;
    static void Describe(Platform::TypeBuilder<ConsoleOutputRow>& aType);

private:
    bool _isAvailable = true;
    KelEvent<SimpleButton*>::HandlerId _copyClick = 0;
};

/// The console's screen: output rows newest at the bottom, scrolled by drag, flick, Page Up, Page
/// Down and Home; an input line with a blinking cursor and a history (Up and Down arrows); filter
/// and tool buttons; the suggestion and help panels. It holds no log data: it asks its console
/// for rows through `RequestDataDelegate` and `InFilterDelegate` and reports through its events.
/// All its timing is unscaled.
class ConsoleView : public Platform::SceneComponent, public IWidget {
public:
    using ItemSelectionDelegate = KelEvent<int>;
    using AutoCompleteDelegate = KelEvent<int, int>; // aAutoCompleteIndex, aArgumentIndex
    using CommandDelegate = KelEvent<std::string>;
    using RequestData = std::function<OutputItem(int)>;
    using RequestFilter = std::function<bool(int)>;

    struct VisibleRow {
        int outputIndex = 0;
        int index = 0; // in the pool
        double time = 0.0;
    };

    static constexpr float ACCEL_FACTOR = 1.0f;
    static constexpr float DECAY_FACTOR = 0.9f;

    ItemSelectionDelegate EventTapItem;
    ItemSelectionDelegate EventSelectItem;
    ItemSelectionDelegate EventViewStackTrace;
    AutoCompleteDelegate EventAutoComplete;
    CommandDelegate EventUpdateCommand;
    CommandDelegate EventExecuteCommand;
    RequestData RequestDataDelegate;
    RequestFilter InFilterDelegate;

    Platform::Ref<Platform::Panel> panel;
    Platform::Ref<Platform::SpriteWidget> sprBackground;
    Platform::Vec2 panelPadding{5.0f, 5.0f};
    Platform::Ref<Platform::Widget> widget;
    Platform::Ref<ConsoleOutputRow> outputTemplate;
    Platform::Vec2 offset{-450.0f, -134.0f};
    int numRows = 0;
    int interval = 24;
    float selectSpeed = 10.0f;
    Platform::Ref<Platform::Label> lblQuery;
    Platform::Ref<Platform::SpriteWidget> sprRoller;
    float minRollerSize = 12.0f;
    float rollerHorizontalPosition = -270.0f;
    float padding = 0.0f;
    Platform::Ref<SimpleButton> btnKeyboard, btnClearLog, btnCopyLog, btnHelp, btnFilterInfo, btnFilterWarning, btnFilterError, btnBack,
        btnCopyStacktrace;
    Platform::Ref<Platform::Widget> topLeft, topRight, bottomRight, bottomLeft, inputRow;
    std::vector<Platform::Ref<SimpleButton>> alignButtons;
    float buttonsInterval = 4.0f;
    Platform::Ref<ConsoleHelp> help;
    Platform::Ref<ConsoleAutoComplete> autoComplete;

    ~ConsoleView() override;

    void Show() override;
    void Hide() override;
    void SetResizeScreenHandler(ResizeScreenHandler* aHandler) override;
    [[nodiscard]] bool Visible() const override { return _isVisible; }

    [[nodiscard]] const std::string& Command() const { return _command; }
    /// Sets the text, shows the cursor, restarts the blink and raises `EventUpdateCommand`.
    void SetCommandText(const std::string& aCommand);
    /// Sets the text and raises `EventUpdateCommand`; the cursor stays as it is.
    void SetCommand(const std::string& aCommand);
    void ResetBlink();
    void UpdateCommand(bool aSendEvent);
    void AddCommandToHistory(const std::string& aLine);
    [[nodiscard]] const std::vector<std::string>& History() const { return _historyOfCommands; }

    void UpdateVisual(int aOutputCount, int aFilteredCount);
    void ScrollTo(float aValue);
    [[nodiscard]] float TopBound() const { return _topBound; }
    [[nodiscard]] float BottomBound() const { return _bottomBound; }
    [[nodiscard]] float ScrollY() const { return _scrollY; }
    [[nodiscard]] float TargetScrollY() const { return _targetScrollY; }
    [[nodiscard]] float Velocity() const { return _velocity; }
    [[nodiscard]] bool IsStacktraceMode() const { return _isStacktraceMode; }
    void SetStacktraceMode(bool aMode);
    [[nodiscard]] float Transparency() const;
    void SetTransparency(float aValue);
    void ClearRows();
    void ForceUpdateRows();
    void AutoComplete(int aIndex, int aArgumentIndex);
    void Drag(const Platform::Vec2& aDelta);
    [[nodiscard]] const std::vector<VisibleRow>& VisibleRows() const { return _visibleRows; }
    [[nodiscard]] const std::vector<ConsoleOutputRow*>& Rows() const { return _rows; }

    /// One frame's input and layout, and the scrolling after it; the engine's callbacks run them
    /// with the unscaled frame time, tests may call them directly.
    void Tick(float aDeltaTime);
    void AfterTick(float aDeltaTime);
    /// A throw of the list with aVelocity units per second, as a released drag leaves it.
    void Fling(float aVelocity) { _velocity = aVelocity; }

    void OnWake() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnDestroyed() override;
    static void Describe(Platform::TypeBuilder<ConsoleView>& aType);

private:
    void SetUp();
    void RowDown(int aIndex);
    void RowUp(int aIndex);
    ConsoleOutputRow* TakeRow(int& aPoolIndex);
    void FreeRow(int aPoolIndex);
    void UpdateScroll(double aNow);
    void AddVisibleRow(int aOutputIndex, float aX, float aY, double aNow);
    void ReleaseInvisibleRows(double aNow);
    void UpdateRoller();
    void AlignButtons(float aDeltaTime);
    [[nodiscard]] bool KeyDown(int aKey) const;
    [[nodiscard]] float PointerY() const;
    void TypeCharacters(const std::string& aTyped);
    void MoveHistory(int aStep);

    std::string _command;
    bool _cursorVisible = false;
    float _blinkInterval = 0.0f;
    std::shared_ptr<Platform::ScreenKeyboard> _keyboard;
    std::vector<std::string> _historyOfCommands;
    int _historyCommandIndex = -1;
    std::vector<ConsoleOutputRow*> _rows;
    std::vector<VisibleRow> _visibleRows;
    int _outputCount = 0;
    float _scrollY = 0.0f;
    float _targetScrollY = 0.0f;
    bool _isScrollToTarget = false;
    bool _isPressed = false;
    bool _isReleased = true;
    bool _isDrag = false;
    bool _isDown = false;
    float _dragOffset = 0.0f;
    float _x1 = 0.0f, _x2 = 0.0f;
    double _t1 = 0.0, _t2 = 0.0;
    float _velocity = 0.0f;
    Platform::Vec2 _touchPosition;
    int _tapIndex = 0;
    int _selectedIndex = 0;
    float _listHeight = 0.0f;
    float _heightHalf = 0.0f;
    float _visibleHeight = 0.0f;
    float _visiblePercent = 0.0f;
    float _topBound = 0.0f;
    float _bottomBound = 0.0f;
    bool _isUpdateAligment = false;
    float _aligmentTime = 0.0f;
    int _oldBackgroundWidth = -1;
    bool _isStacktraceMode = false;
    bool _isVisible = true;
    Platform::Vec2 _dragPosition;
    Platform::Ref<ResizeScreenHandler> _resizeScreenHandler;
    bool _isInitialized = false;
    bool _hasHandlers = false;
    double _clock = 0.0;                // unscaled time of this view's frames
    std::optional<float> _transparency; // the value last set, unclamped
    KelEvent<SimpleButton*>::HandlerId _keyboardClick = 0;
};

} // namespace Kelmont::Tools
