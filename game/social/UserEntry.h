#pragma once
// The player's cloud profile: name, picture, best scores and ranks per leaderboard, and a backup of
// the game progress as one JSON text. GetGameData builds the backup from the stored settings;
// RestoreGameData writes it back over the local progress. Database writes go through the installed
// ProfileBackend.
#include <cstdint>
#include <map>
#include <string>

class UserEntry {
  public:
    static constexpr size_t kMaxBackupBytes = 1024 * 1024;  // a larger backup is refused
    static constexpr int kMaxBackupDepth = 64;              // nesting levels; deeper is refused

    /* FIELDS */
    std::string auId;  // id in the cloud database
    std::string fbId;  // the social network's user id
    std::string name;
    std::string photoUrl;
    std::map<std::string, int> scores;     // best score per board id (song id without ".mp3", or "Total")
    std::map<std::string, int64_t> ranks;  // the player's rank per board id
    std::string gameData;                  // the progress backup (JSON object text)
    std::string createdDate;               // written once with the next backup, then cleared
    std::string lastDate;                  // "yyyy-MM-dd hh:mm:ss" of the last backup
    std::string lang;
    std::string version;
    std::string profileKey;  // the database path of this profile

    /* SCORES AND RANKS */
    void SaveScores(const std::string& boardId, int score, int total);  // locally and to the database
    int64_t GetMyRank(const std::string& boardID) const;                // 0 when unknown
    void SetMyRank(const std::string& boardID);  // from the friends' scores on that board

    /* BACKUP */
    void Backup();                     // gameData, lang, lastDate, version (and createdDate once) written
    static std::string GetGameData();  // the progress as a JSON object text
    bool RestoreGameData();            // false: gameData refused, nothing changed
    void Delete();                     // forgets everything of this profile
};
