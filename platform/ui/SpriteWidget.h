#pragma once
#include <memory>
#include <string>

#include "platform/core/EnumInfo.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/Atlas.h"
#include "platform/ui/Widget.h"

namespace Platform {

enum class SpriteWidgetType { Simple = 0, Sliced = 1, Filled = 2 };
inline const EnumInfo& DescribeEnum(SpriteWidgetType) {
    static const auto info = EnumInfo::Make<SpriteWidgetType>(
        "SpriteWidgetType",
        {{"Simple", SpriteWidgetType::Simple}, {"Sliced", SpriteWidgetType::Sliced}, {"Filled", SpriteWidgetType::Filled}});
    return info;
}
inline const EnumInfo& DescribeEnum(FillMethod) {
    static const auto info = EnumInfo::Make<FillMethod>(
        "FillMethod", {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}});
    return info;
}

/// A sprite of an atlas, stretched to the widget, sliced (borders kept), or filled in part, with
/// an optional top-to-bottom gradient that multiplies its colour (tabs and buttons colour their
/// faces with it).
class SpriteWidget : public Widget {
public:
    std::shared_ptr<Atlas> atlas;
    std::string spriteName;
    SpriteWidgetType type = SpriteWidgetType::Simple;
    FillMethod fillDirection = FillMethod::Horizontal;
    float fillAmount = 1.0f; // 0..1
    bool invert = false;     // fill from the other end
    bool flipX = false;
    bool applyGradient = false;
    Color gradientTop = Color::White();    // at the top edge of the widget's rectangle
    Color gradientBottom = Color::White(); // at the bottom edge

    SpriteWidget& SetAtlas(std::shared_ptr<Atlas> aAtlas);
    SpriteWidget& SetSpriteName(std::string aName);
    SpriteWidget& SetType(SpriteWidgetType aType) {
        type = aType;
        return *this;
    }
    SpriteWidget& SetFillAmount(float aAmount);
    /// Switches the gradient on with these edge colours.
    SpriteWidget& SetGradient(const Color& aTop, const Color& aBottom);
    /// The sprite drawn, or none (no atlas, or no sprite of that name: warned once per name).
    [[nodiscard]] std::shared_ptr<Sprite> GetSprite();
    /// Sets the widget's size to the sprite's pixel size.
    SpriteWidget& MakePixelPerfect();

    void Fill(Geometry2D& aOut, const Texture*& aTexture, const Material*& aMaterial) override;
    static void Describe(TypeBuilder<SpriteWidget>& aType);

private:
    std::string _warnedName;
};

} // namespace Platform
