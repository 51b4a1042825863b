#pragma once
// Driver commands of the settings: the tab's state (switches with image, "Off" mark and caption,
// language, version) with what the switches act on (the music player, the effects sounding); the
// audio-sync popup's state (its step, taps, result, the stored offsets and the latency a run takes
// off its music clock; in a run, the music position and the run's clock), and scripted taps along
// its click track.
class SettingsCommands {
  public:
    static void Register();  // "settings", "sync", "synctap MS"
};
