#include "engine/services/SimulatedStore.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {

void SimulatedStore::AddProduct(const StoreProduct& product) {
    auto it = std::find_if(products_.begin(), products_.end(), [&](auto& p) { return p.id == product.id; });
    if (it != products_.end())
        *it = product;
    else
        products_.push_back(product);
}

std::string SimulatedStore::PriceText(const std::string& productId) const {
    for (const auto& p : products_)
        if (p.id == productId) return p.priceText;
    return "";
}

void SimulatedStore::Purchase(const std::string& productId, PurchaseCallback done) {
    const bool known =
        std::any_of(products_.begin(), products_.end(), [&](auto& p) { return p.id == productId; });
    if (!known || isPending()) {
        Log::Warning("Store: purchase of " + productId +
                     " refused: " + (known ? "another purchase is pending" : "unknown product"));
        std::weak_ptr<int> alive = alive_;
        MainThread::Post([alive, done, productId] {
            if (alive.lock() && done) done(productId, PurchaseResult::Failed);
        });
        return;
    }
    pending_ = productId;
    pendingDone_ = std::move(done);
}

void SimulatedStore::OnCompleted(std::function<void(const std::string&)> listener) {
    completedListeners_.push_back(std::move(listener));
}

bool SimulatedStore::Complete() {
    if (!isPending()) return false;
    End(PurchaseResult::Completed);
    return true;
}

bool SimulatedStore::Cancel() {
    if (!isPending()) return false;
    End(PurchaseResult::Cancelled);
    return true;
}

void SimulatedStore::End(PurchaseResult result) {
    std::string id = std::exchange(pending_, "");
    auto done = std::exchange(pendingDone_, nullptr);
    std::weak_ptr<int> alive = alive_;
    MainThread::Post([this, alive, id, done, result] {
        if (!alive.lock()) return;
        if (done) done(id, result);
        if (result != PurchaseResult::Completed) return;
        auto listeners = completedListeners_;
        for (auto& listener : listeners) listener(id);
    });
}

}  // namespace engine
