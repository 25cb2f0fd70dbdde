/*
 * Shows a scrolling log through a fixed pool of rows, together with a command line and its
 * history. Tick handles the on-screen keyboard, cursor, keys and typed text, and raises events for
 * whoever listens; AfterTick turns presses on rows into drags, glides and taps that move _scrollY.
 * From _scrollY, UpdateScroll asks the delegates which entries pass the filters and what they
 * hold, then fills, moves or frees rows. The scroll bounds and roller size come from the counts
 * last given to UpdateVisual, and no row can appear until SetUp has filled the pool.
 */
#include "framework/tools/ConsoleView.h"

#include <algorithm>
#include <cmath>

#include "framework/tools/ConsolePanels.h"
#include "framework/tools/ResizeScreenHandler.h"
#include "framework/tools/SimpleButton.h"
#include "framework/utils/KelMath.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/device/ScreenKeyboard.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Widget.h"

namespace Kelmont::Tools {

namespace {

constexpr float kBlinkInterval = 0.5f;
constexpr float kPageStep = 100.0f;
constexpr float kTapDistance = 50.0f;
constexpr float kClipHeight = 342.0f;

// The length of the last UTF-8 character of aText; 0 when empty.
size_t LastCharacterLength(const std::string& aText) {
    // Continuation bytes start with the bits 10, so the count runs back to the first byte that
    // does not. For "aé", bytes 61 C3 A9, it counts A9 and C3 and returns 2.
    size_t length = 0;
    for (size_t i = aText.size(); i > 0; --i) {
        ++length;
        if ((static_cast<unsigned char>(aText[i - 1]) & 0xC0) != 0x80)
            break;
    }
    return length;
}

void SetActive(Platform::Widget* aWidget, bool aActive) {
    if (aWidget != nullptr)
        aWidget->GetSceneObject().SetActive(aActive);
}

} // namespace

// ---- StyleItem -------------------------------------------------------------------------------

void StyleItem::Describe(Platform::TypeBuilder<StyleItem>& aType) {
    aType.Name("ConsoleOutputRow.StyleItem");
    aType.Field("name", &StyleItem::name).Serialized();
    aType.Field("kind", &StyleItem::kind).Serialized();
    aType.Field("icon", &StyleItem::icon).Serialized();
    aType.Field("color", &StyleItem::color).Serialized();
}

// ---- ConsoleOutputRow ------------------------------------------------------------------------

void ConsoleOutputRow::OnWake() {
    // Index is read at the click, so a reused row reports the entry it shows at that moment.
    if (SimpleButton* copy = btnCopy.Get())
        _copyClick = copy->EventClick.Add([this](SimpleButton*) { EventStackTrace.Invoke(Index); });
}

void ConsoleOutputRow::OnDestroyed() {
    if (SimpleButton* copy = btnCopy.Get())
        copy->EventClick.Remove(_copyClick);
}

// Marks the row free or in use; a free row is hidden. A row freed while pressed sends its own
// EventUp, so that the view does not go on treating a hidden row as held.
void ConsoleOutputRow::SetAvail(bool aAvail) {
    _isAvailable = aAvail;
    if (!aAvail && IsPressed) {
        IsPressed = false;
        EventUp.Invoke(Index);
    }
    GetSceneObject().SetActive(!aAvail);
}

// Fills the row for one log entry and returns it so that calls can be chained. A kind without a
// style still gets its text, but the colour and icon stay as the row's last use left them.
ConsoleOutputRow& ConsoleOutputRow::ApplyData(int aIndex, const std::string& aText, LogKind aKind, bool aSubLine) {
    Index = aIndex;
    if (Platform::Label* label = lblText.Get())
        label->SetText(aText);
    const auto style = std::find_if(styles.begin(), styles.end(), [aKind](const StyleItem& aStyle) { return aStyle.kind == aKind; });
    if (style == styles.end())
        return *this;
    if (Platform::Label* label = lblText.Get())
        label->SetColor(style->color);
    if (Platform::SpriteWidget* icon = sprIcon.Get()) {
        Platform::Color color = style->color;
        if (aSubLine) {
            icon->SetSpriteName(sublineIcon);
            color.a = sublineAlpha;
        } else {
            icon->SetSpriteName(style->icon);
        }
        icon->SetColor(color);
    }
    return *this;
}

ConsoleOutputRow& ConsoleOutputRow::SetWidth(float aWidth) {
    if (Platform::Label* label = lblText.Get())
        label->SetSize(std::max(2, static_cast<int>(Platform::Math::RoundToInt(aWidth))), label->height);
    return *this;
}

ConsoleOutputRow& ConsoleOutputRow::SetPosition(float aX, float aY) {
    GetTransform().SetLocalPosition(Platform::Vec3(aX, aY, 0.0f));
    return *this;
}

void ConsoleOutputRow::OnPress(bool aIsDown) {
    IsPressed = aIsDown;
    aIsDown ? EventDown.Invoke(Index) : EventUp.Invoke(Index);
}

void ConsoleOutputRow::Describe(Platform::TypeBuilder<ConsoleOutputRow>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("sprIcon", &ConsoleOutputRow::sprIcon).Serialized();
    aType.Field("lblText", &ConsoleOutputRow::lblText).Serialized();
    aType.Field("btnCopy", &ConsoleOutputRow::btnCopy).Serialized();
    aType.Field("styles", &ConsoleOutputRow::styles).Serialized();
    aType.Field("sublineIcon", &ConsoleOutputRow::sublineIcon).Serialized();
    aType.Field("sublineAlpha", &ConsoleOutputRow::sublineAlpha).Serialized();
}

// ---- ConsoleView -----------------------------------------------------------------------------

ConsoleView::~ConsoleView() = default;

void ConsoleView::OnWake() { SetUp(); }

// Clones numRows rows under the list, once. The flag is set before the checks, so a first call
// without a template or a list leaves the pool empty, and later calls do not try again.
void ConsoleView::SetUp() {
    if (_isInitialized)
        return;
    _isInitialized = true;
    const ConsoleOutputRow* model = outputTemplate.Get();
    Platform::Widget* list = widget.Get();
    if (model == nullptr || list == nullptr)
        return;
    for (int i = 0; i < numRows; ++i) {
        Platform::SceneObject& copy = Platform::Instantiate(model->GetSceneObject(), &list->GetTransform(), false);
        auto* row = copy.GetComponent<ConsoleOutputRow>();
        if (row == nullptr)
            continue;
        row->EventStackTrace.Add([this](int aIndex) { EventViewStackTrace.Invoke(aIndex); });
        row->EventDown.Add([this](int aIndex) { RowDown(aIndex); });
        row->EventUp.Add([this](int aIndex) { RowUp(aIndex); });
        row->SetAvail(true);
        _rows.push_back(row);
    }
}

void ConsoleView::OnDestroyed() {
    if (SimpleButton* keyboard = btnKeyboard.Get(); keyboard != nullptr && _hasHandlers)
        keyboard->EventClick.Remove(_keyboardClick);
    _hasHandlers = false;
}

// Can be called repeatedly: _hasHandlers keeps the keyboard button from getting a second handler,
// and Hide takes off the one added here. The opened keyboard is kept in _keyboard, which Tick
// polls.
void ConsoleView::Show() {
    if (!_hasHandlers) {
        _hasHandlers = true;
        if (SimpleButton* keyboard = btnKeyboard.Get())
            _keyboardClick = keyboard->EventClick.Add([this](SimpleButton*) { _keyboard = Platform::ScreenKeyboard::Open({}); });
    }
    GetSceneObject().SetActive(true);
    _isVisible = true;
}

void ConsoleView::Hide() {
    if (_hasHandlers) {
        _hasHandlers = false;
        if (SimpleButton* keyboard = btnKeyboard.Get())
            keyboard->EventClick.Remove(_keyboardClick);
    }
    GetSceneObject().SetActive(false);
    _isVisible = false;
}

void ConsoleView::SetResizeScreenHandler(ResizeScreenHandler* aHandler) { _resizeScreenHandler = aHandler; }

// Restarts the blink as well, so the cursor stays visible for half a second after each change.
// SetCommand replaces the text without touching the blink.
void ConsoleView::SetCommandText(const std::string& aCommand) {
    _command = aCommand;
    ResetBlink();
    UpdateCommand(true);
}

void ConsoleView::SetCommand(const std::string& aCommand) {
    _command = aCommand;
    UpdateCommand(true);
}

void ConsoleView::ResetBlink() {
    _cursorVisible = true;
    _blinkInterval = kBlinkInterval;
}

// Redraws the line, with an underscore as the cursor. A blink passes false, because the command
// itself has not changed and listeners have nothing to react to.
void ConsoleView::UpdateCommand(bool aSendEvent) {
    if (Platform::Label* label = lblQuery.Get())
        label->SetText(_cursorVisible ? _command + "_" : _command);
    if (aSendEvent)
        EventUpdateCommand.Invoke(_command);
}

void ConsoleView::AddCommandToHistory(const std::string& aLine) {
    _historyOfCommands.push_back(aLine);
    _historyCommandIndex = static_cast<int>(_historyOfCommands.size());
}

// Derives the scroll limits. _scrollY is the height of the newest row, measured from the list's
// centre, and older rows stack upwards from it. With a list height of 300, an interval of 20 and
// 50 filtered rows, _topBound is 20 - 150 = -130, which puts the newest row at the bottom.
// _bottomBound is 150 - 1000 = -850, which puts the oldest row, 49 * 20 higher, at 130 near the
// top.
void ConsoleView::UpdateVisual(int aOutputCount, int aFilteredCount) {
    _outputCount = aOutputCount;
    const Platform::Widget* list = widget.Get();
    const float height = list != nullptr ? static_cast<float>(list->height) : 0.0f;
    _listHeight = static_cast<float>(interval) * static_cast<float>(aFilteredCount);
    _heightHalf = height / 2.0f;
    _visibleHeight = height - 2.0f * padding;
    _topBound = static_cast<float>(interval) - _heightHalf;
    _bottomBound = _heightHalf - _listHeight;
    _visiblePercent = _visibleHeight / _listHeight; // infinite with no row shown: the roller then stays
    _isUpdateAligment = true;
    _aligmentTime = 1.0f;
}

void ConsoleView::ScrollTo(float aValue) {
    _targetScrollY = aValue;
    _isScrollToTarget = true;
}

void ConsoleView::SetStacktraceMode(bool aMode) {
    if (aMode == _isStacktraceMode)
        return;
    _isStacktraceMode = aMode;
    SetActive(topLeft.Get(), !aMode);
    SetActive(topRight.Get(), !aMode);
    SetActive(bottomRight.Get(), !aMode);
    SetActive(inputRow.Get(), !aMode);
    SetActive(bottomLeft.Get(), aMode);
}

// Returns the value last set, even when it lies outside 0 to 1. Until one is set, it is the
// background's own alpha, or 0 without a background.
float ConsoleView::Transparency() const {
    if (_transparency.has_value())
        return *_transparency;
    const Platform::SpriteWidget* background = sprBackground.Get();
    return background != nullptr ? background->color.a : 0.0f;
}

void ConsoleView::SetTransparency(float aValue) {
    _transparency = aValue; // as given; the background shows it clamped to 0-1
    if (Platform::SpriteWidget* background = sprBackground.Get())
        background->SetAlpha(aValue);
}

void ConsoleView::ClearRows() {
    _visibleRows.clear();
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i)
        FreeRow(i);
}

