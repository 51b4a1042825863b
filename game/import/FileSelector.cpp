#include "game/import/FileSelector.h"

void FileSelector::Awake() { instance = this; }

void FileSelector::OnDestroy() {
    if (instance == this) instance = nullptr;
}
