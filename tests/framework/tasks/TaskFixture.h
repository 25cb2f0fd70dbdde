#pragma once
#include <string>
#include <vector>

#include "tests/framework/core/EngineFixture.h"

namespace TaskTest {

// The engine fixture with a frame tick: Tick runs one frame of the engine.
class TaskFixture : public EngineTest::EngineFixture {
protected:
    void Tick(float aSeconds = 0.1f) {
        _realtime += aSeconds;
        Platform::Time::BeginFrame(aSeconds, _realtime);
        Kelmont::KelEngine::Execute();
    }

    std::vector<std::string> trace;

private:
    double _realtime = 0.0;
};

} // namespace TaskTest