// Makes the shown rows reload. AddVisibleRow asks for data only when it takes a row, so a changed
// entry appears once its row has been freed and taken again by UpdateScroll.
void ConsoleView::ForceUpdateRows() {
    for (const VisibleRow& row : _visibleRows)
        FreeRow(row.index);
    _visibleRows.clear();
}

void ConsoleView::AutoComplete(int aIndex, int aArgumentIndex) { EventAutoComplete.Invoke(aIndex, aArgumentIndex); }

// Turns screen pixels into the handler's units: with a handler width of 1920 on a screen 960 wide,
// a drag of 10 pixels moves the console by 20. Without a handler, pixels are used as they are.
void ConsoleView::Drag(const Platform::Vec2& aDelta) {
    const int screenWidth = Platform::Device::ScreenWidth();
    const ResizeScreenHandler* handler = _resizeScreenHandler.Get();
    const float scale = handler != nullptr && screenWidth > 0 ? handler->Width() / static_cast<float>(screenWidth) : 1.0f;
    _dragPosition = _dragPosition + aDelta * scale;
    GetTransform().SetLocalPosition(Platform::Vec3(_dragPosition.x, _dragPosition.y, 0.0f));
}

void ConsoleView::RowDown(int aIndex) {
    _tapIndex = aIndex;
    _isPressed = true;
    _isReleased = false;
}

