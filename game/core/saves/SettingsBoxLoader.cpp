/*
 * Turns a stored settings document into the one shared record and back. Read picks a path by the
 * document's version, lays the document over the defaults or takes the defaults alone, and
 * finishes with ValidateSettings, which brings the values into the ranges that other code expects.
 * The record lives in Slot, and Read, Instance and ValidateSettings all reach it there, so it must
 * exist before validation can do anything. The default document serves both as the fallback and as
 * the source of missing members and repaired values.
 */
#include "game/core/saves/SettingsBoxLoader.h"

#include <cmath>
#include <memory>

#include "framework/json/KelJSON.h"
#include "framework/log/K.h"
#include "framework/utils/KelMath.h"
#include "game/core/saves/SaveDocument.h"
#include "game/core/text/LanguageIdHelper.h"
#include "platform/device/Device.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::KelJSON;
using Kelmont::KelJSONNode;

namespace {

constexpr const char* kSender = "SettingsBoxLoader";

// Owns the shared record. Once filled, the pointer is replaced only after ResetInstance, so
// references handed out by Read stay valid until then.
std::unique_ptr<SettingsBox>& Slot() {
    static std::unique_ptr<SettingsBox> instance;
    return instance;
}

// Parsed anew on each call, so OverDefaults can write into its result without altering anyone
// else's defaults. The empty object keeps the result usable as an object should the text not parse
// to one.
KelJSONNode DefaultDocument() {
    const auto parsed = KelJSON::Parse(SettingsBoxLoader::defaultSave);
    return parsed.Root().IsObject() ? parsed.Root() : KelJSONNode::NewObject();
}

/// The record the default document gives, made once.
const SettingsBox& DefaultRecord() {
    static const SettingsBox defaults = [] {
        SettingsBox box;
        KelJSON::Deserialize(DefaultDocument(), box);
        return box;
    }();
    return defaults;
}

/// The default document with every member of aStored laid over it, so members aStored lacks (an
/// older version's, or a cut document's) take their default values instead of the mapper's
/// empty ones. aMissing counts them.
KelJSONNode OverDefaults(const KelJSONNode& aStored, int& aMissing) {
    // A stored document with just version 3 and a music_volume of 0.5 gives all 50 default members
    // with that volume replaced, and aMissing is 48.
    const KelJSONNode merged = DefaultDocument();
    aMissing = 0;
    for (const auto& [key, value] : merged.Members()) {
        if (!aStored.ContainsKey(key)) {
            ++aMissing;
        }
    }
    // Stored members that the default document lacks are carried over too, without affecting the
    // count.
    for (const auto& [key, value] : aStored.Members()) {
        merged.Set(key, value);
    }
    return merged;
}

// Replaces the whole array rather than padding or cutting it: 7 stored button positions give way
// to the 8 default ones. The layout's other arrays are kept if their own lengths match.
template <class T>
void RepairArray(std::vector<T>& aArray, const std::vector<T>& aDefault, const char* aKey) {
    if (aArray.size() == aDefault.size())
        return;
    K::Warning("[SettingsBoxLoader] `" + std::string(aKey) + "` holds " + std::to_string(aArray.size()) + " values instead of " +
               std::to_string(aDefault.size()) + "; its default layout is restored.");
    aArray = aDefault;
}

// The defaults come by value because Scheme is not const and cannot be called on the const
// DefaultRecord.
void RepairSchemes(SettingsBox& aBox, SettingsBox aDefaults) {
    // Rows follow the input theme and columns the order of the RepairArray calls below. The keys
    // only name the array in a warning, but should match those in SettingsBox::Describe.
    static constexpr const char* kKeys[SettingsBox::SchemeCount][6] = {
        {"scheme_01_buttons_x", "scheme_01_buttons_y", "scheme_01_sticks_x", "scheme_01_sticks_y", "scheme_01_buttons_scale",
         "scheme_01_sticks_scale"},
        {"scheme_02_buttons_x", "scheme_02_buttons_y", "scheme_02_sticks_x", "scheme_02_sticks_y", "scheme_02_buttons_scale",
         "scheme_02_sticks_scale"},
        {"scheme_03_buttons_x", "scheme_03_buttons_y", "scheme_03_sticks_x", "scheme_03_sticks_y", "scheme_03_buttons_scale",
         "scheme_03_sticks_scale"},
        {"scheme_04_buttons_x", "scheme_04_buttons_y", "scheme_04_sticks_x", "scheme_04_sticks_y", "scheme_04_buttons_scale",
         "scheme_04_sticks_scale"},
    };
    // Scheme must have a case for each theme below SchemeCount, since its pointers are
    // dereferenced unchecked.
    for (int theme = 0; theme < SettingsBox::SchemeCount; ++theme) {
        const TouchScheme scheme = aBox.Scheme(theme);
        const TouchScheme defaults = aDefaults.Scheme(theme);
        const auto& keys = kKeys[theme];
        RepairArray(*scheme.buttonsX, *defaults.buttonsX, keys[0]);
        RepairArray(*scheme.buttonsY, *defaults.buttonsY, keys[1]);
        RepairArray(*scheme.sticksX, *defaults.sticksX, keys[2]);
        RepairArray(*scheme.sticksY, *defaults.sticksY, keys[3]);
        RepairArray(*scheme.buttonsScale, *defaults.buttonsScale, keys[4]);
        RepairArray(*scheme.sticksScale, *defaults.sticksScale, keys[5]);
    }
}

// Both bounds are allowed values. Outside them the default is taken, not the nearest bound: a
// camera_zoom of 5 becomes 0, not 2.
void RepairRange(int32_t& aValue, int32_t aLowest, int32_t aHighest, int32_t aDefault, const char* aKey) {
    if (aValue >= aLowest && aValue <= aHighest)
        return;
    K::Warning("[SettingsBoxLoader] `" + std::string(aKey) + "` " + std::to_string(aValue) + " is outside " + std::to_string(aLowest) +
               " to " + std::to_string(aHighest) + "; reset to " + std::to_string(aDefault) + ".");
    aValue = aDefault;
}

void RepairVolume(float& aValue, const char* aKey) {
    if (aValue >= 0.0f && aValue <= 1.0f)
        return;
    // Unlike RepairRange, this moves to an end of the range: 1.5 becomes 1 and -0.2 becomes 0. NaN
    // and infinity become 0; NaN gets this far because it fails both comparisons above.
    const float repaired = std::isfinite(aValue) && aValue > 1.0f ? 1.0f : 0.0f;
    K::Warning("[SettingsBoxLoader] `" + std::string(aKey) + "` is outside 0 to 1; set to " + std::to_string(static_cast<int>(repaired)) +
               ".");
    aValue = repaired;
}

} // namespace

