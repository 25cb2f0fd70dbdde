#pragma once
#include <gtest/gtest.h>

namespace Testing {

/// Puts back, in that order, every process-wide state the layers keep to the value it has when a
/// process starts: pools, engine, scene world and routines, clock, shared random generator,
/// injector, asset caches, log listeners and debug breaks, device facts and clock overrides, the
/// ad network and analytics stand-ins and the input capture, the
/// preferences store (an empty one in a temporary folder of the process, never the user's), and
/// the game's shared records (settings, saves, haptics, tweening curves, remote values).
void ResetGlobals();

/// The base of every test fixture: a test starts from the state a fresh process has and leaves
/// none of its own behind. The resets run in the constructor and the destructor, so a fixture's own
/// SetUp and TearDown (and its members) see the fresh state whether or not they call the base.
class FreshStateTest : public ::testing::Test {
protected:
    FreshStateTest() { ResetGlobals(); }
    ~FreshStateTest() override { ResetGlobals(); }
};

} // namespace Testing
