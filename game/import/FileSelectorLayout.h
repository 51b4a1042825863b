#pragma once
// The look of the file browser popup "FileSelector" on the 720 x 1280 canvas: a tall window with a
// scrolled list (the up row, then one card per folder or file), the row templates, and the
// confirmation panel over the list with its question, progress bar and yes and no buttons.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class FileSelectorLayout {
  public:
    static engine::GameObject* Build(engine::Transform* parent);  // the popup, as a prefab builds it
    static void Register();                                       // the "FileSelector" prefab
};
