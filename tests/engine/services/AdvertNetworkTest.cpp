/*
 * Drives a simulated advert network through rewarded and interstitial shows and checks which
 * callbacks arrive and in what order. The recorder puts the network's events and the show's own
 * callback into one list, so their order against each other can be compared. Reports wait on the
 * main-thread queue, so a test ends a show, drains the queue and only then reads the list. The
 * consent test builds the network anew from one file, and the driver test scripts the instance
 * installed in Services through text commands.
 */
#include "engine/services/SimulatedAdvertNetwork.h"

#include <gtest/gtest.h>

#include "engine/platform/DriverCommands.h"
#include "engine/services/Services.h"
#include "tests/engine/services/ServiceTestSupport.h"

using engine::AdConsent;
using engine::AdKind;
using engine::SimulatedAdvertNetwork;

namespace {

// Records the network's events and the show callback in the order they arrive.
struct Recorder {
    std::vector<std::string> seen;
    // The handlers keep a pointer to this recorder, so it must not move or go away while the queue
    // can still run them.
    engine::AdvertEvents Events() {
        engine::AdvertEvents e;
        e.rewardedEnded = [this] { seen.push_back("ended"); };
        e.rewardedSkipped = [this] { seen.push_back("skipped"); };
        e.rewardedShowFailed = [this](const std::string& error) { seen.push_back("failed:" + error); };
        e.rewardedClosed = [this] { seen.push_back("closed"); };
        e.interstitialReady = [this] { seen.push_back("interstitial ready"); };
        // The error text is dropped here, so expected lists hold a fixed string; a rewarded
        // failure keeps its text after "failed:".
        e.interstitialLoadFailed = [this](const std::string&) { seen.push_back("interstitial load failed"); };
        e.interstitialClosed = [this] { seen.push_back("interstitial closed"); };
        return e;
    }
    std::function<void(bool)> Done() {
        return [this](bool watched) { seen.push_back(watched ? "watched" : "not watched"); };
    }
};

class SimulatedAdvertNetworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs work left on the shared queue before the recorder is attached, so leftovers can't
        // end up in this test's list.
        engine::MainThread::Drain();
        ads_.SetEvents(recorder_.Events());
    }
    std::filesystem::path folder_ = ScratchFolder("adverts");
    // Must stay below folder_, since members are built in order of declaration and the path comes
    // from it. The 5 seconds are the length the countdown checks start from.
    SimulatedAdvertNetwork ads_{(folder_ / "ads_consent.json").string(), 5.0f};
    Recorder recorder_;
};

TEST_F(SimulatedAdvertNetworkTest, ConsentIsAskedOnceThenReadBackFromItsFile) {
    auto file = (folder_ / "consent" / "ads_consent.json").string();
    // The "consent" folder does not exist yet, so a missing file must read as Unknown and
    // SetConsent has to create the folder. Every statement uses a new temporary network, so an
    // answer can only have come from the file.
    EXPECT_EQ(SimulatedAdvertNetwork(file).consent(), AdConsent::Unknown);
    SimulatedAdvertNetwork(file).SetConsent(false);
    EXPECT_EQ(SimulatedAdvertNetwork(file).consent(), AdConsent::Refused);
    SimulatedAdvertNetwork(file).SetConsent(true);
    EXPECT_EQ(SimulatedAdvertNetwork(file).consent(), AdConsent::Given);
    // Cut-short JSON, an array, an unknown word and a number: each must count as not asked yet,
    // not as a refusal or a consent.
    for (const char* corrupt : {"{\"consent\":", "[]", "{\"consent\":\"maybe\"}", "{\"consent\":5}"}) {
        WriteText(file, corrupt);
        EXPECT_EQ(SimulatedAdvertNetwork(file).consent(), AdConsent::Unknown) << corrupt;
    }
}

TEST_F(SimulatedAdvertNetworkTest, AWatchedVideoIsReportedOnTheMainThreadAfterItCloses) {
    ads_.ShowRewarded(recorder_.Done());
    EXPECT_TRUE(ads_.isShowing());
    EXPECT_EQ(ads_.showingKind(), AdKind::Rewarded);
    EXPECT_FLOAT_EQ(ads_.remainingSeconds(), 5.0f);
    ads_.Update(2.0f);
    EXPECT_FLOAT_EQ(ads_.remainingSeconds(), 3.0f);
    // Only 3 seconds are left, so a step of 10 overshoots by 7 and the remainder must stop at 0
    // instead of going negative.
    ads_.Update(10.0f);
    EXPECT_FLOAT_EQ(ads_.remainingSeconds(), 0.0f);
    EXPECT_TRUE(ads_.isShowing()) << "the advert stays until it is closed";

    ads_.Finish();
    EXPECT_FALSE(ads_.isShowing());
    EXPECT_TRUE(recorder_.seen.empty()) << "nothing is called inside Finish()";
    engine::MainThread::Drain();
    // The show callback runs between the two events: after the end of the video is reported,
    // before the close.
    EXPECT_EQ(recorder_.seen, (std::vector<std::string>{"ended", "watched", "closed"}));
}

