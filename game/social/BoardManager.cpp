/*
 * Builds the leaderboard popup and fills it for one board. SetupBoard is the way in: it takes the
 * profile and its friends, has MakeRows turn them into ranked rows, shows those and then fits the
 * card to their number. The board id and score are kept so that a change of language or newly
 * loaded friends can run SetupBoard again with the same values. The player's row comes first in
 * the list of rows, and the drawing, the hints and the fitting all count on that.
 */
#include "game/social/BoardManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/content/LocalizationManager.h"
#include "game/content/SongCatalog.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/Util.h"
#include "game/social/BoardItem.h"
#include "game/social/CoreUser.h"
#include "game/social/UserEntry.h"
#include "game/ui/shell/PopupLayout.h"

using engine::GameObject;
using engine::Vec2;
using L = PopupLayout;

namespace {

constexpr float kRowWidth = 560;
constexpr float kWindowWidth = 640;
constexpr float kListTop = 366;      // from the card's top edge: badge, title, board name, own row
// Must stay the row's height of 92 plus the layout's spacing of 12, both set elsewhere, or the
// fitted list cuts a row or leaves a gap.
constexpr float kRowPitch = 104;     // a friend's row and the gap below it
constexpr int kRowsShown = 5;        // the list scrolls beyond
constexpr float kHintHeight = 230;   // the card telling why no friend shows
constexpr float kBottomMargin = 48;
const char* kIconUsers = "\xEF\x83\x80";  // U+F0C0 group of people

// The profile and its friends as the profile component holds them; none while not logged in.
struct Profile {
    const UserEntry* user = nullptr;
    std::vector<UserEntry> friends;
};

Profile CurrentProfile(const std::string& boardId) {
    Profile profile;
    CoreUser* core = CoreUser::instance;
    if (!core || !core->user) return profile;
    // This points at the user held by the profile component, so it is used within the call and not
    // kept; the friends are a copy.
    profile.user = &*core->user;
    profile.friends = core->GetFriendList(boardId);
    return profile;
}

}  // namespace

/* ---- operations ---- */

void BoardManager::SetupBoard(const std::string& boardId, int score) {
    boardId_ = boardId;
    score_ = score;
    Profile profile = CurrentProfile(boardId);
    // The rows must be made first: Show, the hints and FitWindow all read them.
    rows_ = MakeRows(boardId, score, profile.user, profile.friends);
    Show();
    if (loginHint) loginHint->SetActive(profile.user == nullptr);
    // The player's row is always there, so fewer than two rows means no friend. At most one of the
    // two hints shows.
    if (emptyHint) emptyHint->SetActive(profile.user != nullptr && rows_.size() < 2);
    FitWindow();
}

void BoardManager::FitWindow() {
    if (!viewport) return;
    const int friends = static_cast<int>(rows_.size()) - 1;
    // The 6 is the layout's top padding, and the 12 taken off is the gap after the last row. Three
    // friends give 6 + 312 - 12 = 306; five or more give 514, and the rest is scrolled to.
    const float list = friends > 0 ? 6 + kRowPitch * static_cast<float>(std::min(friends, kRowsShown)) - 12
                                   : kHintHeight;
    viewport->sizeDelta.y = list;
    // The viewport is placed by its centre, measured down from the card's top, so a new height
    // needs a new position too: a list of 306 has its centre at -366 - 153 = -519 and its top
    // still at 366.
    viewport->SetAnchoredPosition({0, -kListTop - list / 2});
    PopupLayout::ResizeWindow(window, {kWindowWidth, kListTop + list + kBottomMargin});
}

std::vector<BoardItem*> BoardManager::friendItems() const {
    std::vector<BoardItem*> out;
    if (!content) return out;
    // A row marked for destruction may still be among the children; leaving it out keeps the
    // result to the rows in use.
    for (engine::Transform* child : content->transform().children())
        if (auto* item = child->gameObject()->GetComponent<BoardItem>();
            item && !child->gameObject()->destroying())
            out.push_back(item);
    return out;
}

void BoardManager::Show() {
    if (boardName) boardName->text = BoardTitle(boardId_);
    if (myRow && !rows_.empty()) myRow->Set(rows_[0].rank, rows_[0].name, rows_[0].score, true);
    if (!content) return;
    // friendItems returns a list of its own, so destroying rows does not disturb this loop. The
    // old rows go first, or each refill would add to them.
    for (BoardItem* item : friendItems()) engine::Destroy(item->gameObject());
    // Row 0 is the player's and has its own place above the list.
    for (size_t i = 1; i < rows_.size(); ++i) {
        BoardItem* item = BoardItem::Build("Friend" + std::to_string(i), &content->transform(), kRowWidth);
        item->Set(rows_[i].rank, rows_[i].name, rows_[i].score, false);
    }
}

