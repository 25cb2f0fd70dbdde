/*
 * Builds a table of translated texts from parsed CSV rows and answers lookups by key hash in the
 * selected language. The position of a language in the header, the selected index and the position
 * of a text in an item's values are the same number, and every lookup depends on that. Searches
 * are linear and the first item with a usable text wins, with specialised items tried before
 * common ones. The Describe functions expose the same data as serialized fields, so an asset can
 * also be filled without a table.
 */
#include "framework/localization/LocalizationAsset.h"

#include "framework/log/K.h"
#include "framework/utils/KelHash.h"

namespace Kelmont {

std::string LocalizationAsset::CurrentLanguage() const {
    if (selectedLanguage < 0 || selectedLanguage >= static_cast<int>(languages.size())) {
        return "<Undefined>";
    }
    return languages[static_cast<size_t>(selectedLanguage)].name;
}

// Matching is exact and case-sensitive. Only the index changes, so the next lookup already answers
// in the new language without any rebuilding.
void LocalizationAsset::SetCurrentLanguage(std::string_view aValue) {
    if (aValue == CurrentLanguage()) {
        return;
    }
    for (size_t i = 0; i < languages.size(); ++i) {
        if (languages[i].name == aValue) {
            selectedLanguage = static_cast<int>(i);
            return;
        }
    }
}

bool LocalizationAsset::HasLanguage(std::string_view aLanguageName) const {
    for (const auto& language : languages) {
        if (language.name == aLanguageName) {
            return true;
        }
    }
    return false;
}

// Asks whether a lookup would succeed right now: the answer depends on the selected language and
// may come from a common item.
bool LocalizationAsset::HasKey(std::string_view aKey, std::string_view aSpecialization) const {
    std::string ignored;
    return TryGet(KelHash::Get(aKey), aSpecialization, ignored);
}

// Unlike the overload above, this looks at common items alone and ignores the selected language,
// so a key whose row lacks that language's text still counts.
bool LocalizationAsset::HasKey(std::string_view aKey) const {
    const int32_t hash = KelHash::Get(aKey);
    for (const auto& item : items) {
        if (item.keyHash == hash) {
            return true;
        }
    }
    return false;
}

// A row shorter than the language list (a hand-edited table) has no text for the later
// languages: it must not be read past its end.
const std::string* LocalizationAsset::ValueOf(const LocalizationItem& aItem) const {
    // The bound is the item's own value count, not the language count: with two languages and a
    // row holding one text, index 1 gives null. The returned pointer refers into aItem and lasts
    // only as long as its values stay unchanged.
    if (selectedLanguage < 0 || selectedLanguage >= static_cast<int>(aItem.values.size())) {
        return nullptr;
    }
    return &aItem.values[static_cast<size_t>(selectedLanguage)];
}

bool LocalizationAsset::TryGet(int32_t aKeyHash, std::string_view aSpecialization, std::string& aResult) const {
    for (const auto& item : specializedItems) {
        if (item.keyHash == aKeyHash && item.specialization == aSpecialization) {
            // An item without a text for this language does not end the search; a later duplicate
            // or the common items may still supply one. An empty text that is present counts as
            // found.
            if (const std::string* value = ValueOf(item)) {
                aResult = *value;
                return true;
            }
        }
    }
    return TryGet(aKeyHash, aResult);
}

bool LocalizationAsset::TryGet(int32_t aKeyHash, std::string& aResult) const {
    for (const auto& item : items) {
        if (item.keyHash == aKeyHash) {
            if (const std::string* value = ValueOf(item)) {
                aResult = *value;
                return true;
            }
        }
    }
    aResult.clear();
    return false;
}

std::string LocalizationAsset::Get(std::string_view aKey, std::string_view aSpecialization) const {
    std::string result;
    if (TryGet(KelHash::Get(aKey), aSpecialization, result)) {
        return result;
    }
    // The marked key, such as %2NE-9A2%, makes a missing text visible on screen and names the key
    // to add.
    return "%" + std::string(aKey) + "%";
}

std::string LocalizationAsset::Get(std::string_view aKey) const {
    std::string result;
    if (TryGet(KelHash::Get(aKey), result)) {
        return result;
    }
    return "%" + std::string(aKey) + "%";
}

std::string LocalizationAsset::Get(int32_t aKeyHash, std::string_view aSpecialization) const {
    std::string result;
    // The result can be ignored because TryGet clears the string when it finds nothing.
    TryGet(aKeyHash, aSpecialization, result);
    return result;
}

std::string LocalizationAsset::Get(int32_t aKeyHash) const {
    std::string result;
    TryGet(aKeyHash, result);
    return result;
}

LocalizationAsset LocalizationAsset::FromTable(const KelCSV::Table& aTable) {
    LocalizationAsset asset;
    // The checks run left to right, so the cells are read only once the row is known to have two
    // of them.
    if (aTable.empty() || aTable[0].size() < 2 || aTable[0][0] != "Key" || aTable[0][1] != "Specialization") {
        K::Warning("[LocalizationAsset] Text table has no \"Key\", \"Specialization\" header; the asset stays empty");
        return asset;
    }
    const auto& header = aTable[0];
    for (size_t column = 2; column < header.size(); ++column) {
        // Column 2 becomes language 0, and the default selectedLanguage of 0 therefore picks the
        // first language column.
        asset.languages.push_back({static_cast<int>(column - 2), header[column]});
    }
    for (size_t r = 1; r < aTable.size(); ++r) {
        const auto& row = aTable[r];
        // This also skips the empty last row that KelCSV gives for a text ending in a line feed.
        if (row.empty() || row[0].empty()) {
            continue;
        }
        LocalizationItem item;
        item.key = row[0];
        // Must use the same hash as the lookups by key, which never compare the key text itself.
        item.keyHash = KelHash::Get(item.key);
        item.specialization = row.size() > 1 ? row[1] : std::string();
        // Stopping at the shorter of the two keeps values aligned with languages; cells beyond the
        // header are ignored.
        for (size_t column = 2; column < header.size() && column < row.size(); ++column) {
            item.values.push_back(row[column]);
        }
        (item.specialization.empty() ? asset.items : asset.specializedItems).push_back(std::move(item));
    }
    return asset;
}

void LanguageItem::Describe(Platform::TypeBuilder<LanguageItem>& aType) {
    aType.Field("index", &LanguageItem::index).Serialized();
    aType.Field("name", &LanguageItem::name).Serialized();
}

void LocalizationItem::Describe(Platform::TypeBuilder<LocalizationItem>& aType) {
    aType.Field("key", &LocalizationItem::key).Serialized();
    // Nothing in this type recomputes the hash from the key, so a stored keyHash has to equal
    // KelHash::Get(key) or lookups by key miss.
    aType.Field("keyHash", &LocalizationItem::keyHash).Serialized();
    aType.Field("specialization", &LocalizationItem::specialization).Serialized();
    aType.Field("values", &LocalizationItem::values).Serialized();
    aType.Field("isOpened", &LocalizationItem::isOpened).Serialized();
}

void LocalizationAsset::Describe(Platform::TypeBuilder<LocalizationAsset>& aType) {
    aType.Base<Platform::Asset>().Name("LocalizationAsset");
    aType.Field("source", &LocalizationAsset::source).Serialized();
    aType.Field("languages", &LocalizationAsset::languages).Serialized();
    aType.Field("items", &LocalizationAsset::items).Serialized();
    aType.Field("specializedItems", &LocalizationAsset::specializedItems).Serialized();
    aType.Field("selectedLanguage", &LocalizationAsset::selectedLanguage).Serialized();
}

} // namespace Kelmont

PLATFORM_REGISTER_TYPE(Kelmont::LocalizationAsset)
