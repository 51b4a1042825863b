// The desktop platform helpers (engine/platform: UrlOpener, Share, Toast, StoragePermission,
// FileBrowserRoots), tested here beside the services that stand in for phone SDKs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "engine/platform/FileBrowserRoots.h"
#include "engine/platform/Share.h"
#include "engine/platform/StoragePermission.h"
#include "engine/platform/Toast.h"
#include "engine/platform/UrlOpener.h"
#include "tests/engine/services/ServiceTestSupport.h"

using engine::UrlOpener;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
  public:
    // Remembers a variable's value only on its first change, since a test may set the same name
    // twice (XDG_MUSIC_DIR below) and must still end with the value from before it began. A null
    // value removes the variable.
    void Set(const char* name, const std::optional<std::string>& value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Runs also when a failed ASSERT leaves the test early, so later tests in the process don't
    // inherit a scratch HOME or PATH.
    ~ScopedEnv() {
        for (auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

  private:
    // A null entry means the variable was not set, which is put back by unsetting it; that differs
    // from a variable set to an empty value.
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(UrlOpener, OnlyWebAndMailAddressesAreOpened) {
    UrlOpener::SetLaunching(false);
    // Taking the list also empties it, so addresses from earlier tests don't count below.
    UrlOpener::TakeOpened();
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is matched without regard to case, and one with nothing after it is refused. A
    // space or line break anywhere refuses the address, and "--help" must not get through, as a
    // program given it could read it as an option.
    const Case cases[] = {
        {"https://example.org/intent/tweet?text=a%20b", true},
        {"http://example.org", true},
        {"HTTPS://example.org", true},
        {"mailto:team@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(UrlOpener::Open(c.url), c.allowed) << c.url;
        if (c.allowed) expected.push_back(c.url);
    }
    EXPECT_EQ(UrlOpener::TakeOpened(), expected);
    UrlOpener::SetLaunching(true);
}

TEST(UrlOpener, AProgramIsStartedWithItsArgumentsAsGiven) {
    auto folder = ScratchFolder("platform");
    // With `sh -c` the word after the script becomes $0, so this path is the output file and the
    // two words after it are "$@". printf repeats its format for each of them, which puts one bar
    // after each argument.
    auto out = folder / "args.txt";
    // sh is the program here, so the argument with spaces and quotes must arrive as one word.
    ASSERT_TRUE(UrlOpener::Spawn(
        {"sh", "-c", "printf '%s|' \"$@\" > \"$0\"; cat >> \"$0\"", out.string(), "a b", "'c'; rm -rf x"},
        "from stdin"));
    // The program runs on its own, so its file is polled. The script copies stdin last, so once
    // that text is there the arguments are too.
    ASSERT_TRUE(DrainUntil([&] { return ReadText(out).find("stdin") != std::string::npos; }));
    EXPECT_EQ(ReadText(out), "a b|'c'; rm -rf x|from stdin");
    EXPECT_FALSE(UrlOpener::Spawn({"no-such-program-velmora"}));
}

TEST(Share, AShareAddressIsOpenedElseTheTextIsCopiedOrAToastSaysItCannot) {
    ScopedEnv env;
    UrlOpener::SetLaunching(false);
    UrlOpener::TakeOpened();
    EXPECT_EQ(engine::Share::ShareText("hi", "https://example.org/share?text=hi"),
              engine::Share::Outcome::OpenedAddress);
    EXPECT_EQ(UrlOpener::TakeOpened(), std::vector<std::string>{"https://example.org/share?text=hi"});

    engine::Toast::Clear();
    // The refused address leaves only the clipboard, and with launching still off no program is
    // started for that either.
    EXPECT_EQ(engine::Share::ShareText("hi", "file:///etc/passwd"), engine::Share::Outcome::Unavailable);
    EXPECT_TRUE(UrlOpener::TakeOpened().empty());
    EXPECT_EQ(engine::Toast::text(), "Sharing is not available");

    // With a clipboard program on the PATH and a display, the text is piped to it.
    UrlOpener::SetLaunching(true);
    auto folder = ScratchFolder("platform");
    auto fake = folder / "xclip";
    // Stands in for the clipboard program by saving its stdin beside itself, where the test can
    // read it.
    WriteText(fake, "#!/bin/sh\ncat > \"$(dirname \"$0\")/clipboard.txt\"\n");
    ::chmod(fake.c_str(), 0755);
    // The scratch folder comes first so the fake is found before an installed xclip; the system
    // folders stay because the script needs cat and dirname.
    env.Set("PATH", folder.string() + ":/usr/bin:/bin");
    // Without a Wayland display and with an X one, xclip is the program to pick.
    env.Set("WAYLAND_DISPLAY", std::nullopt);
    env.Set("DISPLAY", ":99");
    EXPECT_EQ(engine::Share::ShareText("my score is 120"), engine::Share::Outcome::Copied);
    EXPECT_EQ(engine::Toast::text(), "Copied to the clipboard");
    // The outcome is returned before the fake has necessarily written its file, hence the wait.
    EXPECT_TRUE(DrainUntil([&] { return ReadText(folder / "clipboard.txt") == "my score is 120"; }));
}

TEST(Toast, TheCurrentToastCountsDownAndANewOneReplacesIt) {
    engine::Toast::Show("first", 2.0f);
    engine::Toast::Update(0.5f);
    EXPECT_TRUE(engine::Toast::isShowing());
    EXPECT_FLOAT_EQ(engine::Toast::remainingSeconds(), 1.5f);
    engine::Toast::Show("second", engine::Toast::kLong);
    EXPECT_EQ(engine::Toast::text(), "second");
    // The new toast starts its own countdown, without the 1.5 seconds left from the first, so 3.5
    // seconds are enough to end it.
    engine::Toast::Update(3.5f);
    EXPECT_FALSE(engine::Toast::isShowing());
    EXPECT_EQ(engine::Toast::text(), "");
}

TEST(StoragePermission, IsGrantedOnTheDesktopAndAnsweredOnTheMainThread) {
    EXPECT_TRUE(engine::StoragePermission::IsGranted());
    engine::MainThread::Drain();
    std::optional<bool> answer;
    engine::StoragePermission::Request([&](bool granted) { answer = granted; });
    // The answer is queued even though access is already granted; the optional tells "no answer
    // yet" from "refused".
    EXPECT_FALSE(answer.has_value());
    engine::MainThread::Drain();
    EXPECT_EQ(answer, true);
}

TEST(FileBrowserRoots, MusicFromUserDirsThenHomeAndOnlyReadableFolders) {
    ScopedEnv env;
    auto home = ScratchFolder("platform") / "home";
    std::filesystem::create_directories(home / ".config");
    std::filesystem::create_directories(home / "Songs");
    env.Set("HOME", home.string());
    // Unset so that the user-dirs file is looked up in .config under the scratch home.
    env.Set("XDG_CONFIG_HOME", std::nullopt);
    env.Set("XDG_MUSIC_DIR", std::nullopt);

    // No user-dirs and no ~/Music: the home folder alone.
    EXPECT_EQ(engine::FileBrowserRoots::MusicFolder(), home.string() + "/Music");
    // MusicFolder() names a folder even when it doesn't exist, while Roots() leaves a missing one
    // out.
    EXPECT_EQ(engine::FileBrowserRoots::Roots(), std::vector<std::string>{home.string()});

    WriteText(home / ".config" / "user-dirs.dirs",
              "# written by xdg-user-dirs-update\nXDG_MUSIC_DIR=\"$HOME/Songs\"\n");
    EXPECT_EQ(engine::FileBrowserRoots::Roots(),
              (std::vector<std::string>{(home / "Songs").string(), home.string()}));

    // A music folder that is the home folder itself is listed once.
    env.Set("XDG_MUSIC_DIR", home.string());
    // The file still names Songs, so this also shows that the variable wins over the file.
    EXPECT_EQ(engine::FileBrowserRoots::Roots(), std::vector<std::string>{home.string()});
}

TEST(FileBrowserRoots, MountedMediaOfTheUserFollowHomeByName) {
    ScopedEnv env;
    auto scratch = ScratchFolder("media");
    auto home = scratch / "home";
    for (const char* folder : {"home", "media/ann/USB B", "media/ann/Card A", "media/bob/Other", "run/ann/Disk"})
        std::filesystem::create_directories(scratch / folder);
    env.Set("HOME", home.string());
    // Makes music and home the same folder, so a single entry comes before the media.
    env.Set("XDG_MUSIC_DIR", home.string());
    env.Set("USER", "ann");
    // The list is shared by the whole process and put back by hand at the end; the checks between
    // are EXPECTs, whose failure doesn't leave the test early.
    const auto saved = engine::FileBrowserRoots::mediaFolders;
    engine::FileBrowserRoots::mediaFolders = {(scratch / "media").string(), (scratch / "run").string()};
    // Names are sorted within each media folder, but the folders keep their given order: Card A,
    // USB B, then Disk from "run". Bob's folder is left out because USER is ann.
    EXPECT_EQ(engine::FileBrowserRoots::Roots(),
              (std::vector<std::string>{home.string(), (scratch / "media/ann/Card A").string(),
                                        (scratch / "media/ann/USB B").string(), (scratch / "run/ann/Disk").string()}));
    env.Set("USER", "..");  // a name that would leave the user's own folder lists no media
    EXPECT_EQ(engine::FileBrowserRoots::Roots(), std::vector<std::string>{home.string()});
    engine::FileBrowserRoots::mediaFolders = saved;
}

}  // namespace
