/*
 * Puts the current song's name on a label, escaped so that characters in it cannot act as
 * rich-text markup.
 */
#include "game/ui/ingame/SongTitle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/text/RichText.h"
#include "game/data/CoreData.h"

void SongTitle::OnEnable() {
    if (!label) label = gameObject()->GetComponent<engine::Text>();
    if (label && CoreData::instance) label->text = engine::RichText::Escape(CoreData::instance->GetCurrentSong().name);
}