void ConsoleView::RowUp(int aIndex) {
    _tapIndex = aIndex;
    _isPressed = false;
    _isReleased = true;
}

// Takes the first free row and marks it used, giving its pool index for the later FreeRow. Returns
// null when all are in use, and aPoolIndex is then left alone.
ConsoleOutputRow* ConsoleView::TakeRow(int& aPoolIndex) {
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i) {
        if (_rows[static_cast<size_t>(i)]->IsAvail()) {
            aPoolIndex = i;
            _rows[static_cast<size_t>(i)]->SetAvail(false);
            return _rows[static_cast<size_t>(i)];
        }
    }
    return nullptr;
}

// Freeing a pressed row raises its EventUp and so reaches RowUp, which makes the next AfterTick
// end a running drag. RowUp only sets fields of the view, so callers can free rows while walking
// _visibleRows.
void ConsoleView::FreeRow(int aPoolIndex) {
    if (aPoolIndex >= 0 && aPoolIndex < static_cast<int>(_rows.size()))
        _rows[static_cast<size_t>(aPoolIndex)]->SetAvail(true);
}

bool ConsoleView::KeyDown(int aKey) const {
    const Platform::Controller& keyboard = Platform::InputSystem::Instance().Keyboard();
    const Platform::ElementIdentifier* element = keyboard.FindElement(aKey);
    return element != nullptr && keyboard.GetButtonDown(element->index);
}

