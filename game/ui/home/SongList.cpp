/*
 * Turns a category document into tabs and the chosen tab into a scrolling list whose row objects
 * are reused. Start fetches the document, the first tab made picks a category, and BuidListNew
 * lays out rows_ from the catalogue. From then on PlaceRows, run each frame and on scroll, builds
 * the rows near the view and releases the others into pools. rows_ and built_ share one index, and
 * live_ holds the indexes built now, so the three must change together. The import buttons lead to
 * the file selector, either directly or through the hooks that Awake leaves with
 * AdRewardReceivers.
 */
#include "game/ui/home/SongList.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/Tween.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/StoragePermission.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/audio/SoundManager.h"
#include "game/content/SongCatalog.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"
#include "game/data/Util.h"
#include "game/import/FileSelector.h"
#include "game/services/AdRewardReceivers.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticHelper.h"
#include "game/social/CoreUser.h"
#include "game/ui/home/ItemCategory.h"
#include "game/ui/home/SongItem.h"
#include "game/ui/home/UnlockPushSong.h"

using engine::GameObject;
using engine::Prefs;
using engine::Vec2;

namespace {

// Preference key of the last downloaded category document that parsed, used when a later download
// fails.
constexpr const char* kStoredCategories = "JsonCategory";
constexpr const char* kFirstOpenTime = "first_open_time";
// With rows 105 high this is 210 units above and below the view.
constexpr float kMargin = 2 * SongList::kRowHeight;  // rows kept built beyond each edge of the view

engine::RectTransform* RectOf(GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The import buttons have no field of their own: they are found by child name under the container,
// and a missing one gives null.
GameObject* ImportButton(engine::RectTransform* container, const char* name) {
    engine::Transform* child = container ? container->transform().Find(name) : nullptr;
    return child ? child->gameObject() : nullptr;
}

}  // namespace

/* LIFECYCLE */

void SongList::Awake() {
    instance = this;
    // The hooks live outside this object, so they hold a Ref and test it rather than keep a bare
    // this.
    engine::Ref<SongList> self(this);
    AdRewardReceivers::songListOpenSong = [self](GameObject* row) {
        if (self) self->OpenSong(row);
    };
    AdRewardReceivers::songListShowFileSelector = [self](float wait) {
        if (self) self->PrepareShowFileSelector(wait);
    };
}

void SongList::OnDestroy() {
    // If a newer list has already run Awake, the instance and both hooks belong to it, and this
    // one must leave them alone.
    if (instance != this) return;
    instance = nullptr;
    AdRewardReceivers::songListOpenSong = nullptr;
    AdRewardReceivers::songListShowFileSelector = nullptr;
}

void SongList::Start() {
    // Once the player is logged in, the list stops offering the login.
    if (CoreUser* user = CoreUser::instance) {
        // The subscription is not removed in OnDestroy, so the Ref test is what stops a login from
        // reaching a destroyed list.
        engine::Ref<SongList> self(this);
        user->onLogged.push_back([self] {
            if (self) self->DisableFacebookButton();
        });
    }
    Util::UpdateBannerContent(transform());
    Show(panelLoadingSong, true);
    Getcategory();
}

void SongList::Update() { PlaceRows(); }

/* CATEGORIES */

void SongList::Getcategory() {
    // Getcategory can run again after a failure, when the error panel is still up.
    Show(panelErrorKategory, false);
    StartRoutine(FetchCategories());
}

// Tries the download first, then the stored copy, and shows the error panel only when neither
// parses. An empty array counts as parsed, so it leads to a page without tabs and not to the error
// panel.
engine::Routine SongList::FetchCategories() {
    BackToCategory();
    engine::WebRequest request = engine::WebRequest::Get(RemoteVariables::DataCategory);
    request.SetMaxBytes(1u << 20);
    request.SetTimeLimit(30);
    request.Send();
    co_await request;
    std::optional<std::vector<CategoryMusic>> categories;
    if (request.error().empty()) {
        categories = ParseCategories(request.text());
        // Stored only once it has parsed, so a broken reply cannot overwrite the last usable copy.
        if (categories)
            Prefs::SetString(kStoredCategories, request.text());
        else
            engine::Log::Warning("Pondrel SongList.Getcategory ex: the category document is not a list of categories");
    }
    if (!categories) {
        const std::string stored = Prefs::GetString(kStoredCategories, "");
        // Even one entry takes more than 10 characters, so this skips the empty default and a bare
        // "[]".
        if (stored.size() > 10) categories = ParseCategories(stored);
    }
    if (!categories) {
        Show(panelLoadingSong, false);
        Show(panelErrorKategory, true);
        engine::Log::Warning("Error: " + (request.error().empty() ? std::string("no usable category document")
                                                                   : request.error()));
        co_return;
    }
    ParseCategoryDocument(*categories);
}

std::optional<std::vector<CategoryMusic>> SongList::ParseCategories(const std::string& json) {
    // With exceptions off, bad JSON comes back as a discarded value, which is not an array and so
    // fails the next test.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_array()) return std::nullopt;
    std::vector<CategoryMusic> categories;
    for (const nlohmann::json& entry : document) {
        // One bad entry rejects the whole document, so the caller falls back to the stored copy
        // instead of showing part of the tabs.
        if (!entry.is_object()) return std::nullopt;
        auto id = entry.find("id");
        auto title = entry.find("kategori");
        if (id == entry.end() || title == entry.end() || !id->is_string() || !title->is_string())
            return std::nullopt;
        categories.push_back({id->get<std::string>(), title->get<std::string>()});
    }
    return categories;
}

// The whole text must be a number: "12" gives 12 and "-1" gives -1, while "12a" stops before the
// end and gives kNoCategory, as do an empty id and a number too large for int.
int SongList::CategoryNumber(const std::string& id) {
    int number = 0;
    const char* end = id.data() + id.size();
    auto [at, error] = std::from_chars(id.data(), end, number);
    return id.empty() || error != std::errc() || at != end || number == kNoCategory ? kNoCategory : number;
}

void SongList::ParseCategoryDocument(const std::vector<CategoryMusic>& categories) {
    // The old tabs go first, so a second fetch replaces them instead of adding to them.
    for (ItemCategory* tab : btncategoryList) engine::Destroy(tab->gameObject());
    btncategoryList.clear();
    for (const CategoryMusic& category : categories) {
        GameObject* object = nullptr;
        if (categoryItem) {
            engine::BuildScope scope;
            object = categoryItem(transformCategory);
        }
        auto* tab = object ? object->GetComponent<ItemCategory>() : nullptr;
        if (!tab) continue;
        object->SetActive(true);
        object->name = category.kategori;
        object->transform().SetLocalScale({1, 1, 1});
        tab->SetItemCategory(category.kategori, category.id);
        tab->songlist = this;
        btncategoryList.push_back(tab);
        // The first tab that could be made opens its category at once. This counts made tabs and
        // not entries, so an entry skipped above does not leave the page without a list.
        if (btncategoryList.size() == 1) {
            tab->ChangeSprite(true);
            ShowListSong(category.id);
        }
    }
    // BuidListNew normally hides the loading panel. With no tab it never ran from here, so the
    // panel is hidden directly.
    if (btncategoryList.empty())
        Show(panelLoadingSong, false);
    else
        SelectTabCategory(btncategoryList.front()->id);
}

void SongList::ShowListSong(const std::string& categoryid) {
    if (scrollListSong) scrollListSong->gameObject()->SetActive(true);
    currentCategoryid = CategoryNumber(categoryid);
    BuidListNew();
}

void SongList::BackToCategory() { Show(scrollCategory, true); }

void SongList::SelectTabCategory(const std::string& id) {
    for (ItemCategory* tab : btncategoryList) tab->ChangeSprite(tab->id == id);
}

/* THE LIST */

void SongList::BuidListNew() {
    // Back to the top with any scroll movement stopped, so the new rows are placed for offset 0.
    if (container) container->SetAnchoredPosition({0, 0});
    if (scrollListSong) scrollListSong->StopMovement();
    positionY = 0;
    // Must come before rows_ is cleared: Release reads the row's state and path to choose its pool
    // and its map entry.
    ReleaseAll();
    rows_.clear();
    Show(facebookButton, false);
    PlaceImportButtons();
    SongCatalog* catalog = SongCatalog::current();
    static const std::vector<Item> kNone;
    const std::vector<Item>& own = catalog ? catalog->localSongList() : kNone;
    const std::vector<std::string> ownNames = OwnRowNames(own);
    for (size_t i = 0; i < own.size(); ++i) {
        // positionY is the running offset. With two own songs the import buttons stand at 0, the
        // own rows at 90 and 180, and the catalogue starts at 270. The state is stored for own
        // songs too, but KindOf looks at local first.
        rows_.push_back({own[i], CoreData::GetSongType(own[i].path, own[i].type), true, positionY, ownNames[i]});
        positionY += kLocalRowHeight;
    }
    // positionY is now the offset of the first catalogue row, so the line falls on the border
    // between the two groups.
    if (engine::RectTransform* line = RectOf(lineObj); line && !own.empty())
        line->SetAnchoredPosition({line->anchoredPosition().x, anchorY() - positionY});
    Show(lineObj, !own.empty());
    bool promote = PromotionDue();
    for (const Item& song : catalog ? catalog->songList() : kNone) {
        SONGTYPE state = CoreData::GetSongType(song.path, song.type);
        // Hidden songs get no row. When a promotion is due, the first hidden one in catalogue
        // order becomes the new song, and clearing promote limits it to one per rebuild.
        if (state == SONGTYPE::HIDE) {
            if (!promote) continue;
            ScrollToAnchoredPosition(0.7f, {0, positionY});
            Prefs::SetString(song.path, "PUSH");
            // Renewing the stored time restarts the wait before the next promotion.
            Prefs::SetString(kFirstOpenTime, engine::DateTime::Now().ToString());
            promote = false;
            // The state was read before the preference was written, so it is set by hand for this
            // build.
            state = SONGTYPE::PUSH;
        }
        if (!UnlockPushSong::songid.empty() && song.path == UnlockPushSong::songid) {
            // A rebuild may come while the popup is open, so it is looked up by object name before
            // another is shown.
            if (!GameObject::Find("UnlockPushSong(Clone)")) Util::ShowPopUp("UnlockPushSong");
            // Replaces a slide started for a promotion earlier in this loop, since only one slide
            // runs at a time.
            ScrollToAnchoredPosition(0, {0, positionY});
            AnalyticHelper::FireString("PushNewSong");
        }
        if (!Listed(song)) continue;
        rows_.push_back({song, state, false, positionY, song.path});
        positionY += kRowHeight;
    }
    // Leaves 50 units below the last row. Two own songs and ten catalogue songs give 270 + 1050 +
    // 50 = 1370.
    contentHeight_ = positionY + 50;
    if (container) container->sizeDelta.y = contentHeight_;
    // One empty slot per row, needed before PlaceRows indexes built_.
    built_.assign(rows_.size(), {});
    PlaceRows();
    Show(panelLoadingSong, false);
}

// Shows one of three buttons. With freeAdding 1, price 50 and, say, Video_LocalSong 2: no own song
// gives the free button if free adding is on, one or two give the video button, and three or more
// give the diamond button if the balance is at least 50. In the remaining cases the video button
// stays.
void SongList::PlaceImportButtons() {
    GameObject* free = ImportButton(container, "Button1");
    GameObject* video = ImportButton(container, "Button2");
    GameObject* diamonds = ImportButton(container, "Button3");
    for (GameObject* button : {free, video, diamonds})
        if (engine::RectTransform* rect = RectOf(button))
            rect->SetAnchoredPosition({rect->anchoredPosition().x, anchorY() - positionY});
    SongCatalog* catalog = SongCatalog::current();
    const int own = catalog ? static_cast<int>(catalog->localSongList().size()) : 0;
    const int balance = CoreData::instance ? CoreData::instance->GetDiamonds() : 0;
    GameObject* shown = video;
    if (own < freeAdding && Configuration::FreeAddSongIsOn())
        shown = free;
    else if (own >= freeAdding + RemoteVariables::Video_LocalSong && balance >= localItemPrice)
        shown = diamonds;
    for (GameObject* button : {free, video, diamonds}) Show(button, button == shown);
    positionY += kImportRowHeight;
}

// The first call finds no time, stores the present one and returns false, so the wait starts with
// the first list built. With PushNewSongDate at 2, more than 172800 seconds must have passed since
// the stored time.
bool SongList::PromotionDue() {
    const std::optional<engine::DateTime> first = engine::DateTime::TryParse(Prefs::GetString(kFirstOpenTime, ""));
    const engine::DateTime now = engine::DateTime::Now();
    if (!first) {
        Prefs::SetString(kFirstOpenTime, now.ToString());
        return false;
    }
    return now - *first > engine::TimeSpan::FromSeconds(RemoteVariables::PushNewSongDate * 86400.0);
}

// Song categories are text, so the number is turned back into text to compare: category 3 matches
// "3". The favourites tab (-1) also takes songs whose "Favorite" preference is 1.
bool SongList::Listed(const Item& song) const {
    if (currentCategoryid == 0) return true;
    if (currentCategoryid == kNoCategory) return false;
    if (song.categoryId == std::to_string(currentCategoryid)) return true;
    return currentCategoryid == -1 && Prefs::GetInt("Favorite" + song.path, 0) == 1;
}

void SongList::OpenSong(GameObject* source) {
    auto* row = source ? source->GetComponent<SongItem>() : nullptr;
    if (!row || !CoreData::instance) return;
    // Copied because the loop below hands row objects back to their pools, and a row's songID
    // changes with the song it is given.
    const std::string id = row->songID;
    CoreData::instance->SetOpenSong(id, true);
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].local || rows_[i].song.path != id) continue;
        const bool shown = built_[i];
        if (shown) Release(i);  // into the pool of the state it was drawn for
        // Changed between the two calls: Release needs the old state to find the pool, Build the
        // new one to pick the open template.
        rows_[i].state = SONGTYPE::OPEN;
        if (shown) Build(i);
    }
}

