/*
 * Pops up a speech bubble with a random phrase when the coming-soon item on the same object is
 * selected, and fades it out when that item is unselected. OnWake subscribes to the item's two
 * events; SelectHandler fills the label, restarts the typewriter and starts the tweens, and
 * UnselectHandler replaces them with a fade. Phrases are drawn by weights that each draw changes,
 * so the odds depend on what was picked before.
 */
#include "game/ui/menus/lobby/LevelScrollListDialogue.h"

#include "framework/analytics/RemoteConfig.h"
#include "framework/tweening/KelTween.h"
#include "game/core/boot/Game.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/base/TextFormat.h"
#include "game/ui/base/UITweenExtensions.h"
#include "game/ui/menus/lobby/LevelScrollListItem.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;

LevelScrollListDialogue::LevelScrollListDialogue() {
    // All start with equal weight. The last place is special: GetRandomPhrase treats the last
    // entry as the one that takes a chapter number.
    for (const char* key : {"NLN-GSU", "GMM-ODA", "221-0Y6", "P0B-JFU", "DYC-FPE", "LIH-BAB", "G0F-4UL", "KM1-OLR", "8IV-DYW", "ICO-4IL",
                            "N9D-T8L", "W9D-A0Y"})
        _phrases.push_back({key, 1.0f});
}

LevelScrollListDialogue::~LevelScrollListDialogue() {
    // The handlers capture a plain this, so they have to be removed before the object is gone.
    if (LevelScrollListItem* item = _item.Get()) {
        item->EventSelect.Remove(_selectHandler);
        item->EventUnselect.Remove(_unselectHandler);
    }
    KillTween(_tweenAlpha);
    KillTween(_tweenScale);
}

void LevelScrollListDialogue::OnWake() {
    LevelScrollListItem* item = GetComponent<LevelScrollListItem>();
    if (item == nullptr)
        return;
    _item = Platform::Ref<LevelScrollListItem>(item);
    _selectHandler = item->EventSelect.Add([this](LevelListItemKind aKind) {
        if (aKind == LevelListItemKind::ComingSoon)
            SelectHandler();
    });
    _unselectHandler = item->EventUnselect.Add([this](LevelListItemKind aKind) {
        if (aKind == LevelListItemKind::ComingSoon)
            UnselectHandler();
    });
}

std::string LevelScrollListDialogue::Text(const std::string& aKey) const {
    const Game* game = Game::Current();
    const TextLoader* texts = game != nullptr ? game->textLoader.Get() : nullptr;
    // Without a game or a text loader the key itself is shown.
    return texts != nullptr ? texts->Get(aKey) : aKey;
}

int LevelScrollListDialogue::SelectPhrase() {
    float sum = 0.0f;
    for (PhraseItem& phrase : _phrases) {
        // A phrase passed over gains WeightStep on each draw, while the chosen one falls back to
        // WeightStep.
        phrase.weight += WeightStep;
        sum += phrase.weight;
    }
    // r is a point on the weights laid end to end: with weights 2, 3 and 5 the sum is 10, a random
    // 0.4 gives r = 4, and the second phrase wins because it covers 2 to 5.
    const float r = sum * Platform::Random::Shared().Value();
    float c = 0.0f;
    for (size_t i = 0; i < _phrases.size(); ++i) {
        if (c <= r && r <= c + _phrases[i].weight) {
            _phrases[i].weight = WeightStep;
            return static_cast<int>(i);
        }
        c += _phrases[i].weight;
    }
    // Reached if rounding leaves r just past the last bound, and for an empty list, where 0 is no
    // valid index; hence the check in GetRandomPhrase.
    return 0;
}

std::string LevelScrollListDialogue::GetRandomPhrase() {
    // An emptied list has no phrase to index: the bubble shows an empty text.
    if (_phrases.empty())
        return {};
    const int pick = SelectPhrase();
    const auto last = static_cast<int>(_phrases.size()) - 1;
    if (pick == last) {
        // -1 stands for no chapter, while 0 is accepted. Without a usable number a second draw is
        // made, which shifts the weights once more.
        int chapter = -1;
        if (Kelmont::Ab::RemoteConfig::TryGetAsInt(ChapterKey, chapter) && chapter >= 0)
            return TextFormat::Format(Text(_phrases[static_cast<size_t>(pick)].key), {chapter});
        return Text(_phrases[static_cast<size_t>(SelectPhrase())].key);
    }
    return Text(_phrases[static_cast<size_t>(pick)].key);
}

void LevelScrollListDialogue::SelectHandler() {
    if (Platform::Label* label = lblDialogue.Get())
        label->SetText(GetRandomPhrase());
    if (Platform::Typewriter* writer = typewriter.Get()) {
        writer->ResetToBeginning();
        writer->SetEnabled(true);
    }
    Platform::Widget* bubble = dialogueWidget.Get();
    if (bubble == nullptr)
        return;
    // Killed first, so that an unselect fade still running does not pull the alpha back down.
    KillTween(_tweenAlpha);
    KillTween(_tweenScale);
    _tweenAlpha = UIWidgetExtension::ToAlpha(*bubble, 0.0f, 1.0f, 0.25f);
    _tweenAlpha->SetEase(KelEase::InSine);
    _tweenScale = UIWidgetExtension::ToScale(*bubble, {0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.35f);
    _tweenScale->SetEase(KelEase::OutBack);
}

void LevelScrollListDialogue::UnselectHandler() {
    // The scale stays where it was when its tween is killed; the next select starts it from 0
    // again.
    KillTween(_tweenAlpha);
    KillTween(_tweenScale);
    if (Platform::Widget* bubble = dialogueWidget.Get()) {
        _tweenAlpha = UIWidgetExtension::ToAlpha(*bubble, 0.0f, 0.25f);
        _tweenAlpha->SetEase(KelEase::InSine);
    }
}

void LevelScrollListDialogue::PhraseItem::Describe(Platform::TypeBuilder<PhraseItem>& aType) {
    aType.Field("key", &PhraseItem::key).Serialized();
    aType.Field("weight", &PhraseItem::weight).Serialized();
}

void LevelScrollListDialogue::Describe(Platform::TypeBuilder<LevelScrollListDialogue>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("lblDialogue", &LevelScrollListDialogue::lblDialogue).Serialized();
    aType.Field("typewriter", &LevelScrollListDialogue::typewriter).Serialized();
    aType.Field("dialogueWidget", &LevelScrollListDialogue::dialogueWidget).Serialized();
    aType.Field("phrases", &LevelScrollListDialogue::_phrases).Serialized();
}

PLATFORM_REGISTER_TYPE(LevelScrollListDialogue)

} // namespace Vexmire
