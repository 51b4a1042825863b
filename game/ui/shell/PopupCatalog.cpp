/*
 * Builds the shell's popups in code and registers each builder under a name, together with a
 * driver command that opens popups by that name. A builder here takes its frame from
 * PopupLayout::Build, adds the popup component to the root, gives it the backdrop as bg, and sets
 * the animation and destroyOnClose before filling the window. Button handlers capture an
 * engine::Ref to the popup and test it before they call it. RegisterPopupPrefabs must have run
 * before the driver command exists or its name check can succeed.
 */
#include "game/ui/shell/PopupCatalog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/platform/DriverCommands.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"
#include "game/social/BoardManager.h"
#include "game/social/LeaderBoardUI.h"
#include "game/ui/shell/Credit.h"
#include "game/ui/shell/ExitPopUp.h"
#include "game/ui/shell/MessagePopup.h"
#include "game/ui/shell/PopupLayout.h"
#include "game/ui/shell/RateUs.h"
#include "game/ui/shell/Tips.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using L = PopupLayout;

namespace {

GameObject* BuildMessagePopup(Transform* parent) {
    // The empty title makes Build leave out the title label, which frees the middle of the card
    // for the message.
    L::Frame f = L::Build("MessagePopup", parent, {600, 470}, L::kIconInfo, L::kSky, "");
    auto* popup = f.root->AddComponent<MessagePopup>();
    popup->bg = f.backdrop;
    popup->animate = PopUpAnimate::SLIDEDOWN;
    popup->destroyOnClose = true;
    // Stays empty until MessagePopup::Set writes the text. Label's best fit lets a long message
    // shrink from size 36 down to 24.
    popup->message = L::Label("Message", &f.window->transform(), {0.5f, 0.5f}, {0, 40}, {520, 220}, "", 36,
                              false, L::kInk);
    engine::Ref<MessagePopup> self(popup);
    L::Pill("OkBtn", &f.window->transform(), {0.5f, 0.0f}, {0, 90}, {300, 96}, L::kSky, "OK", "OK")
        ->onClick.AddListener([self] {
            if (self) self->Close();
        });
    return f.root;
}

// Two buttons share the bottom row: one ends the application, the other only closes the popup.
GameObject* BuildExitPopUp(Transform* parent) {
    L::Frame f =
        L::Build("ExitPopUp", parent, {600, 500}, L::kIconExit, L::kPink, "Leaving already?", "EXIT_TITLE");
    auto* popup = f.root->AddComponent<ExitPopUp>();
    popup->bg = f.backdrop;
    popup->animate = PopUpAnimate::SLIDEDOWN;
    popup->destroyOnClose = true;
    L::Label("Body", &f.window->transform(), {0.5f, 0.5f}, {0, 30}, {520, 110},
             "Your progress is saved.\nCome back soon for more songs!", 32, false, L::kSoftInk, "EXIT_TEXT");
    engine::Ref<ExitPopUp> self(popup);
    // Centres at -132 and 132 with a width of 240 leave a gap of 24 between the two pills.
    L::Pill("QuitBtn", &f.window->transform(), {0.5f, 0.0f}, {-132, 90}, {240, 96}, L::kPink, "Quit", "QUIT")
        ->onClick.AddListener([self] {
            if (!self) return;
            // QuitApplication plays no sound of its own, unlike Close, so the click is played here
            // first.
            if (SoundManager* sound = SoundManager::instance) sound->PlayGameButton();
            self->QuitApplication();
        });
    L::Pill("StayBtn", &f.window->transform(), {0.5f, 0.0f}, {132, 90}, {240, 96}, L::kMint, "Stay", "STAY")
        ->onClick.AddListener([self] {
            if (self) self->Close();
        });
    return f.root;
}

// Has no close button: Credit::Update closes the popup on a press, which is what the hint at the
// bottom tells the player.
GameObject* BuildCredit(Transform* parent) {
    L::Frame f = L::Build("Credit", parent, {620, 720}, L::kIconHeart, L::kPink, "Credits", "CREDITS");
    auto* popup = f.root->AddComponent<Credit>();
    popup->bg = f.backdrop;
    popup->animate = PopUpAnimate::FADEIN;
    popup->destroyOnClose = true;
    Transform* w = &f.window->transform();
    L::Label("Game", w, {0.5f, 1.0f}, {0, -200}, {540, 60}, "Velmora", 40, true, L::kGold);
    // The "V" is a placeholder that Credit::Start replaces with the full version text.
    popup->versionText =
        L::Label("Version", w, {0.5f, 1.0f}, {0, -250}, {540, 40}, "V", 28, false, L::kSoftInk);
    L::Label("Made", w, {0.5f, 0.5f}, {0, -40}, {540, 230},
             "A one-finger music game.\n\nBuilt with SDL2, OpenGL, libmpg123, SQLite, libsodium, libcurl, "
             "nlohmann/json and stb.\nFonts: DejaVu and Font Awesome.",
             28, false, L::kSoftInk, "CREDITS_TEXT");
    L::Label("Hint", w, {0.5f, 0.0f}, {0, 60}, {540, 40}, "Tap anywhere to close", 24, false,
             Color(L::kSoftInk.r, L::kSoftInk.g, L::kSoftInk.b, 0.6f), "TAP_TO_CLOSE");
    return f.root;
}

// Three tiles in a row with the ball over the middle one and arrows either side: how to steer.
void BuildTipsPicture(Transform* window) {
    GameObject* picture = L::Child("Picture", window, {0.5f, 0.5f}, {0, 60}, {480, 200});
    Transform* p = &picture->transform();
    // The tile centres fall at -130, 0 and 130, so tiles 110 wide stand 20 apart. Only the middle
    // one is mint.
    for (int i = -1; i <= 1; ++i) {
        GameObject* tile = L::Child("Tile", p, {0.5f, 0.0f}, {i * 130.0f, 40}, {110, 34});
        L::Rounded(tile, i == 0 ? L::kMint : L::kMuted, 12)->raycastTarget = false;
    }
    // The ball's lower edge is at 110 - 28 = 82 and the tile tops are at 40 + 17 = 57, so it
    // hovers 25 above the middle tile.
    GameObject* ball = L::Child("Ball", p, {0.5f, 0.0f}, {0, 110}, {56, 56});
    auto* ballImage = ball->AddComponent<engine::Image>();
    ballImage->sprite = engine::GeneratedTextures::CircleSprite(128);
    ballImage->color = L::kGold;
    ballImage->raycastTarget = false;
    L::Icon(L::Child("Left", p, {0.5f, 0.0f}, {-150, 150}, {60, 60}), "\xEF\x81\xA0", 40,
            L::kSoftInk);  // U+F060
    L::Icon(L::Child("Right", p, {0.5f, 0.0f}, {150, 150}, {60, 60}), "\xEF\x81\xA1", 40,
            L::kSoftInk);  // U+F061
    L::Icon(L::Child("Hand", p, {0.5f, 0.0f}, {0, -16}, {60, 60}), L::kIconHand, 44, Color::White());
}

// Carries two titles for two uses of the same popup; the picture, the body text and the close
// cross are common to both.
GameObject* BuildTips(Transform* parent) {
    L::Frame f = L::Build("Tips", parent, {620, 660}, L::kIconBulb, L::kGold, "");
    auto* popup = f.root->AddComponent<Tips>();
    popup->bg = f.backdrop;
    popup->animate = PopUpAnimate::SLIDEDOWN;
    popup->destroyOnClose = true;
    Transform* w = &f.window->transform();
    // Both titles take the same place under the badge, so only one of them may be active at a
    // time. They are handed over as game objects because they are switched as a whole.
    popup->title1 = L::Label("Title1", w, {0.5f, 1.0f}, {0, -118}, {540, 64}, "How to play", 44, true,
                             L::kInk, "HOW_TO_PLAY")
                        ->gameObject();
    popup->title2 = L::Label("Title2", w, {0.5f, 1.0f}, {0, -118}, {540, 64}, "Getting your song ready", 40,
                             true, L::kInk, "SONG_GETTING_READY")
                        ->gameObject();
    popup->title2->SetActive(false);
    BuildTipsPicture(w);
    // There is no English text to fall back on here: the words have to come through the TIPS key.
    L::Label("Body", w, {0.5f, 0.0f}, {0, 130}, {540, 150}, "", 32, false, L::kSoftInk, "TIPS");
    engine::Button* close = L::CloseCross(w);
    popup->closeBtn = close->gameObject();
    engine::Ref<Tips> self(popup);
    close->onClick.AddListener([self] {
        if (self) self->Close();
    });
    return f.root;
}

// Offers three ways out, each wired to its own RateUs method instead of the plain Close.
GameObject* BuildRateUs(Transform* parent) {
    L::Frame f = L::Build("RateUs", parent, {620, 700}, L::kIconStar, L::kGold, "");
    auto* popup = f.root->AddComponent<RateUs>();
    popup->bg = f.backdrop;
    popup->animate = PopUpAnimate::SLIDEDOWN;
    popup->destroyOnClose = true;
    Transform* w = &f.window->transform();
    L::Label("Title", w, {0.5f, 1.0f}, {0, -150}, {560, 120}, "Enjoying the game?\nPlease rate us!", 40, true,
             L::kInk, "RATE_US");
    // Centres run from -168 to 168 in steps of 84, which leaves 8 between stars 76 wide. They are
    // decoration without a button; only "Rate now" calls Rate.
    for (int i = 0; i < 5; ++i)
        L::Icon(L::Child("Star", w, {0.5f, 1.0f}, {(i - 2) * 84.0f, -268}, {76, 76}), L::kIconStar, 60,
                L::kGold);
    engine::Ref<RateUs> self(popup);
    L::Pill("RateBtn", w, {0.5f, 0.0f}, {0, 250}, {420, 96}, L::kPink, "Rate now", "RATE_NOW")
        ->onClick.AddListener([self] {
            if (self) self->Rate();
        });
    L::Pill("LaterBtn", w, {0.5f, 0.0f}, {0, 140}, {420, 84}, L::kMuted, "Later", "LATER")
        ->onClick.AddListener([self] {
            if (self) self->RateLater();
        });
    GameObject* never = L::Child("DontAskBtn", w, {0.5f, 0.0f}, {0, 60}, {420, 56});
    auto* neverHit = never->AddComponent<engine::Image>();
    neverHit->color = Color::Clear();  // an invisible hit area behind the text
    L::Label("Text", &never->transform(), {0.5f, 0.5f}, {0, 0}, {420, 56}, "Don't ask again", 26, false,
             L::kSoftInk, "DONT_ASK_AGAIN");
    // The button goes on the same object as the clear image, so the whole 420 x 56 area reacts and
    // not just the letters.
    never->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->DontAsk();
    });
    return f.root;
}

