/*
 * Covers the game with a full-screen card while the ad network has an ad showing, and turns
 * presses on it into a close or a click. Two frame hooks drive it: the input hook captures input
 * and reads presses, and the render hook paints the card. Both ask the network for the current ad
 * every frame, so the card keeps no record of its own of what is showing. They also share
 * CloseArea, which keeps the drawn square and the area that reacts to presses the same.
 */
#include "platform/services/AdCard.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameHooks.h"
#include "platform/core/Color32.h"
#include "platform/core/Mat4.h"
#include "platform/input/InputSystem.h"
#include "platform/render/DrawBatch.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace Platform {
namespace {

constexpr Color32 kBackdrop{16, 18, 26};
constexpr Color32 kInterstitialPanel{40, 92, 170};
constexpr Color32 kRewardedPanel{176, 120, 28};
constexpr Color32 kText{245, 245, 245};
constexpr Color32 kCloseFace{236, 236, 236};
constexpr Color32 kCloseCross{30, 30, 30};

const Material& CardMaterial() { return Material::Shared("UI/Default"); }

// Draws into one frame in pixels, origin bottom left.
class CardPainter {
public:
    explicit CardPainter(GraphicsDevice& aDevice) : _device(aDevice), _batch(aDevice.Batch()) {
        // One unit is one pixel of the frame, so the card can be laid out in frame sizes without
        // further conversion.
        const Mat4 projection =
            Mat4::Orthographic(0, static_cast<float>(aDevice.FrameWidth()), 0, static_cast<float>(aDevice.FrameHeight()), -1, 1);
        ShaderMatrix matrix;
        std::copy(projection.m.begin(), projection.m.end(), matrix.begin());
        // The frame is bound before the batch begins, so the quads land in it and not in a target
        // left bound by earlier drawing.
        aDevice.Frame().Bind();
        _batch.Begin(matrix);
        // A clip left over from earlier drawing would cut the card, which has to cover the whole
        // frame.
        _batch.SetClip(std::nullopt);
    }
    // Quads are collected in the batch, so the painter has to go out of scope while the frame is
    // still being drawn.
    ~CardPainter() { _batch.Flush(); }
    CardPainter(const CardPainter&) = delete; // flushes once
    CardPainter& operator=(const CardPainter&) = delete;

    void Fill(const Rect& aRect, Color32 aColour) {
        Quad({aRect.XMin(), aRect.YMin()}, {aRect.XMax(), aRect.YMin()}, {aRect.XMax(), aRect.YMax()}, {aRect.XMin(), aRect.YMax()},
             aColour);
    }

    // A bar of aThickness pixels from aFrom to aTo.
    void Bar(const Vec2& aFrom, const Vec2& aTo, float aThickness, Color32 aColour) {
        const Vec2 along = (aTo - aFrom).Normalized();
        // A quarter turn of the unit direction gives the perpendicular.
        const Vec2 side = Vec2(-along.y, along.x) * (aThickness / 2);
        Quad(aFrom - side, aTo - side, aTo + side, aFrom + side, aColour);
    }

