#pragma once
// Shared operations of the game: popups and messages, starting a run, board ids, and file and text
// helpers. Popups open under the root of the screen shown: the one that popupParent gives (the home
// screen, else the game scene's in-game UI, each setting it when it is created), so they close with
// their scene. Where neither is shown (the start-up scene) a popup is only logged, and a message is
// held until a screen can show it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
class Texture;
}  // namespace engine

class Util {
  public:
    /* POPUPS AND SCENES */
    static engine::GameObject* ShowPopUp(const std::string& name);  // the copy of that template, or null
    static void ShowMessage(const std::string& msg, int setFunc);   // setFunc 1: closing goes "Home"
    struct HeldMessage {
        std::string msg;
        int setFunc = 0;
    };
    static std::optional<HeldMessage> TakeHeldMessage();  // the oldest message no screen could show yet
    static void ShowNeedMore(int x);                                // the shop titled with x missing
    static void GoToGamePlay(const std::string& songID);            // fade to "Theme" + the song's theme
    static void GoHome();  // fade to "Home"; straight there while no fader is installed
    static inline std::function<engine::Transform*()> popupParent;  // set by the screen controllers
    static engine::Transform* PopupParent();                        // where popups open now, or null
    static void RateUs();                                           // store page; never ask again
    static void UpdateBannerContent(engine::Transform& transform);  // song list clear of the banner
    static inline std::function<bool()> bannerFailed;               // the advert manager's banner status

    /* IDS AND ADDRESSES */
    static std::string SongToBoardId(const std::string& songId);   // every ".mp3" removed
    static std::string BoardToSongId(const std::string& boardId);  // + ".mp3"; "Total" stays
    static std::string GetAppUrl();                                // the app's store page

    /* RANDOM NUMBERS */
    static int Rand(int max);                                   // 0..max, max half as likely
    static int RandomExclude(int start, int end, int exclude);  // start..end-1 except exclude

    /* POSITIONS */
    static void Move(engine::GameObject* obj, float dx, float dy, float dz);  // world position += d
    static engine::Vec3 SetPositionX(engine::Vec3 v, float value) { return {value, v.y, v.z}; }
    static engine::Vec3 SetPositionY(engine::Vec3 v, float value) { return {v.x, value, v.z}; }
    static engine::Vec3 SetPositionZ(engine::Vec3 v, float value) { return {v.x, v.y, value}; }
    static engine::Vec3 SetPositionXY(engine::Vec3 v, float x, float y) { return {x, y, v.z}; }

    /* PICTURES */
    static std::shared_ptr<engine::Texture> RoundTexture(const engine::Texture& source);  // corners cleared

    /* TEXT AND FILES */
    static std::string Base64Encode(const std::string& text);
    static std::optional<std::string> TryBase64Decode(const std::string& base64);  // none when malformed
    static std::string Base64Decode(const std::string& base64);                    // "" when malformed
    static std::string FileNameToTitle(const std::string& name);  // separators to blanks, 22 chars + "..."
    static std::optional<std::string> GetParentFolder(const std::string& folder);
    static bool CanReadDirectory(const std::string& path);  // exists and its folders can be listed
    static std::string GetAndroidExternalStoragePath();     // the data folder on a desktop
    static std::string FormatNumber(float value);           // shortest decimal text, "." point
};
