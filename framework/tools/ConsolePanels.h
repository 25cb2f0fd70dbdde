#pragma once
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Label;
class SpriteWidget;
class Widget;
} // namespace Platform

namespace Kelmont::Tools {

class ConsoleView;
class ConsoleHelp;
class SimpleButton;

/// The console's suggestion panel: one pooled button per suggestion, laid out left to right and
/// wrapped onto a new row once a row passes `maxWidth`; the background follows the buttons. A
/// click accepts the suggestion through the view's `EventAutoComplete`. Free buttons have `Tag` -1.
class ConsoleAutoComplete : public Platform::SceneComponent {
public:
    Platform::Ref<ConsoleView> consoleView;
    Platform::Ref<ConsoleHelp> help; // the help panel it sits below while that is shown
    Platform::Ref<Platform::SpriteWidget> sprBackground;
    Platform::Ref<SimpleButton> buttonTemplate;
    Platform::Vec2 offset{5.0f, -22.0f};
    Platform::Vec2 interval{5.0f, 5.0f};
    int maxWidth = 800;
    float captionPadding = 16.0f; // a button's background is its caption's width plus this

    ~ConsoleAutoComplete() override;

    /// Shows one button per value, in order, for the argument at aArgumentIndex.
    void Show(const std::vector<std::string>& aValues, int aArgumentIndex);
    void Hide();
    /// Frees every button: `Tag` -1 and hidden.
    void Clear();
    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] int ArgumentIndex() const { return _argIndex; }
    [[nodiscard]] const std::vector<SimpleButton*>& Buttons() const { return _buttons; }
    /// Places the buttons and sizes the background.
    void Layout();
    /// The per-frame re-layout while label sizes settle.
    void Tick(float aDeltaTime);

    void OnFrame() override;
    void OnDestroyed() override;
    static void Describe(Platform::TypeBuilder<ConsoleAutoComplete>& aType);

private:
    SimpleButton* TakeButton();
    void ClickHandler(SimpleButton* aButton);

    bool _isInit = false;
    std::vector<SimpleButton*> _buttons;
    std::vector<KelEvent<SimpleButton*>::HandlerId> _clicks;
    bool _isVisible = false;
    int _argIndex = 0;
    bool _isUpdate = false;
    float _updateTime = 0.0f;
};

/// The console's help panel: the tip of the command being typed and its argument descriptions,
/// the argument being typed shown with `selectedTemplate`.
class ConsoleHelp : public Platform::SceneComponent {
public:
    Platform::Ref<Platform::SpriteWidget> sprBackground;
    Platform::Ref<Platform::Label> lblDescription;
    Platform::Ref<Platform::Label> lblArguments;
    Platform::Ref<Platform::Widget> widget;
    std::string selectedTemplate = "[B8FF85]{0}[-]";

    void Show();
    void Hide();
    void SetArguments(bool aHasArguments, const std::vector<std::string>& aArguments, int aArgumentIndex);
    [[nodiscard]] std::string Description() const;
    void SetDescription(const std::string& aText);
    [[nodiscard]] const std::vector<std::string>& Arguments() const { return _arguments; }
    void SetArguments(const std::vector<std::string>& aArguments);
    [[nodiscard]] int ArgumentIndex() const { return _argumentIndex; }
    /// An index at or past the number of arguments becomes the last one.
    void SetArgumentIndex(int aIndex);
    [[nodiscard]] float Height() const;
    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    /// The arguments label's text as laid out.
    [[nodiscard]] std::string ArgumentsText() const;

    static void Describe(Platform::TypeBuilder<ConsoleHelp>& aType);

private:
    void Layout();
    [[nodiscard]] int ClampedIndex(int aIndex) const;

    std::vector<std::string> _arguments;
    int _argumentIndex = -1;
    bool _isVisible = false;
    bool _hasArguments = false;
};

} // namespace Kelmont::Tools