void SongList::OpenSongByID(const std::string& songId) {
    // OpenSong reads the song's id from a row object, so the row is built first if needed. A song
    // outside the current list has no row, and nothing happens.
    if (SongItem* row = RowOf(songId)) OpenSong(row->gameObject());
}

// Finds catalogue rows only. A row built far from the view is released by the next PlaceRows
// unless it waits for a video, so use the result at once and do not keep it.
SongItem* SongList::RowOf(const std::string& songId) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].local || rows_[i].song.path != songId) continue;
        if (!built_[i]) Build(i);
        return built_[i] ? built_[i]->GetComponent<SongItem>() : nullptr;
    }
    return nullptr;
}

// Unlike RowOf this builds nothing and also finds own songs, after the catalogue ones. The Ref is
// tested because a destroyed object can leave its map entry behind.
SongItem* SongList::BuiltRowOf(const std::string& songId) {
    for (auto* rows : {&items, &localItems})
        if (auto it = rows->find(songId); it != rows->end() && it->second) return it->second->GetComponent<SongItem>();
    return nullptr;
}

/* ROWS NEAR THE VIEWPORT */

float SongList::anchorY() {
    // The hidden button's place is the zero of all row offsets. Offsets grow downward and UI y
    // grows upward, hence anchorY() - y wherever something is placed.
    engine::RectTransform* anchor = RectOf(facebookButton);
    return anchor ? anchor->anchoredPosition().y : 0;
}

