#pragma once
// The headless driver's UI commands (registered with engine::DriverCommands):
//   click PATH   clicks the centre of the object's rect through the event system; refused
//                (ok:false) when the object is missing, inactive, has no rect on a canvas, or the
//                front-most raycast target there is not the object or one of its children.
//                Answers {"ok":true,"clicked":bool} (false: nothing took the click, e.g. no Button).
//   query PATH   any object: path, name, active (in hierarchy), activeSelf, tag, position and
//                localPosition (world and local, [x,y,z]), components (class names); UI objects
//                add rect {x,y,width,height} in pixels from the bottom-left, anchoredPosition,
//                visible (active and effective alpha > 0), alpha, color (RRGGBB) with a graphic;
//                text with a Text; fill with an
//                Image; interactable with a Button.
// PATH is "Root/Child/..." or a bare name searched everywhere; inactive objects are found too.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

class UiDriverCommands {
  public:
    static void Register();                                 // idempotent
    static GameObject* FindAny(const std::string& path);    // active first, then inactive ones
    static nlohmann::json Describe(GameObject& object);     // the answer of query
    static nlohmann::json ClickObject(GameObject& object);  // the answer of click (throws DriverError)
};

}  // namespace engine
