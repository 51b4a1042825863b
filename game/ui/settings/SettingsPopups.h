#pragma once
// The popups of the settings tab registered as object templates: "LanguageSelection" (a button per
// language of the table, in the language's own name) and "AudioSync" (the calibration).
class SettingsPopups {
  public:
    static void Register();
};
