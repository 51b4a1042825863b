#pragma once
// The bridge to the app store: registers the shop's products, starts purchases and takes the
// store's reports of completed ones. A completion is paid once per store transaction: the ids of the
// transactions already paid are kept in the stored settings, so a second report of the same one (a
// repeated callback, a restore, a restart before the store heard back) pays nothing. A transaction
// is finished with the store once its pay is saved, so one the store completed just before the app
// was killed is reported again, and paid, at the next start. Only a completion pays; a cancelled or
// failed purchase is logged and changes nothing, and so is the completion of a product the shop does
// not sell, which is finished at once so that it stops coming back.
// Kept across scenes; a second copy destroys itself.
#include <string>

#include "engine/core/Component.h"

class InAppPurchaser : public engine::Component {
  public:
    static inline InAppPurchaser* instance = nullptr;

    /* PRODUCT IDS (packs 1 to 5 of the shop) */
    static constexpr const char* kProductIDP1 = "removeads";
    static constexpr const char* kProductIDP2 = "diamond1";
    static constexpr const char* kProductIDP3 = "diamond2";
    static constexpr const char* kProductIDP4 = "diamond3";
    static constexpr const char* kProductIDP5 = "diamond4";
    static std::string GetProductID(int package);  // 1..4 as above, any other number "diamond4"

    /* STORED */
    static constexpr const char* kCreditedKey = "iap_transactions";  // ,id1,,id2, of paid transactions
    static constexpr size_t kMaxTransactionId = 128;                  // longer ids are refused
    static bool IsCredited(const std::string& transactionId);

    /* STORE HOOKS */
    void InitializePurchasing();  // the products and their prices; listens for completions
    void BuyProduct(int package);
    void RestorePurchases();
    void CompletedPurchase(const std::string& productId, const std::string& transactionId);

    /* LIFECYCLE */
    void Awake() override;
    void OnDestroy() override;

  private:
    static void Remember(const std::string& transactionId);
};
