#pragma once
#include "platform/core/Rect.h"

namespace Platform {

class AdNetwork;
class GraphicsDevice;
class InputSystem;

/// What the stand-in network shows while an interstitial or rewarded ad plays: a full-screen
/// card over everything the cameras drew, naming the format and the ad unit, with the seconds
/// left and a close area in the top-right corner. A press of the left mouse button or of a
/// finger inside the close area closes the ad (AdNetwork::CloseShowing); a press elsewhere on
/// the card is the ad's click (AdNetwork::ClickShowing). While the card shows it captures the
/// input (InputSystem::SetCaptured): the UI gets no pointer and player 0 reads no action. The
/// card is drawn into the frame, so window and headless runs show the same pixels and
/// screenshots hold it.
///
/// While it lives it reads the pointer in the frame loop's Input phase and draws in the Render
/// phase, after the cameras and before the frame is presented.
class AdCard {
public:
    /// aNetwork and aInput are not owned and must outlive the card.
    AdCard(AdNetwork& aNetwork, InputSystem& aInput);
    ~AdCard();
    AdCard(const AdCard&) = delete; // the frame loop's hooks point at it
    AdCard& operator=(const AdCard&) = delete;

    /// The close area on a frame of that size, in pixels with the origin bottom left (as pointer
    /// positions are): a square in the top-right corner, at least 32 pixels wide.
    [[nodiscard]] static Rect CloseArea(int aFrameWidth, int aFrameHeight);

    /// Captures the input while an ad shows on the open graphics device's frame; a press in the
    /// close area closes the ad, one elsewhere clicks it. Nothing without a device: no card is drawn then.
    void HandlePointers();
    /// Draws the card over aDevice's frame while an ad is showing; nothing otherwise.
    void Draw(GraphicsDevice& aDevice);

private:
    AdNetwork& _network;
    InputSystem& _input;
    int _inputHook = 0;
    int _renderHook = 0;
};

} // namespace Platform