// `popup NAME [TEXT]`: opens a popup of the catalogue; a message popup shows TEXT.
nlohmann::json DrivePopup(const engine::DriverCommands::Args& args) {
    const std::string& name = engine::DriverCommands::Arg(args, 0, "popup name");
    std::string text = engine::DriverCommands::RestOf(args, 1);
    // The command line has no line breaks of its own: "\\n" stands for one, as in the language table.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    if (name == "MessagePopup") {
        Util::ShowMessage(text.empty() ? "Hello from Velmora!" : text, 0);
        // Reports whether some message popup is open: an earlier one that kept its place counts as
        // well.
        return {{"opened", MessagePopup::instance != nullptr}};
    }
    // Handled apart from the other names because a board needs a name and a best score to show.
    // Without TEXT both use "Total"; any other board name is first turned into a song id for the
    // score lookup.
    if (name == "LeaderBoard") {
        LeaderBoardUI::ShowBoard(text.empty() ? "Total" : text,
                                 CoreData::GetBestScore(text.empty() ? "Total" : Util::BoardToSongId(text)));
        return {{"opened", engine::GameObject::Find("LeaderBoard(Clone)") != nullptr}};
    }
    // An unknown name ends in a driver error here, before Util::ShowPopUp is asked for it.
    if (!engine::Prefabs::Has(name)) throw engine::DriverError("no popup named " + name);
    GameObject* popup = Util::ShowPopUp(name);
    // Only the exact text "2" picks the second style; no text or anything else gives style 1.
    if (popup && name == "Tips")
        if (auto* tips = popup->GetComponent<Tips>()) tips->SetStyle(text == "2" ? 2 : 1);
    return {{"opened", popup != nullptr}};
}

}  // namespace

// These names are the ones DrivePopup accepts as NAME, so renaming one changes the driver command
// too. "MessagePopup", "LeaderBoard" and "Tips" are also compared literally there.
void RegisterPopupPrefabs() {
    engine::Prefabs::Register("MessagePopup", BuildMessagePopup);
    engine::Prefabs::Register("ExitPopUp", BuildExitPopUp);
    engine::Prefabs::Register("Credit", BuildCredit);
    engine::Prefabs::Register("Tips", BuildTips);
    engine::Prefabs::Register("RateUs", BuildRateUs);
    engine::Prefabs::Register("LeaderBoard", BoardManager::Build);
    engine::DriverCommands::Register("popup", DrivePopup);
}
