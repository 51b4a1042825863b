#include "game/services/InAppPurchaser.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/storage/Prefs.h"
#include "game/data/utils/KeepFirstInstance.h"
#include "game/services/ShopPacks.h"
#include "game/ui/shop/Shop.h"

namespace {

// The price each product shows in the simulated store.
const char* PriceOf(int pack) {
    switch (pack) {
        case 1:
            return "$2.99";
        case 2:
            return "$0.99";
        case 3:
            return "$1.99";
        case 4:
            return "$3.99";
        default:
            return "$8.99";
    }
}

// A transaction id goes between commas in the stored list, so it may hold none, nor be empty.
bool UsableTransactionId(const std::string& id) {
    return !id.empty() && id.size() <= InAppPurchaser::kMaxTransactionId && id.find(',') == std::string::npos;
}

}  // namespace

std::string InAppPurchaser::GetProductID(int package) {
    switch (package) {
        case 1:
            return kProductIDP1;
        case 2:
            return kProductIDP2;
        case 3:
            return kProductIDP3;
        case 4:
            return kProductIDP4;
        default:
            return kProductIDP5;
    }
}

bool InAppPurchaser::IsCredited(const std::string& transactionId) {
    return engine::Prefs::GetString(kCreditedKey).find("," + transactionId + ",") != std::string::npos;
}

void InAppPurchaser::Remember(const std::string& transactionId) {
    engine::Prefs::SetString(kCreditedKey, engine::Prefs::GetString(kCreditedKey) + "," + transactionId + ",");
}

void InAppPurchaser::InitializePurchasing() {
    engine::Store& store = engine::Services::store();
    for (const ShopPack& pack : ShopPacks::All()) store.AddProduct({pack.productId, PriceOf(pack.id)});
    engine::Ref<InAppPurchaser> self(this);
    store.OnCompleted([self](const std::string& productId, const std::string& transactionId) {
        if (self) self->CompletedPurchase(productId, transactionId);
    });
}

void InAppPurchaser::BuyProduct(int package) {
    engine::Services::store().Purchase(
        GetProductID(package), [](const std::string& productId, engine::PurchaseResult result) {
            if (result == engine::PurchaseResult::Cancelled)
                engine::Log::Info("InAppPurchaser: the purchase of " + productId + " was cancelled");
            else if (result == engine::PurchaseResult::Failed)
                engine::Log::Warning("InAppPurchaser: the purchase of " + productId + " failed");
        });
}

void InAppPurchaser::RestorePurchases() { engine::Services::store().RestorePurchases(); }

void InAppPurchaser::CompletedPurchase(const std::string& productId, const std::string& transactionId) {
    const ShopPack* pack = ShopPacks::ForProduct(productId);
    if (!pack) {
        // Nothing here can ever pay it (a product the shop no longer sells): the store is told it was
        // taken, so it does not come back at every start.
        engine::Log::Warning("InAppPurchaser: a completed purchase of the unknown product \"" + productId +
                             "\" pays nothing; transaction " + transactionId + " is finished");
        engine::Services::store().FinishTransaction(transactionId);
        return;
    }
    if (!UsableTransactionId(transactionId)) {
        engine::Log::Warning("InAppPurchaser: a completed purchase of " + productId +
                             " without a usable transaction id pays nothing");
        return;
    }
    if (IsCredited(transactionId)) {
        engine::Log::Info("InAppPurchaser: transaction " + transactionId + " of " + productId +
                          " was paid already");
    } else {
        // The id and the pay land in the same write, so a restart can never see one without the other.
        Remember(transactionId);
        Shop::CompletedPurchase(pack->id);
    }
    // The store forgets the transaction only once its pay is on file; until then it reports it
    // again at the next start, and the id above keeps that from paying twice.
    if (engine::Prefs::Save())
        engine::Services::store().FinishTransaction(transactionId);
    else
        engine::Log::Warning("InAppPurchaser: transaction " + transactionId +
                             " is not on file yet; the store keeps it for the next start");
}

void InAppPurchaser::Awake() {
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    InitializePurchasing();
}

void InAppPurchaser::OnDestroy() {
    if (instance == this) instance = nullptr;
}
