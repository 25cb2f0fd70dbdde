/*
 * Numbers and names the settings pages and turns a plain integer into one of them; the enum, the
 * name list and the conversion table repeat the same eight entries, so a new page has to go into
 * all three.
 */
#pragma once
#include <array>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The eight pages of the settings screen, in page order.
enum class SectionKind {
    // The values run from 0 without gaps because SettingsSections uses the current kind's value as
    // an index into its presets.
    General = 0,
    Preferences = 1,
    DesktopControls = 2,
    GamepadControls = 3,
    MobileControls = 4,
    DesktopSettings = 5,
    MobileSettings = 6,
    Privacy = 7,
};

// The parameter has no name because only its type matters: it picks this overload. The info is
// built on the first call and the same object is returned from then on.
inline const Platform::EnumInfo& DescribeEnum(SectionKind) {
    static const auto info = Platform::EnumInfo::Make<SectionKind>("SectionKind", {
                                                                                      {"General", SectionKind::General},
                                                                                      {"Preferences", SectionKind::Preferences},
                                                                                      {"DesktopControls", SectionKind::DesktopControls},
                                                                                      {"GamepadControls", SectionKind::GamepadControls},
                                                                                      {"MobileControls", SectionKind::MobileControls},
                                                                                      {"DesktopSettings", SectionKind::DesktopSettings},
                                                                                      {"MobileSettings", SectionKind::MobileSettings},
                                                                                      {"Privacy", SectionKind::Privacy},
                                                                                  });
    return info;
}

/// A tab's integer tag as a page: the table of the eight kinds in order, the index clamped to it.
class IntToSectionKind {
public:
    IntToSectionKind() = delete;

    // Tags outside the range land on the nearest end: -3 gives General, 4 gives MobileControls and
    // 12 gives Privacy.
    [[nodiscard]] static SectionKind To(int aValue) {
        const auto& table = Table();
        if (aValue < 0)
            aValue = 0;
        if (aValue >= static_cast<int>(table.size()))
            aValue = static_cast<int>(table.size()) - 1;
        return table[static_cast<size_t>(aValue)];
    }

private:
    // Filled on first use.
    static const std::array<SectionKind, 8>& Table() {
        // Entry i must be the kind whose value is i. Too few entries for the written size would
        // still compile and leave the rest at value 0, which is General.
        static const std::array<SectionKind, 8> table = {
            SectionKind::General,        SectionKind::Preferences,     SectionKind::DesktopControls, SectionKind::GamepadControls,
            SectionKind::MobileControls, SectionKind::DesktopSettings, SectionKind::MobileSettings,  SectionKind::Privacy};
        return table;
    }
};

} // namespace Vexmire
