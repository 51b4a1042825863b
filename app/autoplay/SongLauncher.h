#pragma once
// Starts a run of one song straight from the command line or the driver, the way the scene fader
// does from the home screen: once the tunables are in (at most 3 s) the song becomes current, the
// music player decodes it (at most 5 s, else the "CANT_LOAD_SONG" message; a file that cannot be
// decoded gives the "CANT_READ_SONG" message at once) and the game scene of the chosen theme
// opens. The run itself is no tutorial, and the first-start consent dialog is put aside
// unanswered, so it is asked again at the next ordinary start.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/content/Item.h"

namespace engine {
class AudioLoad;
}
class SuperpoweredSDK;

class SongLauncher : public engine::Component {
  public:
    enum class State { Waiting, Loading, Opened, Failed };

    static inline SongLauncher* instance = nullptr;  // the launch under way or done, if any

    /* STARTING */
    static SongLauncher* Begin(const std::string& songId, int theme);  // theme -1: the song's own

    /* RESULT */
    State state() const { return state_; }
    const std::string& error() const { return error_; }  // why it failed
    const Item& song() const { return song_; }
    int theme() const { return theme_; }  // the game scene's theme, once known

    /* HELPERS */
    static bool IsSafeSongId(const std::string& id);     // a bare file name: no folders, no ".."
    static std::string SongFile(const std::string& id);  // device copy, else the content folder's

    /* LIFECYCLE */
    void OnDestroy() override;

  private:
    engine::Routine Launch();
    bool FindSong();  // the song in the catalogue (the saved or built-in one when none came yet)
    void Fail(const std::string& why);
    void FailToLoad(const std::string& file, const engine::AudioLoad* load);  // the reason, and the message
    static bool Unreadable(const engine::AudioLoad* load);                    // the decode ended in an error
    // Headless: blocks until the load is done, at most 5 s, and hands its clip to the player.
    static void DecodeNow(SuperpoweredSDK& music, const std::string& file, const engine::AudioLoad& load);

    std::string songId_;
    int requestedTheme_ = -1;
    int theme_ = -1;
    Item song_;
    State state_ = State::Waiting;
    std::string error_;
};
