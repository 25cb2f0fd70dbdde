/*
 * Fills, measures and places two console panels: suggestion buttons wrapped into rows, and a help
 * box with a description and an arguments line. Suggestions go from Show through TakeButton, which
 * reuses or clones a button, to Layout; a click goes back to the view with the button's Tag. The
 * help setters store their values and call a Layout that does nothing while the panel is hidden,
 * so Show lays out again. The suggestion panel reads the help panel's height to place itself below
 * it.
 */
#include "framework/tools/ConsolePanels.h"

#include <algorithm>
#include <cmath>

#include "framework/tools/ConsoleView.h"
#include "framework/tools/SimpleButton.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/Time.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/Widget.h"

namespace Kelmont::Tools {

namespace {

constexpr float kRelayoutTime = 1.0f;
constexpr float kTouchHeight = 36.0f;

int Rounded(float aValue) { return Platform::Math::RoundToInt(aValue); }

// A label's printed size, in whole units.
Platform::Vec2 PrintedSize(Platform::Label& aLabel) {
    const Platform::TextLayoutResult& layout = aLabel.Layout();
    return {std::ceil(layout.Width), std::ceil(layout.Height)};
}

} // namespace

// ---- ConsoleAutoComplete ---------------------------------------------------------------------

ConsoleAutoComplete::~ConsoleAutoComplete() = default;

// The handlers capture this panel, so they come off before it goes. _buttons and _clicks grow
// together in TakeButton, so entry i of one belongs to entry i of the other.
void ConsoleAutoComplete::OnDestroyed() {
    for (size_t i = 0; i < _buttons.size() && i < _clicks.size(); ++i)
        _buttons[i]->EventClick.Remove(_clicks[i]);
    _buttons.clear();
    _clicks.clear();
}

void ConsoleAutoComplete::Clear() {
    for (SimpleButton* button : _buttons) {
        button->Tag = -1;
        button->GetSceneObject().SetActive(false);
    }
}

void ConsoleAutoComplete::Hide() {
    Clear();
    _isVisible = false;
    GetSceneObject().SetActive(false);
}

// Gives the first free button, or clones the template when all are taken; null without a template
// or when the clone has no button. The caller must set a Tag of 0 or more before the next call, or
// the same button is found free again.
SimpleButton* ConsoleAutoComplete::TakeButton() {
    _isInit = true;
    for (SimpleButton* button : _buttons) {
        if (button->Tag == -1) {
            button->GetSceneObject().SetActive(true);
            return button;
        }
    }
    const SimpleButton* model = buttonTemplate.Get();
    if (model == nullptr)
        return nullptr;
    Platform::SceneObject& copy = Platform::Instantiate(model->GetSceneObject(), &GetTransform(), false);
    copy.SetActive(true);
    auto* button = copy.GetComponent<SimpleButton>();
    if (button == nullptr)
        return nullptr;
    // Added once per clone and not per use; otherwise a reused button would report one click
    // several times.
    _clicks.push_back(button->EventClick.Add([this](SimpleButton* aButton) { ClickHandler(aButton); }));
    _buttons.push_back(button);
    return button;
}

void ConsoleAutoComplete::Show(const std::vector<std::string>& aValues, int aArgumentIndex) {
    Clear();
    for (size_t i = 0; i < aValues.size(); ++i) {
        SimpleButton* button = TakeButton();
        if (button == nullptr)
            break;
        button->SetCaption(aValues[i]);
        button->Tag = static_cast<int>(i);
        // The background follows its caption.
        if (Platform::Label* caption = button->lblCaption.Get()) {
            if (Platform::SpriteWidget* background = button->sprBackground.Get())
                background->SetSize(std::max(2, Rounded(PrintedSize(*caption).x + captionPadding)), background->height);
        }
    }
    // Set before Layout, which returns at once while this is false.
    _isVisible = true;
    Layout();
    GetSceneObject().SetActive(true);
    _argIndex = aArgumentIndex;
    _isUpdate = true;
    _updateTime = kRelayoutTime;
}

void ConsoleAutoComplete::ClickHandler(SimpleButton* aButton) {
    if (ConsoleView* view = consoleView.Get())
        view->AutoComplete(aButton->Tag, _argIndex);
}

void ConsoleAutoComplete::Layout() {
    if (!_isVisible)
        return;
    const ConsoleHelp* helpPanel = help.Get();
    // Leaves a gap of 10 below a visible help panel: one that is 40 high puts this panel at -50,
    // otherwise it sits at 0.
    const float top = helpPanel != nullptr && helpPanel->IsVisible() ? -helpPanel->Height() - 10.0f : 0.0f;
    GetTransform().SetLocalPosition(Platform::Vec3(0.0f, top, 0.0f));
    float x = offset.x;
    float y = offset.y;
    int rows = 1;
    float rowWidth = offset.x;
    float widest = 0.0f;
    float lastHeight = 0.0f;
    for (SimpleButton* button : _buttons) {
        if (button->Tag < 0)
            continue;
        const Platform::SpriteWidget* background = button->sprBackground.Get();
        const float w = background != nullptr ? static_cast<float>(background->width) : 0.0f;
        const float h = background != nullptr ? static_cast<float>(background->height) : 0.0f;
        // x is a button's left edge here, but buttons are placed by centre, so half the width is
        // added before and half after. With the default offset and interval, two buttons of width
        // 100 land at 55 and 160.
        x += w / 2.0f;
        button->GetTransform().SetLocalPosition(Platform::Vec3(x, y, 0.0f));
        if (Platform::UIBoxCollider* collider = button->boxCollider.Get()) {
            collider->autoSize = false;
            collider->size = Platform::Vec2(w, kTouchHeight);
        }
        lastHeight = h;
        rowWidth += interval.x + w;
        x += interval.x + w / 2.0f;
        // The test comes after placing, so the button that passes maxWidth stays on its row and
        // the next one starts a new row lower down.
        if (x > static_cast<float>(maxWidth)) {
            ++rows;
            y -= interval.y + h;
            x = offset.x;
            if (rowWidth > widest)
                widest = rowWidth + interval.x;
            rowWidth = 0.0f;
        }
    }
    if (rowWidth > widest)
        widest = rowWidth + interval.x;
    Platform::SpriteWidget* background = sprBackground.Get();
    if (background == nullptr)
        return;
    // The last button's height stands for every row. Two rows of buttons 20 high with an interval
    // of 5 give 2 * 25, plus 5 more for having several rows, so 55.
    int height = Rounded((interval.y + lastHeight) * static_cast<float>(rows));
    if (rows >= 2)
        height += Rounded(interval.y);
    const int width = rows >= 2 ? Rounded(widest + 0.5f) : Rounded(widest - interval.x + 0.5f);
    background->SetSize(std::max(2, width), std::max(2, height));
}

void ConsoleAutoComplete::Tick(float aDeltaTime) {
    if (!_isUpdate)
        return;
    _updateTime -= aDeltaTime;
    // The flag drops before the last Layout, so the frame in which the time runs out still gets
    // one.
    if (_updateTime <= 0.0f)
        _isUpdate = false;
    Layout();
}

void ConsoleAutoComplete::OnFrame() { Tick(Platform::Time::UnscaledDeltaTime()); }

void ConsoleAutoComplete::Describe(Platform::TypeBuilder<ConsoleAutoComplete>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("consoleView", &ConsoleAutoComplete::consoleView).Serialized();
    aType.Field("help", &ConsoleAutoComplete::help).Serialized();
    aType.Field("sprBackground", &ConsoleAutoComplete::sprBackground).Serialized();
    aType.Field("buttonTemplate", &ConsoleAutoComplete::buttonTemplate).Serialized();
    aType.Field("offset", &ConsoleAutoComplete::offset).Serialized();
    aType.Field("interval", &ConsoleAutoComplete::interval).Serialized();
    aType.Field("maxWidth", &ConsoleAutoComplete::maxWidth).Serialized();
    aType.Field("captionPadding", &ConsoleAutoComplete::captionPadding).Serialized();
}

// ---- ConsoleHelp -----------------------------------------------------------------------------

void ConsoleHelp::Show() {
    _isVisible = true;
    GetSceneObject().SetActive(true);
    Layout();
}

void ConsoleHelp::Hide() {
    _isVisible = false;
    GetSceneObject().SetActive(false);
}

// The list is stored before the index is clamped, since ClampedIndex measures against the stored
// list.
void ConsoleHelp::SetArguments(bool aHasArguments, const std::vector<std::string>& aArguments, int aArgumentIndex) {
    _hasArguments = aHasArguments;
    _arguments = aArguments;
    _argumentIndex = ClampedIndex(aArgumentIndex);
    Layout();
}

std::string ConsoleHelp::Description() const {
    const Platform::Label* label = lblDescription.Get();
    return label != nullptr ? label->GetText() : std::string();
}

void ConsoleHelp::SetDescription(const std::string& aText) {
    if (Platform::Label* label = lblDescription.Get())
        label->SetText(aText);
    Layout();
}

// Keeps the chosen argument where it can: index 2 stays 2 with four arguments and becomes 0 with
// one. Whether the arguments line is shown is left unchanged.
void ConsoleHelp::SetArguments(const std::vector<std::string>& aArguments) {
    _arguments = aArguments;
    _argumentIndex = ClampedIndex(_argumentIndex);
    Layout();
}

// With an empty list, an index of 0 or more becomes -1, which selects nothing. A negative index
// passes through as it is.
int ConsoleHelp::ClampedIndex(int aIndex) const {
    const int count = static_cast<int>(_arguments.size());
    return aIndex >= count ? count - 1 : aIndex;
}

void ConsoleHelp::SetArgumentIndex(int aIndex) {
    _argumentIndex = ClampedIndex(aIndex);
    Layout();
}

float ConsoleHelp::Height() const {
    const Platform::SpriteWidget* background = sprBackground.Get();
    return background != nullptr ? static_cast<float>(background->height) : 0.0f;
}

// For the arguments x and y with index 1, the default template gives "x [B8FF85]y[-] ", with a
// space after the last argument too.
std::string ConsoleHelp::ArgumentsText() const {
    std::string text;
    for (size_t i = 0; i < _arguments.size(); ++i) {
        if (static_cast<int>(i) == _argumentIndex) {
            std::string selected = selectedTemplate;
            // Only the first {0} is replaced; a template without one is shown as it stands,
            // without the argument's text.
            if (const size_t at = selected.find("{0}"); at != std::string::npos)
                selected.replace(at, 3, _arguments[i]);
            text += selected;
        } else {
            text += _arguments[i];
        }
        text += ' ';
    }
    return text;
}

// Sets the arguments text first and measures after, so that the frame fits the new text. Without a
// description label or a frame, the text is still updated but nothing is resized.
void ConsoleHelp::Layout() {
    if (!_isVisible)
        return;
    Platform::Label* arguments = lblArguments.Get();
    if (arguments != nullptr) {
        arguments->GetSceneObject().SetActive(_hasArguments);
        if (_hasArguments)
            arguments->SetText(ArgumentsText());
    }
    Platform::Label* description = lblDescription.Get();
    Platform::Widget* frame = widget.Get();
    if (description == nullptr || frame == nullptr)
        return;
    const Platform::Vec2 descriptionSize = PrintedSize(*description);
    if (_hasArguments && arguments != nullptr) {
        const Platform::Vec2 argumentsSize = PrintedSize(*arguments);
        // The wider text sets the width, and the heights add up with a gap of 6. A description of
        // 120 by 18 over arguments of 200 by 18 gives 200 by 42.
        frame->SetSize(std::max(2, Rounded(std::max(descriptionSize.x, argumentsSize.x))),
                       std::max(2, Rounded(descriptionSize.y + argumentsSize.y + 6.0f)));
    } else {
        frame->SetSize(std::max(2, Rounded(descriptionSize.x)), std::max(2, Rounded(descriptionSize.y)));
    }
}

void ConsoleHelp::Describe(Platform::TypeBuilder<ConsoleHelp>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("sprBackground", &ConsoleHelp::sprBackground).Serialized();
    aType.Field("lblDescription", &ConsoleHelp::lblDescription).Serialized();
    aType.Field("lblArguments", &ConsoleHelp::lblArguments).Serialized();
    aType.Field("widget", &ConsoleHelp::widget).Serialized();
    aType.Field("selectedTemplate", &ConsoleHelp::selectedTemplate).Serialized();
}

PLATFORM_REGISTER_TYPE(ConsoleAutoComplete)
PLATFORM_REGISTER_TYPE(ConsoleHelp)

} // namespace Kelmont::Tools
