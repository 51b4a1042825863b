/*
 * Simulates purchases that a driver completes or cancels, and keeps completed ones on file until
 * the game finishes them. Purchase allows one pending product at a time; Complete and Cancel both
 * go through End, which answers the buyer and, for a completion, records, saves and reports a
 * transaction. unfinished_ holds what still awaits FinishTransaction and mirrors the file, while
 * completed_ also keeps finished ones for restore and replay. Listeners can therefore be told of
 * the same transaction more than once and have to recognise it by its id.
 */
#include "engine/services/SimulatedStore.h"

#include <algorithm>
#include <optional>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/services/JsonFile.h"

namespace engine {
namespace {

// The entry must be an object, which the caller checks first. The length limit keeps an oversized
// id in the file from being loaded.
bool UsableId(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return false;
    const auto& id = it->get_ref<const std::string&>();
    return !id.empty() && id.size() <= SimulatedStore::kMaxIdLength;
}

}  // namespace

SimulatedStore::SimulatedStore(std::string unfinishedFile) : unfinishedFile_(std::move(unfinishedFile)) {
    LoadUnfinished();
}

void SimulatedStore::AddProduct(const StoreProduct& product) {
    // Adding a known id replaces its entry in place, so ids stay unique.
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
    // A refused purchase leaves the pending one and its callback untouched.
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
    completedListeners_.push_back(listener);
    // Purchases left from an earlier run were loaded in the constructor, before anyone could
    // listen, so each new listener is told of them here. It gets a copy of the list, so finishing
    // a transaction meanwhile does not disturb the loop.
    if (unfinished_.empty()) return;
    std::weak_ptr<int> alive = alive_;
    MainThread::Post([alive, listener = std::move(listener), unfinished = unfinished_] {
        if (!alive.lock()) return;
        for (const Transaction& t : unfinished) listener(t.productId, t.id);
    });
}

void SimulatedStore::FinishTransaction(const std::string& transactionId) {
    const auto kept = std::remove_if(unfinished_.begin(), unfinished_.end(),
                                     [&](const Transaction& t) { return t.id == transactionId; });
    // An unknown or already finished id changes nothing and writes no file. The transaction stays
    // in completed_, so RestorePurchases still reports it.
    if (kept == unfinished_.end()) return;
    unfinished_.erase(kept, unfinished_.end());
    SaveUnfinished();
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

// Reports the pair as given: it is not looked up in completed_ and not recorded.
void SimulatedStore::Replay(const std::string& productId, const std::string& transactionId) {
    Report({productId, transactionId});
}

const std::string& SimulatedStore::lastTransaction() const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::string none;
    return completed_.empty() ? none : completed_.back().id;
}

std::string SimulatedStore::NewTransactionId() {
    std::random_device device;
    std::uniform_int_distribution<unsigned long long> digits;
    char id[32];
    // "sim-" and 16 zero-padded hex digits make 20 characters, which fit in the 32 bytes with the
    // terminator.
    std::snprintf(id, sizeof id, "sim-%016llx", digits(device));
    return id;
}

void SimulatedStore::End(PurchaseResult result) {
    // The pending state is cleared before the callback is posted, so the callback may start the
    // next purchase.
    std::string id = std::exchange(pending_, "");
    auto done = std::exchange(pendingDone_, nullptr);
    std::weak_ptr<int> alive = alive_;
    MainThread::Post([alive, id, done, result] {
        if (alive.lock() && done) done(id, result);
    });
    // A cancelled purchase stops here: no transaction, no file write, no report.
    if (result != PurchaseResult::Completed) return;
    completed_.push_back({id, NewTransactionId()});
    unfinished_.push_back(completed_.back());
    SaveUnfinished();  // on file before anyone hears of it, so a kill from here on loses nothing
    Report(completed_.back());
}

// Checks every entry, since the file may have been damaged between runs. Unusable entries, and
// those beyond kMaxUnfinished, are skipped and counted for one warning; a repeated transaction id
// is skipped without being counted.
void SimulatedStore::LoadUnfinished() {
    const std::optional<nlohmann::json> kept = ReadJsonFile(unfinishedFile_);
    if (!kept) return;  // nothing kept yet
    const nlohmann::json& doc = *kept;
    if (!doc.is_object() || !doc.contains("unfinished") || !doc["unfinished"].is_array()) {
        Log::Warning("Store: " + unfinishedFile_ + " is damaged; the purchases it kept are ignored");
        return;
    }
    size_t dropped = 0;
    for (const nlohmann::json& entry : doc["unfinished"]) {
        const bool usable = entry.is_object() && UsableId(entry, "product") && UsableId(entry, "transaction");
        if (!usable || unfinished_.size() == kMaxUnfinished) {
            ++dropped;
            continue;
        }
        Transaction t{entry["product"].get<std::string>(), entry["transaction"].get<std::string>()};
        const bool repeated = std::any_of(unfinished_.begin(), unfinished_.end(),
                                          [&](const Transaction& u) { return u.id == t.id; });
        if (!repeated) unfinished_.push_back(std::move(t));
    }
    if (dropped > 0)
        Log::Warning("Store: " + std::to_string(dropped) + " damaged or surplus entries of " +
                     unfinishedFile_ + " are ignored");
    // Makes the loaded purchases available to Replay and RestorePurchases after a restart.
    completed_ = unfinished_;
}

void SimulatedStore::SaveUnfinished() const {
    // A store with no file path keeps its unfinished purchases in memory only.
    if (unfinishedFile_.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const Transaction& t : unfinished_)
        list.push_back({{"product", t.productId}, {"transaction", t.id}});
    // Rewrites the whole list each time, so the file matches unfinished_ after every successful
    // save.
    if (!WriteJsonFile(unfinishedFile_, {{"unfinished", list}}))
        Log::Error("Store: cannot keep the unfinished purchases in " + unfinishedFile_);
}

void SimulatedStore::Report(const Transaction& transaction) {
    std::weak_ptr<int> alive = alive_;
    // The transaction is captured by value, because completed_ may grow and move its elements
    // before the task runs.
    MainThread::Post([this, alive, transaction] {
        if (!alive.lock()) return;
        // Copied when the task runs, so a listener that subscribes another one does not invalidate
        // the loop.
        auto listeners = completedListeners_;
        for (auto& listener : listeners) listener(transaction.productId, transaction.id);
    });
}

}  // namespace engine
