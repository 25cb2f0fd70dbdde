#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/KelEvent.h"
#include "framework/localization/LocalizationAsset.h"
#include "game/core/text/LanguageId.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The game's one way to its texts: resolves seven-character keys ("2NE-9A2") in the current
/// language and specialisation, and tells listeners when the language changes. A component of the
/// boot scene, registered as a singleton by the composition root. Main thread only.
class TextLoader : public Platform::SceneComponent {
public:
    /// Raised after every language change, also when the language stays the same.
    Kelmont::KelEvent<> EventLanguageChanged;
    /// The text tables ("Data/Texts/localization", shared with the asset cache; built from
    /// data/Data/Texts/texts.csv by tools/make_texts.py).
    std::shared_ptr<Kelmont::LocalizationAsset> localizationData;

    /// Checks the tables and takes the asset's specialisation; the boot then sets "Touch".
    void OnWake() override;

    /// The text for the key in the current language and specialisation; "%" + key + "%" when the
    /// tables have none.
    [[nodiscard]] std::string Get(std::string_view aKey) const;
    /// Whether the tables hold the key, for the specialisation or in common.
    [[nodiscard]] bool HasKey(std::string_view aKey) const;

    /// The language last requested, even when its texts fell back to English.
    [[nodiscard]] LanguageId Language() const { return _currentLang; }
    /// Selects the language's texts (English when the tables lack it) and raises EventLanguageChanged.
    TextLoader& SetLanguage(LanguageId aLanguage);

    [[nodiscard]] const std::string& Specialization() const { return _specialization; }
    TextLoader& SetSpecialization(std::string aSpecialization);

    static void Describe(Platform::TypeBuilder<TextLoader>& aType);

private:
    LanguageId _currentLang = LanguageId::English;
    std::string _specialization;
};

} // namespace Vexmire
