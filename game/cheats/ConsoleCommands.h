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

/// A command that suggests values for its first argument, set up on first use.
class SuggestingCommand : public Kelmont::Tools::Command {
public:
    [[nodiscard]] bool HasAutoComplete(int aArgumentIndex) override { return aArgumentIndex == 0; }
    [[nodiscard]] std::optional<std::vector<std::string>> GetAutoComplete(int aArgumentIndex) override;

protected:
    /// Once: `SetUp`, which injects the command's members and fills the suggestions.
    void Init();
    virtual void SetUp() = 0;

    std::vector<std::string> _autocomplete;

private:
    bool _isInit = false;
};

/// "ammo [count]": drops packs of the current gun's ammunition at every player; 5 by default, at
/// most 20, a negative count gives 1. Suggests "5", "10", "25".
class AmmoCommand : public SuggestingCommand {
public:
    std::shared_ptr<Vexmire::ThingsDB> ThingsDB; // injected on first use

    AmmoCommand();
    void Execute() override;

    static void Describe(Platform::TypeBuilder<AmmoCommand>& aType);

private:
    void SetUp() override;
};

/// "weapon name": drops the weapon of that asset name (exactly) with a full magazine at every
/// player, then five packs of its ammunition each. Suggests the asset names of every weapon.
class WeaponCommand : public SuggestingCommand {
public:
    std::shared_ptr<Vexmire::ThingsDB> ThingsDB; // injected on first use

    WeaponCommand();
    void Execute() override;

    static void Describe(Platform::TypeBuilder<WeaponCommand>& aType);

private:
    void SetUp() override;

    std::vector<std::shared_ptr<ThingPreset>> _presets;
};

} // namespace Vexmire