/* ---- rules ---- */

std::vector<BoardManager::Row> BoardManager::MakeRows(const std::string& boardId, int score,
                                                      const UserEntry* user,
                                                      const std::vector<UserEntry>& friends) {
    std::vector<Row> rows;
    Row me;
    me.isPlayer = true;
    me.score = score;
    me.name = user && !user->name.empty() ? user->name : L::Localized("YOU", "You");
    // A negative rank from the profile is turned into 0, the mark for not known.
    me.rank = user ? std::max<int64_t>(user->GetMyRank(boardId), 0) : 0;
    rows.push_back(me);
    if (!user) return rows;

    // Friends who have played the board, best first, ranked against each other and the player
    // (ties share a rank); those who have not come last without a rank.
    std::vector<Row> scored, unscored;
    for (const UserEntry& f : friends) {
        // The friends list may hold the player too, who already has a row. An empty id is not
        // compared, since it would match every friend without one.
        if (!user->auId.empty() && f.auId == user->auId) continue;
        Row row;
        row.name = f.name.empty() ? L::Localized("FRIEND", "Friend") : f.name;
        // A stored score of 0 still counts as played; only a missing entry puts the friend among
        // the unranked.
        if (auto it = f.scores.find(boardId); it != f.scores.end()) {
            row.score = it->second;
            scored.push_back(row);
        } else {
            unscored.push_back(row);
        }
    }
    // Equal scores keep the order in which the friends were passed in.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Row& a, const Row& b) { return a.score > b.score; });
    // A rank is one more than the number of higher scores, the player's included. With the player
    // at 50 and friends at 80, 50 and 30, the friends get 1, 2 and 4: the 50 ties with the player,
    // and three scores beat the 30. The player's own rank is not worked out here but comes from
    // the profile.
    for (Row& row : scored) {
        int64_t higher = score > row.score ? 1 : 0;
        for (const Row& other : scored) higher += other.score > row.score;
        row.rank = higher + 1;
    }
    rows.insert(rows.end(), scored.begin(), scored.end());
    rows.insert(rows.end(), unscored.begin(), unscored.end());
    return rows;
}

std::string BoardManager::BoardTitle(const std::string& boardId) {
    if (boardId == CONFIG_STRING::DBKey_Total) return L::Localized("ALL_SONGS", "All songs");
    if (SongCatalog* catalog = SongCatalog::current()) {
        // The catalogue is searched by song id, so the board id is converted first. If neither the
        // catalogue's songs nor the local ones have it, the board id itself is the title.
        std::string songId = Util::BoardToSongId(boardId);
        if (const Item* song = catalog->FindSong(songId)) return song->name;
        if (const Item* song = catalog->FindLocalSong(songId)) return song->name;
    }
    return boardId;
}

/* ---- template ---- */

