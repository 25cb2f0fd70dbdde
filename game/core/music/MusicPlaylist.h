#pragma once
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace Vexmire {

/// The game's music tracks ("Data/music_playlist"). A track's id is its index in `songs`; its
/// address is `path` + the song's `path`. A song's `name` must be the name of the clip its address
/// loads (the file name without extension).
class MusicPlaylist : public Platform::Asset {
public:
    struct SongItem {
        std::string name;
        std::string path;

        static void Describe(Platform::TypeBuilder<SongItem>& aType);
    };

    std::string path = "Assets/Internal Assets/Music/";
    std::vector<SongItem> songs;

    /// The index of the first song named aName, or -1.
    [[nodiscard]] int IndexOf(const std::string& aName) const;
    [[nodiscard]] bool IsValid(int aId) const { return aId >= 0 && static_cast<size_t>(aId) < songs.size(); }

    static void Describe(Platform::TypeBuilder<MusicPlaylist>& aType);
};

} // namespace Vexmire
