#pragma once
#include <string>

namespace Platform {

/// Base of everything the engine can point a log entry or a reference at: scene objects,
/// components and assets. Copying is left to the derived types.
class Object {
public:
    virtual ~Object() = default;

    /// The object's display name, as shown in logs and looked up by name.
    [[nodiscard]] virtual const std::string& GetName() const { return _name; }
    virtual void SetName(std::string aName) { _name = std::move(aName); }

protected:
    std::string _name;
};

} // namespace Platform