void ConsoleView::OnFrame() { Tick(Platform::Time::UnscaledDeltaTime()); }

void ConsoleView::OnAfterFrame() { AfterTick(Platform::Time::UnscaledDeltaTime()); }

void ConsoleView::Tick(float aDeltaTime) {
    // 1. An open on-screen keyboard owns the frame.
    if (_keyboard) {
        switch (_keyboard->GetStatus()) {
        // The command mirrors the keyboard's text on each visible frame, so Done can execute
        // _command without reading the keyboard again.
        case Platform::ScreenKeyboard::Status::Visible: SetCommandText(_keyboard->Text()); break;
        case Platform::ScreenKeyboard::Status::Done:
            EventExecuteCommand.Invoke(_command);
            SetCommandText({});
            _keyboard.reset();
            break;
        case Platform::ScreenKeyboard::Status::Canceled:
            SetCommandText({});
            _keyboard.reset();
            break;
        default: break;
        }
        // Blinking, keys, typing and button alignment all wait while the keyboard is open, and
        // also on the frame that closes it.
        return;
    }
    // 2. The cursor blinks.
    _blinkInterval -= aDeltaTime;
    if (_blinkInterval <= 0.0f) {
        _blinkInterval = kBlinkInterval;
        _cursorVisible = !_cursorVisible;
        UpdateCommand(false);
    }
    // 3. Keys, the first one only.
    using Platform::KeyCode;
    if (KeyDown(static_cast<int>(KeyCode::PageDown))) {
        // Steps count from the target and not from the current position, so quick presses add up:
        // from -400, two of them aim at -200. Each handled key returns, so text typed in the same
        // frame is not read.
        ScrollTo(std::min(_targetScrollY + kPageStep, _topBound));
        return;
    }
    if (KeyDown(static_cast<int>(KeyCode::PageUp))) {
        ScrollTo(std::max(_targetScrollY - kPageStep, _bottomBound));
        return;
    }
    if (KeyDown(static_cast<int>(KeyCode::Home))) {
        ScrollTo(_topBound);
        return;
    }
    if (KeyDown(static_cast<int>(KeyCode::DownArrow))) {
        MoveHistory(1);
        return;
    }
    if (KeyDown(static_cast<int>(KeyCode::UpArrow))) {
        MoveHistory(-1);
        return;
    }
    if (KeyDown(static_cast<int>(KeyCode::LeftArrow)) || KeyDown(static_cast<int>(KeyCode::RightArrow)))
        return;
    // 4. Typed characters.
    TypeCharacters(Platform::InputSystem::Instance().TypedText());
    // 5. The aligned buttons.
    AlignButtons(aDeltaTime);
}

