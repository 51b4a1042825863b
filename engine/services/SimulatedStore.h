#pragma once
// A store without a store: a purchase stays pending until Complete() or Cancel() (the window's
// purchase card, or the driver's `store complete` / `store cancel`). A completion gets a fresh
// random transaction id; Replay reports a transaction again, as real stores sometimes do.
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
    void OnCompleted(CompletedListener listener) override;
    void RestorePurchases() override;  // the transactions completed since this store was made

    /* SCRIPTING */
    bool Complete();  // the pending purchase succeeds; false if none
    bool Cancel();    // the pending purchase is cancelled; false if none
    bool Replay();    // the last completed transaction reported again; false if none
    void Replay(const std::string& productId, const std::string& transactionId);  // e.g. one from before a restart
    const std::string& lastTransaction() const;  // id of the last completion ("" when none)

    struct Transaction {
        std::string productId;
        std::string id;
    };

  private:
    void End(PurchaseResult result);
    void Report(const Transaction& transaction);  // to every completion listener, on the main thread
    static std::string NewTransactionId();

    std::vector<StoreProduct> products_;
    std::string pending_;
    PurchaseCallback pendingDone_;
    std::vector<Transaction> completed_;
    std::vector<CompletedListener> completedListeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
