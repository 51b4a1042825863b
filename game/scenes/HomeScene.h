#pragma once
// The home scene "Home": the home screen (HomeManager and its layout) under the canvas
// "HomeCanvas", the home music, the theme discs in each theme's colours, and the top bar.
class HomeScene {
  public:
    static constexpr const char* kName = "Home";
    static void Register();  // registers the scene with the scene manager
    static void Build();     // creates its objects (the scene's builder)
};
