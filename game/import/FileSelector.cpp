/*
 * Browsing and importing share one popup. BuildList turns currentFolder into entries_, plain
 * records with a position, and PlaceRows gives objects to those near the viewport on every frame.
 * An import sets importing_, then a routine polls job_ once a frame, stores the songs that were
 * read, has the song list rebuilt and closes the popup. importing_ stays set until that routine is
 * finished, and it blocks a second import, the up row and the back key. Only the single-song
 * import goes through Pay.
 */
#include "game/import/FileSelector.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/FileBrowserRoots.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/content/RemoteFilesData.h"
#include "game/content/SongCatalog.h"
#include "game/data/Configuration.h"
#include "game/data/Util.h"
#include "game/services/AnalyticHelper.h"
#include "game/services/Income_Type.h"
#include "game/ui/home/SongList.h"
#include "game/ui/ingame/TopBar.h"
#include "game/ui/shell/PopupLayout.h"

namespace fs = std::filesystem;
using ITEM_TYPE = FileSelectorItem::ITEM_TYPE;

namespace {

constexpr const char* kHighlight = "<color='#00E031'>";  // the import's percentage

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, which a plain char can hold for bytes above
    // 127, hence the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Without a catalog no file counts as an own song, so nothing is filtered out of the list.
bool IsOwnSong(const std::string& path) {
    const SongCatalog* catalog = SongCatalog::current();
    return catalog && catalog->IsLocalSong(path);
}

// Names in the order the player reads them: plain names first, hidden ones (".name") after them.
bool ShownBefore(const fs::path& a, const fs::path& b) {
    const std::string x = Lower(a.filename().string()), y = Lower(b.filename().string());
    const bool hiddenX = !x.empty() && x[0] == '.', hiddenY = !y.empty() && y[0] == '.';
    // When just one of the two is hidden, a comes first exactly if b is the hidden one: "zoo.mp3"
    // sorts before ".abc.mp3". Names of the same kind are compared in lower case.
    if (hiddenX != hiddenY) return hiddenY;
    return x < y;
}

std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
    return out;
}

// The MP3 files (extension "mp3" in any case) directly inside `folder`, by name.
std::vector<std::string> Mp3FilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    // The error_code overloads keep an unreadable folder from throwing. It yields an empty result,
    // and a walk that fails halfway keeps what was found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && Lower(it->path().extension().string()) == ".mp3")
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end(), ShownBefore);
    std::vector<std::string> paths;
    for (const fs::path& path : found) paths.push_back(path.string());
    return paths;
}

}  // namespace

/* LIFECYCLE */

void FileSelector::Awake() {
    instance = this;
    if (Configuration* config = Configuration::instance)
        config->SetCurrentLocation(LOCATION_NAME::SELECT_LOCALSONG, true);
    AnalyticHelper::Screen(LOCATION_NAME::SELECT_LOCALSONG);
}

void FileSelector::Start() {
    Util::UpdateBannerContent(transform());
    currentFolder = GetCurrentFolder();
    std::error_code ec;
    // The remembered folder can be gone by now, for example with a removed card. Clearing it falls
    // back to the storage roots, and the stored value is cleared too.
    if (!currentFolder.empty() && !fs::is_directory(currentFolder, ec)) SetCurrentFolder("");
    mainFolder = engine::FileBrowserRoots::Roots();
    const std::string list = Joined(mainFolder, ";");
    // Where the browser looks, for the operator's log only: a player has no use for the list.
    engine::Log::Error("Pondrel FileSelector.Start androidExternalStoragePath:" + list);
    BuildList();
}

void FileSelector::Update() { PlaceRows(); }

void FileSelector::OnDestroy() {
    job_.reset();
    // A newer selector may already have registered itself; its pointer must survive the end of
    // this one.
    if (instance == this) instance = nullptr;
}

void FileSelector::OnBackKey() {
    if (!importing_) Close();
}

/* BROWSING */

std::string FileSelector::GetCurrentFolder() const { return engine::Prefs::GetString(kCurrentFolderKey, ""); }

// The stored value and the field change together, so the next opening starts where this one
// stands.
void FileSelector::SetCurrentFolder(const std::string& folder) {
    engine::Prefs::SetString(kCurrentFolderKey, folder);
    currentFolder = folder;
}

void FileSelector::BuildList() {
    if (!container) return;
    if (scroll) scroll->StopMovement();
    container->SetAnchoredPosition({container->anchoredPosition().x, 0});
    positionY = 0;
    // Decided before a single root is opened in place of the roots list below. In that case the up
    // row stays hidden and the first row takes its place at kRootsOffset, as there is nothing
    // above to go to.
    Show(upButton, !currentFolder.empty());
    if (currentFolder.empty()) positionY = kRootsOffset;
    // Has to come before the rows are added: the old entries would otherwise stay in the list with
    // their objects.
    ClearRows();
    // A list with one root would offer no choice, so that root is opened directly.
    if (currentFolder.empty() && mainFolder.size() == 1) SetCurrentFolder(mainFolder[0]);
    if (currentFolder.empty())
        BuildRoots();
    else
        BuildFolder();
}

