#pragma once
// A store without a store: a purchase stays pending until Complete() or Cancel() (the window's
// purchase card, or the driver's `store complete` / `store cancel`). A completion gets a fresh
// random transaction id; Replay reports a transaction again, as real stores sometimes do.
// Completed transactions the app has not finished are kept in a small JSON file (written to a
// temporary file and renamed) and reported again to each new listener, so a purchase completed
// just before the app was killed is still delivered at the next start. A damaged file is ignored
// with a log line.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Store.h"

namespace engine {

class SimulatedStore : public Store {
  public:
    SimulatedStore() = default;                           // keeps nothing across a restart
    explicit SimulatedStore(std::string unfinishedFile);  // loads and keeps the unfinished ones there
    static constexpr size_t kMaxIdLength = 128;           // longer product or transaction ids are dropped
    static constexpr size_t kMaxUnfinished = 100;         // a file holding more is read up to this many

    /* PRODUCTS */
    void AddProduct(const StoreProduct& product) override;
    std::vector<StoreProduct> products() const override { return products_; }
    std::string PriceText(const std::string& productId) const override;

    /* PURCHASES */
    void Purchase(const std::string& productId, PurchaseCallback done) override;
    bool isPending() const override { return !pending_.empty(); }
    const std::string& pendingProduct() const override { return pending_; }
    void OnCompleted(CompletedListener listener) override;  // and the unfinished ones reported to it
    void FinishTransaction(const std::string& transactionId) override;
    void RestorePurchases() override;  // those completed since it was made or kept unfinished before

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
    const std::vector<Transaction>& unfinished() const { return unfinished_; }

  private:
    void End(PurchaseResult result);
    void Report(const Transaction& transaction);  // to every completion listener, on the main thread
    void LoadUnfinished();
    void SaveUnfinished() const;
    static std::string NewTransactionId();

    std::string unfinishedFile_;
    std::vector<StoreProduct> products_;
    std::string pending_;
    PurchaseCallback pendingDone_;
    std::vector<Transaction> completed_;
    std::vector<Transaction> unfinished_;
    std::vector<CompletedListener> completedListeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
