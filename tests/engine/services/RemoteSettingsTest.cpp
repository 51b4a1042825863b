/*
 * Checks a settings client that loads a JSON document from a file or web address and answers typed
 * reads, each with the caller's fallback. Most tests write a document, start a fetch and drain the
 * main-thread queue until it has ended, since neither values nor notices arrive before that. A
 * good fetch replaces all values and then tells the listeners; a failed or malformed one changes
 * nothing and tells no one. The address check at the end needs no fetch.
 */
#include "engine/services/HttpRemoteSettings.h"

#include <gtest/gtest.h>

#include "tests/engine/services/ServiceTestSupport.h"

using engine::HttpRemoteSettings;

namespace {

// Waits for fetching() to turn false and not for an update, because a failed fetch raises none.
// The ASSERT only leaves this helper, so after a timeout the calling test still goes on.
void FetchNow(HttpRemoteSettings& settings) {
    settings.Fetch();
    ASSERT_TRUE(DrainUntil([&] { return !settings.fetching(); }));
}

TEST(RemoteSettings, ReadsFallBackWhenTheAddressIsUnreachable) {
    auto folder = ScratchFolder("remote");
    for (std::string address :
         {"file://" + (folder / "missing.json").string(), std::string("http://127.0.0.1:1/x")}) {
        HttpRemoteSettings settings(address);
        int updates = 0;
        settings.OnUpdated([&] { ++updates; });
        FetchNow(settings);
        EXPECT_EQ(updates, 0) << address;
        EXPECT_FALSE(settings.Has("BallSpeed"));
        // The fallbacks differ from 0, false and empty text, so a read that gave a type's default
        // would be noticed.
        EXPECT_EQ(settings.GetInt("Block_Total", 5), 5);
        EXPECT_FLOAT_EQ(settings.GetFloat("BallSpeed", 4.5f), 4.5f);
        EXPECT_EQ(settings.GetString("DataPath", "file:///songs/"), "file:///songs/");
        EXPECT_TRUE(settings.GetBool("Flag", true));
    }
}

TEST(RemoteSettings, UpdatedIsDeliveredOnTheMainThreadAfterAFetch) {
    auto folder = ScratchFolder("remote");
    WriteText(folder / "remote.json", R"({"BallSpeed": 6.5, "Block_Total": 7})");
    HttpRemoteSettings settings("file://" + (folder / "remote.json").string());
    int updates = 0;
    float seenSpeed = 0;
    // Reads a value inside the listener, which shows that the new document is in place before the
    // notice goes out.
    settings.OnUpdated([&] {
        ++updates;
        seenSpeed = settings.GetFloat("BallSpeed", 0);
    });
    settings.Fetch();
    EXPECT_TRUE(settings.fetching());
    EXPECT_EQ(updates, 0) << "nothing arrives inside Fetch()";
    ASSERT_TRUE(DrainUntil([&] { return updates > 0; }));
    EXPECT_EQ(updates, 1);
    EXPECT_FLOAT_EQ(seenSpeed, 6.5f) << "the new values are in place when listeners run";
    EXPECT_EQ(settings.GetInt("Block_Total", 5), 7);

    WriteText(folder / "remote.json", R"({"BallSpeed": 3})");
    FetchNow(settings);
    EXPECT_EQ(updates, 2);
    EXPECT_FLOAT_EQ(settings.GetFloat("BallSpeed", 0), 3.0f);
    EXPECT_FALSE(settings.Has("Block_Total")) << "a fetch replaces the whole document";
}

TEST(RemoteSettings, ABadDocumentKeepsTheEarlierValues) {
    auto folder = ScratchFolder("remote");
    WriteText(folder / "remote.json", R"({"JumpHeight": 5})");
    HttpRemoteSettings settings("file://" + (folder / "remote.json").string());
    int updates = 0;
    settings.OnUpdated([&] { ++updates; });
    // One good fetch sets the baseline of one update and a JumpHeight of 5, which the bad
    // documents must leave as it is.
    FetchNow(settings);
    // The array and the quoted text are valid JSON, so parsing alone isn't enough: the top level
    // must be an object. The cut-short text holds a 9 that must not get through.
    for (const char* bad : {"{\"JumpHeight\": 9", "[1, 2, 3]", "", "\"text\""}) {
        WriteText(folder / "remote.json", bad);
        FetchNow(settings);
        EXPECT_EQ(updates, 1) << bad;
        EXPECT_EQ(settings.GetInt("JumpHeight", 0), 5) << bad;
    }
}

TEST(RemoteSettings, ATypedReadOfAnotherTypeGivesTheFallback) {
    auto folder = ScratchFolder("remote");
    // "huge" is beyond a 32-bit int, and 1e39 is beyond the largest float (about 3.4e38) though it
    // fits a double.
    WriteText(folder / "remote.json", R"({
        "int": 12, "float": 2.5, "wholeFloat": 3.0, "string": "3:7", "intText": "42", "floatText": "0.25",
        "partialText": "42abc", "spacedText": " 42", "bool": true, "boolText": "false", "huge": 99999999999,
        "hugeFloat": 1e39, "null": null, "object": {"a": 1}
    })");
    HttpRemoteSettings settings("file://" + (folder / "remote.json").string());
    FetchNow(settings);