// With three commands just stored the index is 3, one past the newest: Up gives 2, then 1, then 0,
// where the clamp holds it, and Down stops at 2. A negative index or an empty history does
// nothing.
void ConsoleView::MoveHistory(int aStep) {
    if (_historyCommandIndex < 0 || _historyOfCommands.empty())
        return;
    const int last = static_cast<int>(_historyOfCommands.size()) - 1;
    _historyCommandIndex = std::clamp(_historyCommandIndex + aStep, 0, last);
    SetCommandText(_historyOfCommands[static_cast<size_t>(_historyCommandIndex)]);
}

// Splits the text into UTF-8 characters by their first byte, so that each is handled whole: C3
// starts two bytes, E2 three and F0 four, while a byte below C0 counts as one. A character cut off
// at the end is taken as far as it goes, since substr stops there.
void ConsoleView::TypeCharacters(const std::string& aTyped) {
    for (size_t i = 0; i < aTyped.size();) {
        size_t length = 1;
        const auto lead = static_cast<unsigned char>(aTyped[i]);
        if (lead >= 0xC0)
            length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string character = aTyped.substr(i, length);
        i += length;
        if (character == "\b") {
            if (!_command.empty())
                SetCommandText(_command.substr(0, _command.size() - LastCharacterLength(_command)));
        } else if (character == "\t") {
            if (const ConsoleAutoComplete* panel = autoComplete.Get(); panel != nullptr && panel->IsVisible())
                EventAutoComplete.Invoke(0, panel->ArgumentIndex());
        } else if (character == "\n" || character == "\r") {
            // The command is not cleared here, unlike after the on-screen keyboard; it stays
            // unless a handler changes it.
            EventExecuteCommand.Invoke(_command);
        } else {
            SetCommandText(_command + character);
        }
    }
}

// Lays the buttons out leftwards from 0, each placed by its centre. Widths of 40 and 60 with an
// interval of 5 give -20 and -75. Empty references take no room. Widths are read again on each
// call until the time runs out.
void ConsoleView::AlignButtons(float aDeltaTime) {
    if (!_isUpdateAligment)
        return;
    _aligmentTime -= aDeltaTime;
    float x = 0.0f;
    for (const Platform::Ref<SimpleButton>& ref : alignButtons) {
        SimpleButton* button = ref.Get();
        if (button == nullptr)
            continue;
        const Platform::SpriteWidget* background = button->sprBackground.Get();
        const float width = background != nullptr ? static_cast<float>(background->width) : 0.0f;
        x -= width / 2.0f;
        button->GetTransform().SetLocalPosition(Platform::Vec3(x, 0.0f, 0.0f));
        x -= buttonsInterval + width / 2.0f;
    }
    if (_aligmentTime <= 0.0f)
        _isUpdateAligment = false;
}

// Prefers a pointer that is down, then the first one, then 0; the second choice matters on
// release, when none may be down any more. The result is in the handler's units: 100 pixels on a
// screen 540 high with a handler height of 1080 give 200.
float ConsoleView::PointerY() const {
    const std::vector<Platform::PointerState> pointers = Platform::InputSystem::Instance().Pointers();
    const auto pressed =
        std::find_if(pointers.begin(), pointers.end(), [](const Platform::PointerState& aPointer) { return aPointer.down; });
    const float pixels = pressed != pointers.end() ? pressed->position.y : !pointers.empty() ? pointers.front().position.y : 0.0f;
    const int screenHeight = Platform::Device::ScreenHeight();
    const ResizeScreenHandler* handler = _resizeScreenHandler.Get();
    return handler != nullptr && screenHeight > 0 ? pixels * handler->Height() / static_cast<float>(screenHeight) : pixels;
}

