#pragma once
#include <memory>
#include <string>

namespace Platform {

namespace Detail {
/// Shared by an object and every `Ref` to it; cleared when the object is destroyed.
struct ObjectLife {
    bool alive = true;
};
} // namespace Detail

/// Base of everything the engine can point a log entry or a reference at: scene objects,
/// components and assets. A copy is a new object: it takes the name, never the identity that
/// `Ref` handles follow.
class Object {
public:
    Object() = default;
    Object(const Object& aOther) : _name(aOther._name) {}
    Object& operator=(const Object& aOther) {
        _name = aOther._name;
        return *this;
    }
    virtual ~Object() { MarkDestroyed(); }

    /// The object's display name, as shown in logs and looked up by name.
    [[nodiscard]] virtual const std::string& GetName() const { return _name; }
    virtual void SetName(std::string aName) { _name = std::move(aName); }

    /// True once the object was destroyed (for scene objects: at the end of the frame of their
    /// `Destroy`); every `Ref` to it reads none from then on.
    [[nodiscard]] bool IsDestroyed() const { return _life != nullptr && !_life->alive; }

    /// The token `Ref` handles share; made on first use.
    [[nodiscard]] const std::shared_ptr<Detail::ObjectLife>& Life() const {
        if (_life == nullptr) {
            _life = std::make_shared<Detail::ObjectLife>();
        }
        return _life;
    }

protected:
    /// Ends the object's identity ahead of its deletion; `Ref` handles read none afterwards.
    void MarkDestroyed() {
        if (_life == nullptr) {
            _life = std::make_shared<Detail::ObjectLife>();
        }
        _life->alive = false;
    }

    std::string _name;

private:
    mutable std::shared_ptr<Detail::ObjectLife> _life; // lazily made: most objects are never referenced
};

} // namespace Platform
