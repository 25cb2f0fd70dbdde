#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/json/KelJSONItem.h"

namespace Kelmont {

/// A scalar: number, boolean, text, vector or colour, all kept as text. Each Create starts from
/// "" and applies the matching setter.
class KelJSONData final : public KelJSONItem {
public:
    [[nodiscard]] static std::shared_ptr<KelJSONData> Create(std::string_view aText);
    [[nodiscard]] static std::shared_ptr<KelJSONData> CreateInt(int32_t aValue);
    [[nodiscard]] static std::shared_ptr<KelJSONData> CreateFloat(float aValue);
    [[nodiscard]] static std::shared_ptr<KelJSONData> CreateDouble(double aValue);
    [[nodiscard]] static std::shared_ptr<KelJSONData> CreateBool(bool aValue);
    [[nodiscard]] static std::shared_ptr<KelJSONData> CreateVector2(const Platform::Vec2& aValue);
    [[nodiscard]] static std::shared_ptr<KelJSONData> CreateVector3(const Platform::Vec3& aValue);
    [[nodiscard]] static std::shared_ptr<KelJSONData> CreateQuaternion(const Platform::Quat& aValue);
    [[nodiscard]] static std::shared_ptr<KelJSONData> CreateColor(const Platform::Color& aValue);

    /// Bare exactly when the text equals the text of its own AsInt value (12, -3); quoted and
    /// escaped otherwise (007, +5, 1.5, True, "").
    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] std::string Export(std::string_view aPrefix) const override { return ToString(); }
    void AppendText(std::string& aOut) const override;
    void AppendExport(std::string& aOut, std::string_view aPrefix) const override { AppendText(aOut); }
    /// The first tag that round-trips: int, float, double, bool; text otherwise.
    void Serialize(Platform::BinaryWriter& aWriter) const override;

private:
    struct Made {}; // nodes are made by Create only, in one allocation with their handle's count

public:
    explicit KelJSONData(Made /*aOnlyCreate*/) {}
};

} // namespace Kelmont
