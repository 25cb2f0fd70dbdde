#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/tools/Cheats.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

class ThingPreset;
class ThingsDB;

/// Drops 1 to 6 packs of the current gun's ammunition at every player; six at first.
class AmmoCheat : public Kelmont::Tools::ICheatList {
public:
    std::shared_ptr<Vexmire::ThingsDB> ThingsDB; // injected when made

    AmmoCheat();
    [[nodiscard]] int Count() const override { return static_cast<int>(_values.size()); }
    [[nodiscard]] int Current() const override { return _current; }
    void SetCurrent(int aCurrent) override { _current = aCurrent; }
    [[nodiscard]] std::string Value() const override;
    void Execute(int aIndex) override;

    static void Describe(Platform::TypeBuilder<AmmoCheat>& aType);

private:
    std::vector<std::string> _values{"1", "2", "3", "4", "5", "6"};
    int _current = 5;
};

/// Drops the chosen weapon of the things database (category Weapon, in its order) with its
/// ammunition at every player.
class WeaponCheat : public Kelmont::Tools::ICheatList {
public:
    std::shared_ptr<Vexmire::ThingsDB> ThingsDB; // injected when made

    WeaponCheat();
    /// With the given database instead of the injected one.
    explicit WeaponCheat(std::shared_ptr<Vexmire::ThingsDB> aThings);
    [[nodiscard]] int Count() const override { return static_cast<int>(_presets.size()); }
    [[nodiscard]] int Current() const override { return _current; }
    void SetCurrent(int aCurrent) override { _current = aCurrent; }
    [[nodiscard]] std::string Value() const override;
    void Execute(int aIndex) override;

    static void Describe(Platform::TypeBuilder<WeaponCheat>& aType);

private:
    void Fill();

    std::vector<std::shared_ptr<ThingPreset>> _presets;
    std::vector<std::string> _values;
    int _current = 0;
};

/// A toggle that only reports its state: god mode has no effect in the game.
class GodModeCheat : public Kelmont::Tools::ICheatToggle {
public:
    [[nodiscard]] bool IsToggle() const override { return _isToggle; }
    [[nodiscard]] std::string Caption() const override { return _isToggle ? "God Mode ON" : "God Mode OFF"; }
    void Execute(bool& aIsToggle) override;

private:
    bool _isToggle = false;
};

/// Marks every level of the stored levels record unlocked ("levels_slot_0"), the cached record
/// included, so the lobby shows them all.
class UnlockAllLevelsCheat : public Kelmont::Tools::ICheat {
public:
    [[nodiscard]] std::string Caption() const override { return "Unlock All Levels"; }
    [[nodiscard]] std::string Icon() const override { return "dev_star"; }
    void Execute() override;
};

} // namespace Vexmire
