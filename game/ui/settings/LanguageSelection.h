#pragma once
// The language choice: one button per language column of the table (each showing the language's
// own name), the stored choice marked. Choosing one stores it and loads the table again in that
// language; every label follows 0.25 s later, the settings tab's language at once.
#include <string>

#include "game/ui/shell/PopupUI.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class LanguageSelection : public PopupUI {
  public:
    static inline LanguageSelection* instance = nullptr;

    /* LAYOUT FIELDS */
    engine::Text* langText = nullptr;            // the chosen language's own name
    engine::Transform* langContainer = nullptr;  // one child per language, named by its column title
    int selectedId = -1;                         // index into the manager's supportedList, -1: none

    LanguageSelection() { backStep = BackStep::LanguageSelection; }

    /* OPERATIONS */
    void Choose(int index);  // stores that entry of supportedList and reloads the table in it

    /* LIFECYCLE */
    void Awake() override;
    void Start() override;  // location, buttons bound, the stored language marked
    void OnDestroy() override;

    static std::string OwnName(const std::string& language);  // the table's LANGUAGE_NAME in that column

  private:
    engine::Transform* Entry(int index) const;  // the button of that supportedList entry, or null
    void Mark(int index, bool active);
};