GameObject* BoardManager::Build(engine::Transform* parent) {
    // The card starts at the height it has with a hint, as there are no friends' rows yet;
    // FitWindow changes it once the board is set up.
    L::Frame f = L::Build("LeaderBoard", parent, {kWindowWidth, kListTop + kHintHeight + kBottomMargin},
                          L::kIconTrophy, L::kGold, "Leaderboard", "LEADERBOARD");
    auto* board = f.root->AddComponent<BoardManager>();
    board->bg = f.backdrop;
    board->animate = PopUpAnimate::SLIDEDOWN;
    board->destroyOnClose = true;
    board->window = f.window;
    engine::Transform* w = &f.window->transform();
    board->boardName = L::Label("BoardName", w, {0.5f, 1.0f}, {0, -172}, {560, 44}, "", 30, true, L::kGold);
    board->boardName->bestFit = true;
    board->boardName->minFontSize = 20;

    GameObject* mine = L::Child("Me", w, {0.5f, 1.0f}, {0, -252}, {kRowWidth, 92});
    board->myRow = BoardItem::Build("MyRow", &mine->transform(), kRowWidth);
    board->myRow->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -46});
    // Fills the row until SetupBoard brings the real name and score.
    board->myRow->Set(0, L::Localized("YOU", "You"), 0, true);

    L::Label("FriendsTitle", w, {0.5f, 1.0f}, {0, -336}, {560, 40}, "Friends", 28, true, L::kSoftInk,
             "FRIENDS");

    GameObject* view = L::Child("Viewport", w, {0.5f, 1.0f}, {0, -kListTop - kHintHeight / 2},
                                {kRowWidth + 20, kHintHeight});
    view->AddComponent<engine::RectMask>();
    auto* viewHit = view->AddComponent<engine::Image>();
    viewHit->color = engine::Color::Clear();  // takes the drags of the list
    board->viewport = view->GetComponent<engine::RectTransform>();
    GameObject* list = GameObject::Create("Content", &view->transform());
    auto* listRect = list->AddComponent<engine::RectTransform>();
    // Stretched across the viewport and hung from its top edge, the list grows downwards as rows
    // are added.
    listRect->SetAnchors({0, 1}, {1, 1});
    listRect->pivot = {0.5f, 1.0f};
    listRect->sizeDelta = {0, 0};
    listRect->SetAnchoredPosition({0, 0});
    auto* layout = list->AddComponent<engine::LayoutGroup>();
    // FitWindow has this spacing and the padding below written into its sum; change them together.
    layout->spacing = 12;
    layout->paddingTop = 6;
    layout->fitContent = true;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = listRect;
    scroll->horizontal = false;
    board->content = listRect;

    // Why no friend shows, on a soft card with a group icon filling the list's place.
    const auto hint = [&](const std::string& name, const std::string& text, const std::string& key) {
        // The hints hang on the viewport and not on the list, so the layout does not move them and
        // refilling the rows does not remove them. Each is 218 high with its centre 121 down,
        // which ends it at the bottom of the 230-high viewport.
        GameObject* card = L::Child(name, &view->transform(), {0.5f, 1.0f}, {0, -kHintHeight / 2 - 6},
                                    {kRowWidth, kHintHeight - 12});
        L::Rounded(card, L::kMuted.WithAlpha(0.55f), 28)->raycastTarget = false;
        L::Icon(L::Child("Icon", &card->transform(), {0.5f, 1.0f}, {0, -58}, {120, 80}), kIconUsers, 56,
                L::kGold);
        engine::Text* label = L::Label("Text", &card->transform(), {0.5f, 0.0f}, {0, 62}, {500, 96}, text, 28,
                                       false, L::kSoftInk, key);
        label->bestFit = true;
        label->minFontSize = 20;
        return card;
    };
    board->loginHint =
        hint("LoginHint", "Log in with Facebook to see\nhow your friends are doing", "LOGIN_TO_SEE_FRIENDS");
    board->emptyHint = hint("EmptyHint", "None of your friends has played this yet", "NO_FRIENDS_PLAYED");
    // Until SetupBoard runs, the login hint is the one showing.
    board->emptyHint->SetActive(false);

    engine::Ref<BoardManager> self(board);
    L::CloseCross(w)->onClick.AddListener([self] {
        if (self) self->Close();
    });
    return f.root;
}

/* ---- lifecycle ---- */

void BoardManager::Awake() {
    instance = this;
    // The board's title and the player's name are composed, not labels of their own: a change of
    // language fills the rows again.
    engine::Ref<BoardManager> me(this);
    // An empty board id means that SetupBoard has not run, so there is nothing to fill again. The
    // number returned is kept for OnDestroy to unsubscribe with.
    languageSubscription_ = LocalizationManager::add_OnLanguageChange([me] {
        if (BoardManager* board = me.get(); board && !board->boardId_.empty())
            board->SetupBoard(board->boardId_, board->score_);
    });
    // Friends' scores that arrive while the board is open refresh it.
    if (CoreUser* core = CoreUser::instance) {
        engine::Ref<BoardManager> self(this);
        // The Ref gives null once the popup is destroyed, so a report that comes later does
        // nothing.
        core->onFriendLoaded.push_back([self] {
            if (BoardManager* board = self.get(); board && !board->boardId_.empty())
                board->SetupBoard(board->boardId_, board->score_);
        });
    }
}

void BoardManager::Start() {
    if (Configuration::instance)
        Configuration::instance->SetCurrentLocation(LOCATION_NAME::LEADERBOARD, true);
}

void BoardManager::OnDestroy() {
    LocalizationManager::remove_OnLanguageChange(languageSubscription_);
    // Awake takes the pointer without asking, so a newer board may hold it by now and must keep
    // it.
    if (instance == this) instance = nullptr;
}