float SongList::viewHeight() {
    if (!scrollListSong) return 0;
    engine::RectTransform* view = scrollListSong->viewport ? scrollListSong->viewport.get()
                                                           : RectOf(scrollListSong->gameObject());
    return view ? view->size().y : 0;
}

// Both searches are binary and need rows_ sorted by y, which BuidListNew ensures by appending. For
// scroll 1000, anchor -50 and view height 800, the range is 740 to 1960. With catalogue rows at
// 90, 195, 300 and so on, those from 720 to 1875 are built. Own rows are 90 high but tested as
// 105, so they are at worst kept a little longer.
void SongList::PlaceRows() {
    if (rows_.empty() || !container) return;
    const float low = container->anchoredPosition().y + anchorY() - kMargin;  // in row offsets
    const float high = low + viewHeight() + 2 * kMargin;
    const auto begin = rows_.begin();
    const size_t first = static_cast<size_t>(
        std::lower_bound(begin, rows_.end(), low, [](const Row& r, float y) { return r.y + kRowHeight <= y; }) -
        begin);
    const size_t last = static_cast<size_t>(
        std::lower_bound(begin, rows_.end(), high, [](const Row& r, float y) { return r.y < y; }) - begin);
    // Loops over a copy because Release erases from live_. Releasing before building lets the rows
    // that leave supply the objects for those that enter.
    for (size_t index : std::vector<size_t>(live_)) {
        if (index >= first && index < last) continue;
        auto* item = built_[index] ? built_[index]->GetComponent<SongItem>() : nullptr;
        // A row waiting for its video keeps its object however far it scrolls away. A slot whose
        // object is gone is released to clear its records.
        if (!item || !item->waitingVideo) Release(index);
    }
    for (size_t index = first; index < last; ++index)
        if (!built_[index]) Build(index);
}

