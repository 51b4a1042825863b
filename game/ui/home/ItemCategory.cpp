/*
 * Drives one chip of the category row: it is sized to its title and given its id once, then a tap
 * hands that id to the SongList, first to show the songs and then to mark the tab. ChangeSprite
 * only recolours the chip.
 */
#include "game/ui/home/ItemCategory.h"

#include <algorithm>

#include "engine/text/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/text/RichText.h"
#include "game/audio/SoundManager.h"
#include "game/ui/home/SongList.h"

void ItemCategory::ClickCategory() {
    if (SoundManager::instance) SoundManager::instance->PlaySelect();
    if (!songlist) return;
    songlist->ShowListSong(id);
    songlist->SelectTabCategory(id);
}

void ItemCategory::ChangeSprite(bool isClick) {
    const size_t look = isClick ? 1 : 0;
    if (_image) _image->color = arrSprite[look];
    if (txtTitle) txtTitle->color = titleColor[look];
}

void ItemCategory::SetItemCategory(const std::string& title, const std::string& id_) {
    id = id_;
    if (!txtTitle) return;
    txtTitle->text = engine::RichText::Escape(title);
    // The chip grows with its title, so every language's title fits on one line.
    engine::TextLayoutSettings settings;
    settings.fontSize = static_cast<float>(txtTitle->fontSize);
    settings.bold = txtTitle->bold;
    settings.wrap = false;
    // A title 80 wide gives a chip of 80 + 44 = 124 and a label of 104; one 50 wide would give 94,
    // so the minimum of 110 applies.
    const float width = std::max(110.0f, engine::TextLayout::Measure(title, settings).x + 44);
    if (auto* chip = GetComponent<engine::RectTransform>()) chip->sizeDelta.x = width;
    if (auto* label = txtTitle->GetComponent<engine::RectTransform>()) label->sizeDelta.x = width - 20;
}
