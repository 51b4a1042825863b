#pragma once
// The confirmation card of a purchase waiting in the simulated store: the product's name and price
// over a dimmed backdrop, with "Buy" (completes it) and "Cancel" (cancels it). A store that is not
// the simulated one brings its own purchase dialog, so the card stays hidden for it.
// As a store's own dialog does, the card takes the back key before every screen while it shows, and
// the key cancels the purchase. ServiceCards polls Refresh every frame; the card's object is active
// exactly while a purchase waits.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class SimulatedStore;
class Text;
}  // namespace engine

class StoreCard : public engine::Component {
  public:
    static StoreCard* Build(engine::GameObject* parent);  // the "StoreCard" object, hidden

    /* STATE */
    void Refresh();  // follows Services::store(): shows and hides, names the product
    void Buy();      // what "Buy" does
    void Cancel();   // what "Cancel" does
    bool shown() const;
    static std::string ProductName(const std::string& productId);  // "diamond2" -> "Diamond 2"

    /* LIFECYCLE */
    void OnDestroy() override;  // the back key released

  private:
    bool TakeBackKey();  // cancels a waiting purchase; false when none waits
    static engine::SimulatedStore* store();  // the installed store when it is the simulated one
    engine::Text* product_ = nullptr;
    engine::Text* price_ = nullptr;
    std::string showing_;  // product id on the card
    int backStep_ = 0;
};
