#pragma once
#include <string>

#include "platform/core/FieldInfo.h"

namespace Kelmont {

/// The injection mark of one member, as the type registry holds it: a member described with
/// `.Inject()` or `.Inject("key")` is filled with the object registered for its declared
/// (pointed-to) type under that key; an empty key stands for "no key".
struct InjectAttribute {
    std::string Key;

    InjectAttribute() = default;
    explicit InjectAttribute(std::string aKey) : Key(std::move(aKey)) {}

    /// The mark of a described member (its key; empty when it has none).
    [[nodiscard]] static InjectAttribute Of(const Platform::FieldInfo& aField) { return InjectAttribute(aField.InjectKey()); }
};

} // namespace Kelmont
