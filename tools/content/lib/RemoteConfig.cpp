#include "tools/content/lib/RemoteConfig.h"

#include <nlohmann/json.hpp>

namespace content {

std::string RemoteConfigJson(const std::string& baseUrl) {
    nlohmann::ordered_json c;
    // Floats, in the order the game applies them.
    c["BallSpeed"] = 4.5;
    c["FingerSensitivity"] = 3.0;
    c["FingerSpeed"] = 30.0;
    c["CameraFollowSpeed"] = 30.0;
    c["JumpHeight"] = 5.0;
    c["Block_MaxDistance"] = 4.5;
    c["Block_Span"] = 9.0;
    c["FixLatency_Superpowered"] = 0.0;
    c["UpSpeedMax"] = 1.2;
    c["Block_DeltaSize"] = 0.25;
    c["Block_PerfectSize"] = 0.02;
    c["Block_MaxSize"] = 6.0;
    c["Block_MinSize"] = 1.0;
    c["Block_Sag"] = 0.65;
    c["Block_MovingTime"] = 0.6;
    c["PushNewSongDate"] = 2.0;
    // Integers (the two switches are integers that mean true only when exactly 1).
    c["Block_Total"] = 5;
    c["UpSpeedFromScore"] = 30;
    c["ContinueMax"] = 1;
    c["Block_EndlessMovingOnly"] = 1;
    c["Video_LocalSong"] = 2;
    c["EnableCBCrosspromotion"] = 0;
    c["EnablePokkt"] = 0;
    c["PriceBall"] = 50;
    c["PriceTheme"] = 20;
    c["Tutorial_AdsStar"] = 2;
    c["Block_PerfectTrigger"] = 5;
    c["Block_BadTrigger"] = 5;
    c["UnlockAllSongs"] = 0;
    c["DiamondsRate"] = 10;
    c["StarBonus"] = 10;
    c["BurstMarketing"] = 1;
    c["DefaultThemeNew"] = 5;
    c["DiamondsVideoBonus"] = 20;
    c["RateAtScore"] = 200;
    c["RateAtPlayCount"] = 5;
    c["Unlock_NewChallenge"] = 5;
    // Strings.
    if (!baseUrl.empty()) {
        c["ConfigPathNew2"] = baseUrl + "/songconfig.json";
        c["DataPath"] = baseUrl + "/";
    }
    c["DataVersion"] = "4.0";
    c["LanguageVersion"] = "2.0";
    c["Distance_Interval"] = 20;
    // Sideways offset ranges per distance level, "least:greatest": the track widens as the run goes on.
    c["Distance_MinMax1"] = "1:4";
    c["Distance_MinMax2"] = "2:5";
    c["Distance_MinMax3"] = "3:5";
    c["Distance_MinMax4"] = "4:5";
    return c.dump(2) + "\n";
}

}  // namespace content
