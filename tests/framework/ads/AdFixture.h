#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ads/AdWrapper.h"
#include "framework/log/K.h"
#include "platform/assets/Assets.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/Journal.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

namespace AdsTest {

/// The ad wrapper over the stand-in network with the game's ad settings, stepped in frames of
/// 1/8 s (exact binary times, so "now" lands on whole and half seconds), the analytics service
/// initialised so ad events are accepted.
class AdFixture : public ::Testing::FreshStateTest {
protected:
    static constexpr double kFrame = 0.125;

    AdFixture() {
        Platform::HarnessOptions options;
        options.frameSeconds = kFrame;
        options.dataRoot = ::Testing::SourceDir() + "/data";
        _harness = std::make_unique<Platform::TestHarness>(options);
        Platform::GameAnalytics::Instance().Initialize();
        Platform::Journal::Instance().Clear();
    }

    /// aUnit behaves so for both ad units of the settings.
    static void SetBehaviour(const Platform::AdUnitBehaviour& aUnit) {
        Platform::AdBehaviour behaviour;
        behaviour.defaults = aUnit;
        Platform::AdNetwork::Instance().SetBehaviour(behaviour);
    }

    /// Wakes a wrapper (its settings already loaded and possibly changed by the test).
    Kelmont::Ads::AdWrapper& WakeWrapper(bool aHideInterstitial = false, bool aHideRewarded = false) {
        auto& object = Platform::SceneObject::Create("Ads");
        object.SetActive(false);
        auto& wrapper = object.AddComponent<Kelmont::Ads::AdWrapper>();
        wrapper.hideInterstitial = aHideInterstitial;
        wrapper.hideRewarded = aHideRewarded;
        object.SetActive(true);
        return wrapper;
    }

    /// Steps frames until real time reaches aSeconds (within a frame).
    void StepTo(double aSeconds) {
        while (Platform::Time::Realtime() + kFrame / 2 < aSeconds)
            _harness->Step();
    }
    void StepFor(double aSeconds) { StepTo(Platform::Time::Realtime() + aSeconds); }

    /// The journal entries of one service and name.
    static std::vector<const Platform::JournalEntry*> Journal(const std::string& aService, const std::string& aName) {
        return Platform::Journal::Instance().Find(aService, aName);
    }

    std::unique_ptr<Platform::TestHarness> _harness;
};

} // namespace AdsTest
