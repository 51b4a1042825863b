#pragma once
// The song page of the home screen: the category tabs from the category document (or its stored
// copy), and a scrolling list of song rows for the chosen category: the player's own songs with the
// import buttons first, then the catalogue songs by state. Every few days it promotes one hidden
// catalogue song to a new ("PUSH") song and scrolls it into view.
//
// The list is laid out as data (one row per shown song with its place) and only the rows near the
// viewport exist as objects: each template keeps a pool, and scrolling hands rows in and out of
// it, so a catalogue of thousands of songs costs a few dozen row objects.
#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Routine.h"
#include "game/content/Item.h"
#include "game/data/SONGTYPE.h"
#include "game/ui/home/CategoryMusic.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine
class ItemCategory;
class SongItem;

class SongList : public engine::Component {
  public:
    static inline SongList* instance = nullptr;
    static inline int localItemPrice = 50;  // diamonds for importing one own song
    static inline int freeAdding = 1;       // own songs that can be imported free
    static constexpr int kNoCategory = INT_MIN;  // a tab whose id is not a number: it lists no song
    static constexpr float kLocalRowHeight = 90;
    static constexpr float kRowHeight = 105;
    static constexpr float kImportRowHeight = 90;  // the import buttons' own row

    /* SCENE FIELDS */
    engine::RectTransform* container = nullptr;    // the scrolled content
    engine::ScrollRect* scrollListSong = nullptr;  // the song list view ("ScrollView ListSong")
    engine::GameObject* scrollCategory = nullptr;  // the category tabs' view
    engine::GameObject* panelLoadingSong = nullptr;
    engine::GameObject* panelErrorKategory = nullptr;
    engine::GameObject* upButton = nullptr;
    engine::GameObject* lineObj = nullptr;         // between own songs and catalogue songs
    engine::GameObject* facebookButton = nullptr;  // the anchor row (always hidden)
    engine::Transform* transformCategory = nullptr;
    engine::Prefabs::Builder openedItem, lockedItem, videoItem, pushItem, localItem, categoryItem;

    /* STATE */
    std::map<std::string, engine::Ref<engine::GameObject>> items;       // catalogue rows built now
    std::map<std::string, engine::Ref<engine::GameObject>> localItems;  // own-song rows built now
    std::vector<ItemCategory*> btncategoryList;
    int currentCategoryid = 0;  // 0 all songs, -1 favourites, else a category id
    int buttonType = 0;         // the import button pressed last

    /* CATEGORIES */
    void Getcategory();  // error panel hidden, the category document fetched
    void ShowListSong(const std::string& categoryid);
    void BackToCategory();
    void SelectTabCategory(const std::string& id);
    // The tabs of a category document; none when it is not an array of objects with string
    // "id" and "kategori" members.
    static std::optional<std::vector<CategoryMusic>> ParseCategories(const std::string& json);
    static int CategoryNumber(const std::string& id);  // kNoCategory when not a whole int

    /* THE LIST */
    void BuidListNew();  // the rows of currentCategoryid, from the top
    void ReloadSongs() { BuidListNew(); }
    void OpenSong(engine::GameObject* source);  // unlocks the row's song and redraws it open
    void OpenSongByID(const std::string& songId);
    void DisableFacebookButton();                     // the login no longer offered; rebuilt
    SongItem* RowOf(const std::string& songId);       // the song's row, built if it is in the list
    SongItem* BuiltRowOf(const std::string& songId);  // the song's row if it is built now

    /* IMPORT BUTTONS */
    void UploadButton_Click(int type);            // 1 free, 2 video, 3 diamonds
    void PrepareShowFileSelector(float waitTime);  // the file selector after waitTime seconds

    /* SCROLLING */
    void ScrollChange();  // the up button follows the scroll; rows follow the viewport
    void ScrollToTop();
    void ScrollToAnchoredPosition(float delay, engine::Vec2 target);

    /* READING (the driver, tests) */
    struct Row {
        Item song;
        SONGTYPE state = SONGTYPE::LOCK;
        bool local = false;
        float y = 0;             // the row's offset below the anchor row
        std::string objectName;  // its object's name: no "/", so a path from the root reaches it
    };
    const std::vector<Row>& rows() const { return rows_; }
    bool IsBuilt(size_t index) const;
    bool IsOnScreen(size_t index);
    float contentHeight() const { return contentHeight_; }
    float maxScroll();  // the content offset that shows the list's end

    /* LIFECYCLE */
    void Awake() override;
    void Start() override;  // banner room, loading overlay, categories fetched; the login followed
    void Update() override;
    void OnDestroy() override;

  private:
    enum class Kind { Opened, Locked, Video, Push, Local, Count };
    engine::Routine FetchCategories();
    engine::Routine SlideContent(float delay, engine::Vec2 target);
    engine::Routine ShowFileSelector(float waitTime);
    void ParseCategoryDocument(const std::vector<CategoryMusic>& categories);
    void PlaceImportButtons();
    bool PromotionDue();
    bool Listed(const Item& song) const;
    void PlaceRows();
    void Build(size_t index);
    void Release(size_t index);
    void ReleaseAll();
    engine::GameObject* Acquire(Kind kind);
    static Kind KindOf(const Row& row);
    static std::vector<std::string> OwnRowNames(const std::vector<Item>& own);
    engine::Prefabs::Builder& Template(Kind kind);
    float viewHeight();
    float anchorY();

    std::vector<Row> rows_;
    std::vector<engine::Ref<engine::GameObject>> built_;  // per row: its object, or none
    std::vector<size_t> live_;                            // the rows built now
    std::map<Kind, std::vector<engine::Ref<engine::GameObject>>> pool_;
    float positionY = 0;
    float contentHeight_ = 0;
    engine::RoutineHandle slide_ = 0;
    engine::RoutineHandle selection_ = 0;
};