void ConsoleView::AfterTick(float aDeltaTime) {
    _clock += aDeltaTime;
    const double now = _clock;
    const Platform::InputSystem& input = Platform::InputSystem::Instance();
    // 1. The primary pointer let go.
    bool released = input.GetMouseButtonUp(0);
    for (const Platform::Touch& touch : input.Touches())
        released = released || touch.phase == Platform::TouchPhase::Ended || touch.phase == Platform::TouchPhase::Canceled;
    if (released) {
        _isPressed = false;
        _isReleased = true;
    }
    const float pointerY = _isPressed || _isDrag ? PointerY() : 0.0f;
    // 2. A press on a row starts a drag.
    if (_isPressed && !_isDrag) {
        _x1 = _x2 = _scrollY;
        _t1 = _t2 = now;
        // Keeps the list from jumping to the pointer: at pointer 200 and scroll -130 the offset is
        // 330, so moving the pointer to 220 scrolls to -110.
        _dragOffset = pointerY - _scrollY;
        _isDrag = true;
        _isDown = true;
        _touchPosition = Platform::Vec2(0.0f, pointerY);
        _tapIndex = _selectedIndex;
        _isScrollToTarget = false;
    }
    // 3. Let go while dragging: the list flies on.
    if (_isReleased && _isDrag) {
        _isDrag = false;
        // The speed comes from the recent samples and not from the whole drag, so a pointer held
        // still before letting go throws nothing. With no time elapsed the velocity is 0, which
        // avoids dividing by zero.
        const double elapsed = (now - _t2) * ACCEL_FACTOR;
        _velocity = elapsed > 0.0 ? static_cast<float>((_scrollY - _x2) / elapsed) : 0.0f;
    }
    // 4. The position.
    if (_isDrag) {
        const float old = _scrollY;
        _scrollY = pointerY - _dragOffset;
        // Shifts the samples: the position before this move becomes the newer one, and the former
        // newer one becomes the older. This is skipped until the older sample is more than 0.01
        // seconds old, which keeps very short spans out of the pair.
        if (now - _t2 > 0.01) {
            _x2 = _x1;
            _t2 = _t1;
            _x1 = old;
            _t1 = now;
        }
    } else if (!KelMath::Equal(_velocity, 0.0f, 0.00001f)) {
        _scrollY += aDeltaTime * _velocity;
        _velocity *= DECAY_FACTOR;
        if (KelMath::Equal(_velocity, 0.0f, 0.1f))
            _velocity = 0.0f;
    }
    // 5. Back inside the bounds.
    const Platform::Widget* list = widget.Get();
    const float listAreaHeight = list != nullptr ? static_cast<float>(list->height) : 0.0f;
    const float ease = aDeltaTime * selectSpeed;
    // Waits for the release, so the list can be dragged past its ends and then eases back.
    if (_isReleased && !_isDrag) {
        if (_listHeight > listAreaHeight) {
            if (_scrollY > _topBound)
                _scrollY = KelMath::Lerp(_scrollY, _topBound, ease);
            else if (_scrollY < _bottomBound)
                _scrollY = KelMath::Lerp(_scrollY, _bottomBound, ease);
        } else {
            // A list that fits has no range to scroll, so it eases to _topBound from either side,
            // with the newest row at the bottom.
            _scrollY = KelMath::Lerp(_scrollY, _topBound, ease);
        }
    }
    // 6. The eased scroll.
    if (_isScrollToTarget) {
        _scrollY = KelMath::Lerp(_scrollY, _targetScrollY, ease);
        if (KelMath::Equal(_scrollY, _targetScrollY, 1.0f)) {
            _scrollY = _targetScrollY;
            _isScrollToTarget = false;
        }
    }
    // 7. A tap.
    if (_isReleased && _isDown) {
        // _isReleased stays true until the next press, so _isDown is what limits a press to one
        // tap.
        _isDown = false;
        // Only vertical distance counts: a move of 30 is a tap, one of 60 is not. Releasing on the
        // entry already selected raises EventTapItem, on another one EventSelectItem.
        if (KelMath::Distance(Platform::Vec2(0.0f, PointerY()), _touchPosition) < kTapDistance)
            _tapIndex == _selectedIndex ? EventTapItem.Invoke(_tapIndex) : EventSelectItem.Invoke(_tapIndex);
    }
    // 8. and 9.
    UpdateRoller();
    UpdateScroll(now);
}

