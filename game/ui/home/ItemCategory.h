#pragma once
// One category tab of the song list: a rounded chip with its title. A tap shows the category's
// songs and marks this tab as the selected one.
#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class SongList;

class ItemCategory : public engine::Component {
  public:
    /* SCENE FIELDS */
    std::string id;
    engine::Text* txtTitle = nullptr;
    SongList* songlist = nullptr;
    std::array<engine::Color, 2> arrSprite{};  // the chip's fill: 0 normal, 1 selected
    std::array<engine::Color, 2> titleColor{};  // the title's colour: 0 normal, 1 selected
    engine::Image* _image = nullptr;

    /* OPERATIONS */
    void ClickCategory();                                         // this category's songs, this tab selected
    void ChangeSprite(bool isClick);                              // selected (true) or normal look
    void SetItemCategory(const std::string& title, const std::string& id_);  // title, id, chip width
};