    struct IntCase {
        const char* key;
        int expected;
    };
    // -1 is the fallback, so it marks a refused read. A float counts when it is whole (3.0 gives
    // 3), and text when all of it is an integer: "42" passes, " 42" and "42abc" don't.
    for (auto [key, expected] : {IntCase{"int", 12},
                                 {"float", -1},
                                 {"wholeFloat", 3},
                                 {"string", -1},
                                 {"intText", 42},
                                 {"floatText", -1},
                                 {"partialText", -1},
                                 {"spacedText", -1},
                                 {"bool", -1},
                                 {"huge", -1},
                                 {"null", -1},
                                 {"object", -1},
                                 {"absent", -1}})
        EXPECT_EQ(settings.GetInt(key, -1), expected) << key;

    struct FloatCase {
        const char* key;
        float expected;
    };
    // Text holding either kind of number is accepted here, and a value too large for a float gives
    // the fallback, not infinity.
    for (auto [key, expected] : {FloatCase{"int", 12.0f},
                                 {"float", 2.5f},
                                 {"floatText", 0.25f},
                                 {"intText", 42.0f},
                                 {"string", -1.0f},
                                 {"partialText", -1.0f},
                                 {"bool", -1.0f},
                                 {"hugeFloat", -1.0f},
                                 {"null", -1.0f}})
        EXPECT_FLOAT_EQ(settings.GetFloat(key, -1.0f), expected) << key;

    EXPECT_EQ(settings.GetString("string", "x"), "3:7");
    EXPECT_EQ(settings.GetString("int", "x"), "x");
    EXPECT_EQ(settings.GetString("null", "x"), "x");

    EXPECT_TRUE(settings.GetBool("bool", false));
    // The fallback is true, so the false can only come from reading the text.
    EXPECT_FALSE(settings.GetBool("boolText", true));
    EXPECT_TRUE(settings.GetBool("int", true)) << "a number is not a bool";
    EXPECT_FALSE(settings.GetBool("string", false));
}

TEST(RemoteSettings, AFetchFinishingAfterTheClientIsGoneIsIgnored) {
    auto folder = ScratchFolder("remote");
    WriteText(folder / "remote.json", R"({"a": 1})");
    int updates = 0;
    {
        HttpRemoteSettings settings("file://" + (folder / "remote.json").string());
        settings.OnUpdated([&] { ++updates; });
        // The client goes away right after this, with its fetch started and no drain in between.
        settings.Fetch();
    }
    // The request has to end and the queue has to be drained, or a count of zero would prove
    // nothing.
    ASSERT_TRUE(engine::WebRequest::WaitAll(10));
    engine::MainThread::Drain();
    EXPECT_EQ(updates, 0);
}

TEST(RemoteSettings, OnlyFileAndLoopbackAddressesCountAsThisMachine) {
    struct Case {
        const char* address;
        bool local;
    };
    const Case cases[] = {
        {"file:///opt/velmora/content/remote-config.json", true},
        {"http://127.0.0.1:8080/remote-config.json", true},
        {"HTTP://LOCALHOST/remote-config.json", true},
        {"https://[::1]:8443/remote-config.json", true},
        {"http://127.0.0.1.example.org/remote-config.json", false},
        {"http://user@127.0.0.1:80@cdn.example/remote-config.json", false},
        {"https://cdn.example/remote-config.json", false},
        {"http://[::1]x/", false},
        {"ftp://127.0.0.1/remote-config.json", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpRemoteSettings::IsLocalAddress(c.address), c.local) << c.address;
}

}  // namespace
