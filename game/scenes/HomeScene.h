#pragma once
// The home scene "Home" until the full home screen exists: the top bar, the current song's card with
// its Play button (PlainHome) and the song list below, in the look of the popups and the in-game
// screens. Its objects live under the canvas "HomeCanvas".
class HomeScene {
  public:
    static constexpr const char* kName = "Home";
    static void Register();  // registers the scene with the scene manager
    static void Build();     // creates its objects (the scene's builder)
};