void FileSelector::BuildRoots() {
    // The number is the root's index, not a running count: if the second of three roots can't be
    // read, the rows are "Storage 0" and "Storage 2".
    for (size_t i = 0; i < mainFolder.size(); ++i)
        if (Util::CanReadDirectory(mainFolder[i])) AddRow("Storage " + std::to_string(i), mainFolder[i], ITEM_TYPE::FOLDER);
    PlaceRows();
}

void FileSelector::BuildFolder() {
    std::error_code ec;
    // The entries are already cleared here, so a folder that can't be opened leaves an empty list
    // under the message.
    if (!fs::is_directory(currentFolder, ec)) {
        Util::ShowMessage(PopupLayout::Localized("FAILED_LOAD_FOLDER", "Can't open this folder: ") + currentFolder, 0);
        return;
    }
    std::vector<fs::path> folders, files;
    for (fs::directory_iterator it(currentFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            if (Util::CanReadDirectory(it->path().string())) folders.push_back(it->path());
        } else if (it->is_regular_file(typeError) && it->path().extension() == ".mp3" &&
                   !IsOwnSong(it->path().string())) {
            files.push_back(it->path());
        }
    }
    // A failed step ends the loop as if the folder were finished. Nothing has been added yet, so a
    // partial listing is never shown as a whole one.
    if (ec) {
        Util::ShowMessage(ec.message(), 0);
        return;
    }
    std::sort(folders.begin(), folders.end(), ShownBefore);
    std::sort(files.begin(), files.end(), ShownBefore);
    // A path equal to its own root path is the top of the file system, such as "/". Of its folders
    // just "sdcard" and "storage" are listed, in any case of letters.
    const bool fileSystemRoot = fs::path(currentFolder) == fs::path(currentFolder).root_path();
    for (const fs::path& folder : folders) {
        const std::string name = folder.filename().string();
        if (fileSystemRoot) {
            if (Lower(name) != "sdcard" && Lower(name) != "storage") continue;
            engine::Log::Info("Pondrel folder:" + folder.string());
        }
        AddRow(name, folder.string(), ITEM_TYPE::FOLDER);
    }
    for (const fs::path& file : files) AddRow(file.filename().string(), file.string(), ITEM_TYPE::FILE);
    // positionY now lies one step past the last row. Five rows starting at 0 give 500, and the
    // extra 300 lets the last row scroll clear of the bottom edge.
    container->sizeDelta.y = positionY + 300;
    PlaceRows();
}

void FileSelector::AddRow(const std::string& name, const std::string& path, ITEM_TYPE type) {
    // Only a record is made; its object stays empty until PlaceRows finds the row near the
    // viewport.
    entries_.push_back({name, path, type, positionY, {}});
    positionY += kRowStep;
}

// Builds the rows within two rows of the viewport and removes the others.
void FileSelector::PlaceRows() {
    if (!container || entries_.empty()) return;
    engine::RectTransform* view = scroll ? (scroll->viewport ? scroll->viewport.get()
                                                             : scroll->gameObject()->GetComponent<engine::RectTransform>())
                                         : nullptr;
    // Distances here grow downwards from the content's top. Scrolled to 1000 with a view 800 high,
    // the range is 800 to 2000, so a row at 750 is kept because its lower edge at 850 reaches in,
    // while one at 700 is removed.
    const float top = container->anchoredPosition().y - 2 * kRowStep;  // below the content's top
    const float bottom = container->anchoredPosition().y + (view ? view->size().y : 0) + 2 * kRowStep;
    for (Entry& entry : entries_) {
        const float below = entry.y - rowTop;  // where the row's place is, below the content's top
        const bool near = below + kRowStep > top && below < bottom;
        if (near && !entry.row) Build(entry);
        if (!near && entry.row) {
            // Destroying the object leaves the entry in place. The emptied reference is what makes
            // Build run again when the row scrolls back.
            engine::Destroy(entry.row.get());
            entry.row = {};
        }
    }
}

