#pragma once
// The in-app purchase facility: products by id with a price text; one purchase at a time, which
// ends completed, cancelled or failed. Results arrive on the main thread.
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
    virtual void OnCompleted(
        std::function<void(const std::string& productId)> listener) = 0;  // every completion
};

}  // namespace engine
