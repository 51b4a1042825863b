/*
 * Exercises a simulated store in which a purchase stays pending until it is completed or
 * cancelled, and each completion gets a transaction id. Results travel two ways: to the callback
 * given with the purchase, and to a completion listener that also hears replays and restores. Both
 * wait on the main-thread queue, so tests drain it before looking. A store given a file keeps
 * completions there until they are finished, which the file tests check by building new stores on
 * the same path. The driver test does the same work through text commands.
 */
#include "engine/services/SimulatedStore.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DriverCommands.h"
#include "engine/services/Services.h"
#include "tests/engine/services/ServiceTestSupport.h"

using engine::PurchaseResult;
using engine::SimulatedStore;

namespace {

class SimulatedStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs leftovers from earlier tests first, before this store has a listener.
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
    // Filled together with transactions_, so the same index in both describes one report.
    std::vector<std::string> completed_;
    std::vector<std::string> transactions_;
};

TEST_F(SimulatedStoreTest, ProductsAreListedWithTheirPrices) {
    // SetUp already added this product at $0.99; adding it again replaces the price and leaves the
    // count at two.
    store_.AddProduct({"diamond1", "$1.49"});
    ASSERT_EQ(store_.products().size(), 2u);
    EXPECT_EQ(store_.PriceText("diamond1"), "$1.49");
    // An unknown product gives empty text, not an error.
    EXPECT_EQ(store_.PriceText("diamond9"), "");
}

TEST_F(SimulatedStoreTest, APurchaseStaysPendingUntilCompletedThenReportsOnTheMainThread) {
    store_.Purchase("diamond1", Remember());
    EXPECT_TRUE(store_.isPending());
    EXPECT_EQ(store_.pendingProduct(), "diamond1");
    // The pending state ends at once; only the reports wait for the drain.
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
    // Refusals are queued when Purchase() is called, so both come before the cancellation,
    // although removeads was asked for first. The refusals also leave that purchase pending, which
    // is why Cancel() finds it.
    EXPECT_EQ(results_, (std::vector<std::pair<std::string, PurchaseResult>>{
                            {"diamond1", PurchaseResult::Failed},
                            {"unknown", PurchaseResult::Failed},
                            {"removeads", PurchaseResult::Cancelled}}));
    EXPECT_TRUE(completed_.empty());
}

TEST_F(SimulatedStoreTest, EachCompletionIsATransactionOfItsOwnThatReplaysAndRestoresUnderTheSameId) {
    // One product is bought twice to show that the id belongs to the purchase and not to the
    // product.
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
    // Three purchases, then the replay of the last one (removeads), then the restore, which goes
    // through all three again in the order they were bought.
    EXPECT_EQ(completed_, (std::vector<std::string>{"diamond1", "diamond1", "removeads", "removeads", "diamond1",
                                                    "diamond1", "removeads"}));
    // Skips the three original reports; what is left is the replay, with the third id, and the
    // restore, with the first, second and third.
    EXPECT_EQ(std::vector<std::string>(transactions_.begin() + 3, transactions_.end()),
              (std::vector<std::string>{transactions_[2], transactions_[0], transactions_[1], transactions_[2]}));
}

// Completions the app has not finished, as a store made anew from the same file reports them.
std::vector<std::string> ReportedAtStart(const std::string& file) {
    SimulatedStore store(file);
    std::vector<std::string> reported;
    // The listener is attached after the store has loaded its file and still hears the reports,
    // because they wait for the drain.
    store.OnCompleted([&](const std::string& product, const std::string& transaction) {
        reported.push_back(product + " " + transaction);
    });
    EXPECT_TRUE(reported.empty()) << "reports arrive on the main thread";
    engine::MainThread::Drain();
    return reported;
}

