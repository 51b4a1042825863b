#pragma once
// Driver commands that read and move the home screen's song list: every row of the current list
// (built or not) with its song, state, place and whether it shows, and a scroll to a given offset
// (kept inside the list's range).
class HomeCommands {
  public:
    static void Register();  // "songs", "scroll Y"
};
