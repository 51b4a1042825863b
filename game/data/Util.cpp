/*
 * Carries out popups, scene changes and conversions of ids, pictures and text for the rest of the
 * game. Popups share one path: the parent comes from the callback the screens set, the template is
 * looked up by name, and null comes back when either is absent. Messages raised without a parent
 * go into a first-in, first-out queue that a caller has to drain through TakeHeldMessage, as
 * nothing here empties it by itself.
 */
#include "game/data/Util.h"

#include <charconv>
#include <deque>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Texture.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/CoreData.h"
#include "game/data/IMessagePopup.h"
#include "game/data/INeedMoreShop.h"
#include "game/data/ISceneFader.h"
#include "game/services/AnalyticHelper.h"

namespace fs = std::filesystem;

/* ---- popups and scenes ---- */

engine::Transform* Util::PopupParent() { return popupParent ? popupParent() : nullptr; }

engine::GameObject* Util::ShowPopUp(const std::string& name) {
    engine::Transform* parent = PopupParent();
    if (!parent) {
        engine::Log::Info("Util.ShowPopUp: no screen to show " + name + " on");
        return nullptr;
    }
    if (!engine::Prefabs::Has(name)) {
        engine::Log::Info("Util.ShowPopUp: no popup template named " + name);
        return nullptr;
    }
    return engine::Prefabs::Instantiate(name, parent);
}

namespace {
std::deque<Util::HeldMessage> heldMessages;  // raised while no screen could show a popup
}  // namespace

// The parent is tested before ShowPopUp is called, which would merely log and lose the text. A
// message is not held when a screen exists but the template is absent.
void Util::ShowMessage(const std::string& msg, int setFunc) {
    if (!PopupParent()) {
        engine::Log::Info("Util.ShowMessage: no screen yet; held until one shows: " + msg);
        heldMessages.push_back({msg, setFunc});
        return;
    }
    if (engine::GameObject* popup = ShowPopUp("MessagePopup"))
        if (auto* message = popup->GetComponent<IMessagePopup>()) message->Set(msg, setFunc);
}

std::optional<Util::HeldMessage> Util::TakeHeldMessage() {
    if (heldMessages.empty()) return std::nullopt;
    HeldMessage held = std::move(heldMessages.front());
    heldMessages.pop_front();
    return held;
}

void Util::ShowNeedMore(int x) {
    if (engine::GameObject* popup = ShowPopUp("Shop"))
        if (auto* shop = popup->GetComponent<INeedMoreShop>()) shop->SetNeedMore(x);
}

// Without a fader the run does not start and a log line is all that happens, unlike GoHome, which
// can load its scene directly.
void Util::GoToGamePlay(const std::string& songID) {
    std::string scene = "Theme" + std::to_string(CoreData::GetSelectedTheme(songID));
    if (ISceneFader* fader = ISceneFader::current())
        fader->FadeTo(scene, songID);
    else
        engine::Log::Info("Util.GoToGamePlay: no scene fader for " + scene + " with " + songID);
}

void Util::GoHome() {
    if (ISceneFader* fader = ISceneFader::current())
        fader->FadeTo("Home", "");
    else if (engine::SceneManager::IsRegistered("Home"))
        engine::SceneManager::LoadScene("Home");
    else
        engine::Log::Info("Util.GoHome: no scene fader and no \"Home\" scene");
}

void Util::RateUs() {
    std::string url = GetAppUrl();
    if (!url.empty()) engine::UrlOpener::Open(url);
    engine::Prefs::SetInt(CONFIG_STRING::RateLater, 99);
    AnalyticHelper::ButtonClick(FIRE_EVENT::Button_Rate_Us);
}

void Util::UpdateBannerContent(engine::Transform& transform) {
    engine::Transform* list = transform.Find("ScrollView ListSong");
    if (!list) return;
    auto* rect = list->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // With bannerFailed unset the banner counts as present, so the list keeps its lower margin of
    // 80; a reported failure brings it down to 0.
    bool failed = bannerFailed && bannerFailed();
    rect->SetOffsetMin({rect->offsetMin().x, failed ? 0.0f : 80.0f});
}

/* ---- ids ---- */

std::string Util::SongToBoardId(const std::string& songId) {
    std::string out;
    size_t start = 0;
    // The search resumes after each removed match in the source text, so pieces that only meet in
    // the output are not matched again: "a.m.mp3p3" gives "a.mp3".
    while (true) {
        size_t at = songId.find(".mp3", start);
        if (at == std::string::npos) break;
        out.append(songId, start, at - start);
        start = at + 4;
    }
    out.append(songId, start, std::string::npos);
    return out;
}

std::string Util::BoardToSongId(const std::string& boardId) {
    return boardId == CONFIG_STRING::DBKey_Total ? boardId : boardId + ".mp3";
}

std::string Util::GetAppUrl() {
    std::string url = "https://play.google.com/store/apps/details?id={0}";
    return url.replace(url.find("{0}"), 3, engine::Application::identifier());
}

/* ---- random numbers ---- */

int Util::Rand(int max) {
    // For max 3 the draw spans 0 to 3.5, so 0, 1 and 2 each get a width of 1 and 3 gets 0.5: a
    // chance of 2/7 against 1/7.
    float r = engine::Random::Range(0.0f, static_cast<float>(max) + 0.5f);
    int v = static_cast<int>(r);           // towards zero
    return std::min(v, std::max(max, 0));  // the top end of the float range is included
}

