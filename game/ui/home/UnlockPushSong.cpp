/*
 * Runs the offer that follows the trial of a pushed song: Start writes the song's name into the
 * title, Unlock_Click requests the unlock video from the song's row, and Cancel drops the offer.
 */
#include "game/ui/home/UnlockPushSong.h"

#include "engine/ui/Text.h"
#include "game/content/SongCatalog.h"
#include "game/data/Configuration.h"
#include "game/services/AnalyticHelper.h"
#include "game/ui/home/SongItem.h"
#include "game/ui/home/SongList.h"

void UnlockPushSong::Start() {
    SongCatalog* catalog = SongCatalog::current();
    const Item* song = catalog ? catalog->FindSong(songid) : nullptr;
    if (title) {
        // The 3 is the length of "{0}"; a song absent from the catalog is shown by its id.
        const size_t at = title->text.find("{0}");
        if (at != std::string::npos)
            title->text.replace(at, 3, "<color='#00E031'>" + (song ? song->name : songid) + "</color>");
    }
    if (Configuration::instance) Configuration::instance->SetCurrentLocation(LOCATION_NAME::UNLOCK_PUSH_SONG, true);
}

void UnlockPushSong::Unlock_Click() {
    PlayButtonSound();
    if (SongItem* row = SongList::instance ? SongList::instance->RowOf(songid) : nullptr)
        row->RequestUnlockVideo();
    AnalyticHelper::FireString("PushNewSong_Unlock");
    Close();
}

void UnlockPushSong::Cancel() {
    songid.clear();
    Close();
}
