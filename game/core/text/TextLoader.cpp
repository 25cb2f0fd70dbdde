/*
 * Looks texts up by key in the shared localisation asset, which holds the tables and the current
 * language. This component keeps only the specialisation that each lookup passes and the language
 * last asked for. OnWake copies the asset's specialisation, so a SetSpecialization call made
 * before it is overwritten when the asset is present.
 */
#include "game/core/text/TextLoader.h"

#include "framework/log/K.h"
#include "game/core/text/LanguageIdHelper.h"

namespace Vexmire {

using Kelmont::K;

void TextLoader::OnWake() {
    K::Assert(localizationData == nullptr, "Localization data is missed!", "TextLoader", this, true);
    if (!localizationData)
        return;
    _specialization = localizationData->GetCurrentSpecialization();
}

std::string TextLoader::Get(std::string_view aKey) const {
    // Without the asset a key comes back marked, so "2NE-9A2" gives "%2NE-9A2%".
    if (!localizationData)
        return "%" + std::string(aKey) + "%";
    return localizationData->Get(aKey, _specialization);
}

bool TextLoader::HasKey(std::string_view aKey) const { return localizationData && localizationData->HasKey(aKey, _specialization); }

TextLoader& TextLoader::SetLanguage(LanguageId aLanguage) {
    std::string name = LanguageIdHelper::GetLanguageName(aLanguage);
    K::Verbose("Selected language " + name, "TextLoader");
    if (localizationData) {
        if (!localizationData->HasLanguage(name))
            name = LanguageIdHelper::GetLanguageName(LanguageId::English);
        localizationData->SetCurrentLanguage(name);
    }
    _currentLang = aLanguage;
    // Raised last, so a listener that calls Get from its handler already reads the new language.
    EventLanguageChanged.Invoke();
    return *this;
}

TextLoader& TextLoader::SetSpecialization(std::string aSpecialization) {
    _specialization = std::move(aSpecialization);
    return *this;
}

void TextLoader::Describe(Platform::TypeBuilder<TextLoader>& aType) {
    aType.Base<Platform::SceneComponent>().Name("TextLoader");
    aType.Field("localizationData", &TextLoader::localizationData).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::TextLoader)
