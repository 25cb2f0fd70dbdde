/*
 * Collects debug lines in one queue that the drawing side reaches through
 * DebugDrawQueue::Instance(). Every shape is broken into calls to Line(), so lines are the only
 * thing stored. A line enters undrawn and stays until it has been drawn and Expire() finds its
 * time is up.
 */
#include "platform/render/DebugDraw.h"

#include <cmath>

#include "platform/core/MathFunctions.h"
#include "platform/render/DebugDrawQueue.h"

namespace Platform {
namespace {
DebugDrawQueue& Queue() {
    static DebugDrawQueue queue;
    return queue;
}
} // namespace

DebugDrawQueue& DebugDrawQueue::Instance() { return Queue(); }

void DebugDrawQueue::Expire(double aNow) {
    // An undrawn line stays whatever the time, so even one of zero duration gets its frame. Once
    // drawn, a line with Until = 12 remains at 11.9 and goes at 12.
    std::erase_if(_lines, [aNow](const DebugLine& aLine) { return aLine.Drawn && aNow >= aLine.Until; });
}

namespace DebugDraw {

void Line(const Vec3& aFrom, const Vec3& aTo, const Color& aColor, float aDuration) {
    Queue().Add(DebugLine{aFrom, aTo, aColor, aDuration, 0.0, false});
}

void Ray(const Vec3& aFrom, const Vec3& aDirection, const Color& aColor, float aDuration) {
    Line(aFrom, aFrom + aDirection, aColor, aDuration);
}

void Rectangle(const Vec3& aCenter, float aWidth, float aHeight, const Color& aColor, float aDuration) {
    const float w = aWidth * 0.5f, h = aHeight * 0.5f;
    // Corners run counter-clockwise from the bottom left, in the plane of constant z.
    const Vec3 a = aCenter + Vec3(-w, -h, 0), b = aCenter + Vec3(w, -h, 0), c = aCenter + Vec3(w, h, 0), d = aCenter + Vec3(-w, h, 0);
    Line(a, b, aColor, aDuration), Line(b, c, aColor, aDuration), Line(c, d, aColor, aDuration), Line(d, a, aColor, aDuration);
}

void Circle(const Vec3& aCenter, float aRadius, const Color& aColor, float aDuration) {
    // Each segment spans 15 degrees, and the last ends at the full turn, closing the ring. One
    // circle adds 24 to LineCount().
    constexpr int kSegments = 24;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2.0f * Math::Pi * i / kSegments, a1 = 2.0f * Math::Pi * (i + 1) / kSegments;
        Line(aCenter + Vec3(std::cos(a0), std::sin(a0), 0) * aRadius, aCenter + Vec3(std::cos(a1), std::sin(a1), 0) * aRadius, aColor,
             aDuration);
    }
}

// The width belongs to the queue, so it applies to lines already waiting too.
void SetLineWidth(float aWidth) { Queue().Width = aWidth > 0 ? aWidth : 0.02f; }

int LineCount() { return static_cast<int>(Queue().Lines().size()); }

void Clear() { Queue().Clear(); }

} // namespace DebugDraw
} // namespace Platform
