#pragma once
// The in-app purchase facility: products by id with a price text; one purchase at a time, which
// ends completed, cancelled or failed. Results arrive on the main thread. Every completed purchase
// is a transaction with an id of its own; a store may report the same transaction more than once
// (a second callback, a restore, a restart before the app took it), so a buyer credits by that id.
// A completed transaction stays unfinished until the buyer has credited it and calls
// FinishTransaction; the unfinished ones are reported again to a listener as it starts listening
// (at the next start, when the app was stopped before it finished them).
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct StoreProduct {
    std::string id;
    std::string priceText;  // as the store shows it, e.g. "$0.99"
};

enum class PurchaseResult { Completed, Cancelled, Failed };

class Store {
  public:
    using PurchaseCallback = std::function<void(const std::string& productId, PurchaseResult result)>;
    using CompletedListener =
        std::function<void(const std::string& productId, const std::string& transactionId)>;
    virtual ~Store() = default;

    /* PRODUCTS */
    virtual void AddProduct(const StoreProduct& product) = 0;  // replaces one with the same id
    virtual std::vector<StoreProduct> products() const = 0;
    virtual std::string PriceText(const std::string& productId) const = 0;  // "" for an unknown id

    /* PURCHASES */
    virtual void Purchase(const std::string& productId,
                          PurchaseCallback done) = 0;  // done(Failed) if refused
    virtual bool isPending() const = 0;
    virtual const std::string& pendingProduct() const = 0;  // "" when none
    virtual void OnCompleted(CompletedListener listener) = 0;  // every completion, repeats included
    virtual void FinishTransaction(const std::string& transactionId) = 0;  // credited: not kept any more
    virtual void RestorePurchases() = 0;  // reports every completed transaction again
};

}  // namespace engine
