/*
 * Fills one row of the file list and turns clicks on it into calls on the current FileSelector,
 * which does the navigating and importing; without one, or during an import, a click on the row
 * only plays its sound.
 */
#include "game/import/FileSelectorItem.h"

#include "engine/ui/Text.h"
#include "engine/text/RichText.h"
#include "game/audio/SoundManager.h"
#include "game/import/FileSelector.h"

void FileSelectorItem::Set(const std::string& titleText, const std::string& fullPath, ITEM_TYPE itemType) {
    // Escaped so that markup characters in a file name show as plain text; name_ keeps the raw
    // name for the import question.
    if (title) title->text = engine::RichText::Escape(titleText);
    name_ = titleText;
    path_ = fullPath;
    type_ = itemType;
}

void FileSelectorItem::Item_Click() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
    FileSelector* selector = FileSelector::instance;
    if (!selector || selector->importing()) return;
    if (type_ == ITEM_TYPE::FOLDER) {
        selector->SetCurrentFolder(path_);
        selector->BuildList();
        return;
    }
    selector->ImportConfirm(Item(path_, name_, 100, 1, 0, "OPEN", 0));
}

void FileSelectorItem::Folder_Add() {
    if (FileSelector* selector = FileSelector::instance) selector->ImportFolder(path_);
}