TEST_F(SimulatedAdvertNetworkTest, AVideoNotWatchedToTheEndPaysNothing) {
    struct Case {
        const char* what;
        std::function<void(SimulatedAdvertNetwork&)> before;  // before the show
        std::function<void(SimulatedAdvertNetwork&)> during;  // while it shows (if it does)
        std::vector<std::string> expected;
    };
    // In the last case SetReady(false) raises the interstitial load failure by itself, so that
    // entry comes before those of the show.
    const std::vector<Case> cases = {
        {"skipped", nullptr, [](auto& a) { a.Skip(); }, {"skipped", "not watched", "closed"}},
        {"failed while showing",
         nullptr,
         [](auto& a) { a.Fail("decoder broke"); },
         {"failed:decoder broke", "not watched", "closed"}},
        {"failed to show",
         [](auto& a) { a.Fail("no fill"); },
         nullptr,
         {"failed:no fill", "not watched", "closed"}},
        {"none ready",
         [](auto& a) { a.SetReady(false); },
         nullptr,
         {"interstitial load failed", "failed:no video is ready", "not watched", "closed"}},
    };
    for (const Case& c : cases) {
        // A new network and recorder for each case keep a scripted failure or the ready state from
        // reaching the next one.
        SimulatedAdvertNetwork ads((folder_ / "case.json").string());
        Recorder recorder;
        ads.SetEvents(recorder.Events());
        if (c.before) c.before(ads);
        ads.ShowRewarded(recorder.Done());
        // A case without a `during` step is one whose show never starts, so the same field also
        // gives the expected isShowing().
        EXPECT_EQ(ads.isShowing(), c.during != nullptr) << c.what;
        if (c.during) c.during(ads);
        engine::MainThread::Drain();
        EXPECT_EQ(recorder.seen, c.expected) << c.what;
        EXPECT_FALSE(ads.isShowing()) << c.what;
    }
}

TEST_F(SimulatedAdvertNetworkTest, AScriptedFailureIsSpentOnOneShow) {
    // With nothing showing, Fail() is held for the next show; called during a show, as in the test
    // above, it ends that one.
    ads_.Fail("once");
    ads_.ShowRewarded(recorder_.Done());
    ads_.ShowRewarded(recorder_.Done());
    EXPECT_TRUE(ads_.isShowing()) << "the second show goes ahead";
    ads_.Finish();
    engine::MainThread::Drain();
    EXPECT_EQ(recorder_.seen, (std::vector<std::string>{"failed:once", "not watched", "closed", "ended",
                                                        "watched", "closed"}));
}

TEST_F(SimulatedAdvertNetworkTest, AnInterstitialReportsItsCloseAndNoneReadyClosesAtOnce) {
    int closed = 0;
    ads_.ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(ads_.showingKind(), AdKind::Interstitial);
    // Skipping an interstitial is reported as a plain close, with no "skipped" entry as a rewarded
    // video would give.
    ads_.Skip();
    engine::MainThread::Drain();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(recorder_.seen, (std::vector<std::string>{"interstitial closed"}));

    ads_.SetReady(false);
    EXPECT_FALSE(ads_.IsInterstitialReady());
    // The callback must run even though nothing is shown, so that a caller waiting for the close
    // can carry on.
    ads_.ShowInterstitial([&] { ++closed; });
    EXPECT_FALSE(ads_.isShowing());
    engine::MainThread::Drain();
    EXPECT_EQ(closed, 2);
}

TEST_F(SimulatedAdvertNetworkTest, NoCallbackArrivesAfterTheNetworkIsGone) {
    bool called = false;
    {
        // The scope destroys the network after Finish() has queued its reports and before the
        // drain below, so the queued work has to cope with its owner being gone.
        SimulatedAdvertNetwork ads((folder_ / "gone.json").string());
        ads.ShowRewarded([&](bool) { called = true; });
        ads.Finish();
    }
    engine::MainThread::Drain();
    EXPECT_FALSE(called);
}

TEST(SimulatedAdvertNetworkDriver, TheDriverScriptsTheNetwork) {
    auto folder = ScratchFolder("adverts-driver");
    engine::Services::ResetForTests();
    engine::Services::Install(
        std::make_unique<SimulatedAdvertNetwork>((folder / "ads_consent.json").string()));
    engine::Services::RegisterDriverCommands();
    auto run = [](const std::string& line) { return engine::DriverCommands::Run(line); };
    // Taken after Install(), so the reference is to the network the commands act on.
    auto& ads = engine::Services::adverts();
    std::vector<bool> results;
    auto remember = [&](bool watched) { results.push_back(watched); };

    EXPECT_EQ(run("ads finish")["ok"], false) << "nothing is showing";
    EXPECT_EQ(run("ads ready maybe")["ok"], false);
    EXPECT_EQ(run("ads ready off")["rewardedReady"], false);
    EXPECT_FALSE(ads.IsRewardedReady());
    EXPECT_EQ(run("ads ready on")["ok"], true);

    ads.ShowRewarded(remember);
    EXPECT_EQ(run("ads state")["kind"], "rewarded");
    EXPECT_EQ(run("ads finish")["kind"], "rewarded");
    // Can start before any drain: finishing frees the network at once, while the first show's
    // report still waits on the queue.
    ads.ShowRewarded(remember);
    EXPECT_EQ(run("ads skip")["ok"], true);
    EXPECT_EQ(run("ads fail out of adverts")["ok"], true);
    ads.ShowRewarded(remember);
    engine::MainThread::Drain();
    // One drain delivers all three in order: the finished show gives true, the skipped one false
    // and the scripted failure false.
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
    engine::Services::ResetForTests();
}

}  // namespace
