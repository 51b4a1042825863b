#pragma once
// Driver commands of the home screen: the tab shown with its highlight and background, a press of
// a tab's bottom button; every row of the current song list (built or not) with its song, state,
// place and whether it shows, and a scroll to a given offset (kept inside the list's range).
class HomeCommands {
  public:
    static void Register();  // "home [TAB]", "songs", "scroll Y"
};
