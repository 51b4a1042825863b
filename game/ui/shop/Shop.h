#pragma once
// The diamond shop popup: the video pack (Package0, a reward that grows with every video watched
// here) and the store packs 1 to 5 (Package1 removes adverts, Package2-5 sell diamonds). Each
// "Window/Package<n>" has a child "Text" with its amount and a "Buy" button. Opened with a
// shortfall it is titled with the missing diamonds. A completed purchase is paid from the pack
// table (ShopPacks) whether or not the shop is open.
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/data/INeedMoreShop.h"
#include "game/ui/shell/PopupUI.h"

namespace engine {
class Text;
}

class Shop : public PopupUI, public INeedMoreShop {
  public:
    static inline Shop* instance = nullptr;  // set when it starts, cleared when it goes
    static constexpr int kBonusStep = 5;     // the video reward grows by this much per video
    static constexpr int kMaxBonus = 40;     // and starts over above this

    Shop() { backStep = BackStep::Shop; }

    /* LAYOUT FIELDS */
    engine::Text* title = nullptr;
    engine::Text* diamondBonusText = nullptr;  // "Window/Package0/Text"
    std::vector<std::string> originalPrice;    // store prices of packs 1 to 5, for analytics

    /* OPERATIONS */
    void SetNeedMore(int x) override;  // the title names the x missing diamonds
    void ShowAds();                    // a rewarded video for the video pack
    void PurchasePackage(int id);      // packs 1 to 5 through the store
    void IncreaseDiamondsVideoBonus();  // after a watched video: the next reward, counted up on the label
    void UpdateNoAds();                 // the remove-ads pack hidden, packs 2-5 moved up into its place
    static void CompletedPurchase(int id);  // the store completed pack id: pay it and say so
    engine::Transform* Package(int id) const;  // "Window/Package<id>", or null

    /* LIFECYCLE */
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine CountBonus(int from, int to);  // the video pack's label from one amount to the next
    engine::RoutineHandle counting_ = 0;
};
