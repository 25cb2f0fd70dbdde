#pragma once

namespace Kelmont::Tools {

class ResizeScreenHandler;

/// A movable panel of the developer overlay: shown and hidden by the overlay, and told of the
/// overlay's screen watcher, whose width converts a drag in screen pixels into UI units.
class IWidget {
public:
    virtual ~IWidget() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetResizeScreenHandler(ResizeScreenHandler* aHandler) = 0;
    [[nodiscard]] virtual bool Visible() const = 0;
};

} // namespace Kelmont::Tools
