/*
 * Checks an analytics writer that appends each event to a file as one line of JSON, hands recent
 * events to the "events" driver command and posts them when it has an endpoint. The tests read
 * each of these outputs back and parse it. Posting does not finish inside the call, so the
 * endpoint test waits for the requests and drains the main-thread queue before it looks at the
 * log.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/DriverCommands.h"
#include "engine/services/Services.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/services/ServiceTestSupport.h"

using engine::JsonLinesAnalytics;
using nlohmann::json;

namespace {

// Each line is parsed alone, and json::parse throws on a broken or blank one, which fails the
// calling test.
std::vector<json> Lines(const std::filesystem::path& path) {
    std::vector<json> out;
    std::stringstream in(ReadText(path));
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

TEST(Analytics, EventsAreAppendedAsJsonLinesWithTypedParameters) {
    auto folder = ScratchFolder("analytics");
    auto file = folder / "data" / "analytics.jsonl";
    {
        // The "data" folder does not exist yet, so the writer has to create it.
        JsonLinesAnalytics analytics(file.string());
        analytics.CustomEvent("song_start",
                              {{"song_id", std::string("a.mp3")}, {"song_time", 0.1f}, {"count", 3}});
        analytics.CustomEvent("iap_impression");
    }
    JsonLinesAnalytics(file.string()).CustomEvent("session", {{"country", std::string("FR")}});

    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u) << "a new writer appends to the same file";
    EXPECT_EQ(lines[0]["name"], "song_start");
    // 0.1f widened to double is about 0.100000001, which differs from the 0.1 parsed here, so the
    // writer must keep the short decimal form.
    EXPECT_EQ(lines[0]["params"], json::parse(R"({"song_id":"a.mp3","song_time":0.1,"count":3})"));
    // nlohmann compares 3 and 3.0 as equal, so the integer type needs a check of its own.
    EXPECT_TRUE(lines[0]["params"]["count"].is_number_integer());
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_EQ(lines[1]["params"], json::object());
    EXPECT_EQ(lines[2]["params"]["country"], "FR");
}

TEST(Analytics, TheEventsCommandAnswersTheEventsSentSinceTheLastCall) {
    auto folder = ScratchFolder("analytics");
    engine::Services::ResetForTests();
    auto owned = std::make_unique<JsonLinesAnalytics>((folder / "analytics.jsonl").string());
    engine::Services::Install(std::move(owned));
    engine::Services::RegisterDriverCommands();

    engine::Services::analytics().CustomEvent("rad_click", {{"reward", std::string("CONTINUE")}});
    engine::Services::analytics().CustomEvent("video_ads_click");
    json first(engine::DriverCommands::Run("events"));
    EXPECT_EQ(first, json::parse(R"({"ok":true,"events":[{"name":"rad_click","params":{"reward":"CONTINUE"}},
                                                         {"name":"video_ads_click","params":{}}]})"));
    EXPECT_EQ(json(engine::DriverCommands::Run("events")), json::parse(R"({"ok":true,"events":[]})"));
    engine::Services::ResetForTests();
}

TEST(Analytics, EventsArePostedToTheEndpointAndFailuresOnlyLogged) {
    auto folder = ScratchFolder("analytics");
    LoopbackServer server;
    JsonLinesAnalytics analytics((folder / "analytics.jsonl").string(), server.Url("/collect"));
    analytics.CustomEvent("screen", {{"item_name", std::string("HOME")}});
    ASSERT_TRUE(engine::WebRequest::WaitAll(10));
    ASSERT_EQ(server.Posts().size(), 1u);
    json posted = json::parse(server.Posts()[0]);
    EXPECT_EQ(posted["name"], "screen");
    EXPECT_EQ(posted["params"]["item_name"], "HOME");

    // Cleared so that a match below can only come from the failing post.
    engine::Log::ClearRecent();
    analytics.SetEndpoint("http://127.0.0.1:1/collect");
    analytics.CustomEvent("screen");
    ASSERT_TRUE(engine::WebRequest::WaitAll(10));
    engine::MainThread::Drain();
    bool logged = false;
    for (const auto& line : engine::Log::Recent()) logged |= line.find("not delivered") != std::string::npos;
    EXPECT_TRUE(logged);
    // One line from the delivered event and one from the event whose post failed.
    EXPECT_EQ(Lines(folder / "analytics.jsonl").size(), 2u) << "the file gets every event regardless";
}

}  // namespace