void ConsoleView::UpdateRoller() {
    Platform::SpriteWidget* roller = sprRoller.Get();
    const Platform::Widget* list = widget.Get();
    // With no row passing the filters the visible fraction is infinite: the roller stays.
    if (roller == nullptr || list == nullptr || !std::isfinite(_visiblePercent))
        return;
    const float height = static_cast<float>(list->height);
    // The share of the list in view sets the size, less minRollerSize. The roller starts at the
    // lower end when _scrollY is at _topBound: with a list height of 300, a padding of 10 and a
    // size of 60, its centre is then 30 + 10 - 150 = -110.
    float size = _visibleHeight * _visiblePercent - minRollerSize;
    float centre = size / 2.0f + padding - _heightHalf + (_scrollY - _topBound) / _bottomBound * (height - size / 2.0f - 2.0f * padding);
    // Past an end the roller shrinks by the overshoot, though not below minRollerSize, and sticks
    // to that end. Reaching 20 too low turns a size of 60 into 40 if the minimum allows it.
    if (centre - size / 2.0f < padding - _heightHalf) {
        size = std::max(minRollerSize, size + (_heightHalf - padding) - std::fabs(centre - size / 2.0f));
        centre = padding - _heightHalf + size / 2.0f;
    } else if (centre + size / 2.0f > _heightHalf - padding) {
        size = std::max(minRollerSize, size + (_heightHalf - padding) - std::fabs(centre + size / 2.0f));
        centre = _heightHalf - padding - size / 2.0f;
    }
    // NaN fails both comparisons above and arrives here, for example from 0 / 0 when _bottomBound
    // is 0 and the list sits at _topBound. The roller then keeps its place.
    if (std::isnan(centre) || std::isnan(size) || std::isinf(centre) || std::isinf(size))
        return;
    roller->GetTransform().SetLocalPosition(
        Platform::Vec3(rollerHorizontalPosition + static_cast<float>(list->width) / 2.0f, centre, 0.0f));
    roller->SetSize(roller->width, std::max(2, static_cast<int>(Platform::Math::RoundToInt(size))));
}

void ConsoleView::UpdateScroll(double aNow) {
    const Platform::Widget* list = widget.Get();
    if (list != nullptr && InFilterDelegate) {
        float y = _scrollY;
        const float x = offset.x - static_cast<float>(list->width) / 2.0f;
        // Walks from the newest entry to older ones, upwards in y. Entries that fail the filter
        // take no room; those below the band are counted but get no row. With a half height of 150
        // and a padding of 10, the band runs from -160 up to, but not including, 160.
        for (int i = _outputCount - 1; i >= 0; --i) {
            if (!InFilterDelegate(i))
                continue;
            if (y >= _heightHalf + padding)
                break; // the rest are above the band
            if (y >= -_heightHalf - padding)
                AddVisibleRow(i, x, y + offset.y, aNow);
            y += static_cast<float>(interval);
        }
    }
    ReleaseInvisibleRows(aNow);
    const Platform::SpriteWidget* background = sprBackground.Get();
    Platform::Panel* clip = panel.Get();
    if (background != nullptr && clip != nullptr && background->width != _oldBackgroundWidth) {
        clip->clipRegion = Platform::Vec4(0.0f, 0.0f, panelPadding.x + static_cast<float>(background->width), kClipHeight);
        _oldBackgroundWidth = background->width;
    }
}

// Moves the row that already shows this entry, or takes a free one and fills it. When the pool has
// none left, the entry gets no row in this frame and is tried again in the next, after
// ReleaseInvisibleRows has freed what left the view.
void ConsoleView::AddVisibleRow(int aOutputIndex, float aX, float aY, double aNow) {
    for (VisibleRow& visible : _visibleRows) {
        if (visible.outputIndex == aOutputIndex) {
            _rows[static_cast<size_t>(visible.index)]->SetPosition(aX, aY);
            visible.time = aNow;
            return;
        }
    }
    int poolIndex = -1;
    ConsoleOutputRow* row = TakeRow(poolIndex);
    if (row == nullptr)
        return;
    const OutputItem item = RequestDataDelegate ? RequestDataDelegate(aOutputIndex) : OutputItem{};
    row->ApplyData(aOutputIndex, item.log, item.kind, item.isSubline).SetPosition(aX, aY);
    const Platform::Panel* clip = panel.Get();
    // Text and width are set only when a row is taken, so a shown row keeps both until it is
    // freed. A clip width of 800 gives 730.
    row->SetWidth(clip != nullptr ? clip->clipRegion.z - 70.0f : 0.0f);
    _visibleRows.push_back({aOutputIndex, poolIndex, aNow});
}