// Built during static initialisation, so Read must not be called from another file's static
// initialiser. The array lengths here are the ones RepairArray enforces: 8 per button array and 3
// per stick array. Each layout's text ends in a comma so that the next member can follow directly.
const std::string SettingsBoxLoader::defaultSave = [] {
    std::string scheme;
    for (int n = 1; n <= SettingsBox::SchemeCount; ++n) {
        const std::string prefix = "\"scheme_0" + std::to_string(n) + "_";
        // Only the first layout enlarges its last two buttons.
        const char* buttonScales = n == 1 ? "[ \"1\", \"1\", \"1\", \"1\", \"1\", \"1\", \"1.25\", \"1.25\" ]"
                                          : "[ \"1\", \"1\", \"1\", \"1\", \"1\", \"1\", \"1\", \"1\" ]";
        scheme += prefix + "buttons_x\": [ -154, 48, -48, 48, -211, 0, 0, 200 ], ";
        scheme += prefix + "buttons_y\": [ 154, 211, 211, 211, -48, 0, 0, 0 ], ";
        scheme += prefix + "sticks_x\": [ 0, 0, 0 ], ";
        scheme += prefix + "sticks_y\": [ 0, 0, 0 ], ";
        scheme += prefix + "buttons_scale\": " + buttonScales + ", ";
        scheme += prefix + "sticks_scale\": [ 1, 1, 1 ], ";
    }
    return "{ \"version\": 3, \"music_volume\": 1, \"sounds_volume\": 1, \"vibrations\": \"True\", \"character_random_phrases\": \"True\", "
           "\"show_explode_radius\": \"True\", \"language\": \"Auto\", \"input_kind\": 0, \"camera_shake\": \"True\", \"input_theme\": 0, "
           "\"stick_jump\": \"True\", " +
           scheme +
           "\"controls_alpha\": \"1\", \"magnetable_sticks\": \"True\", \"laser_aim\": \"True\", \"aim_pointer\": \"False\", "
           "\"auto_aiming\": \"True\", \"flip_to_move_dir\": \"True\", \"hold_jump\": \"False\", \"screen_width\": -1, \"screen_height\": "
           "-1, "
           "\"refresh_rate\": -1, \"fullscreen\": \"True\", \"vsync\": \"True\", \"hardware_cursors\": \"False\", \"target_frame_rate\": "
           "60, "
           "\"camera_zoom\": 0 }";
}();

