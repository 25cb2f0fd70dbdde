#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

class GameStateService;

/// The calls a level object holds back while the game is not in Gameplay (loading, a pause, the
/// lobby), replayed when the game state next changes to Gameplay. The queue follows the state
/// service it found when it subscribed; without one there is nothing to wait for and every
/// call passes at once.
///
/// The replay takes the pending list out and empties it before it replays anything, so a call
/// that is held again while the replay runs (a handler left Gameplay again) waits for the next
/// entry into Gameplay instead of growing the list being walked.
class PendingCalls {
public:
    /// One held call. The caller is a weak handle: one destroyed while waiting replays as none.
    struct Item {
        Platform::Ref<Platform::SceneObject> caller;
        std::string port;
        std::string arguments;
    };
    /// Which held calls a replay performs: the first one only (the rest dropped), or all of
    /// them in the order they came.
    enum class Replay { FirstOnly, All };
    using Handler = std::function<void(Platform::SceneObject*, const std::string&, const std::string&)>;

    PendingCalls() = default;
    PendingCalls(const PendingCalls&) = delete;
    PendingCalls& operator=(const PendingCalls&) = delete;
    ~PendingCalls() { Unsubscribe(); }

    /// Finds the game state service and listens for its changes; aHandler replays a call.
    void Subscribe(Replay aReplay, Handler aHandler);
    /// Stops listening; the held calls stay.
    void Unsubscribe();

    /// Whether calls act now: the game is in Gameplay, or there is no state service to wait for.
    [[nodiscard]] bool IsGameplay() const;
    /// Appends a held call.
    void Hold(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments);
    [[nodiscard]] const std::vector<Item>& Items() const { return _items; }

    /// What a change of the game state does: on Gameplay, the held calls replay (see the class).
    void OnStateChanged(bool aIsGameplay);

private:
    GameStateService* _gameState = nullptr;
    uint64_t _handlerId = 0;
    Replay _replay = Replay::All;
    Handler _handler;
    std::vector<Item> _items;
};

} // namespace Vexmire