int Util::RandomExclude(int start, int end, int exclude) {
    if (end - start < 2) return start;  // nothing else to choose from
    // Draws from one value fewer, then shifts results from exclude upward by one, which keeps the
    // remaining values equally likely without redrawing. With start 0, end 5 and exclude 2 the
    // draw gives 0..3, and 2 and 3 become 3 and 4.
    int r = engine::Random::Range(start, end - 1);
    if (exclude >= start && exclude < end) return r >= exclude ? r + 1 : r;
    return engine::Random::Range(start, end);
}

/* ---- positions ---- */

void Util::Move(engine::GameObject* obj, float dx, float dy, float dz) {
    if (!obj) return;
    obj->transform().SetPosition(obj->transform().position() + engine::Vec3(dx, dy, dz));
}

/* ---- pictures ---- */

std::shared_ptr<engine::Texture> Util::RoundTexture(const engine::Texture& source) {
    int w = source.width(), h = source.height();
    std::vector<uint8_t> px = source.pixels();
    // Serves as radius and as both centre coordinates, so the circle touches the first row and
    // column: a 100 by 60 picture gets r = 29 around (29, 29). When the shorter side is below 2, r
    // is -1 and every pixel is cleared.
    int r = std::min(w, h) / 2 - 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double dx = x - r, dy = y - r;
            if (std::sqrt(dx * dx + dy * dy) > r)
                for (int c = 0; c < 4; ++c) px[(static_cast<size_t>(y) * w + x) * 4 + c] = 0;
        }
    return std::make_shared<engine::Texture>(w, h, std::move(px), source.name());
}

/* ---- text and files ---- */

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string Util::Base64Encode(const std::string& text) {
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap round for texts shorter than two
    // bytes.
    for (; i + 2 < text.size(); i += 3) {
        uint32_t n = (uint8_t(text[i]) << 16) | (uint8_t(text[i + 1]) << 8) | uint8_t(text[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(n >> s) & 63];
    }
    size_t rest = text.size() - i;
    // One left-over byte yields two digits and "==", two yield three digits and "=": "M" becomes
    // "TQ==" and "Ma" becomes "TWE=".
    if (rest) {
        uint32_t n = uint8_t(text[i]) << 16;
        if (rest == 2) n |= uint8_t(text[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Util::TryBase64Decode(const std::string& base64) {
    if (base64.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < base64.size(); i += 4) {
        uint32_t n = 0;
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = base64[i + k];
            int v;
            if (c == '=') {
                // Padding only at the very end, at most two.
                if (i + 4 != base64.size() || k < 2) return std::nullopt;
                v = 0;
                ++pad;
            } else {
                if (pad) return std::nullopt;
                // The length 64 leaves the array's closing null out of the search, so a null
                // character in the input is refused rather than read as digit 64.
                const char* at = std::char_traits<char>::find(kAlphabet, 64, c);
                if (!at) return std::nullopt;
                v = static_cast<int>(at - kAlphabet);
            }
            n = (n << 6) | static_cast<uint32_t>(v);
        }
        out += static_cast<char>((n >> 16) & 255);
        if (pad < 2) out += static_cast<char>((n >> 8) & 255);
        if (pad < 1) out += static_cast<char>(n & 255);
    }
    return out;
}

std::string Util::Base64Decode(const std::string& base64) { return TryBase64Decode(base64).value_or(""); }

std::string Util::FileNameToTitle(const std::string& name) {
    std::string title = name;
    for (char& c : title)
        if (c == '-' || c == '_' || c == ',') c = ' ';
    // Counted in characters, not bytes, so a cut never splits a UTF-8 sequence.
    size_t characters = 0, cut = title.size();
    for (size_t i = 0; i < title.size(); ++i) {
        if ((static_cast<unsigned char>(title[i]) & 0xC0) == 0x80) continue;  // continuation byte
        // Byte offset of the 23rd character. A title of exactly 22 stays whole; from 23 on it
        // becomes the first 22 plus three dots.
        if (characters == 22) cut = i;
        ++characters;
    }
    if (characters >= 23) title = title.substr(0, cut) + "...";
    return title;
}

std::optional<std::string> Util::GetParentFolder(const std::string& folder) {
    std::error_code ec;
    fs::path full = fs::absolute(fs::path(folder), ec);
    if (ec) return std::nullopt;
    while (full.has_filename() == false && full.has_parent_path() && full != full.root_path())
        full = full.parent_path();  // "a/b/" names folder b
    if (full == full.root_path()) return std::nullopt;
    return full.parent_path().string();
}

bool Util::CanReadDirectory(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return false;
    fs::directory_iterator it(path, ec);
    if (ec) return false;
    // Walks the whole listing, without entering subfolders, so errors that show up midway count
    // too. A failed increment makes the iterator equal to the end, so the loop stops and the
    // return after it reports the error.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return false;
    }
    return !ec;
}

std::string Util::GetAndroidExternalStoragePath() { return engine::Application::persistentDataPath(); }

std::string Util::FormatNumber(float value) {
    char buffer[64];
    // This overload picks the shorter of fixed and exponent notation, so 100000 comes out as
    // "1e+05"; the text reads back as the same float and ignores the locale.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}
