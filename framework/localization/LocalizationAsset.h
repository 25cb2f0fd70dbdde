#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/KelCSV.h"
#include "platform/assets/Asset.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont {

/// One language column of a localisation asset.
struct LanguageItem {
    int index = 0;
    std::string name; // such as "English"

    static void Describe(Platform::TypeBuilder<LanguageItem>& aType);
};

/// One text in every language.
struct LocalizationItem {
    std::string key;                 // such as "2NE-9A2"
    int32_t keyHash = 0;             // KelHash::Get(key); lookups compare only this
    std::string specialization;      // empty for common texts
    std::vector<std::string> values; // one per language, in the asset's language order
    bool isOpened = false;           // authoring fold state

    static void Describe(Platform::TypeBuilder<LocalizationItem>& aType);
};

/// Every text of the game in every language, looked up by the hash of its key and optionally
/// a specialisation ("Touch"), in the selected language. A specialised text wins over the
/// common one of the same key only for its own specialisation. A data asset: its fields are
/// read from an asset file ({"type": "LocalizationAsset", "fields": {...}}).
class LocalizationAsset : public Platform::Asset {
public:
    std::shared_ptr<Platform::TextAsset> source;    // the table the asset was built from (authoring only); may be none
    std::vector<LanguageItem> languages;            // in column order
    std::vector<LocalizationItem> items;            // texts for every specialisation
    std::vector<LocalizationItem> specializedItems; // overrides for one specialisation
    int selectedLanguage = 0;                       // index into languages and every item's values

    /// The selected language's name, "<Undefined>" without languages.
    [[nodiscard]] std::string CurrentLanguage() const;
    /// Selects the first language of that name; an unknown name keeps the selection.
    void SetCurrentLanguage(std::string_view aValue);

    [[nodiscard]] static std::string GetCurrentSpecialization() { return "Android"; }

    [[nodiscard]] bool HasLanguage(std::string_view aLanguageName) const;
    [[nodiscard]] bool HasKey(std::string_view aKey, std::string_view aSpecialization) const;
    [[nodiscard]] bool HasKey(std::string_view aKey) const;

    /// Two-stage search: the specialised items of aSpecialization, then the common items.
    /// aResult is "" when nothing is found. An item without a text for the selected language
    /// does not count as found.
    bool TryGet(int32_t aKeyHash, std::string_view aSpecialization, std::string& aResult) const;
    bool TryGet(int32_t aKeyHash, std::string& aResult) const;

    /// "%" + key + "%" when nothing is found.
    [[nodiscard]] std::string Get(std::string_view aKey, std::string_view aSpecialization) const;
    [[nodiscard]] std::string Get(std::string_view aKey) const;
    /// "" when nothing is found.
    [[nodiscard]] std::string Get(int32_t aKeyHash, std::string_view aSpecialization) const;
    [[nodiscard]] std::string Get(int32_t aKeyHash) const;

    /// Builds an asset from a text table whose first row is the header "Key", "Specialization",
    /// then one column per language name; every further row is one text. Rows without a key are
    /// skipped; a row with a specialisation goes to `specializedItems`. A row shorter than the header
    /// has no text for the later languages, so their lookups miss.
    /// A header that does not start with those two columns gives an empty asset with a warning.
    [[nodiscard]] static LocalizationAsset FromTable(const KelCSV::Table& aTable);

    static void Describe(Platform::TypeBuilder<LocalizationAsset>& aType);

private:
    [[nodiscard]] const std::string* ValueOf(const LocalizationItem& aItem) const;
};

} // namespace Kelmont
