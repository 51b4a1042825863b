#pragma once
// One row of the achievements tab: the entry's icon, title, reward, progress bar and text, and
// the status badge: a lock while the goal is not met, a claim button once it is reached, a check
// once the reward is taken. The login row and the two daily share quests are refreshed every frame:
// a share quest counts down the 24 hours since its last rewarded share and is available after them.
//
// Each share quest opens its network's share page in the browser (Twitter's with the composed post,
// Facebook's with the game's store link) and pays on the player's return to the app, once a day.
// A reward is booked as taken before it is paid, so a second tap pays nothing.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

class AchievementObj;

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class AchievementItem : public engine::Component {
  public:
    static constexpr int kShareSeconds = 86400;  // a share quest comes back a day after a share
    static inline std::string productName = "Velmora";  // named in the share text

    // The status badge's look in one state.
    struct StatusLook {
        engine::Color fill;
        const char* glyph;
        std::string caption;
    };

    /* LAYOUT FIELDS */
    engine::Text *titleText = nullptr, *diamondText = nullptr, *subText = nullptr, *progressText = nullptr;
    engine::Text* icon = nullptr;            // the kind's glyph; its parent image is the badge
    engine::Image* statusIcon = nullptr;     // the badge at the row's end; children "Glyph" and "Caption"
    engine::Image* progressIcon = nullptr;   // filled bar; its parent is the bar's track
    engine::GameObject* doneIcon = nullptr;  // shown once the reward is taken
    AchievementObj* obj = nullptr;           // the entry shown

    /* OPERATIONS */
    void SetValues(AchievementObj* entry);  // fills the row
    void Claim();                           // the row's button
    void TwitterShare();                    // opens the composed post; pays on the return to the app
    void FacebookShare();                   // opens the share page of the store link; the same
    void CompletedShare();                  // pays the row's share quest and restarts its 24 hours

    /* SHARE QUESTS (also the home screen's badge) */
    static bool IsFacebookShareAvailable();
    static bool IsTwitterAvailable();
    static std::string TwitterAddress();   // the composition page with the escaped text
    static std::string FacebookAddress();  // the share page with the escaped store link

    /* READING (tests, the driver) */
    bool waitingForReturn() const { return waitReturn; }
    bool statusShown() const;

    /* LIFECYCLE */
    void Update() override;                         // login and share rows
    void OnApplicationPause(bool paused) override;  // back from a share page: CompletedShare

  private:
    enum class Look { Lock, Unlock, Quest };
    void ShowStatus(Look which);  // the badge in one of the tab's looks
    void ShowProgress();
    void OpenSharePage(const std::string& address);  // waits for the return, or says it failed
    void TakeReward();
    bool waitReturn = false;
};
