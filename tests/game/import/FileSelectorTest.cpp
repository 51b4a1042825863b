/*
 * Drives the file browser and the import behind it with real files in temporary folders. The usual
 * path is to write songs, open the song list, open the browser, click a row and confirm; the
 * import then runs over several frames, so results are checked only after waiting for it. The song
 * list's buttonType says how the import is paid for and has to be set before confirming. A
 * successful import closes the browser, while a refused file leaves it open with a message, so
 * those tests close both themselves before the next case.
 */
#include "game/import/FileSelector.h"

#include <gtest/gtest.h>

#include "engine/platform/Toast.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/content/LocalSongFile.h"
#include "tests/game/import/ImportFixture.h"

using engine::Prefs;

namespace {

using ITEM_TYPE = FileSelectorItem::ITEM_TYPE;

// Walks down from the roots and back up. Loud.MP3 is left out for its upper-case extension,
// cover.jpg for its type and Imported.mp3 because its path is already among the own songs.
// Loud.MP3 and loud.mp3 differ only in case, so the test needs a file system that keeps them
// apart.
TEST_F(ImportTest, TheRootsViewListsEachReadableRootAndAFolderItsSubfoldersAndNewLowerCaseMp3Files) {
    WriteSong(music / "My_Song-Live,2020 remastered.mp3");
    WriteSong(music / "Loud.MP3");
    WriteSong(music / "loud.mp3");
    WriteSong(music / "Imported.mp3");
    WriteBytes(music / "cover.jpg", "not a song");
    fs::create_directories(music / "Albums" / "Old");
    fs::create_directories(music / ".hidden");
    // Added before the browser opens, so the file counts as imported from the first listing on.
    files->AddSongLocal(Item((music / "Imported.mp3").string(), "Imported", 120, 0, 0, "OPEN", 0));
    Open();
    engine::Toast::Clear();

    FileSelector* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(engine::Toast::isShowing()) << "the roots are logged, not shown to the player";
    EXPECT_EQ(browser->roots(), (std::vector<std::string>{music.string(), home.string()}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Storage 0", "Storage 1"}));
    EXPECT_FALSE(browser->upButton->activeSelf()) << "the roots view has nothing above it";

    RowTitled("Storage 0")->Item_Click();
    EXPECT_EQ(browser->currentFolder, music.string());
    EXPECT_EQ(Prefs::GetString("CurrentFolder", ""), music.string());
    EXPECT_TRUE(browser->upButton->activeSelf());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Albums", ".hidden", "loud.mp3", "My_Song-Live,2020 remastered.mp3"}))
        << "folders first, then files not yet imported with the extension in lower case";
    FileSelectorItem* long_ = RowTitled("My_Song-Live,2020 remastered.mp3");
    // The shown title is tidied and cut: underscore, hyphen and comma become spaces, and after 22
    // characters "..." follows. Titles() and RowTitled work with the full file name instead.
    EXPECT_EQ(long_->title->text, "My Song Live 2020 rema...");
    EXPECT_EQ(long_->type(), ITEM_TYPE::FILE);
    EXPECT_EQ(RowTitled("Albums")->type(), ITEM_TYPE::FOLDER);
    EXPECT_GT(browser->container->sizeDelta.y, 4 * FileSelector::kRowStep);

    // From Albums/Old the first step up gives Albums. Albums lies directly in a root, so the next
    // step skips that root's own listing and shows the roots view, stored as an empty
    // currentFolder.
    RowTitled("Albums")->Item_Click();
    RowTitled("Old")->Item_Click();
    browser->Up_Click();
    EXPECT_EQ(browser->currentFolder, (music / "Albums").string()) << "a deeper folder goes up to its parent";
    browser->Up_Click();
    EXPECT_EQ(browser->currentFolder, "") << "a folder just below a root goes up to the roots";
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Storage 0", "Storage 1"}));
    RowTitled("Storage 1")->Item_Click();
    browser->Up_Click();
    EXPECT_EQ(browser->currentFolder, "") << "a root goes up to the roots";
}

// With a single root there is nothing to choose, so the browser starts inside it and hides the up
// button, as no view lies above. The folder last entered is kept in the CurrentFolder preference
// and used on the next opening if it still exists.
TEST_F(ImportTest, OneReadableRootOpensInsideItAndTheStoredFolderIsWhereTheBrowserReopens) {
    ::setenv("XDG_MUSIC_DIR", home.string().c_str(), 1);  // the music folder is the home folder: one root
    WriteSong(home / "Songs" / "a.mp3");
    Open();
    FileSelector* browser = OpenBrowser();
    EXPECT_EQ(browser->currentFolder, home.string());
    EXPECT_FALSE(browser->upButton->activeSelf());
    // The music folder is no longer a root here and shows up as an ordinary subfolder of the home
    // folder.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Music", "Songs"}));
    RowTitled("Songs")->Item_Click();
    browser->Close();
    Frame(30);

    browser = OpenBrowser();
    EXPECT_EQ(browser->currentFolder, (home / "Songs").string());
    EXPECT_EQ(Titles(), std::vector<std::string>{"a.mp3"});
    browser->Close();
    Frame(30);

    fs::remove_all(home / "Songs");
    browser = OpenBrowser();
    // The fallback "?" makes a missing preference differ from an empty one; the key must have been
    // rewritten with the root.
    EXPECT_EQ(Prefs::GetString("CurrentFolder", "?"), home.string()) << "a vanished folder is forgotten";
    EXPECT_EQ(browser->currentFolder, home.string());
}

// Each way of paying for an import: what it costs once the song is in.
TEST_F(ImportTest, AnImportedSongComesFirstWithItsTempoAndIsPaidByTheButtonChosen) {
    struct Case {
        int button;
        int diamondsAfter;
        bool freeAfter;
    };
    const Case cases[] = {{1, 80, false}, {2, 80, true}, {3, 30, true}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Prefs::SetInt("FreeAddSong", 1);
        core->SetDiamonds(80);
        const fs::path path = music / ("Song " + std::to_string(c.button) + ".mp3");
        WriteSong(path);
        // Set directly instead of through UploadButton_Click, so the case does not depend on which
        // import button the list would show.
        list->buttonType = c.button;
        FileSelector* browser = OpenBrowser(music);
        ASSERT_NE(RowTitled(path.filename().string()), nullptr);
        RowTitled(path.filename().string())->Item_Click();
        EXPECT_TRUE(browser->confirmObj->activeSelf());
        EXPECT_NE(browser->confirmText->text.find("Song " + std::to_string(c.button) + ".mp3"), std::string::npos);
        browser->Confirm_Yes();
        // The import counts as running as soon as it is confirmed, and the close button is gone
        // before the next frame. The progress text is checked only after two frames.
        EXPECT_TRUE(browser->importing());
        EXPECT_FALSE(browser->closeButton->activeSelf()) << "a running import cannot be closed";
        Frame(2);
        EXPECT_NE(browser->confirmText->text.find("Importing"), std::string::npos) << browser->confirmText->text;
        WaitForImport();

        EXPECT_EQ(FileSelector::instance, nullptr) << "the browser closes after the import";
        ASSERT_FALSE(files->localSongList().empty());
        const Item& first = files->localSongList().front();
        EXPECT_EQ(first.path, path.string());
        EXPECT_EQ(first.name, path.filename().string());
        EXPECT_EQ(first.type, "OPEN");
        // The tempo is measured from the audio, so it may be off by 1 percent, and the first beat
        // by 0.02.
        EXPECT_NEAR(first.bmp, kSongBpm, kSongBpm * 0.01) << "the detected tempo";
        EXPECT_NEAR(first.startTime, kSongFirstBeat, 0.02) << "the detected first beat";
        EXPECT_EQ(Ids().front(), path.string()) << "the song list shows it first";
        EXPECT_EQ(core->GetDiamonds(), c.diamondsAfter);
        EXPECT_EQ(Configuration::FreeAddSongIsOn(), c.freeAfter);
        // The cases run in the order 1, 2, 3 and each adds one event, so the button number is also
        // the expected running total.
        EXPECT_EQ(analytics->Count("LocalSong_Add"), c.button);

        OpenBrowser(music);
        EXPECT_EQ(RowTitled(path.filename().string()), nullptr) << "an imported file is not listed again";
        FileSelector::instance->Close();
        Frame(30);
    }
    // Reads the stored file rather than the list in memory. New songs go to the front, so the last
    // import, Song 3, is the first of the three.
    LocalSongFile::Result stored = LocalSongFile::Read(RemoteFilesData::LoadFile("songlocal.csv"));
    ASSERT_EQ(stored.songs.size(), 3u);
    EXPECT_EQ(stored.songs[0].path, (music / "Song 3.mp3").string());
}

// A refused file must leave no trace: no own song, no songlocal.csv, and the free import still
// available although button 1 was chosen. The cases include an empty file, plain text and the
// first half of a real MP3, which is refused rather than imported as a shorter song.
TEST_F(ImportTest, AFileThatDoesNotDecodeIsNamedInAMessageAddsNothingAndCostsNothing) {
    std::vector<int16_t> pcm = engine::test::Sine(440, 3, 44100, 2);
    std::vector<uint8_t> mp3 = engine::test::EncodeMp3(pcm, 44100, 2);
    std::string wav = "RIFF\x24\x00\x00\x00WAVEfmt ";
    wav += std::string(reinterpret_cast<const char*>(pcm.data()), pcm.size() * 2);
    struct Case {
        std::string name, bytes;
    };
    const Case cases[] = {
        {"empty.mp3", ""},
        {"notes.mp3", "These are not the droids you are looking for.\n"},
        {"wave.mp3", wav},
        {"cut.mp3", std::string(mp3.begin(), mp3.begin() + static_cast<long>(mp3.size() / 2))},
    };
    Open();
    Prefs::SetInt("FreeAddSong", 1);
    list->buttonType = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(music / c.name, c.bytes);
        FileSelector* browser = ImportFile(music, c.name);
        ASSERT_NE(browser, nullptr);
        EXPECT_NE(MessageText().find("can't be played"), std::string::npos) << MessageText();
        EXPECT_NE(MessageText().find(c.name), std::string::npos) << MessageText();
        EXPECT_TRUE(files->localSongList().empty());
        EXPECT_TRUE(Configuration::FreeAddSongIsOn()) << "the free import is still there";
        // The browser stays open and usable after a refusal, with the confirmation gone and the
        // close button back, so the player can pick another file.
        EXPECT_FALSE(browser->importing());
        EXPECT_FALSE(browser->confirmObj->activeSelf());
        EXPECT_TRUE(browser->closeButton->activeSelf());
        MessagePopup::instance->Close();
        browser->Close();
        Frame(30);
    }
    // Checked after all the cases: not even an empty list may have been written.
    EXPECT_FALSE(fs::exists(data / "songlocal.csv"));
}

// A run needs a few bars: a song that plays but has too few beats after its first one is named as too
// short and adds nothing, however clearly its tempo shows; one of a few beats more imports.
TEST_F(ImportTest, ASongOfTooFewBeatsForARunIsNamedAsTooShortAndAddsNothing) {
    struct Case {
        const char* name;
        double seconds;  // beats from the first one at 0.5 s, at 120 a minute: 2 per second
        bool imported;
    };
    Open();
    list->buttonType = 2;  // paid by a video already watched
    for (const Case& c : {Case{"two seconds.mp3", 2.0, false}, Case{"six beats.mp3", 3.5, false},
                          Case{"seven beats.mp3", 4.0, false}, Case{"nine beats.mp3", 5.0, true}}) {
        SCOPED_TRACE(c.name);
        WriteSong(music / c.name, c.seconds);
        FileSelector* browser = ImportFile(music, c.name);
        ASSERT_NE(browser, nullptr);
        // Looking at the front is enough because a new song is put first; the list may be empty,
        // so that is tested before front() is called.
        const bool listed = !files->localSongList().empty() && files->localSongList().front().path == (music / c.name).string();
        EXPECT_EQ(listed, c.imported);
        // A successful import closes the browser by itself, so the pointer must not be used after
        // this. The cleanup below is for refused songs.
        if (c.imported) continue;
        EXPECT_EQ(MessageText(), "This song is too short to play:\n<color='#00E031'>" + std::string(c.name) + "</color>");
        MessagePopup::instance->Close();
        browser->Close();
        Frame(30);
    }
}

// The path must survive storing byte for byte, or the file would not be found and would be offered
// for import again. The title is freer: its comma becomes a space, while the quotes, the line
// break and the accented letters stay.
TEST_F(ImportTest, APathWithCsvAndBase64SpecialCharactersIsStoredAndReadBackUnchanged) {
    const fs::path folder = music / "Live, \"Best\" + more";
    const std::string name = "Ünï \"q\"\n=+,.mp3";
    WriteSong(folder / name);
    Open();
    list->buttonType = 2;
    FileSelector* browser = OpenBrowser(music);
    ASSERT_NE(RowTitled(folder.filename().string()), nullptr);
    RowTitled(folder.filename().string())->Item_Click();
    ASSERT_NE(RowTitled(name), nullptr);
    RowTitled(name)->Item_Click();
    browser->Confirm_Yes();
    WaitForImport();
    ASSERT_EQ(files->localSongList().size(), 1u);

    // The component is destroyed and a new one loads the list from disk, so the checks below
    // cannot pass on data still held in memory. The frame lets the old one go before its successor
    // is created.
    engine::Destroy(files->gameObject());
    Frame();
    files = engine::GameObject::Create("RemoteFilesData")->AddComponent<RemoteFilesData>();
    files->LoadSongLocal();
    ASSERT_EQ(files->localSongList().size(), 1u);
    EXPECT_EQ(files->localSongList()[0].path, (folder / name).string());
    EXPECT_EQ(files->localSongList()[0].name, "Ünï \"q\"\n=+ .mp3") << "the row's title";
    // The folder holds just this one file, so an empty listing means the path read back equals the
    // one on disk.
    OpenBrowser(folder);
    EXPECT_TRUE(Titles().empty()) << "the stored path is recognised as imported";
}

// The song is made long so that the import is still running when the back key arrives. The
// assertion on importing() guards this: without it, a quick import could finish early and the test
// would say nothing about waiting.
TEST_F(ImportTest, TheBackKeyAndTheCloseControlWaitForARunningImport) {
    WriteSong(music / "long.mp3", 30);
    Open();
    list->buttonType = 1;
    FileSelector* browser = OpenBrowser(music);
    ASSERT_NE(RowTitled("long.mp3"), nullptr);
    RowTitled("long.mp3")->Item_Click();
    browser->Confirm_Yes();
    Frame(2);
    ASSERT_TRUE(browser->importing());
    Configuration::HandleBackKey();
    // Elsewhere in these tests the same 30 frames follow Close, so a browser that had obeyed the
    // back key would be gone by now.
    Frame(30);
    EXPECT_EQ(FileSelector::instance, browser) << "still open while the file is read";
    WaitForImport();
    EXPECT_EQ(files->localSongList().size(), 1u);
    EXPECT_FALSE(Configuration::FreeAddSongIsOn());
}

// Unlike the browser's listing, the folder import takes Two.MP3 with its upper-case extension. It
// goes one level of subfolders down: Disc 2/three.mp3 is added, while four.mp3 in Disc 2/Deeper is
// not. The total of four is therefore one, Two, three and the earlier old.mp3.
TEST_F(ImportTest, TheFolderImportAddsEveryMp3OfTheFolderAndItsSubfoldersAndKeepsEarlierSongs) {
    const fs::path albums = music / "Albums";
    WriteSong(albums / "one.mp3");
    WriteSong(albums / "Two.MP3");
    WriteSong(albums / "Disc 2" / "three.mp3");
    WriteSong(albums / "Disc 2" / "Deeper" / "four.mp3");
    WriteBytes(albums / "bad.mp3", "nope");
    files->AddSongLocal(Item((music / "old.mp3").string(), "Old", 120, 0.5f, 0, "OPEN", 0));
    Configuration* config = Configuration::instance;
    Open();

    FileSelector* browser = OpenBrowser();
    RowTitled("Storage 0")->Item_Click();
    // Folders are listed before files, so the front row is a folder row, the kind Folder_Add is
    // called on below.
    engine::Transform* add = browser->rows().front()->transform().Find("Add");
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->gameObject()->activeSelf()) << "a debug control";
    config->isDebug = true;
    // The flag takes effect when the rows are built again. The control is then looked up afresh
    // instead of through the earlier pointer, which belongs to a row from before the rebuild.
    browser->BuildList();
    EXPECT_TRUE(browser->rows().front()->transform().Find("Add")->gameObject()->activeSelf());

    RowTitled("Albums")->Folder_Add();
    WaitForImport();
    std::vector<std::string> paths;
    for (const Item& song : files->localSongList()) paths.push_back(song.path);
    EXPECT_EQ(paths.size(), 4u);
    // Added songs go in front of the existing ones, which leaves the earlier song at the back.
    EXPECT_EQ(paths.back(), (music / "old.mp3").string()) << "the earlier own songs stay";
    for (const char* added : {"one.mp3", "Two.MP3", "Disc 2/three.mp3"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), (albums / added).string()), paths.end()) << added;
    // One bad file does not stop the rest: it is named in the message while the playable songs are
    // still added.
    EXPECT_NE(MessageText().find("bad.mp3"), std::string::npos) << MessageText();
}

}  // namespace
