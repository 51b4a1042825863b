/*
 * Keeps one instance of each platform service and builds the desktop default when an accessor
 * finds its slot empty. Game code reaches the services through the accessors, and Install replaces
 * what a slot holds. The driver commands go through the same accessors, so they act on the very
 * objects the game uses. Commands that need scripting beyond the interface cast to the simulated
 * class and throw a DriverError when another implementation is installed.
 */
#include "engine/services/Services.h"

#include "engine/platform/Application.h"
#include "engine/platform/DriverCommands.h"
#include "engine/services/HttpRemoteSettings.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/SimulatedAdvertNetwork.h"
#include "engine/services/SimulatedStore.h"

namespace engine {
namespace {

// Owns the services; an empty pointer means the default is built at the next access.
struct Installed {
    std::unique_ptr<RemoteSettings> remoteSettings;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<AdvertNetwork> adverts;
    std::unique_ptr<Store> store;
};

// A function-local static is constructed at the first call, so the slots exist even when another
// static's constructor asks for a service.
Installed& Current() {
    static Installed installed;
    return installed;
}

const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Interstitial:
            return "interstitial";
        default:
            return "none";
    }
}

const char* ConsentName(AdConsent consent) {
    switch (consent) {
        case AdConsent::Given:
            return "given";
        case AdConsent::Refused:
            return "refused";
        default:
            return "unknown";
    }
}

// Uses only the AdvertNetwork interface, so the state can be read from any installed network.
nlohmann::json AdsState() {
    AdvertNetwork& ads = Services::adverts();
    return {{"showing", ads.isShowing()},
            {"kind", KindName(ads.showingKind())},
            {"remaining", ads.remainingSeconds()},
            {"rewardedReady", ads.IsRewardedReady()},
            {"interstitialReady", ads.IsInterstitialReady()},
            {"banner", ads.bannerShown()},
            {"consent", ConsentName(ads.consent())}};
}

// The cast yields null for any other implementation, and the throw turns that into an error answer
// instead of a null dereference.
SimulatedAdvertNetwork& SimulatedAds() {
    auto* ads = dynamic_cast<SimulatedAdvertNetwork*>(&Services::adverts());
    if (!ads) throw DriverError("the advert network is not the simulated one");
    return *ads;
}

SimulatedStore& SimulatedStoreOrThrow() {
    auto* store = dynamic_cast<SimulatedStore*>(&Services::store());
    if (!store) throw DriverError("the store is not the simulated one");
    return *store;
}

// The state query is answered before the cast to the simulated network, so it also works with
// another one installed. `ready` and `fail` fall through to the state at the end, while `finish`
// and `skip` answer with the kind of advert they closed.
nlohmann::json AdsCommand(const DriverCommands::Args& args) {
    const std::string& what = DriverCommands::Arg(args, 0, "ready|finish|skip|fail|state");
    if (what == "state") return AdsState();
    SimulatedAdvertNetwork& ads = SimulatedAds();
    if (what == "ready") {
        const std::string& onOff = DriverCommands::Arg(args, 1, "on|off");
        if (onOff != "on" && onOff != "off") throw DriverError("ads ready takes on or off, not " + onOff);
        ads.SetReady(onOff == "on");
    } else if (what == "finish" || what == "skip") {
        if (!ads.isShowing()) throw DriverError("no advert is showing");
        // Read before closing, because Finish and Skip reset the kind to None.
        nlohmann::json answer = {{"kind", KindName(ads.showingKind())}};
        if (what == "finish")
            ads.Finish();
        else
            ads.Skip();
        return answer;
    } else if (what == "fail") {
        std::string text = DriverCommands::RestOf(args, 1);
        if (text.empty()) throw DriverError("missing argument: error text");
        ads.Fail(text);
    } else {
        throw DriverError("unknown ads command: " + what);
    }
    return AdsState();
}

