#pragma once
// The free-video popup: what the player gets for watching a rewarded video (the diamond bonus,
// which grows by 5 with every diamond video up to 40, each video ball not owned yet and each video
// song of the catalogue), one row each, plus the hourly gift of 5 diamonds that needs no video.
// After a video the row's item is unlocked and its button turns into "Play".
//
// While the popup is open the advert manager hands it the rewards of the videos it asked for
// (AdRewardReceivers); once it closes they go elsewhere.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Routine.h"
#include "game/ui/rewards/FREEVIDEO_TYPE.h"
#include "game/ui/shell/PopupUI.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine

class FreeVideo : public PopupUI {
  public:
    static inline FreeVideo* instance = nullptr;
    static constexpr float kRowStep = 100;  // vertical distance between rows
    static constexpr int kBonusStep = 5;    // each diamond video pays this much more than the last
    static constexpr int kBonusMax = 40;    // ... up to this, then the bonus starts again

    /* LAYOUT FIELDS */
    std::shared_ptr<engine::Sprite> ballSprite, diamondSprite, themeSprite, musicSprite;  // row backgrounds
    engine::Prefabs::Builder button;              // builds one row (a FreeVideoItem) under the given parent
    engine::RectTransform* container = nullptr;   // the scrolling content; its height follows the rows
    engine::Text* diamondBonusText = nullptr;     // the diamond row's title
    int currentIndex = -1;                        // the row whose video is being watched

    /* OPERATIONS */
    static void ShowPopUp();  // opens the popup unless one is open
    void BuildList();
    void AddButton(FREEVIDEO_TYPE type, std::shared_ptr<engine::Sprite> bg, const std::string& idString, int idInt);
    void CompletedVideoAds();           // a ball, theme or song video has paid: the row unlocks its item
    void IncreaseDiamondsVideoBonus();  // a diamond video has paid: the next one pays more
    void UpdateText(int from, int to);  // the diamond row's title counts from one amount to the other
    void Close() override;              // showFreeGifts CLOSE, rewards no longer taken, closing sequence

    /* READING (tests, the driver) */
    const std::vector<engine::Ref<engine::GameObject>>& rows() const { return buttonList; }
    static std::string BonusTitle(int diamonds);  // the localized "X_DIAMONDS" with that amount

    /* LIFECYCLE */
    void Awake() override;   // instance, back key, takes the video rewards
    void Start() override;   // builds the list, location FREE_GIFT
    void OnDestroy() override;

  private:
    engine::Routine CountText(int from, int to);
    void ReleaseRewards();
    std::vector<engine::Ref<engine::GameObject>> buttonList;
    float positionY = 0;
    engine::RoutineHandle countRoutine_ = 0;
};