// Frees the rows that UpdateScroll did not stamp in this pass, so it has to run after the
// stamping. With a delta of 0 the clock has not moved, so the old stamps equal aNow and nothing is
// freed.
void ConsoleView::ReleaseInvisibleRows(double aNow) {
    // Goes backwards, so that erasing an entry does not shift those still to be visited.
    for (size_t i = _visibleRows.size(); i > 0; --i) {
        if (_visibleRows[i - 1].time < aNow) {
            FreeRow(_visibleRows[i - 1].index);
            _visibleRows.erase(_visibleRows.begin() + static_cast<std::ptrdiff_t>(i - 1));
        }
    }
}

// The scroll position, command history and row pool are not listed here, so they are not part of
// the serialized fields.
void ConsoleView::Describe(Platform::TypeBuilder<ConsoleView>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("panel", &ConsoleView::panel).Serialized();
    aType.Field("sprBackground", &ConsoleView::sprBackground).Serialized();
    aType.Field("panelPadding", &ConsoleView::panelPadding).Serialized();
    aType.Field("widget", &ConsoleView::widget).Serialized();
    aType.Field("outputTemplate", &ConsoleView::outputTemplate).Serialized();
    aType.Field("offset", &ConsoleView::offset).Serialized();
    aType.Field("numRows", &ConsoleView::numRows).Serialized();
    aType.Field("interval", &ConsoleView::interval).Serialized();
    aType.Field("selectSpeed", &ConsoleView::selectSpeed).Serialized();
    aType.Field("lblQuery", &ConsoleView::lblQuery).Serialized();
    aType.Field("sprRoller", &ConsoleView::sprRoller).Serialized();
    aType.Field("minRollerSize", &ConsoleView::minRollerSize).Serialized();
    aType.Field("rollerHorizontalPosition", &ConsoleView::rollerHorizontalPosition).Serialized();
    aType.Field("padding", &ConsoleView::padding).Serialized();
    aType.Field("btnKeyboard", &ConsoleView::btnKeyboard).Serialized();
    aType.Field("btnClearLog", &ConsoleView::btnClearLog).Serialized();
    aType.Field("btnCopyLog", &ConsoleView::btnCopyLog).Serialized();
    aType.Field("btnHelp", &ConsoleView::btnHelp).Serialized();
    aType.Field("btnFilterInfo", &ConsoleView::btnFilterInfo).Serialized();
    aType.Field("btnFilterWarning", &ConsoleView::btnFilterWarning).Serialized();
    aType.Field("btnFilterError", &ConsoleView::btnFilterError).Serialized();
    aType.Field("btnBack", &ConsoleView::btnBack).Serialized();
    aType.Field("btnCopyStacktrace", &ConsoleView::btnCopyStacktrace).Serialized();
    aType.Field("topLeft", &ConsoleView::topLeft).Serialized();
    aType.Field("topRight", &ConsoleView::topRight).Serialized();
    aType.Field("bottomRight", &ConsoleView::bottomRight).Serialized();
    aType.Field("bottomLeft", &ConsoleView::bottomLeft).Serialized();
    aType.Field("inputRow", &ConsoleView::inputRow).Serialized();
    aType.Field("alignButtons", &ConsoleView::alignButtons).Serialized();
    aType.Field("buttonsInterval", &ConsoleView::buttonsInterval).Serialized();
    aType.Field("help", &ConsoleView::help).Serialized();
    aType.Field("autoComplete", &ConsoleView::autoComplete).Serialized();
}

PLATFORM_REGISTER_TYPE(ConsoleOutputRow)
PLATFORM_REGISTER_TYPE(ConsoleView)

} // namespace Kelmont::Tools
