#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont::Tweening {
class KelTween;
}

namespace Platform {
class Label;
class Typewriter;
class Widget;
} // namespace Platform

namespace Vexmire {

class LevelScrollListItem;
class TextLoader;

/// The speech bubble of the coming-soon card: while that card is selected it shows a phrase
/// picked by weight, typed in. A phrase just shown drops to weight 0.01 and regains 0.01 a pick,
/// so the others come first. The last phrase carries a "{0}" for the next chapter's number,
/// which the remote value "chapter_2" gives; it is never shown without that number unless the
/// fallback pick lands on it again.
class LevelScrollListDialogue : public Platform::SceneComponent {
public:
    struct PhraseItem {
        std::string key; // localisation key
        float weight = 1.0f;

        static void Describe(Platform::TypeBuilder<PhraseItem>& aType);
    };

    static constexpr float WeightStep = 0.01f;
    static constexpr const char* ChapterKey = "chapter_2";

    Platform::Ref<Platform::Label> lblDialogue;
    Platform::Ref<Platform::Typewriter> typewriter;
    Platform::Ref<Platform::Widget> dialogueWidget;
    std::vector<PhraseItem> _phrases; // the editor may replace the list

    LevelScrollListDialogue();
    ~LevelScrollListDialogue() override;

    /// The index picked by weight (see the class); 0 when nothing matches or the list is empty.
    int SelectPhrase();
    /// The text of a picked phrase; empty when the list is empty.
    std::string GetRandomPhrase();

    void OnWake() override;
    static void Describe(Platform::TypeBuilder<LevelScrollListDialogue>& aType);

private:
    void SelectHandler();
    void UnselectHandler();
    [[nodiscard]] std::string Text(const std::string& aKey) const;

    Platform::Ref<LevelScrollListItem> _item;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenScale;
    uint64_t _selectHandler = 0;
    uint64_t _unselectHandler = 0;
};

} // namespace Vexmire
