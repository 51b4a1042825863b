// The game started on a data folder whose settings store was damaged, lost or made unwritable since
// the last session: what the player keeps, what they are told, and what the log says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "GameProcess.h"
#include "tests/engine/storage/Unwritable.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The first session never got past the start-up screen, so this one opens the tutorial run, whose
// screen shows the message once it is there.
const std::string kMessage = "GameCanvas/MessagePopup(Clone)/Window/Message";

void Scribble(const std::string& path) { std::ofstream(path, std::ios::trunc) << "scribbled over"; }

TEST(SavedProgress, EachTroubleOfTheStoreIsRecoveredOrToldAndTheSessionGoesOn) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<velmora_test::Unwritable>(const std::string& store)> trouble;
        bool kept;            // the last session's diamonds are there
        bool saved;           // this session's writes reach the file
        const char* message;  // what the player is told ("" for nothing)
        const char* logged;
    };
    const Case cases[] = {
        {"damaged store",
         [](const std::string& store) {
             Scribble(store);
             return nullptr;
         },
         true, true, "", "restored"},
        {"missing store",
         [](const std::string& store) {
             fs::remove(store);
             return nullptr;
         },
         true, true, "", "is missing; restoring its copy"},
        {"damaged store and copy",
         [](const std::string& store) {
             Scribble(store);
             Scribble(store + ".bak");
             return nullptr;
         },
         false, true, "could not be recovered", "started a new store"},
        {"unwritable store",
         [](const std::string& store) { return std::make_unique<velmora_test::Unwritable>(store); }, true,
         false, "can't be saved right now", "runs without saving"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = FreshDataFolder() + "/data";
        const std::string store = data + "/settings.db";
        GameRun first =
            RunGame({"--headless", "--drive", "--data-dir", data}, "setpref diamonds int 777\nquit\n");
        ASSERT_EQ(first.exitCode, 0) << first.rawOutput;
        ASSERT_TRUE(fs::exists(store + ".bak"));
        auto lock = c.trouble(store);
        if (lock && !lock->works()) continue;  // nothing refuses a write on this machine

        GameRun run = RunGame({"--headless", "--drive", "--data-dir", data},
                              "prefs diamonds\nsleep 0.5\nwaitfor 20 GameCanvas/GameUI\nframes 3\nquery " + kMessage +
                                  "\nsetpref diamonds int 5\nlog\nquit\n");
        EXPECT_EQ(run.exitCode, 0) << run.rawOutput.substr(0, 3000);
        ASSERT_EQ(run.answers.size(), 8u) << run.rawOutput.substr(0, 3000);
        EXPECT_EQ(run.answers[0].value("value", 0) == 777, c.kept) << run.answers[0];
        const std::string shown = run.answers[4].dump();
        if (*c.message)
            EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
        else
            EXPECT_EQ(run.answers[4].value("ok", true), false) << "no message is open: " << shown;
        EXPECT_EQ(run.answers[5].value("saved", !c.saved), c.saved) << run.answers[5];
        EXPECT_EQ(run.answers[5].value("value", 0), 5) << "the session goes on in memory if need be";
        EXPECT_NE(run.answers[6].dump().find(c.logged), std::string::npos)
            << run.answers[6].dump().substr(0, 3000);
    }
}

}  // namespace
