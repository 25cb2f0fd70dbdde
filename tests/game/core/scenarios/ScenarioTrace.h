#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "game/core/scenarios/Gameplay.h"
#include "platform/core/TypeInfo.h"

namespace ScenarioTest {

// What ran, in order.
struct Trace {
    std::vector<std::string> lines;
};

// A system that writes its name into the trace whenever it executes.
class Probe : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    Probe(std::shared_ptr<Trace> aTrace, std::string aName) : _trace(std::move(aTrace)), _name(std::move(aName)) {}
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override { _trace->lines.push_back(_name); }

private:
    std::shared_ptr<Trace> _trace;
    std::string _name;
};

// The real gameplay scenario, whose execute walk also writes each system's type into the trace.
class TracedGameplay : public Vexmire::Gameplay {
public:
    explicit TracedGameplay(std::shared_ptr<Trace> aTrace) : _trace(std::move(aTrace)) {}
    void Execute() override {
        WalkWith(ExecuteList(), [this](Kelmont::IExecuteSystem* aSystem) {
            _trace->lines.push_back(ShortName(*aSystem));
            aSystem->Execute();
        });
    }
    using Gameplay::Remove;
    std::shared_ptr<Kelmont::ISystem> Remove(Kelmont::ISystem& aSystem) override {
        _trace->lines.push_back("remove " + ShortName(aSystem));
        return Gameplay::Remove(aSystem);
    }

    template <class S>
    static std::string ShortName(const S& aSystem) {
        std::string name = Platform::TypeInfo::Demangled(typeid(aSystem).name());
        const size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

private:
    std::shared_ptr<Trace> _trace;
};

} // namespace ScenarioTest
