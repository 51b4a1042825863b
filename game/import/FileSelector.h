#pragma once
// The browser of the device's music files, from which the player imports an MP3 file as an own song.
// It starts in the list of storage roots (or inside the only one), shows a folder's readable
// subfolders and its ".mp3" files not yet imported, and remembers the folder shown last
// ("CurrentFolder"). A tapped file is confirmed first; the import then finds the file's tempo and
// first beat on a worker thread, showing its progress, and adds the song first among the own songs.
//
// The price of the import (free import used up, or the diamonds) is paid once the file has been
// read: a file that cannot be decoded is named in a message, adds nothing and costs nothing. While
// an import runs, the popup cannot be closed, so a paid import is never dropped halfway.
//
// A folder may hold thousands of files: only the rows in and near the viewport are built, as the
// list scrolls, so a big folder neither stalls the opening nor slows every frame it is shown.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Routine.h"
#include "game/content/Item.h"
#include "game/import/FileSelectorItem.h"
#include "game/import/TempoJob.h"
#include "game/ui/shell/PopupUI.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

class FileSelector : public PopupUI {
  public:
    static inline FileSelector* instance = nullptr;  // the open selector, or null
    static inline const std::string kCurrentFolderKey = "CurrentFolder";
    static constexpr float kRowStep = 100;      // from one row to the next
    static constexpr float kRootsOffset = -98;  // in the roots view the first row takes the up row's place

    /* LAYOUT FIELDS */
    engine::Prefabs::Builder itemFile, itemFolder;  // row templates
    engine::Transform* rowParent = nullptr;         // where rows are put
    float rowTop = 0;                               // a folder view's first row, below the up row
    engine::GameObject* upButton = nullptr;         // the row that goes one folder up
    engine::GameObject* confirmObj = nullptr;       // the confirmation panel: "Text", "Buttons"
    engine::Text* confirmText = nullptr;
    engine::GameObject* confirmButtons = nullptr;
    engine::GameObject* progressBar = nullptr;      // shown while an import runs ...
    engine::Image* progressFill = nullptr;          // ... and filled as it goes on
    engine::GameObject* closeButton = nullptr;      // hidden while an import runs
    engine::RectTransform* container = nullptr;     // the scrolled content
    engine::ScrollRect* scroll = nullptr;

    /* STATE */
    std::string currentFolder;  // the folder shown; "" = the storage roots
    Item song;                  // the song waiting for confirmation

    FileSelector() { backStep = BackStep::MessagePopup; }

    /* BROWSING */
    std::string GetCurrentFolder() const;               // the stored "CurrentFolder"
    void SetCurrentFolder(const std::string& folder);   // stored and shown
    void BuildList();                                   // the rows of currentFolder
    void Up_Click();                                    // one folder up; from a root to the roots
    const std::vector<std::string>& roots() const { return mainFolder; }
    std::vector<FileSelectorItem*> rows() const;        // the rows built now (in and near view), top first
    size_t entryCount() const { return entries_.size(); }  // every row of the list, built or not

    /* IMPORTING */
    void ImportConfirm(Item songImport);  // asks before importing
    void Confirm_Yes();                   // imports the song waiting
    void Confirm_No();                    // the question goes away
    void ImportFolder(const std::string& folder);  // every MP3 of it and its direct subfolders
    bool importing() const { return importing_; }
    bool analysing() const { return job_ && !job_->done(); }  // the worker is reading the files
    float importProgress() const;  // 0..1 of the running import

    /* LIFECYCLE */
    void Awake() override;  // instance; the location is the own-song selection
    void Start() override;  // the stored folder, the roots, the list
    void Update() override;  // rows follow the viewport
    void OnDestroy() override;

  protected:
    void OnBackKey() override;  // closes, but not while an import runs

  private:
    void BuildRoots();
    void BuildFolder();
    struct Entry {
        std::string name, path;
        FileSelectorItem::ITEM_TYPE type;
        float y = 0;                     // below the first row's place
        engine::Ref<engine::GameObject> row;  // its row while built
    };
    void AddRow(const std::string& name, const std::string& path, FileSelectorItem::ITEM_TYPE type);
    void PlaceRows();
    void Build(Entry& entry);
    void ClearRows();
    void ShowProgress();
    void SetImporting(bool on);
    engine::Routine ImportSong();
    engine::Routine ImportAll(std::vector<std::string> paths);
    void Pay();
    static void ReportFailures(const std::vector<TempoJob::Result>& results);

    std::vector<Entry> entries_;
    std::vector<std::string> mainFolder;
    float positionY = 0;
    bool importing_ = false;
    std::unique_ptr<TempoJob> job_;
};