// Without a template or a SongItem the slot stays empty, and PlaceRows tries again on its next
// run. A pooled object still carries its former song, so name, place and content are all set anew.
void SongList::Build(size_t index) {
    const Row& row = rows_[index];
    const Kind kind = KindOf(row);
    GameObject* object = Acquire(kind);
    auto* item = object ? object->GetComponent<SongItem>() : nullptr;
    if (!item) return;
    object->name = row.objectName;
    if (engine::RectTransform* rect = RectOf(object))
        rect->SetAnchoredPosition({rect->anchoredPosition().x, anchorY() - row.y});
    object->SetActive(true);
    item->SetSong(row.state, row.song);
    built_[index] = object;
    live_.push_back(index);
    (row.local ? localItems : items)[row.song.path] = object;
}

// An own song's path is a full path, whose slashes would split an object path: its row is named
// "Own " and the file's name, and a name that repeats gets " (2)", " (3)", ... in list order.
std::vector<std::string> SongList::OwnRowNames(const std::vector<Item>& own) {
    std::vector<std::string> names;
    std::map<std::string, int> seen;
    for (const Item& song : own) {
        const std::string name = "Own " + std::filesystem::path(song.path).filename().string();
        const int count = ++seen[name];
        names.push_back(count == 1 ? name : name + " (" + std::to_string(count) + ")");
    }
    return names;
}

