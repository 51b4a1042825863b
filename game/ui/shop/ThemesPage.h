#pragma once
// The theme page built on a given panel (the panel is the page): the carousel of the eight theme cards (each with the
// theme's picture and name, its lock with the buy and video buttons, and the in-use mark) and the
// previous and next buttons either side.
namespace engine {
class RectTransform;
}
class ThemeList;

class ThemesPage {
  public:
    static ThemeList* Build(engine::RectTransform* panel);
};