// `store replay` reports the last completion again; `store replay PRODUCT TRANSACTION` reports that
// one (a completion from before a restart); `store restore` reports every completion again.
nlohmann::json StoreReplay(SimulatedStore& store, const DriverCommands::Args& args) {
    // args[0] is the word "replay" itself, so `store replay gems sim-1` has the product in args[1]
    // and the transaction in args[2].
    if (args.size() > 1) {
        const std::string& transaction = DriverCommands::Arg(args, 2, "transaction id");
        store.Replay(args[1], transaction);
        return {{"product", args[1]}, {"transaction", transaction}};
    }
    if (!store.Replay()) throw DriverError("no purchase was completed");
    return {{"transaction", store.lastTransaction()}};
}

// `state` and `restore` need only the Store interface and run before the cast; the remaining
// commands need the simulated store.
nlohmann::json StoreCommand(const DriverCommands::Args& args) {
    const std::string& what = DriverCommands::Arg(args, 0, "complete|cancel|replay|restore|state");
    Store& store = Services::store();
    if (what == "state") return {{"pending", store.pendingProduct()}};
    if (what == "restore") {
        store.RestorePurchases();
        return nlohmann::json::object();
    }
    SimulatedStore& simulated = SimulatedStoreOrThrow();
    if (what == "replay") return StoreReplay(simulated, args);
    if (what != "complete" && what != "cancel") throw DriverError("unknown store command: " + what);
    // Copied first, since ending the purchase clears the pending product.
    std::string product = simulated.pendingProduct();
    bool ended = what == "complete" ? simulated.Complete() : simulated.Cancel();
    if (!ended) throw DriverError("no purchase is pending");
    if (what == "cancel") return {{"product", product}};
    // Complete records the new transaction before it returns, so its id can be read here. A
    // cancelled purchase has none, hence the shorter answer above.
    return {{"product", product}, {"transaction", simulated.lastTransaction()}};
}

}  // namespace

// The other accessors follow the same pattern: test the slot, fill it if empty, return a
// reference. The slot keeps ownership, so a reference held across Install or ResetForTests dangles
// once the old service is destroyed.
RemoteSettings& Services::remoteSettings() {
    auto& s = Current().remoteSettings;
    if (!s) s = std::make_unique<HttpRemoteSettings>(DefaultRemoteSettingsAddress());
    return *s;
}

Analytics& Services::analytics() {
    auto& s = Current().analytics;
    if (!s) s = std::make_unique<JsonLinesAnalytics>(Application::persistentDataPath() + "/analytics.jsonl");
    return *s;
}

AdvertNetwork& Services::adverts() {
    auto& s = Current().adverts;
    if (!s)
        s = std::make_unique<SimulatedAdvertNetwork>(Application::persistentDataPath() + "/ads_consent.json");
    return *s;
}

Store& Services::store() {
    auto& s = Current().store;
    if (!s) s = std::make_unique<SimulatedStore>(Application::persistentDataPath() + "/store_unfinished.json");
    return *s;
}

// Destroys the service held before. Installing a null pointer empties the slot, and the next
// access builds the default again.
void Services::Install(std::unique_ptr<RemoteSettings> service) {
    Current().remoteSettings = std::move(service);
}
void Services::Install(std::unique_ptr<Analytics> service) { Current().analytics = std::move(service); }
void Services::Install(std::unique_ptr<AdvertNetwork> service) { Current().adverts = std::move(service); }
void Services::Install(std::unique_ptr<Store> service) { Current().store = std::move(service); }

std::string Services::DefaultRemoteSettingsAddress() {
    return "file://" + Application::streamingAssetsPath() + "/remote_settings.json";
}

void Services::RegisterDriverCommands() {
    DriverCommands::Register("events", [](const DriverCommands::Args&) {
        auto* analytics = dynamic_cast<JsonLinesAnalytics*>(&Services::analytics());
        if (!analytics) throw DriverError("the analytics service keeps no events to read back");
        nlohmann::json events = nlohmann::json::array();
        // TakeSent empties the kept list, so a second `events` command returns only what was sent
        // in between.
        for (auto& e : analytics->TakeSent()) events.push_back(std::move(e));
        return nlohmann::json{{"events", events}};
    });
    DriverCommands::Register("ads", AdsCommand);
    DriverCommands::Register("store", StoreCommand);
}

// Only the objects go: their files stay on disk, so a default network or store built afterwards
// reads the kept consent answer and unfinished purchases again.
void Services::ResetForTests() { Current() = Installed{}; }

}  // namespace engine
