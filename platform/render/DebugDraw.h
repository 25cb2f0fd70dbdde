#pragma once
#include "platform/core/Color.h"
#include "platform/core/Vec3.h"

namespace Platform {

/// Lines drawn over the main camera's picture for aDuration seconds of game time (0: the next
/// drawn frame only). For development: they cost a little each frame they live.
namespace DebugDraw {

void Line(const Vec3& aFrom, const Vec3& aTo, const Color& aColor = Color::White(), float aDuration = 0.0f);
void Ray(const Vec3& aFrom, const Vec3& aDirection, const Color& aColor = Color::White(), float aDuration = 0.0f);
void Rectangle(const Vec3& aCenter, float aWidth, float aHeight, const Color& aColor = Color::White(), float aDuration = 0.0f);
void Circle(const Vec3& aCenter, float aRadius, const Color& aColor = Color::White(), float aDuration = 0.0f);
/// Line width in world units (default 0.02).
void SetLineWidth(float aWidth);
[[nodiscard]] int LineCount();
void Clear();

} // namespace DebugDraw
} // namespace Platform