    // One line of text centred in a box aWidth wide whose top edge is at aTop.
    void Text(const std::string& aText, int aPixelSize, float aLeft, float aTop, float aWidth, Color32 aColour) {
        if (Font::DefaultPath().empty())
            return; // no face installed: the card goes without words
        std::shared_ptr<Font> font = Font::Get({}, aPixelSize);
        if (!font)
            return;
        TextLayoutSettings settings;
        settings.Width = static_cast<int>(aWidth);
        settings.Alignment = TextAlignment::Center;
        settings.Wrap = false;
        settings.Shrink = true;
        settings.Markup = false;
        settings.Colour = aColour;
        const TextLayoutResult layout = LayoutText(*font, aText, settings);
        const Texture2D& atlas = font->Atlas();
        const auto size = static_cast<float>(font->AtlasSize());
        for (const PlacedGlyph& glyph : layout.Glyphs) {
            // The box corner is rounded to whole pixels, so a fractional box position does not
            // shift the glyphs off the pixel grid.
            const float x0 = std::round(aLeft) + glyph.X, x1 = x0 + glyph.Width;
            // Layout y runs down from the top of the box while the frame's y runs up, hence the
            // subtraction.
            const float y1 = std::round(aTop) - glyph.Y, y0 = y1 - glyph.Height;
            // Atlas rows run from the top of the image; texture v runs up.
            const float u0 = glyph.AtlasX / size, u1 = (glyph.AtlasX + glyph.AtlasWidth) / size;
            // In an atlas of 256, a glyph at row 64 that is 32 high gets v1 = 0.75 and v0 = 0.625.
            const float v1 = 1.0f - glyph.AtlasY / size, v0 = 1.0f - (glyph.AtlasY + glyph.AtlasHeight) / size;
            const Color32 c = glyph.Colour;
            const Vertex corners[4] = {{x0, y0, 0, u0, v0, c.r, c.g, c.b, c.a},
                                       {x1, y0, 0, u1, v0, c.r, c.g, c.b, c.a},
                                       {x1, y1, 0, u1, v1, c.r, c.g, c.b, c.a},
                                       {x0, y1, 0, u0, v1, c.r, c.g, c.b, c.a}};
            _batch.DrawQuad(CardMaterial(), &atlas, nullptr, corners);
        }
        _batch.Flush(); // the shared font may drop its atlas once the last holder lets go
    }

private:
    // Takes the corners in order around the shape, starting at the lower left for an upright one.
    // The white texture leaves the vertex colour unchanged, so plain areas can share the text's
    // material.
    void Quad(const Vec2& aA, const Vec2& aB, const Vec2& aC, const Vec2& aD, Color32 aColour) {
        const Color32 c = aColour;
        const Vertex corners[4] = {{aA.x, aA.y, 0, 0, 0, c.r, c.g, c.b, c.a},
                                   {aB.x, aB.y, 0, 1, 0, c.r, c.g, c.b, c.a},
                                   {aC.x, aC.y, 0, 1, 1, c.r, c.g, c.b, c.a},
                                   {aD.x, aD.y, 0, 0, 1, c.r, c.g, c.b, c.a}};
        _batch.DrawQuad(CardMaterial(), &_device.WhiteTexture(), nullptr, corners);
    }

    GraphicsDevice& _device;
    DrawBatch& _batch;
};

// Text size as a part of the frame height, kept within 6 to 128 pixels: 0.05 of 720 gives 36, and
// 0.1 of 2160 would give 216 and is cut to 128.
int PixelSize(int aFrameHeight, float aPart) { return std::clamp(static_cast<int>(std::lround(aFrameHeight * aPart)), 6, 128); }

} // namespace

// Both hooks capture this, so the card must stay at one address until its destructor removes them.
AdCard::AdCard(AdNetwork& aNetwork, InputSystem& aInput) : _network(aNetwork), _input(aInput) {
    _inputHook = FrameHooks::AddHook(FramePhase::Input, [this] { HandlePointers(); });
    // After the cameras (-100), before the present and its screenshots (0).
    _renderHook = FrameHooks::AddHook(
        FramePhase::Render,
        [this] {
            if (GraphicsDevice* device = GraphicsDevice::Current())
                Draw(*device);
        },
        -10);
}

AdCard::~AdCard() {
    // Input may still be captured if the card goes away during an ad. Without this the game would
    // stay cut off from it.
    _input.SetCaptured(false);
    FrameHooks::RemoveHook(_inputHook);
    FrameHooks::RemoveHook(_renderHook);
}

// A square in the top right corner, 12% of the shorter frame side but at least 32 pixels, with a
// quarter of its size as margin. For 1920 x 1080 the side is 130 and the margin 33, which puts its
// lower left corner at (1757, 917).
Rect AdCard::CloseArea(int aFrameWidth, int aFrameHeight) {
    const float side = std::max(32.0f, std::round(static_cast<float>(std::min(aFrameWidth, aFrameHeight)) * 0.12f));
    const float margin = std::round(side / 4);
    return {static_cast<float>(aFrameWidth) - margin - side, static_cast<float>(aFrameHeight) - margin - side, side, side};
}

