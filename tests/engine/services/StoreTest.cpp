#include "engine/services/SimulatedStore.h"

#include <gtest/gtest.h>

#include "engine/platform/DriverCommands.h"
#include "engine/services/Services.h"
#include "tests/engine/services/ServiceTestSupport.h"

using engine::PurchaseResult;
using engine::SimulatedStore;

namespace {

class SimulatedStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MainThread::Drain();
        store_.AddProduct({"removeads", "$1.99"});
        store_.AddProduct({"diamond1", "$0.99"});
        store_.OnCompleted([this](const std::string& id, const std::string& transaction) {
            completed_.push_back(id);
            transactions_.push_back(transaction);
        });
    }
    engine::Store::PurchaseCallback Remember() {
        return [this](const std::string& id, PurchaseResult result) { results_.push_back({id, result}); };
    }
    SimulatedStore store_;
    std::vector<std::pair<std::string, PurchaseResult>> results_;
    std::vector<std::string> completed_;
    std::vector<std::string> transactions_;
};

TEST_F(SimulatedStoreTest, ProductsAreListedWithTheirPrices) {
    store_.AddProduct({"diamond1", "$1.49"});
    ASSERT_EQ(store_.products().size(), 2u);
    EXPECT_EQ(store_.PriceText("diamond1"), "$1.49");
    EXPECT_EQ(store_.PriceText("diamond9"), "");
}

TEST_F(SimulatedStoreTest, APurchaseStaysPendingUntilCompletedThenReportsOnTheMainThread) {
    store_.Purchase("diamond1", Remember());
    EXPECT_TRUE(store_.isPending());
    EXPECT_EQ(store_.pendingProduct(), "diamond1");
    EXPECT_TRUE(store_.Complete());
    EXPECT_FALSE(store_.isPending());
    EXPECT_TRUE(results_.empty()) << "nothing is called inside Complete()";
    engine::MainThread::Drain();
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], std::make_pair(std::string("diamond1"), PurchaseResult::Completed));
    EXPECT_EQ(completed_, std::vector<std::string>{"diamond1"});
}

TEST_F(SimulatedStoreTest, ACancelledOrRefusedPurchaseCompletesNothing) {
    store_.Purchase("removeads", Remember());
    store_.Purchase("diamond1", Remember());  // refused: one purchase at a time
    store_.Purchase("unknown", Remember());
    EXPECT_TRUE(store_.Cancel());
    EXPECT_FALSE(store_.Cancel()) << "nothing is pending any more";
    EXPECT_FALSE(store_.Complete());
    engine::MainThread::Drain();
    EXPECT_EQ(results_, (std::vector<std::pair<std::string, PurchaseResult>>{
                            {"diamond1", PurchaseResult::Failed},
                            {"unknown", PurchaseResult::Failed},
                            {"removeads", PurchaseResult::Cancelled}}));
    EXPECT_TRUE(completed_.empty());
}

TEST_F(SimulatedStoreTest, EachCompletionIsATransactionOfItsOwnThatReplaysAndRestoresUnderTheSameId) {
    for (const char* product : {"diamond1", "diamond1", "removeads"}) {
        store_.Purchase(product, Remember());
        store_.Complete();
    }
    engine::MainThread::Drain();
    ASSERT_EQ(transactions_.size(), 3u);
    EXPECT_NE(transactions_[0], transactions_[1]);
    EXPECT_EQ(store_.lastTransaction(), transactions_[2]);

    EXPECT_TRUE(store_.Replay());
    store_.RestorePurchases();
    engine::MainThread::Drain();
    EXPECT_EQ(completed_, (std::vector<std::string>{"diamond1", "diamond1", "removeads", "removeads", "diamond1",
                                                    "diamond1", "removeads"}));
    EXPECT_EQ(std::vector<std::string>(transactions_.begin() + 3, transactions_.end()),
              (std::vector<std::string>{transactions_[2], transactions_[0], transactions_[1], transactions_[2]}));
}

TEST(SimulatedStoreDriver, TheDriverCompletesOrCancelsThePendingPurchase) {
    engine::Services::ResetForTests();
    engine::Services::RegisterDriverCommands();
    engine::MainThread::Drain();
    auto& store = engine::Services::store();
    store.AddProduct({"diamond2", "$4.99"});
    std::vector<PurchaseResult> results;
    auto remember = [&](const std::string&, PurchaseResult r) { results.push_back(r); };

    EXPECT_EQ(engine::DriverCommands::Run("store complete")["ok"], false);
    store.Purchase("diamond2", remember);
    EXPECT_EQ(engine::DriverCommands::Run("store state")["pending"], "diamond2");
    nlohmann::json completed = engine::DriverCommands::Run("store complete");
    EXPECT_EQ(completed["product"], "diamond2");
    EXPECT_EQ(engine::DriverCommands::Run("store replay")["transaction"], completed["transaction"]);
    EXPECT_EQ(engine::DriverCommands::Run("store replay diamond2 sim-old")["transaction"], "sim-old");
    store.Purchase("diamond2", remember);
    EXPECT_EQ(engine::DriverCommands::Run("store cancel")["ok"], true);
    engine::MainThread::Drain();
    EXPECT_EQ(results, (std::vector<PurchaseResult>{PurchaseResult::Completed, PurchaseResult::Cancelled}));
    engine::Services::ResetForTests();
}

}  // namespace
