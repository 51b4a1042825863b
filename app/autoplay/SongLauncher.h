#pragma once
// Starts a run of one song straight from the command line or the driver, in place of the start-up
// routing: once the catalogue is ready (at most 3.5 s) the run goes through the scene fader as a run
// chosen at home does (the song downloaded when needed, decoded, the game scene of the chosen theme
// opened; a failure shows the fader's message, and a song that is not in the catalogue leads home
// with that message). The run itself is no tutorial, and the first-start
// consent dialog is put aside unanswered, so it is asked again at the next ordinary start.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/content/Item.h"

class SuperpoweredSDK;

class SongLauncher : public engine::Component {
  public:
    enum class State { Waiting, Loading, Opened, Failed };

    static inline SongLauncher* instance = nullptr;  // the launch under way or done, if any

    /* STARTING */
    // theme -1: the song's own. fetchFirst (headless --song): a song not on the device is fetched in
    // real time before the next frame, so a first run starts at the frame a later one does.
    static SongLauncher* Begin(const std::string& songId, int theme, bool fetchFirst = false);

    /* RESULT */
    State state() const { return state_; }
    const std::string& error() const { return error_; }  // why it failed
    const Item& song() const { return song_; }
    int theme() const { return theme_; }  // the game scene's theme, once known

    /* HELPERS */
    static bool IsSafeSongId(const std::string& id);  // a bare file name: no folders, no ".."

    /* LIFECYCLE */
    void OnDestroy() override;

  private:
    engine::Routine Launch();
    // The song among the own songs or in the catalogue (the saved or built-in one when none came yet);
    // an id that is not an own song's must be a plain file name.
    bool FindSong();
    void Fail(const std::string& why);
    void TellAndGoHome();  // the launch failed before the fader took it: the fader's message, then home
    static void DecodeNow(SuperpoweredSDK& music, const std::string& file);  // headless: blocks, at most 5 s
    static void FetchNow(const Item& song);  // a catalogue song not on the device; blocks, at most 60 s

    std::string songId_;
    int requestedTheme_ = -1;
    int theme_ = -1;
    Item song_;
    bool own_ = false;  // an imported song: its id is the file's own path
    bool fetchFirst_ = false;
    State state_ = State::Waiting;
    std::string error_;
};