// Undoes the records made by Build. The row's state must still be the one it was drawn with, or
// the object lands in another template's pool.
void SongList::Release(size_t index) {
    GameObject* object = built_[index];
    built_[index] = nullptr;
    live_.erase(std::remove(live_.begin(), live_.end(), index), live_.end());
    // An object destroyed elsewhere cannot be reused, so only its slot and live_ entry are
    // cleared.
    if (!object) return;
    (rows_[index].local ? localItems : items).erase(rows_[index].song.path);
    object->SetActive(false);
    pool_[KindOf(rows_[index])].push_back(object);
}

void SongList::DisableFacebookButton() {
    if (Configuration::instance) Configuration::instance->showFacebookLogin = false;
    BuidListNew();
}

void SongList::ReleaseAll() {
    // Loops over a copy, as Release shrinks live_ while it runs.
    for (size_t index : std::vector<size_t>(live_)) Release(index);
    live_.clear();
}

GameObject* SongList::Acquire(Kind kind) {
    std::vector<engine::Ref<GameObject>>& pool = pool_[kind];
    // Pooled objects may have been destroyed in the meantime. Dead entries are dropped until a
    // living one turns up, and only an empty pool leads to a new object.
    while (!pool.empty()) {
        GameObject* object = pool.back();
        pool.pop_back();
        if (object) return object;
    }
    engine::Prefabs::Builder& build = Template(kind);
    if (!build || !container) return nullptr;
    engine::BuildScope scope;  // the row wakes whole, its localized labels with their keys set
    return build(&container->transform());
}

// Own songs share one template whatever their state. A catalogue state without a case of its own
// is drawn as locked.
SongList::Kind SongList::KindOf(const Row& row) {
    if (row.local) return Kind::Local;
    switch (row.state) {
        case SONGTYPE::OPEN:
            return Kind::Opened;
        case SONGTYPE::VIDEO:
            return Kind::Video;
        case SONGTYPE::PUSH:
            return Kind::Push;
        default:
            return Kind::Locked;
    }
}

engine::Prefabs::Builder& SongList::Template(Kind kind) {
    switch (kind) {
        case Kind::Opened:
            return openedItem;
        case Kind::Video:
            return videoItem;
        case Kind::Push:
            return pushItem;
        case Kind::Local:
            return localItem;
        default:
            return lockedItem;
    }
}

