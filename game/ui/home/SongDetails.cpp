#include "game/ui/home/SongDetails.h"

#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/text/RichText.h"
#include "game/audio/GroundMusic.h"
#include "game/content/RemoteFilesData.h"
#include "game/import/TapTempoPanel.h"
#include "game/services/AnalyticHelper.h"
#include "game/ui/home/HomeManager.h"
#include "game/ui/home/SongList.h"

void SongDetails::SetSong(const Item& item) {
    song = item;
    if (title) title->text = engine::RichText::Escape(item.name.empty() ? item.path : item.name);
    if (auto* tapTempo = gameObject()->GetComponentInChildren<TapTempoPanel>(true)) tapTempo->SetSong(item);
}

void SongDetails::Remove() {
    AnalyticHelper::FireEvent(FIRE_EVENT::LocalSong_Remove);
    if (RemoteFilesData* files = RemoteFilesData::instance) files->RemoveSongLocal(song.path);
    engine::Prefs::DeleteKey("bestscore" + song.path);
    engine::Prefs::DeleteKey("beststars" + song.path);
    if (SongList* list = SongList::instance) list->BuidListNew();
    // The removed song may have been the current one: the card and the home music move on to the
    // song that is current now, so that the card never names a song its Play does not start.
    if (HomeManager* home = HomeManager::instance) home->ShowCurrentSong();
    if (GroundMusic* music = GroundMusic::instance; music && GroundMusic::songID == song.path) music->PlayMusic();
    Close();
}
