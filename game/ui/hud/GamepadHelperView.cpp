/*
 * Keeps the current position in a table of focusable elements and answers what lies there: the
 * button, the cursor offset, the sounds. SelectDefault sets the index, the Move methods change it
 * by following links, and a slider or list may use up a sideways move itself without changing it.
 * Current() checks the index against the table on each call and gives null when there is no
 * element, and the other queries build on that. Tab steps go to the tab bar and leave the index
 * alone.
 */
#include "game/ui/hud/GamepadHelperView.h"

#include <string>

#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "framework/tweening/KelTween.h"
#include "game/core/boot/Game.h"
#include "game/core/data/ConfigPreset.h"
#include "game/core/glyphs/GlyphInfo.h"
#include "game/core/input/InputService.h"
#include "game/core/sound/SoundPreset.h"
#include "game/ui/base/NavigationTargets.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

using Kind = GamepadHelperView::ElementKind;

namespace {
constexpr const char* kSender = "GamepadHelperView";

// Whether the object of a component (found through one of its interfaces) is active in itself.
template <class T>
bool OwnObjectActive(const Platform::Ref<T>& aRef) {
    // The cast goes from an interface to the scene component that implements it. An empty
    // reference, or an object that is no SceneComponent, gives null and counts as inactive.
    const auto* component = dynamic_cast<const Platform::SceneComponent*>(aRef.Get());
    return component != nullptr && component->GetSceneObject().IsActiveSelf();
}
} // namespace

// Only the reference that matches `kind` is looked at; a list element with a button set is still
// judged by its list.
bool GamepadHelperView::ElementItem::IsActive() const {
    switch (kind) {
    case Kind::Button: return OwnObjectActive(button);
    case Kind::LevelList: return OwnObjectActive(levelsList);
    case Kind::AchievementsList: return OwnObjectActive(achievementsList);
    case Kind::Slider: return OwnObjectActive(slider);
    }
    return false;
}

GamepadHelperView::~GamepadHelperView() {
    // The tween handle is shared, so dropping it here need not end the tween; it is killed
    // explicitly.
    if (_tweenSelection)
        _tweenSelection->Kill(false);
}

void GamepadHelperView::OnWake() {
    _soundPreset = GetComponent<SoundPreset>();
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::InjectMono<GamepadHelperView>(this);
}

SoundPreset* GamepadHelperView::Sounds() const {
    if (SoundPreset* sounds = _soundPreset.Get())
        return sounds;
    // Covers a call before OnWake and a preset that was missing then; the result is not cached, so
    // the lookup repeats while the reference is empty.
    return GetComponent<SoundPreset>();
}

// Changes only where the next SelectDefault starts; the current selection stays as it is.
GamepadHelperView& GamepadHelperView::SetDefaultElement(const std::string& aName) {
    defaultElement = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].name == aName) {
            defaultElement = static_cast<int>(i);
            break;
        }
    }
    return *this;
}

void GamepadHelperView::WarnOutside(int aIndex, const char* aWhat) {
    if (_warnedOutside)
        return;
    // One flag serves default and links alike: after a warning about the default element, a bad
    // link is passed over silently.
    _warnedOutside = true;
    Kelmont::K::Warning("`" + GetSceneObject().GetName() + "`: " + aWhat + " " + std::to_string(aIndex) + " is not in its " +
                            std::to_string(elements.size()) + " elements; taken as none",
                        kSender);
}

void GamepadHelperView::SelectDefault() {
    if (hasTabBar) {
        const InputService* input = InputService::Find();
        const bool gamepad = input != nullptr && input->Kind() == InputKind::Gamepad;
        const ConfigPreset* config = game != nullptr ? game->config.get() : nullptr;
        // The injected glyph table wins, and the game's own is the fallback; with neither, the
        // sprites are still switched on or off but keep their sprite names.
        GlyphInfo* glyphs = glyphInfo != nullptr ? glyphInfo : (game != nullptr ? game->glyphInfo.Get() : nullptr);
        const std::pair<Platform::SpriteWidget*, std::string> tabs[] = {
            {sprGamepadPrevTab.Get(), config != nullptr ? config->prevTab : std::string("Left Tab")},
            {sprGamepadNextTab.Get(), config != nullptr ? config->nextTab : std::string("Right Tab")}};
        for (const auto& [sprite, action] : tabs) {
            if (sprite == nullptr)
                continue;
            sprite->GetSceneObject().SetActive(gamepad);
            if (gamepad && glyphs != nullptr)
                sprite->SetSpriteName(glyphs->GetGlyph(action, true));
        }
    }
    // An empty table is a valid state and gives no warning, unlike a default index that misses a
    // filled table.
    if (elements.empty()) {
        _currentIndex = -1;
    } else if (!InTable(defaultElement)) {
        WarnOutside(defaultElement, "the default element");
        _currentIndex = -1;
    } else {
        // The default is taken without asking IsActive(); only links pass over inactive elements.
        _currentIndex = defaultElement;
    }
}

