#pragma once

namespace Vexmire {

/// Something that faces left (-1) or right (1).
class IDirectionProvider {
public:
    virtual ~IDirectionProvider() = default;
    [[nodiscard]] virtual float Direction() const = 0;
    virtual void SetDirection(float aDirection) = 0;
};

} // namespace Vexmire
