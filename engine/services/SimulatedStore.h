#pragma once
// A store without a store: a purchase stays pending until Complete() or Cancel() (the window's
// purchase card, or the driver's `store complete` / `store cancel`).
#include <memory>

#include "engine/services/Store.h"

namespace engine {

class SimulatedStore : public Store {
  public:
    /* PRODUCTS */
    void AddProduct(const StoreProduct& product) override;
    std::vector<StoreProduct> products() const override { return products_; }
    std::string PriceText(const std::string& productId) const override;

    /* PURCHASES */
    void Purchase(const std::string& productId, PurchaseCallback done) override;
    bool isPending() const override { return !pending_.empty(); }
    const std::string& pendingProduct() const override { return pending_; }
    void OnCompleted(std::function<void(const std::string& productId)> listener) override;

    /* SCRIPTING */
    bool Complete();  // the pending purchase succeeds; false if none
    bool Cancel();    // the pending purchase is cancelled; false if none

  private:
    void End(PurchaseResult result);

    std::vector<StoreProduct> products_;
    std::string pending_;
    PurchaseCallback pendingDone_;
    std::vector<std::function<void(const std::string&)>> completedListeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
