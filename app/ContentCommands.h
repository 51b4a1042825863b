#pragma once
// Driver commands that look at the song catalogue and its files: whether it is ready (asking also
// starts its start-up check, as the start-up screen's poll does), the running song download and the
// song files kept in the data folder, so scenarios can check what a download did on the device.
class ContentCommands {
  public:
    static void Register();  // "catalogue", "download", "files"
};