void FileSelector::Build(Entry& entry) {
    engine::Prefabs::Builder& build = entry.type == ITEM_TYPE::FOLDER ? itemFolder : itemFile;
    // The entry's row stays empty on this exit, so the next PlaceRows tries again.
    if (!build || !rowParent) return;
    engine::GameObject* row = build(rowParent);
    row->name = entry.name;
    row->SetActive(true);
    // The row shows a title made from the file name but carries the full path, which is what an
    // import needs.
    if (auto* item = row->GetComponent<FileSelectorItem>())
        item->Set(Util::FileNameToTitle(entry.name), entry.path, entry.type);
    if (engine::Transform* add = row->transform().Find("Add"))
        add->gameObject()->SetActive(Configuration::instance && Configuration::instance->isDebug);
    // Anchored y grows upwards, so an entry further down gets a smaller value: with rowTop -100
    // and entry.y 300 the row sits at -400, which PlaceRows reads as 400 below the top.
    if (auto* rect = row->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({rect->anchoredPosition().x, rowTop - entry.y});
    entry.row = row;
}

void FileSelector::ClearRows() {
    for (const Entry& entry : entries_)
        if (entry.row) engine::Destroy(entry.row.get());
    entries_.clear();
}

// Entries are kept in display order, so the result runs from top to bottom. Rows not built at the
// moment are left out.
std::vector<FileSelectorItem*> FileSelector::rows() const {
    std::vector<FileSelectorItem*> out;
    for (const Entry& entry : entries_)
        if (entry.row)
            if (auto* item = entry.row->GetComponent<FileSelectorItem>()) out.push_back(item);
    return out;
}

void FileSelector::Up_Click() {
    PlayButtonSound();
    if (currentFolder.empty() || importing_) return;
    const bool isRoot = std::find(mainFolder.begin(), mainFolder.end(), currentFolder) != mainFolder.end();
    std::optional<std::string> parent = isRoot ? std::nullopt : Util::GetParentFolder(currentFolder);
    const bool parentIsRoot = parent && std::find(mainFolder.begin(), mainFolder.end(), *parent) != mainFolder.end();
    // An empty folder stands for the roots list. It is chosen from a root, for an unreadable or
    // absent parent, and when the parent is itself a root. With a single root BuildList then opens
    // that root, without the up row.
    SetCurrentFolder(parent && Util::CanReadDirectory(*parent) && !parentIsRoot ? *parent : "");
    BuildList();
}

/* IMPORTING */

void FileSelector::ImportConfirm(Item songImport) {
    PlayButtonSound();
    // Kept in the field because the import starts only after the answer, in Confirm_Yes.
    song = std::move(songImport);
    Show(confirmObj, true);
    Show(confirmButtons, true);
    Show(progressBar, false);
    if (confirmText)
        confirmText->text = PopupLayout::Localized("ASK_IMPORT", "Do you want to import this song?") + "\n" +
                            PopupLayout::HighlightedName(song.name);
}

void FileSelector::Confirm_No() {
    PlayButtonSound();
    // During an import the same panel shows the progress, so it must stay.
    if (!importing_) Show(confirmObj, false);
}

void FileSelector::Confirm_Yes() {
    PlayButtonSound();
    if (importing_) return;
    Show(confirmButtons, false);
    // Set before the routine starts, so a second tap on the button finds importing_ and returns.
    SetImporting(true);
    StartRoutine(ImportSong());
}

void FileSelector::ImportFolder(const std::string& folder) {
    if (importing_) return;
    std::vector<std::string> paths;
    // Files already among the own songs are skipped, so importing the same folder again takes just
    // the new ones.
    auto addNew = [&](const fs::path& inside) {
        for (std::string& path : Mp3FilesIn(inside))
            if (!IsOwnSong(path)) paths.push_back(std::move(path));
    };
    // The folder's own files come first, then those of each direct subfolder in display order.
    // Deeper levels are not searched.
    addNew(folder);
    std::vector<fs::path> subfolders;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) subfolders.push_back(it->path());
    }
    std::sort(subfolders.begin(), subfolders.end(), ShownBefore);
    for (const fs::path& subfolder : subfolders) addNew(subfolder);
    Show(confirmObj, true);
    Show(confirmButtons, false);
    SetImporting(true);
    StartRoutine(ImportAll(std::move(paths)));
}

// Once the job has been dropped while importing_ is still set, this reads 1. ImportSong relies on
// that to show the full bar before it stores the song.
float FileSelector::importProgress() const { return job_ ? job_->progress() : importing_ ? 1.0f : 0.0f; }

void FileSelector::SetImporting(bool on) {
    importing_ = on;
    Show(closeButton, !on);
    Show(progressBar, on);
    if (on) ShowProgress();
}

void FileSelector::ShowProgress() {
    const float progress = importProgress();
    if (progressFill) progressFill->fillAmount = progress;
    // Rounded down, so 0.999 still reads 99% and 100% appears only at the full value.
    if (confirmText)
        confirmText->text = PopupLayout::Localized("IMPORTING", "Importing...") + "\n" + kHighlight +
                            std::to_string(static_cast<int>(std::floor(progress * 100))) + "%</color>";
}