// The name matters only on the call that creates the record; a later call with another name still
// returns the first one.
SettingsBox& SettingsBoxLoader::Read(std::string_view aSaveName) {
    // 1. The store is read once per process.
    if (Slot())
        return *Slot();
    // 2. A fresh record becomes the shared one.
    Slot() = std::make_unique<SettingsBox>();
    SettingsBox& box = *Slot();
    // 3. The stored document, or the default one.
    const KelJSONNode document = SaveDocument::Read(aSaveName, defaultSave, kSender);
    const int version = SaveDocument::VersionOf(document);
    int missing = 0;
    if (version == saveVersion) {
        // 4. A current document. One cut short or edited keeps the defaults of what it lacks.
        KelJSON::Deserialize(OverDefaults(document, missing), box);
        if (missing > 0) {
            K::Warning("[SettingsBoxLoader] The settings under `" + std::string(aSaveName) + "` lack " + std::to_string(missing) +
                       " members; those keep their default values.");
        }
    } else if (version == 1 || version == 2) {
        // 5. An older document, upgraded over the defaults; the language is detected again.
        KelJSON::Deserialize(OverDefaults(document, missing), box);
        // Overrides whatever language the older document held.
        box.language = SelectLanguage();
        K::Verbose("Update settings (" + std::to_string(version) + ") to (" + std::to_string(saveVersion) + "). Detect language `" +
                       box.language + "`.",
                   kSender);
    } else {
        // 6. Anything else: the defaults.
        K::Verbose("Looks like that save data has older save version (" + std::to_string(version) + "), so load default settings.",
                   kSender);
        SaveDocument::KeepUnread(aSaveName, kSender);
        KelJSON::Deserialize(DefaultDocument(), box);
        box.language = SelectLanguage();
        K::Verbose("Default settings is loaded.", kSender);
    }
    // Runs on all three paths and finds the record through Slot, which is why Slot is filled
    // before the document is read. Later reads return early, so changes made afterwards are not
    // checked here.
    ValidateSettings();
    return box;
}

SettingsBox& SettingsBoxLoader::Shared() { return Read(SaveKey); }

SettingsBox* SettingsBoxLoader::Instance() { return Slot().get(); }

void SettingsBoxLoader::Write(std::string_view aSaveName, SettingsBox& aSource) {
    // Stamping the caller's record makes the next process read an upgraded document as a current
    // one.
    aSource.version = saveVersion;
    SaveDocument::Write(aSaveName, KelJSON::Serialize(aSource));
}

void SettingsBoxLoader::ValidateSettings() {
    SettingsBox* box = Instance();
    if (box == nullptr) {
        K::Warning("[SettingsBoxLoader] No settings have been read yet; nothing to validate.");
        return;
    }
    if (box->language == "Auto") {
        K::Log("Auto Select language.", kSender);
        box->language = SelectLanguage();
    }
    // A hidden (or negative) opacity would load the touch controls invisible.
    if (Kelmont::KelMath::Equal(box->controlsAlpha, 0.0f) || !(box->controlsAlpha > 0.0f)) {
        // The negated comparison also catches NaN, which is not greater than 0.
        box->controlsAlpha = 1.0f;
        K::Log("Reset Controls Alpha to 1", kSender);
    } else if (box->controlsAlpha > 1.0f) {
        box->controlsAlpha = 1.0f;
    }
    const SettingsBox& defaults = DefaultRecord();
    RepairSchemes(*box, defaults);
    RepairRange(box->inputKind, 0, 3, defaults.inputKind, "input_kind");
    RepairRange(box->inputTheme, 0, SettingsBox::SchemeCount - 1, defaults.inputTheme, "input_theme");
    RepairRange(box->cameraZoom, 0, 2, defaults.cameraZoom, "camera_zoom");
    // The lower bound keeps out 0 and negative rates; 120 passes unchanged for ApplyScreenSettings
    // to interpret.
    RepairRange(box->targetFrameRate, 1, 1000, defaults.targetFrameRate, "target_frame_rate");
    RepairVolume(box->musicVolume, "music_volume");
    RepairVolume(box->soundsVolume, "sounds_volume");
}

// Both written forms of Chinese are folded into one value before the lookup. The system name must
// then equal an entry of LanguageIdHelper::Names exactly, or English stays chosen.
std::string SettingsBoxLoader::SelectLanguage() {
    Platform::SystemLanguage system = Platform::Device::Language();
    if (system == Platform::SystemLanguage::ChineseSimplified || system == Platform::SystemLanguage::ChineseTraditional) {
        system = Platform::SystemLanguage::Chinese;
    }
    const std::string_view systemName = Platform::LanguageName(system);
    std::string chosen = "English";
    for (const std::string_view name : LanguageIdHelper::Names()) {
        if (name == systemName) {
            chosen = std::string(name);
            break;
        }
    }
    K::Verbose("Select language `" + chosen + "`", kSender);
    return chosen;
}

void SettingsBoxLoader::ResetInstance() { Slot().reset(); }

} // namespace Vexmire
