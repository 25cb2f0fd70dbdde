/*
 * Owns the process-wide preferences store and the choice of its directory. Store opens it lazily
 * from FilePath; SetDirectory and Close save and destroy it, so the next Store call reads a file
 * again. One mutex guards the directory and the store pointer, while values are guarded by the
 * store's own lock.
 */
#include "platform/prefs/Prefs.h"

#include <SDL.h>

#include <memory>
#include <mutex>

#include "platform/core/Files.h"

namespace Platform {
namespace {

struct PrefsState {
    // Recursive because Store, while holding it, calls FilePath and so Directory, which locks
    // again.
    std::recursive_mutex mutex;
    std::string directory; // empty: the user's data directory
    std::unique_ptr<PrefsStore> store;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

std::string UserDataDirectory() {
    char* path = SDL_GetPrefPath("", "vexmire");
    if (path == nullptr) {
        return ".";
    }
    std::string directory = path;
    SDL_free(path);
    // Keeps a lone "/" intact: "/data/x/" becomes "/data/x", but the root is not emptied.
    while (directory.size() > 1 && directory.back() == '/') {
        directory.pop_back();
    }
    return directory;
}

} // namespace

void Prefs::SetDirectory(std::string aDirectory) {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.store) {
        state.store->Save();
        state.store.reset();
    }
    state.directory = std::move(aDirectory);
}

std::string Prefs::Directory() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    return state.directory.empty() ? UserDataDirectory() : state.directory;
}

std::string Prefs::FilePath() { return Files::Join(Directory(), FileName); }

// The reference is valid until SetDirectory or Close destroys the store, so fetch it anew rather
// than keeping it.
PrefsStore& Prefs::Store() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.store) {
        state.store = std::make_unique<PrefsStore>(FilePath());
    }
    return *state.store;
}

bool Prefs::SaveIfOpen() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    // With no store open there is nothing to write, which counts as success.
    return !state.store || state.store->Save();
}

void Prefs::Close() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.store) {
        state.store->Save();
        state.store.reset();
    }
}

} // namespace Platform