// Content shorter than the view gives 0. A height of 1370 in a view of 800 gives 570.
float SongList::maxScroll() { return std::max(0.0f, contentHeight_ - viewHeight()); }

bool SongList::IsBuilt(size_t index) const { return index < built_.size() && built_[index]; }

// Leaves out the margin, so a built row can be off screen. With scroll 1000 and anchor -50, the
// row at 720 spans 770 to 875 and is not visible, while the one at 930 spans 980 to 1085 and is.
bool SongList::IsOnScreen(size_t index) {
    if (index >= rows_.size() || !container) return false;
    const float scroll = container->anchoredPosition().y;
    const float top = rows_[index].y - anchorY();
    const float height = rows_[index].local ? kLocalRowHeight : kRowHeight;
    return top + height > scroll && top < scroll + viewHeight();
}

/* IMPORT BUTTONS */

void SongList::UploadButton_Click(int type) {
    buttonType = type;
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
    // A video press opens no selector here. The hook set in Awake is there to open it later.
    if (type == 2) {
        if (AdsManager::instance) AdsManager::instance->ShowRewardAds(VIDEOREWARD::UPLOADSONG, nullptr, true);
        return;
    }
    const int balance = CoreData::instance ? CoreData::instance->GetDiamonds() : 0;
    // The balance is only checked here and nothing is deducted. With 30 diamonds and a price of
    // 50, the player is told that 20 are missing.
    if (type != 1 && balance < localItemPrice) {
        Util::ShowNeedMore(localItemPrice - balance);
        return;
    }
    PrepareShowFileSelector(0);
}

void SongList::PrepareShowFileSelector(float waitTime) {
    // A new request replaces one still waiting, so two presses do not leave two waits running.
    if (selection_) StopRoutine(selection_);
    selection_ = StartRoutine(ShowFileSelector(waitTime));
}

engine::Routine SongList::ShowFileSelector(float waitTime) {
    if (waitTime > 0) co_await engine::Seconds(waitTime);
    // Where reading the device's shared storage needs the player's leave, it is asked for first
    // and the selector waits for it (a new press replaces this wait).
    if (!engine::StoragePermission::IsGranted()) {
        engine::StoragePermission::Request(nullptr);
        while (!engine::StoragePermission::IsGranted()) co_await engine::NextFrame();
    }
    // Tested after the waits, since a selector may have been opened during them.
    if (FileSelector::instance) co_return;
    Util::ShowPopUp("FileSelector");
}

/* SCROLLING */

void SongList::ScrollChange() {
    PlaceRows();
    if (!container || !upButton) return;
    if (container->anchoredPosition().y > 350) {
        // Already shown: returning here keeps each scroll event from restarting the slide-in.
        if (upButton->activeSelf()) return;
        engine::Transform& button = upButton->transform();
        // Starts 100 units up, from where the tween brings it down to 0.
        button.SetLocalPosition({button.localPosition().x, 100, button.localPosition().z});
        engine::Tween::LocalMoveY(button, 0, 0.3f).SetEase(engine::Ease::OutExpo).SetTarget(upButton);
        upButton->SetActive(true);
    } else {
        upButton->SetActive(false);
    }
}

void SongList::ScrollToTop() { ScrollToAnchoredPosition(0, {0, 0}); }

void SongList::ScrollToAnchoredPosition(float delay, Vec2 target) {
    // Two slides would both write the container's position each frame, so the earlier one is
    // stopped.
    if (slide_) StopRoutine(slide_);
    slide_ = StartRoutine(SlideContent(delay, target));
}

engine::Routine SongList::SlideContent(float delay, Vec2 target) {
    if (scrollListSong) scrollListSong->StopMovement();
    if (delay > 0) co_await engine::Seconds(delay);
    if (!container) co_return;
    // Read after the delay, so the slide starts from wherever the player has scrolled by then.
    const Vec2 from = container->anchoredPosition();
    for (float t = 0; t < 0.3f; t += engine::Time::deltaTime()) {
        // Linear in time: at t = 0.15 the content is halfway.
        container->SetAnchoredPosition(from + (target - from) * (t / 0.3f));
        co_await engine::NextFrame();
    }
    // The loop ends without reaching the full fraction, so the exact target is set here.
    container->SetAnchoredPosition(target);
    // Marks the slide as finished, so the next request has nothing to stop.
    slide_ = 0;
}
