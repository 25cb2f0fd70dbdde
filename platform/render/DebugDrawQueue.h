#pragma once
// Internal to platform/render: the lines DebugDraw collects, drawn by RenderSystem.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec3.h"

namespace Platform {

struct DebugLine {
    Vec3 From, To;
    Color Colour;
    float Duration = 0;
    double Until = 0; // game time it goes, set when first drawn
    bool Drawn = false;
};

class DebugDrawQueue {
public:
    static DebugDrawQueue& Instance();
    void Add(const DebugLine& aLine) { _lines.push_back(aLine); }
    [[nodiscard]] std::vector<DebugLine>& Lines() { return _lines; }
    /// Drops lines drawn at least once whose time is up.
    void Expire(double aNow);
    void Clear() { _lines.clear(); }
    float Width = 0.02f;

private:
    std::vector<DebugLine> _lines;
};

} // namespace Platform
