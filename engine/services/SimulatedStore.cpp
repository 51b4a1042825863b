#include "engine/services/SimulatedStore.h"

#include <algorithm>
#include <cstdio>
#include <random>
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

void SimulatedStore::OnCompleted(CompletedListener listener) {
    completedListeners_.push_back(std::move(listener));
}

void SimulatedStore::RestorePurchases() {
    for (const Transaction& t : completed_) Report(t);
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

bool SimulatedStore::Replay() {
    if (completed_.empty()) return false;
    Report(completed_.back());
    return true;
}

void SimulatedStore::Replay(const std::string& productId, const std::string& transactionId) {
    Report({productId, transactionId});
}

const std::string& SimulatedStore::lastTransaction() const {
    static const std::string none;
    return completed_.empty() ? none : completed_.back().id;
}

std::string SimulatedStore::NewTransactionId() {
    std::random_device device;
    std::uniform_int_distribution<unsigned long long> digits;
    char id[32];
    std::snprintf(id, sizeof id, "sim-%016llx", digits(device));
    return id;
}

void SimulatedStore::End(PurchaseResult result) {
    std::string id = std::exchange(pending_, "");
    auto done = std::exchange(pendingDone_, nullptr);
    std::weak_ptr<int> alive = alive_;
    MainThread::Post([alive, id, done, result] {
        if (alive.lock() && done) done(id, result);
    });
    if (result != PurchaseResult::Completed) return;
    completed_.push_back({id, NewTransactionId()});
    Report(completed_.back());
}

void SimulatedStore::Report(const Transaction& transaction) {
    std::weak_ptr<int> alive = alive_;
    MainThread::Post([this, alive, transaction] {
        if (!alive.lock()) return;
        auto listeners = completedListeners_;
        for (auto& listener : listeners) listener(transaction.productId, transaction.id);
    });
}

}  // namespace engine
