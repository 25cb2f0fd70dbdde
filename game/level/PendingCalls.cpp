/*
 * Queues calls and passes them to a handler on the next change to Gameplay. Hold appends without
 * testing the state, so the owner asks IsGameplay first. The service pointer found by Subscribe
 * serves both that question and the later Unsubscribe.
 */
#include "game/level/PendingCalls.h"

#include <utility>

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameStateService.h"

namespace Vexmire {
namespace {

GameStateService* FindGameState() {
    Service* service = Kelmont::KelEngine::Get<Service>();
    return service != nullptr ? service->Get<GameStateService>() : nullptr;
}

} // namespace

void PendingCalls::Subscribe(Replay aReplay, Handler aHandler) {
    // Lets go of an earlier subscription first, so subscribing again does not leave two listeners
    // on one service.
    Unsubscribe();
    _replay = aReplay;
    _handler = std::move(aHandler);
    _gameState = FindGameState();
    if (_gameState != nullptr)
        _handlerId = _gameState->EventStateChanged.Add([this](GameState aState) { OnStateChanged(aState == GameState::Gameplay); });
}

void PendingCalls::Unsubscribe() {
    // The service may have gone with its engine before this object: only the one still in the
    // engine is told to let go.
    if (_gameState != nullptr && _gameState == FindGameState())
        _gameState->EventStateChanged.Remove(_handlerId);
    _gameState = nullptr;
    _handlerId = 0;
}

bool PendingCalls::IsGameplay() const { return _gameState == nullptr || _gameState->State() == GameState::Gameplay; }

void PendingCalls::Hold(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) {
    _items.push_back({aCaller, aPort, aArguments});
}

void PendingCalls::OnStateChanged(bool aIsGameplay) {
    if (!aIsGameplay || _items.empty())
        return;
    std::vector<Item> items;
    items.swap(_items);
    // The list is not empty here, so this only shrinks it: of three held calls the oldest stays.
    if (_replay == Replay::FirstOnly)
        items.resize(1);
    for (const Item& item : items) {
        if (_handler)
            _handler(item.caller.Get(), item.port, item.arguments);
    }
}

} // namespace Vexmire
