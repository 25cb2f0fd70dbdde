#pragma once
#include <array>
#include <memory>

#include "framework/core/SystemPhases.h"
#include "game/ui/base/ScreenController.h"
#include "game/ui/menus/controls/BindingPages.h"
#include "game/ui/menus/controls/KeyboardControlsEditorView.h"
#include "game/ui/menus/settings/HandlerSet.h"

namespace Vexmire {

class Game;
class GlyphInfo;
class TextLoader;

/// The keyboard-and-mouse binding editor: the keyboard page and the mouse page behind two tabs,
/// a revert of the current page to the defaults after a confirmation, and Close, which saves the
/// bindings and runs the one-shot close callback 0.25 s (unscaled) later. Openers hide themselves
/// and call `OnClose(callback).Show()`.
class KeyboardControlsEditorController : public ScreenController<KeyboardControlsEditorView>, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPageCount = 2;

    Game* game = nullptr;             // injected
    TextLoader* textLoader = nullptr; // injected
    GlyphInfo* glyphInfo = nullptr;   // injected

    KeyboardControlsEditorController() : ScreenController("KeyboardControlsEditorView") {}
    ~KeyboardControlsEditorController() override;

    KeyboardControlsEditorController& OnClose(CloseCallback aCallback) {
        ScreenController::OnClose(std::move(aCallback));
        return *this;
    }
    /// Opens on the keyboard page, both pages listed again.
    void Show() override;
    void Hide() override;
    /// The current page's capture poll, visible or not.
    void Execute() override;

    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] bool HasHandlers() const { return _hasHandlers; }
    [[nodiscard]] int CurrentPageIndex() const { return _currentControllerIndex; }
    /// The page at 0 (keyboard) or 1 (mouse); none outside.
    [[nodiscard]] BindingPage* Page(int aIndex) const;
    [[nodiscard]] InputMapperService* Mapper();
    /// The injected glyph source, else the game's.
    [[nodiscard]] GlyphInfo* Glyphs() const;

    void CloseHandler();
    void RevertHandler();
    void TabSelectHandler(SectionKind aKind);

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    static void Describe(Platform::TypeBuilder<KeyboardControlsEditorController>& aType);

private:
    void AddHandlers();
    void RemoveHandlers();
    void RegisterSectionView();
    void UnregisterSectionView();
    void YesRevertHandler();
    void NoRevertHandler();

    InputMapperService* _inputMapperService = nullptr;
    std::array<std::unique_ptr<BindingPage>, kPageCount> _controllers;
    HandlerSet _handlers; // Close, Revert, the tab bar
    bool _hasHandlers = false;
    bool _isVisible = false;
    int _currentControllerIndex = 0;
};

} // namespace Vexmire
