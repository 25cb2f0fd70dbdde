/*
 * Makes the playlist asset and its song entries known to the type system, and finds a song's id by
 * scanning the names from the front.
 */
#include "game/core/music/MusicPlaylist.h"

PLATFORM_REGISTER_TYPE(Vexmire::MusicPlaylist)

namespace Vexmire {

void MusicPlaylist::SongItem::Describe(Platform::TypeBuilder<SongItem>& aType) {
    aType.Field("name", &SongItem::name).Serialized();
    aType.Field("path", &SongItem::path).Serialized();
}

void MusicPlaylist::Describe(Platform::TypeBuilder<MusicPlaylist>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("path", &MusicPlaylist::path).Serialized();
    aType.Field("songs", &MusicPlaylist::songs).Serialized();
}

int MusicPlaylist::IndexOf(const std::string& aName) const {
    for (size_t i = 0; i < songs.size(); ++i) {
        if (songs[i].name == aName)
            return static_cast<int>(i);
    }
    // This value fails IsValid, so a caller can test the result there before indexing.
    return -1;
}

} // namespace Vexmire
