#pragma once
// The player's sound-effect switch, as the effects see it: read at every call, so switching sound off
// in the settings silences the very next effect. On when the settings component does not exist.
class SoundSwitch {
  public:
    static bool IsOn();  // the settings' sound switch; true without settings
};
