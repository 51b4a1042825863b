#pragma once
// One row of the file browser: a folder (tap: open it) or an MP3 file (tap: ask to import it). A
// folder row also holds the debug control "Add", which imports every MP3 of the folder at once.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class FileSelectorItem : public engine::Component {
  public:
    enum class ITEM_TYPE { FILE = 0, FOLDER = 1 };

    /* LAYOUT FIELDS */
    engine::Text* title = nullptr;  // the row's label

    /* SET BY THE BROWSER */
    void Set(const std::string& titleText, const std::string& fullPath, ITEM_TYPE itemType);
    const std::string& path() const { return path_; }
    ITEM_TYPE type() const { return type_; }

    /* BOUND TO THE ROW */
    void Item_Click();  // a folder opens; a file is offered for import
    void Folder_Add();  // every MP3 of the folder and of its direct subfolders imported

  private:
    std::string name_;
    std::string path_;
    ITEM_TYPE type_ = ITEM_TYPE::FILE;
};
