#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/tools/Command.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

class ThingPreset;
class ThingsDB;

/// "ammo [count]": drops packs of the current gun's ammunition at every player; 5 by default, at
/// most 20, a negative count gives 1. Suggests "5", "10", "25".
class AmmoCommand : public Kelmont::Tools::Command {
public:
    std::shared_ptr<Vexmire::ThingsDB> ThingsDB; // injected on first use

    AmmoCommand();
    void Execute() override;
    [[nodiscard]] bool HasAutoComplete(int aArgumentIndex) override { return aArgumentIndex == 0; }
    [[nodiscard]] std::optional<std::vector<std::string>> GetAutoComplete(int aArgumentIndex) override;

    static void Describe(Platform::TypeBuilder<AmmoCommand>& aType);

private:
    void Init();

    bool _isInit = false;
    std::vector<std::string> _autocomplete;
};

/// "weapon name": drops the weapon of that asset name (exactly) with a full magazine at every
/// player, then five packs of its ammunition each. Suggests the asset names of every weapon.
class WeaponCommand : public Kelmont::Tools::Command {
public:
    std::shared_ptr<Vexmire::ThingsDB> ThingsDB; // injected on first use

    WeaponCommand();
    void Execute() override;
    [[nodiscard]] bool HasAutoComplete(int aArgumentIndex) override { return aArgumentIndex == 0; }
    [[nodiscard]] std::optional<std::vector<std::string>> GetAutoComplete(int aArgumentIndex) override;

    static void Describe(Platform::TypeBuilder<WeaponCommand>& aType);

private:
    void Init();

    bool _isInit = false;
    std::vector<std::string> _autocomplete;
    std::vector<std::shared_ptr<ThingPreset>> _presets;
};

} // namespace Vexmire