engine::Routine FileSelector::ImportSong() {
    // Leaves a frame for the panel to change from the question to the progress before the work
    // begins.
    co_await engine::NextFrame();
    job_ = std::make_unique<TempoJob>(std::vector<std::string>{song.path});
    while (!job_->done()) {
        ShowProgress();
        co_await engine::NextFrame();
    }
    // Copied, because the results belong to the job that the next line destroys. One path was
    // given, so the first result is the one for this song.
    const TempoJob::Result result = job_->results().front();
    job_.reset();
    // The popup stays open after a failure, with its close button back, so another file can be
    // picked. Leaving here also skips Pay.
    if (!result.error.empty()) {
        SetImporting(false);
        Show(confirmObj, false);
        ReportFailures({result});
        co_return;
    }
    ShowProgress();
    co_await engine::NextFrame();
    // The tempo and start time must be in the song before it is stored below. Paying and storing
    // follow with no wait between them, so no frame passes with the price taken and the song not
    // yet added.
    song.UpdateBPM(result.bpm, result.startTime);
    Pay();
    if (RemoteFilesData* files = RemoteFilesData::instance) files->AddSongLocal(song);
    if (SongList* list = SongList::instance) list->BuidListNew();
    co_await engine::NextFrame();
    Show(progressBar, false);
    if (confirmText) confirmText->text = PopupLayout::Localized("SUCCESSFULLY", "Imported successfully!");
    co_await engine::Seconds(0.5f);
    // Cleared directly, since SetImporting(false) would bring the close button back on a popup
    // that is about to go.
    importing_ = false;
    Close();
}

engine::Routine FileSelector::ImportAll(std::vector<std::string> paths) {
    job_ = std::make_unique<TempoJob>(std::move(paths));
    while (!job_->done()) {
        ShowProgress();
        co_await engine::NextFrame();
    }
    // A copy again, as the job goes before the results are used.
    const std::vector<TempoJob::Result> results = job_->results();
    job_.reset();
    std::vector<TempoJob::Result> failures;
    for (const TempoJob::Result& result : results) {
        // A file that fails doesn't stop the batch: it is collected for the message and the others
        // are still added.
        if (!result.error.empty()) {
            failures.push_back(result);
            continue;
        }
        if (RemoteFilesData* files = RemoteFilesData::instance)
            files->AddSongLocal(Item(result.path, fs::path(result.path).filename().string(), result.bpm,
                                     result.startTime, 0, "OPEN", 0));
    }
    // Rebuilt once after the whole batch instead of after each song.
    if (SongList* list = SongList::instance) list->BuidListNew();
    if (!failures.empty()) ReportFailures(failures);
    importing_ = false;
    Close();
}

// Paid only for a song that was read: the free import is used up, or the diamonds are taken. A
// video import was paid by watching the video before the selector opened.
void FileSelector::Pay() {
    // Without a song list the type is 0, which takes neither the free import nor diamonds and is
    // only reported to analytics.
    const int buttonType = SongList::instance ? SongList::instance->buttonType : 0;
    if (buttonType == 1) Configuration::SetFreeAddSongOff();
    if (buttonType == 3) {
        if (TopBar::instance)
            TopBar::instance->UpdateDiamond(-SongList::localItemPrice, Income_Type::NONE);
        else
            engine::Log::Warning("Pondrel FileSelector.Pay ex: no top bar to take the import's diamonds");
    }
    AnalyticHelper::LocalSongAdd(buttonType);
}

// One message (a second would be dropped): the files that do not play, then those too short to play.
void FileSelector::ReportFailures(const std::vector<TempoJob::Result>& results) {
    std::string message;
    // One pass for each kind of failure. If a and c can't be decoded and b is too short, the
    // message names a and c under the first heading, then b under the second after a blank line.
    for (const bool tooShort : {false, true}) {
        std::string names;
        for (const TempoJob::Result& result : results) {
            if (result.tooShort != tooShort) continue;
            names += "\n" + PopupLayout::HighlightedName(fs::path(result.path).filename().string());
            engine::Log::Warning("Pondrel FileSelector.Import ex: " + result.path + ": " + result.error);
        }
        // A kind without files gets no heading, and the blank line is added only when a group
        // already stands above.
        if (names.empty()) continue;
        if (!message.empty()) message += "\n\n";
        message += tooShort ? PopupLayout::Localized("SONG_TOO_SHORT", "This song is too short to play:")
                            : PopupLayout::Localized("IMPORT_FAILED", "This file can't be played as a song:");
        message += names;
    }
    Util::ShowMessage(message, 0);
}
