/*
 * Plays the part of an advert network with a small state machine: kind_ says which advert is
 * showing, and a show is accepted only while it is None. An accepted show stores the caller's
 * callback, and Close later takes it out and delivers it together with the matching events.
 * Callbacks and events go through Deliver, never straight from the method that causes them. Time
 * passing closes nothing by itself; Finish, Skip or Fail has to be called.
 */
#include "engine/services/SimulatedAdvertNetwork.h"

#include <algorithm>
#include <utility>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/services/JsonFile.h"

namespace engine {

// A missing file is the normal first run and leaves consent Unknown without a warning. Broken JSON
// arrives as a discarded value, fails is_object and ends in the warning.
SimulatedAdvertNetwork::SimulatedAdvertNetwork(std::string consentFile, float advertSeconds)
    : consentFile_(std::move(consentFile)), advertSeconds_(advertSeconds) {
    const std::optional<nlohmann::json> kept = ReadJsonFile(consentFile_);
    if (!kept) return;
    const nlohmann::json& doc = *kept;
    const bool answered = doc.is_object() && doc.contains("consent") && doc["consent"].is_string();
    const std::string value = answered ? doc["consent"].get<std::string>() : "";
    if (value == "given")
        consent_ = AdConsent::Given;
    else if (value == "refused")
        consent_ = AdConsent::Refused;
    else
        Log::Warning("Ads: " + consentFile_ + " holds no consent answer; asking again");
}

void SimulatedAdvertNetwork::SetConsent(bool given) {
    // The answer counts for this run even if storing it fails.
    consent_ = given ? AdConsent::Given : AdConsent::Refused;
    if (!WriteJsonFile(consentFile_, {{"consent", given ? "given" : "refused"}}))
        Log::Error("Ads: cannot store the consent answer in " + consentFile_);
}

// The tasks capture a raw this, so each runs only if the weak pointer shows the network still
// exists.
void SimulatedAdvertNetwork::Deliver(std::function<void()> task) {
    std::weak_ptr<int> alive = alive_;
    MainThread::Post([alive, task = std::move(task)] {
        if (alive.lock()) task();
    });
}

void SimulatedAdvertNetwork::ShowRewarded(std::function<void(bool watched)> done) {
    std::string failure = isShowing() ? "an advert is already showing" : !ready_ ? "no video is ready" : "";
    // The exchange spends the scripted failure on this one show. A refusal for being busy or not
    // ready leaves it waiting.
    if (failure.empty() && !pendingFailure_.empty()) failure = std::exchange(pendingFailure_, "");
    if (!failure.empty()) {
        // A refused show still ends in done(false) and the closed event, so a caller waiting for
        // either is not left hanging.
        Deliver([this, done, failure] {
            if (events_.rewardedShowFailed) events_.rewardedShowFailed(failure);
            if (done) done(false);
            if (events_.rewardedClosed) events_.rewardedClosed();
        });
        return;
    }
    kind_ = AdKind::Rewarded;
    remaining_ = advertSeconds_;
    rewardedDone_ = std::move(done);
}

void SimulatedAdvertNetwork::ShowInterstitial(std::function<void()> closed) {
    bool canShow = !isShowing() && ready_ && pendingFailure_.empty();
    if (!canShow) {
        // While another advert is showing, the scripted failure is kept for a later show.
        if (!isShowing()) pendingFailure_.clear();  // a scripted failure is spent on this show
        Deliver([closed] {
            if (closed) closed();
        });
        return;
    }
    kind_ = AdKind::Interstitial;
    remaining_ = advertSeconds_;
    interstitialClosed_ = std::move(closed);
}

void SimulatedAdvertNetwork::Update(float unscaledDeltaTime) {
    // Stops at zero: 0.1 s left and a 0.25 s frame give 0, not -0.15.
    if (isShowing()) remaining_ = std::max(0.0f, remaining_ - unscaledDeltaTime);
}

void SimulatedAdvertNetwork::Finish() { Close(true, ""); }

void SimulatedAdvertNetwork::Skip() { Close(false, ""); }

void SimulatedAdvertNetwork::Close(bool watched, const std::string& error) {
    // Taking the kind out first makes a second Close find None and do nothing.
    AdKind kind = std::exchange(kind_, AdKind::None);
    remaining_ = 0.0f;
    if (kind == AdKind::Rewarded) {
        // Moved out of the member, so the slot is free for the next show before this callback
        // runs.
        auto done = std::exchange(rewardedDone_, nullptr);
        Deliver([this, done, watched, error] {
            if (!error.empty()) {
                if (events_.rewardedShowFailed) events_.rewardedShowFailed(error);
            } else if (watched) {
                if (events_.rewardedEnded) events_.rewardedEnded();
            } else if (events_.rewardedSkipped) {
                events_.rewardedSkipped();
            }
            // The caller hears true only for an advert watched to the end without an error.
            if (done) done(watched && error.empty());
            if (events_.rewardedClosed) events_.rewardedClosed();
        });
    } else if (kind == AdKind::Interstitial) {
        auto closed = std::exchange(interstitialClosed_, nullptr);
        Deliver([this, closed] {
            if (closed) closed();
            if (events_.interstitialClosed) events_.interstitialClosed();
        });
    }
}

void SimulatedAdvertNetwork::SetReady(bool ready) {
    // Setting the same readiness again announces nothing.
    if (ready_ == ready) return;
    ready_ = ready;
    Deliver([this, ready] {
        if (ready && events_.interstitialReady) events_.interstitialReady();
        if (!ready && events_.interstitialLoadFailed) events_.interstitialLoadFailed("no fill");
    });
}

void SimulatedAdvertNetwork::Fail(const std::string& error) {
    if (isShowing())
        Close(false, error);
    else
        pendingFailure_ = error;
}

}  // namespace engine