// The pointer leads into the `elements` vector, so it must not be kept across a change to that
// vector.
const GamepadHelperView::ElementItem* GamepadHelperView::Current() const {
    return InTable(_currentIndex) ? &elements[static_cast<size_t>(_currentIndex)] : nullptr;
}

// Walks from link to link until an active element turns up. If element 0 links right to 1, which
// is inactive, and 1 links right to 2, which is active, the second step selects 2. The index is
// written only on success, so a dead end keeps the old selection.
bool GamepadHelperView::Follow(Direction aDirection) {
    const ElementItem* inHand = Current();
    // The step limit ends the walk when inactive elements link to each other in a ring, for
    // example 1 to 2 and 2 back to 1.
    for (int step = 0; inHand != nullptr && step < kMaxLinkSteps; ++step) {
        int link = -1;
        switch (aDirection) {
        case Direction::Up: link = inHand->upElement; break;
        case Direction::Right: link = inHand->rightElement; break;
        case Direction::Down: link = inHand->downElement; break;
        case Direction::Left: link = inHand->leftElement; break;
        }
        if (link < 0)
            return false;
        if (!InTable(link)) {
            WarnOutside(link, "a link to element");
            return false;
        }
        const ElementItem& linked = elements[static_cast<size_t>(link)];
        if (linked.IsActive()) {
            _currentIndex = link;
            return true;
        }
        inHand = &linked;
    }
    return false;
}

bool GamepadHelperView::MoveUp() { return Follow(Direction::Up); }
bool GamepadHelperView::MoveDown() { return Follow(Direction::Down); }

bool GamepadHelperView::MoveRight() { return MoveSideways(1); }
bool GamepadHelperView::MoveLeft() { return MoveSideways(-1); }

INavigableList* GamepadHelperView::ListOf(const ElementItem& aItem) {
    switch (aItem.kind) {
    case Kind::LevelList: return aItem.levelsList.Get();
    case Kind::AchievementsList: return aItem.achievementsList.Get();
    default: return nullptr;
    }
}

// True means that the selection went to another element. A slider step and a card step return
// false although they changed something, so callers can't take false as "nothing happened".
bool GamepadHelperView::MoveSideways(int aStep) {
    const ElementItem* current = Current();
    if (current == nullptr)
        return false;
    const Direction link = aStep > 0 ? Direction::Right : Direction::Left;
    switch (current->kind) {
    case Kind::Slider:
        // A step from 0.5 goes to 0.6 or 0.4. Sideways input stays with the slider at its ends
        // too, so it can be left only by its up and down links.
        if (Platform::Slider* slider = current->slider.Get())
            slider->SetValue(slider->Value() + kSliderStep * static_cast<float>(aStep));
        return false;
    case Kind::LevelList:
    case Kind::AchievementsList:
        // The list moves its selection until its first or last card; there the link is followed.
        if (INavigableList* list = ListOf(*current)) {
            const int next = list->SelectedIndex() + aStep;
            // With 5 cards and card 4 selected, a step right gives 5, which is outside, so the
            // link is followed; from card 3 it gives 4 and the list keeps the move. A missing list
            // goes straight to the link.
            if (next >= 0 && next < list->Count()) {
                list->SetSelectedIndex(next);
                return false;
            }
        }
        return Follow(link);
    case Kind::Button: return Follow(link);
    }
    return false;
}

bool GamepadHelperView::StepTab(int aStep) {
    if (!hasTabBar)
        return false;
    INavigableTabBar* bar = tabBar.Get();
    // A view with the tab flag but no bar still reports true, which makes the controller refresh
    // its cursor.
    if (bar == nullptr)
        return true;
    std::vector<int> tabs;
    int index = -1;
    bar->GetActiveTabs(tabs, index);
    if (tabs.empty() || index < 0 || index >= static_cast<int>(tabs.size()))
        return true; // no current tab: nothing to step from
    const int count = static_cast<int>(tabs.size());
    // Adding count before the second remainder handles the negative one C++ gives: with 3 tabs,
    // stepping back from 0 gives -1, then 2. Stepping on from 2 gives 3, then 0.
    const int next = ((index + aStep) % count + count) % count;
    // `next` is a position among the active tabs, not a tab number; the entry stored there is what
    // the bar is given.
    bar->SelectTab(tabs[static_cast<size_t>(next)], true, false);
    return true;
}

bool GamepadHelperView::PrevTab() { return StepTab(-1); }
bool GamepadHelperView::NextTab() { return StepTab(1); }