void AdCard::HandlePointers() {
    const GraphicsDevice* device = GraphicsDevice::Current();
    const bool showing = device != nullptr && _network.ShowingAd() != nullptr;
    // Set every frame, before the early return, so the capture also ends in the first frame
    // without an ad.
    _input.SetCaptured(showing);
    if (!showing)
        return;
    // Each press this frame: on the close area it closes the ad, anywhere else it is the ad's click.
    const Rect close = CloseArea(device->FrameWidth(), device->FrameHeight());
    // Mouse and touch presses are gathered first so that one frame leads to one action at most,
    // even if a tap arrives through both.
    std::vector<Vec2> presses;
    if (_input.GetMouseButtonDown(0))
        presses.push_back(_input.MousePosition());
    for (const Touch& touch : _input.Touches()) {
        if (touch.phase == TouchPhase::Began)
            presses.push_back(touch.position);
    }
    const bool closes = std::any_of(presses.begin(), presses.end(), [&close](const Vec2& aAt) { return close.Contains(aAt); });
    // Closing wins: if one finger hits the close area and another the panel in the same frame, the
    // ad is closed and no click is counted.
    if (closes)
        _network.CloseShowing();
    else if (!presses.empty())
        _network.ClickShowing();
}

void AdCard::Draw(GraphicsDevice& aDevice) {
    // Holding the shared pointer keeps the ad alive until the card is painted.
    const std::shared_ptr<Ad> ad = _network.ShowingAd();
    if (!ad)
        return;
    const int width = aDevice.FrameWidth();
    const int height = aDevice.FrameHeight();
    const bool rewarded = ad->Format() == AdFormat::Rewarded;
    const double length = _network.Behaviour().For(ad->AdUnitId()).length;
    // Rounded up, so the count reaches 0 only once the full length has passed: with a length of 5
    // and 1.3 s gone, 3.7 shows as 4. Later frames stay at 0 instead of going negative.
    const auto secondsLeft = static_cast<int>(std::max(0.0, std::ceil(length - (_network.Now() - ad->ShownAt()))));

    // Later calls paint over earlier ones, so the order below is from back to front. The
    // destructor sends off what is left at the end of the function.
    CardPainter paint(aDevice);
    // 1. The backdrop hides the game; the panel in its middle stands for the advertiser's picture.
    paint.Fill({0, 0, static_cast<float>(width), static_cast<float>(height)}, kBackdrop);
    const float panelWidth = std::round(width * 0.7f), panelHeight = std::round(height * 0.6f);
    // At 1920 x 1080 the panel is 1344 x 648 with its lower left corner at (288, 216).
    const Rect panel{std::round((width - panelWidth) / 2), std::round((height - panelHeight) / 2), panelWidth, panelHeight};
    paint.Fill(panel, rewarded ? kRewardedPanel : kInterstitialPanel);
    // 2. What plays, from which ad unit, and for how long yet.
    const float inset = std::round(panelHeight * 0.1f);
    paint.Text(rewarded ? "Rewarded ad" : "Advertisement", PixelSize(height, 0.1f), panel.x, panel.YMax() - inset, panel.width, kText);
    // Text takes the top edge of its line, so one text height is added to place the line just
    // above the panel's centre. The status line below does the same above its inset.
    paint.Text("Ad unit " + ad->AdUnitId(), PixelSize(height, 0.05f), panel.x, panel.Center().y + PixelSize(height, 0.05f), panel.width,
               kText);
    std::string status = (rewarded ? "Reward in " : "Closes in ") + std::to_string(secondsLeft) + " s";
    // At zero the countdown gives way to a fixed message for rewarded ads, while other ads go on
    // showing 0 s.
    if (rewarded && secondsLeft == 0)
        status = "Reward earned";
    paint.Text(status, PixelSize(height, 0.05f), panel.x, panel.y + inset + PixelSize(height, 0.05f), panel.width, kText);
    // 3. The close area: a light square with a cross.
    const Rect close = CloseArea(width, height);
    paint.Fill(close, kCloseFace);
    // The cross keeps a quarter of the square free on each side, and its bars are a tenth of the
    // square thick but at least 2 pixels. A square of 130 gives 33 and 13.
    const float in = std::round(close.width / 4), thickness = std::max(2.0f, std::round(close.width / 10));
    paint.Bar({close.x + in, close.y + in}, {close.XMax() - in, close.YMax() - in}, thickness, kCloseCross);
    paint.Bar({close.x + in, close.YMax() - in}, {close.XMax() - in, close.y + in}, thickness, kCloseCross);
}

} // namespace Platform
