#pragma once
#include <optional>
#include <string>

#include "platform/core/FieldInfo.h"

namespace Kelmont {

/// The mark of a saved record field: the member name it has in the document. A record marks its
/// fields where it describes itself to the type registry, in declaration order:
///
///     struct SettingsBox {
///         int32_t version = 3;
///         bool vsync = true;
///         static void Describe(Platform::TypeBuilder<SettingsBox>& aType) {
///             aType.Field("version", &SettingsBox::version).Json("version");
///             aType.Field("vsync", &SettingsBox::vsync).Json("vsync");
///         }
///     };
///
/// `JsonFieldAttribute("vsync").ApplyTo(field)` is the same mark; `Of` reads it back.
class JsonFieldAttribute {
public:
    explicit JsonFieldAttribute(std::string aKey) : _key(std::move(aKey)) {}

    [[nodiscard]] const std::string& Key() const { return _key; }

    /// Marks the field as saved under this key.
    Platform::FieldInfo& ApplyTo(Platform::FieldInfo& aField) const { return aField.Json(_key); }
    /// The mark of a described field; none when the field is not saved.
    [[nodiscard]] static std::optional<JsonFieldAttribute> Of(const Platform::FieldInfo& aField) {
        if (!aField.Has(Platform::FieldMark::Json))
            return std::nullopt;
        return JsonFieldAttribute(aField.JsonKey());
    }

private:
    std::string _key;
};

} // namespace Kelmont