bool GamepadHelperView::TryGetButton(UIButtonTrigger*& aButton) const {
    // Cleared first, so the caller never sees an old pointer when false is returned.
    aButton = nullptr;
    const ElementItem* current = Current();
    if (current == nullptr)
        return false;
    switch (current->kind) {
    case Kind::Button:
    case Kind::Slider: aButton = current->button.Get(); return true;
    case Kind::LevelList:
    case Kind::AchievementsList: {
        const INavigableList* list = ListOf(*current);
        // The list is asked on each call, so the button follows its selected card even though the
        // element index stays the same.
        aButton = list != nullptr ? list->ItemButton(list->SelectedIndex()) : nullptr;
        return true;
    }
    }
    return false;
}

void GamepadHelperView::PlaySound(SoundId aId) {
    if (aId == SoundId::None)
        return;
    if (SoundPreset* sounds = Sounds())
        sounds->MakeSound(aId);
}

void GamepadHelperView::PlaySelectAnimation() {
    const ElementItem* current = Current();
    if (current == nullptr)
        return;
    UIButtonTrigger* button = nullptr;
    TryGetButton(button);
    if (current->selectionAnimation && button != nullptr) {
        // Only one handle is kept. The earlier tween is killed before the handle is overwritten,
        // as neither a later selection nor the destructor could reach it afterwards.
        if (_tweenSelection)
            _tweenSelection->Kill(false);
        _tweenSelection = UIButtonTriggerExtension::ToScale(*button, fromScale, toScale, duration);
        // A curve without keys leaves the tween's own easing. Otherwise the tween gets a copy, so
        // later edits of `curve` don't affect a running animation.
        if (curve.KeyCount() > 0)
            _tweenSelection->SetEase(std::make_shared<const Platform::Curve>(curve));
        _tweenSelection->SetUpdate(true);
    }
    // The sound does not depend on the animation: it plays with `selectionAnimation` off or the
    // button missing.
    PlaySound(current->selectSound);
}

// A click has only a sound here; no tween is started.
void GamepadHelperView::PlayClickAnimation() {
    if (const ElementItem* current = Current())
        PlaySound(current->clickSound);
}

Platform::Vec3 GamepadHelperView::GetCursorOffset() const {
    const ElementItem* current = Current();
    return current != nullptr ? current->cursorOffset : Platform::Vec3();
}

void GamepadHelperView::ElementItem::Describe(Platform::TypeBuilder<ElementItem>& aType) {
    aType.Field("name", &ElementItem::name).Serialized();
    aType.Field("kind", &ElementItem::kind).Serialized();
    aType.Field("button", &ElementItem::button).Serialized();
    aType.Field("levelsList", &ElementItem::levelsList).Serialized();
    aType.Field("achievementsList", &ElementItem::achievementsList).Serialized();
    aType.Field("slider", &ElementItem::slider).Serialized();
    aType.Field("cursorOffset", &ElementItem::cursorOffset).Serialized();
    aType.Field("selectionAnimation", &ElementItem::selectionAnimation).Serialized();
    aType.Field("selectSound", &ElementItem::selectSound).Serialized();
    aType.Field("clickSound", &ElementItem::clickSound).Serialized();
    aType.Field("upElement", &ElementItem::upElement).Serialized();
    aType.Field("rightElement", &ElementItem::rightElement).Serialized();
    aType.Field("downElement", &ElementItem::downElement).Serialized();
    aType.Field("leftElement", &ElementItem::leftElement).Serialized();
    aType.Field("isOpened", &ElementItem::isOpened).Serialized();
}

void GamepadHelperView::Describe(Platform::TypeBuilder<GamepadHelperView>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("elements", &GamepadHelperView::elements).Serialized();
    aType.Field("defaultElement", &GamepadHelperView::defaultElement).Serialized();
    aType.Field("hasTabBar", &GamepadHelperView::hasTabBar).Serialized();
    aType.Field("tabBar", &GamepadHelperView::tabBar).Serialized();
    aType.Field("sprGamepadPrevTab", &GamepadHelperView::sprGamepadPrevTab).Serialized();
    aType.Field("sprGamepadNextTab", &GamepadHelperView::sprGamepadNextTab).Serialized();
    aType.Field("fromScale", &GamepadHelperView::fromScale).Serialized();
    aType.Field("toScale", &GamepadHelperView::toScale).Serialized();
    aType.Field("duration", &GamepadHelperView::duration).Serialized();
    aType.Field("curve", &GamepadHelperView::curve).Serialized();
    // These two are filled by injection rather than from serialized data, and SelectDefault copes
    // with either being null.
    aType.Field("game", &GamepadHelperView::game).Inject();
    aType.Field("glyphInfo", &GamepadHelperView::glyphInfo).Inject();
}

PLATFORM_REGISTER_TYPE(GamepadHelperView)

} // namespace Vexmire
