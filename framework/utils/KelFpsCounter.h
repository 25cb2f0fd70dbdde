#pragma once
#include <string>

namespace Kelmont {

/// A smoothed frame-time and frame-rate meter: each `Update` moves the smoothed frame time a
/// tenth of the way towards the new one. It starts from 0, so the first readings show a very
/// high rate that settles over a few dozen frames.
class KelFpsCounter {
public:
    static constexpr float Smoothing = 0.1f;

    /// Call once per frame with the frame time in seconds.
    void Update(float aDeltaTime);

    [[nodiscard]] float Fps() const { return _fps; }
    [[nodiscard]] float Ms() const { return _msec; }
    /// One decimal, in the device's number format.
    [[nodiscard]] std::string FpsStr() const;
    [[nodiscard]] std::string MsStr() const;

private:
    float _deltaTime = 0.0f; // seconds, smoothed
    float _msec = 0.0f;
    float _fps = 0.0f;
};

} // namespace Kelmont
