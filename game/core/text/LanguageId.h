/*
 * Lists the text languages with fixed numeric values and pairs each with its name for the
 * platform's enum description. The values double as array positions in LanguageIdHelper, so the
 * order here and the order of its tables must change together.
 */
#pragma once
#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The languages of the game's texts; the settings store them by name.
enum class LanguageId {
    English = 0,
    Russian = 1,
    Turkish = 2,
    Spanish = 3,
    Polish = 4,
    Serbian = 5,
    Hungarian = 6,
    Chinese = 7,
    // Brazilian and Portuguese are separate entries, each with its own name, text key and button.
    Brazilian = 8,
    Portuguese = 9,
    // French comes last because the button table stops at ten entries: index 10 falls just past
    // its end, while indices 0 to 9 stay aligned.
    French = 10,
};

inline const Platform::EnumInfo& DescribeEnum(LanguageId) {
    // These strings repeat the names held in LanguageIdHelper, so a renamed language has to be
    // changed in both places.
    static const auto info = Platform::EnumInfo::Make<LanguageId>("LanguageId", {{"English", LanguageId::English},
                                                                                 {"Russian", LanguageId::Russian},
                                                                                 {"Turkish", LanguageId::Turkish},
                                                                                 {"Spanish", LanguageId::Spanish},
                                                                                 {"Polish", LanguageId::Polish},
                                                                                 {"Serbian", LanguageId::Serbian},
                                                                                 {"Hungarian", LanguageId::Hungarian},
                                                                                 {"Chinese", LanguageId::Chinese},
                                                                                 {"Brazilian", LanguageId::Brazilian},
                                                                                 {"Portuguese", LanguageId::Portuguese},
                                                                                 {"French", LanguageId::French}});
    return info;
}

} // namespace Vexmire
