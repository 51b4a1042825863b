#pragma once
// Where the game finds the platform services. Each is an interface; the desktop build installs the
// file/HTTP remote settings, the JSON Lines analytics, the simulated advert network and the
// simulated store, made on first use. A real SDK is plugged in with Install.
#include <memory>
#include <string>

#include "engine/services/AdvertNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/Store.h"

namespace engine {

class Services {
  public:
    /* THE INSTALLED SERVICES */
    static RemoteSettings& remoteSettings();  // default: the address below, not yet fetched
    static Analytics& analytics();            // default: <data folder>/analytics.jsonl
    static AdvertNetwork& adverts();          // default: simulated, consent in <data folder>/ads_consent.json
    static Store& store();                    // default: simulated, no products, unfinished purchases
                                              // kept in <data folder>/store_unfinished.json

    /* REPLACING */
    static void Install(std::unique_ptr<RemoteSettings> service);
    static void Install(std::unique_ptr<Analytics> service);
    static void Install(std::unique_ptr<AdvertNetwork> service);
    static void Install(std::unique_ptr<Store> service);
    static std::string DefaultRemoteSettingsAddress();  // file://<assets folder>/remote_settings.json

    /* DRIVER */
    static void RegisterDriverCommands();  // `events`, `ads ...`, `store ...`
    static void ResetForTests();           // drops every installed service
};

}  // namespace engine
