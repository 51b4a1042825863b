/*
 * Keeps the player's scores and ranks next to their database copies, and turns local progress into
 * a JSON backup and back. SaveScores sends its values to the installed ProfileBackend and then
 * ranks the player against CoreUser's friendList. Backup fills gameData through GetGameData, which
 * reads Prefs, CoreData and the song catalogue. RestoreGameData goes the other way: ParseBackup
 * must accept the text first, then old entries are deleted, scores replayed and members written
 * one by one. Both directions share IntMembers and TextMembers, so they agree on the fixed keys.
 */
#include "game/social/UserEntry.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/CheckedNumber.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/Prefs.h"
#include "game/content/SongCatalog.h"
#include "game/data/AchievementObj.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/SONGTYPE.h"
#include "game/data/StoredNumber.h"
#include "game/data/Util.h"
#include "game/social/CoreUser.h"
#include "game/social/ProfileBackend.h"

using engine::CheckedNumber;
using engine::NumberRange;
using engine::Prefs;
using json = nlohmann::json;

namespace {

// The members of the backup that are numbers; every other fixed member is text.
const std::set<std::string>& IntMembers() {
    // GetGameData copies these keys and IntMemberRange admits them on the way back. A key added
    // here is therefore saved and restored, with StoredNumber::kCount as its range unless
    // IntMemberRange names a narrower one.
    static const std::set<std::string> members = {
        CONFIG_STRING::NoAds,     CONFIG_STRING::Bonus_Login,     CONFIG_STRING::Bonus_Sharing,
        CONFIG_STRING::Diamonds,  CONFIG_STRING::SelectedTheme,   CONFIG_STRING::SelectedBall,
        CONFIG_STRING::RateLater, CONFIG_STRING::DailyGiftNumber, CONFIG_STRING::Retry,
        CONFIG_STRING::Revive,    CONFIG_STRING::IsTop1,          CONFIG_STRING::PerfectCount};
    return members;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Falls back to the default gradients while CoreData is absent or its list is empty. The count
// bounds SelectedBall: 12 gradients would allow 0 to 11.
int BallCount() {
    return static_cast<int>(CoreData::instance && !CoreData::instance->ballGradient.empty()
                                ? CoreData::instance->ballGradient.size()
                                : CoreData::DefaultBallGradients().size());
}

// The values a number member of the backup may take; none for a member that is not a number.
std::optional<NumberRange<int>> IntMemberRange(const std::string& key) {
    // The keys with a range of their own must be tested before the IntMembers lookup below; they
    // are in that set too and would otherwise get the general count range.
    if (key == CONFIG_STRING::NoAds || key == CONFIG_STRING::Bonus_Login ||
        key == CONFIG_STRING::Bonus_Sharing)
        return NumberRange<int>{0, 1};
    if (key == CONFIG_STRING::Diamonds) return CoreData::kDiamonds;
    if (key == CONFIG_STRING::SelectedTheme) return NumberRange<int>{0, Configuration::kThemeCount - 1};
    if (key == CONFIG_STRING::SelectedBall) return NumberRange<int>{0, BallCount() - 1};
    if (key == CONFIG_STRING::DailyGiftNumber) return NumberRange<int>{-2, 4};  // -2: the cycle was reset
    if (IntMembers().count(key) || Contains(key, CONFIG_STRING::BestScore)) return StoredNumber::kCount;
    if (Contains(key, CONFIG_STRING::BestStars)) return NumberRange<int>{0, 3};
    // LOCK serves as the upper bound, so a status numbered above it would be refused on restore.
    if (Contains(key, AchievementObj::PRE_STATUS))
        return NumberRange<int>{0, static_cast<int>(AchievementStatus::LOCK)};
    // No range sends RestoreGameData on to its text and song-type branches.
    return std::nullopt;
}

const std::set<std::string>& TextMembers() {
    static const std::set<std::string> members = {CONFIG_STRING::Themes, CONFIG_STRING::Balls,
                                                  CONFIG_STRING::DailyGiftDate};
    return members;
}

// Walks the enum from 0 to HIDE, so the song types must stay numbered without gaps and HIDE must
// stay the last one.
bool IsSongTypeName(const std::string& text) {
    for (int i = 0; i <= static_cast<int>(SONGTYPE::HIDE); ++i)
        if (text == ToString(static_cast<SONGTYPE>(i))) return true;
    return false;
}

// A member naming a song (its stored type): a catalogue song, or any MP3 file name.
bool IsSongId(const std::string& key) {
    // The length test comes first because size() - 4 would wrap round for a shorter key and make
    // compare throw. It also turns down a bare ".mp3", while "a.mp3" passes.
    if (key.size() > 4 && key.compare(key.size() - 4, 4, ".mp3") == 0) return true;
    SongCatalog* catalog = SongCatalog::current();
    return catalog && (catalog->FindSong(key) || catalog->FindLocalSong(key));
}

// Returned by value, so callers loop over a copy; before CoreData exists the default list stands
// in.
std::vector<AchievementObj> Achievements() {
    return CoreData::instance ? CoreData::instance->achievementList : AchievementObj::DefaultList();
}

// Counts nesting while reading and stops at the first level past the limit, so a hostile text never
// builds a deep document.
class DepthCheck : public json::json_sax_t {
  public:
    explicit DepthCheck(int limit) : limit_(limit) {}
    // Tells a stop for depth from a syntax error, since sax_parse returns false for both.
    bool tooDeep = false;

    // Returning true lets the parser go on; values are not stored, as only the nesting matters in
    // this pass.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    // With a limit of 64 the 64th open level still passes; the 65th sets tooDeep and the false
    // result ends the parse.
    bool Enter() {
        if (++depth_ > limit_) tooDeep = true;
        return !tooDeep;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    int limit_;
    int depth_ = 0;
};

// The backup as a JSON object, or none (with the reason in the log) when it must be refused.
std::optional<json> ParseBackup(const std::string& text) {
    const std::string where = "Pondrel UserEntry.RestoreGameData ex: ";
    // The size is checked before either parse, so an oversized text costs no parsing.
    if (text.size() > UserEntry::kMaxBackupBytes) {
        engine::Log::Warning(where + "backup refused: " + std::to_string(text.size()) +
                             " bytes, more than 1 MB");
        return std::nullopt;
    }
    DepthCheck depth(UserEntry::kMaxBackupDepth);
    // The last argument lets this pass end after the first complete value. Text trailing behind it
    // is still refused, because json::parse below reads the input to its end.
    bool wellFormed = json::sax_parse(text, &depth, json::input_format_t::json, false);
    // Checked before wellFormed, which is false after a depth stop as well, so that the log gives
    // the real reason.
    if (depth.tooDeep) {
        engine::Log::Warning(where + "backup refused: nested deeper than " +
                             std::to_string(UserEntry::kMaxBackupDepth) + " levels");
        return std::nullopt;
    }
    // With exceptions off, a failed parse gives a discarded value. The is_object test then covers
    // malformed text as well as a valid array or plain number.
    json doc = wellFormed ? json::parse(text, nullptr, false) : json(json::value_t::discarded);
    if (!doc.is_object()) {
        engine::Log::Warning(where + "backup refused: not a JSON object");
        return std::nullopt;
    }
    return doc;
}

// A number member as an int, when it is a whole number within the member's range; logged when not.
std::optional<int> MemberInt(const std::string& key, const json& value, NumberRange<int> range) {
    // A boolean counts as 1 or 0, and the result must still lie within the member's range.
    std::optional<int> number =
        value.is_boolean() ? std::optional<int>(value.get<bool>() ? 1 : 0) : CheckedNumber::Int(value);
    if (number && range.Contains(*number)) return number;
    engine::Log::Warning("Pondrel UserEntry.RestoreGameData ex: " + key + " " + value.dump() +
                         " refused: not a whole number within " + range.Text());
    return std::nullopt;
}

// A string is taken as it is, since dump would put quotes round it; another value becomes its JSON
// text, so the number 7 gives "7".
std::string AsText(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

std::string TwoDigits(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// "yyyy-MM-dd hh:mm:ss": hours on the 12-hour dial, as the profile's date format has them.
std::string BackupDate(const engine::DateTime& t) {
    // Hours 0 and 12 both give 12, and 13 gives 1, which TwoDigits pads to "01".
    int hour12 = t.Hour() % 12 == 0 ? 12 : t.Hour() % 12;
    return std::to_string(t.Year()) + "-" + TwoDigits(t.Month()) + "-" + TwoDigits(t.Day()) + " " +
           TwoDigits(hour12) + ":" + TwoDigits(t.Minute()) + ":" + TwoDigits(t.Second());
}

}  // namespace

/* ---- scores and ranks ---- */

void UserEntry::SaveScores(const std::string& boardId, int score, int total) {
    const std::string totalId = CONFIG_STRING::DBKey_Total;
    // Overwrites without comparing, so the caller must already have settled that this is the score
    // to keep.
    scores[boardId] = score;
    scores[totalId] = total;
    ProfileBackend& db = ProfileBackend::current();
    const std::string boards = std::string("/") + CONFIG_STRING::DBKey_LeaderBoards + "/";
    // Each score goes to two places: under its board, keyed by auId, and under this profile's own
    // path.
    db.SetValue(boards + boardId + "/" + auId, score);
    db.SetValue(boards + totalId + "/" + auId, total);
    db.SetValue(profileKey + "/score/" + boardId, score);
    db.SetValue(profileKey + "/score/" + totalId, total);
    // SetMyRank reads the scores map, so both scores must be stored before it runs. The ranks stay
    // in this object and are not sent.
    SetMyRank(boardId);
    SetMyRank(totalId);
}

int64_t UserEntry::GetMyRank(const std::string& boardID) const {
    auto it = ranks.find(boardID);
    // 0 cannot be mistaken for a real rank, since SetMyRank starts counting at 1.
    return it == ranks.end() ? 0 : it->second;
}

void UserEntry::SetMyRank(const std::string& boardID) {
    auto mine = scores.find(boardID);
    // Without a score of one's own there is nothing to compare, and a rank stored earlier stays as
    // it was.
    if (mine == scores.end()) return;
    int64_t rank = 1;
    if (CoreUser::instance)
        for (const UserEntry& other : CoreUser::instance->friendList) {
            // The player's own entry may be among the friends and must not count as a rival.
            if (other.auId == auId) continue;
            auto it = other.scores.find(boardID);
            // Only strictly higher scores push the rank down, so ties share one: with 50 against
            // friends at 70, 50 and 30 the rank is 2.
            if (it != other.scores.end() && it->second > mine->second) ++rank;
        }
    ranks[boardID] = rank;
}

// Assigning a fresh object resets the fields in one go, a field added later included. No database
// write is made.
void UserEntry::Delete() { *this = UserEntry(); }

/* ---- backup ---- */

void UserEntry::Backup() {
    gameData = GetGameData();
    lang = Configuration::GetLanguageID().value_or("");
    lastDate = BackupDate(engine::DateTime::Now());
    version = engine::Application::version();
    ProfileBackend& db = ProfileBackend::current();
    db.SetValue(profileKey + "/gameData", gameData);
    db.SetValue(profileKey + "/lang", lang);
    db.SetValue(profileKey + "/lastDate", lastDate);
    db.SetValue(profileKey + "/version", version);
    if (!createdDate.empty()) {
        db.SetValue(profileKey + "/createdDate", createdDate);
        createdDate.clear();
    }
}

std::string UserEntry::GetGameData() {
    // Copies of the stored keys; a key never written stays out, so a restore leaves its default.
    json data = json::object();
    for (const std::string& key : IntMembers())
        if (Prefs::HasKey(key)) data[key] = Prefs::GetInt(key, 0);
    for (const std::string& key : TextMembers())
        if (Prefs::HasKey(key)) data[key] = Prefs::GetString(key, "");
    // Replaces the value the loop above may have copied. Unlike the other number members it is
    // present in each backup, as 15 when neither CoreData nor a stored value exists.
    data[CONFIG_STRING::Diamonds] =
        CoreData::instance ? CoreData::instance->GetDiamonds() : Prefs::GetInt(CONFIG_STRING::Diamonds, 15);

    const CoreUser* core = CoreUser::instance;
    if (SongCatalog* catalog = SongCatalog::current())
        for (const Item& song : catalog->songList()) {
            if (CoreData::GetSongType(song.path, song.type) != SONGTYPE::OPEN) continue;
            data[CONFIG_STRING::BestStars + song.path] = CoreData::GetBestStars(song.path);
            // An open song with a board score needs no stored type in the backup, because
            // RestoreGameData marks the songs of scored boards as OPEN itself.
            bool hasBoardScore =
                core && core->user && core->user->scores.count(Util::SongToBoardId(song.path));
            if (!hasBoardScore && Prefs::HasKey(song.path)) data[song.path] = Prefs::GetString(song.path, "");
        }

    // Only received achievements go into the backup; the restore deletes the stored statuses first
    // and ends with UpdateAchievement.
    for (const AchievementObj& entry : Achievements())
        if (entry.StoredStatus() == AchievementStatus::RECEIVED)
            data[entry.StatusKey()] = static_cast<int>(AchievementStatus::RECEIVED);
    return data.dump();
}

bool UserEntry::RestoreGameData() {
    std::optional<json> backup;
    // An empty gameData is not a refusal: the restore is skipped, yet achievements are still
    // updated and the result is true. A refused text returns before the first write.
    if (!gameData.empty()) {
        backup = ParseBackup(gameData);
        if (!backup) return false;
    }

    if (backup) {
        Prefs::SetInt(CONFIG_STRING::OpenedSongTotal, 0);

        SongCatalog* catalog = SongCatalog::current();
        // Local song records are wiped only when the profile has scores to put in their place.
        // Wiping comes before writing, so a song missing from the profile does not keep its old
        // local result.
        if (!scores.empty()) {
            if (catalog)
                for (const Item& song : catalog->songList()) {
                    Prefs::DeleteKey(CONFIG_STRING::BestScore + song.path);
                    Prefs::DeleteKey(CONFIG_STRING::BestStars + song.path);
                    Prefs::DeleteKey(song.path);
                }
            for (const auto& [board, score] : scores) {
                std::string songId = Util::BoardToSongId(board);
                CoreData::SetBestScore(score, songId);
                // The Total entry is stored as a score like the rest but is no song, so it gets no
                // song type.
                if (board != CONFIG_STRING::DBKey_Total) Prefs::SetString(songId, ToString(SONGTYPE::OPEN));
            }
        }

        // Must run before the loop below, which writes the received statuses back.
        for (const AchievementObj& entry : Achievements()) Prefs::DeleteKey(entry.StatusKey());

        // Runs after the scores are replayed, so where both set the same key the backup's member
        // wins.
        for (const auto& [key, value] : backup->items()) {
            if (std::optional<NumberRange<int>> range = IntMemberRange(key)) {
                std::optional<int> number = MemberInt(key, value, *range);
                // A bad number costs only its own member; the rest of the backup is still
                // restored.
                if (!number) continue;
                if (key == CONFIG_STRING::Diamonds && CoreData::instance)
                    CoreData::instance->SetDiamonds(*number);
                else
                    Prefs::SetInt(key, *number);
            } else if (TextMembers().count(key)) {
                Prefs::SetString(key, AsText(value));
            } else if (IsSongId(key) && value.is_string() && IsSongTypeName(value.get<std::string>())) {
                Prefs::SetString(key, value.get<std::string>());  // a song's stored type
            } else {
                engine::Log::Info("UserEntry.RestoreGameData: " + key + " is not part of a backup; left out");
            }
        }
        // The open-song count is a cache of the song types just written: count afresh.
        Prefs::DeleteKey(CONFIG_STRING::SongUnlockCount);
    }

    // Comes after the member loop so that it works on the restored values, and before Save so that
    // its own changes to Prefs are saved too.
    if (CoreData::instance) CoreData::instance->UpdateAchievement();
    Prefs::Save();
    return true;
}