TEST(SimulatedStoreFile, ACompletionIsReportedAgainAtEveryStartUntilItIsFinished) {
    engine::MainThread::Drain();
    // The "kept" folder does not exist yet, so saving has to create it.
    const std::string file = (ScratchFolder("store") / "kept" / "unfinished.json").string();
    std::string first, second;
    {
        SimulatedStore store(file);
        store.AddProduct({"diamond1", "$0.99"});
        store.AddProduct({"removeads", "$2.99"});
        for (const char* product : {"diamond1", "removeads"}) {
            // A purchase may come without a callback; the completion is kept in the file all the
            // same.
            store.Purchase(product, nullptr);
            store.Complete();
            (first.empty() ? first : second) = store.lastTransaction();
        }
        engine::MainThread::Drain();
    }
    EXPECT_EQ(ReportedAtStart(file), (std::vector<std::string>{"diamond1 " + first, "removeads " + second}));
    // The store built by the line above has already reported both, yet they are still in the file.
    EXPECT_EQ(ReportedAtStart(file).size(), 2u) << "a report is no finish";
    {
        SimulatedStore store(file);
        // Finished before the first drain, so the start report must leave it out even though the
        // store loaded it. The unknown id below must change nothing.
        store.FinishTransaction(first);
        store.FinishTransaction("sim-unknown");
        std::vector<std::string> reported;
        store.OnCompleted([&](const std::string&, const std::string& t) { reported.push_back(t); });
        engine::MainThread::Drain();
        store.RestorePurchases();  // a restore reports every one the store was started with
        engine::MainThread::Drain();
        // The first entry is the start report, without the finished transaction; the other two are
        // the restore, which still includes it.
        EXPECT_EQ(reported, (std::vector<std::string>{second, first, second}));
    }
    // The restore above must not put the finished transaction back into the file.
    EXPECT_EQ(ReportedAtStart(file), std::vector<std::string>{"removeads " + second});
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

TEST(SimulatedStoreFile, ADamagedFileIsIgnoredWithALogLineAndOnlyItsSoundEntriesAreKept) {
    engine::MainThread::Drain();
    const std::string file = (ScratchFolder("store") / "unfinished.json").string();
    // One character over the limit, the shortest id that has to be dropped.
    const std::string tooLong(SimulatedStore::kMaxIdLength + 1, 'x');
    struct Case {
        std::string text;
        std::vector<std::string> kept;
    };
    // The last case mixes bad entries with a good one: a bare number, a missing id, an empty
    // product, a numeric product and an id that is too long are dropped. Then t-4 appears twice
    // and is kept once.
    const Case cases[] = {
        {"", {}},
        {"{\"unfinished\":[{\"product\":\"diamond1\",\"transaction\":\"t-1\"}", {}},  // cut short
        {"[1,2]", {}},
        {"{\"unfinished\":\"t-1\"}", {}},
        {"{\"unfinished\":[7,{\"product\":\"diamond1\"},{\"product\":\"\",\"transaction\":\"t-2\"},"
         "{\"product\":5,\"transaction\":\"t-3\"},{\"product\":\"diamond1\",\"transaction\":\"" + tooLong +
             "\"},{\"product\":\"diamond1\",\"transaction\":\"t-4\"},"
             "{\"product\":\"diamond1\",\"transaction\":\"t-4\"}]}",
         {"diamond1 t-4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteText(file, c.text);
        // Cleared for each case, so a line logged for an earlier one can't satisfy the check.
        engine::Log::ClearRecent();
        EXPECT_EQ(ReportedAtStart(file), c.kept);
        bool logged = false;
        // The line has to name the damaged file, so any other log output doesn't count.
        for (const std::string& line : engine::Log::Recent()) logged = logged || line.find(file) != std::string::npos;
        EXPECT_TRUE(logged);
    }
    std::string many = "{\"unfinished\":[";
    // Counting up to and including the limit writes one entry too many; the store must keep just
    // as many as the limit allows.
    for (size_t i = 0; i <= SimulatedStore::kMaxUnfinished; ++i)
        many += (i ? "," : "") + std::string("{\"product\":\"diamond1\",\"transaction\":\"t-") + std::to_string(i) + "\"}";
    WriteText(file, many + "]}");
    EXPECT_EQ(ReportedAtStart(file).size(), SimulatedStore::kMaxUnfinished);
}

TEST(SimulatedStoreDriver, TheDriverCompletesOrCancelsThePendingPurchase) {
    engine::Services::ResetForTests();
    const auto data = ScratchFolder("store-driver");
    // Set before the store is first asked for, since its file is expected in this folder further
    // down.
    engine::Application::SetDataFolder(data.string());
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
    // Nothing has been drained since the command, so the id must reach the file within the
    // completion itself and not with its report.
    EXPECT_NE(ReadText(data / "store_unfinished.json").find(completed["transaction"].get<std::string>()),
              std::string::npos);
    EXPECT_EQ(engine::DriverCommands::Run("store replay")["transaction"], completed["transaction"]);
    // With a product and an id the command reports that transaction, even one this store never
    // made; without them it repeats the last one.
    EXPECT_EQ(engine::DriverCommands::Run("store replay diamond2 sim-old")["transaction"], "sim-old");
    store.Purchase("diamond2", remember);
    EXPECT_EQ(engine::DriverCommands::Run("store cancel")["ok"], true);
    engine::MainThread::Drain();
    // Two purchases give two results: the replays go to completion listeners and don't call a
    // purchase callback again.
    EXPECT_EQ(results, (std::vector<PurchaseResult>{PurchaseResult::Completed, PurchaseResult::Cancelled}));
    engine::Services::ResetForTests();
}

}  // namespace
