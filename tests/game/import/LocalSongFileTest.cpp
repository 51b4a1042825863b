/*
 * Writes a one-song "songlocal.csv" for each tempo and first-beat pair, reads it back with
 * LocalSongFile::Read, and compares both values and whether a log entry was made.
 */
#include "game/content/LocalSongFile.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/data/Util.h"

namespace {

// Tempos and first beats in "songlocal.csv" are outside input: what the run cannot play is replaced.
TEST(LocalSongFile, ATempoOrFirstBeatOutsideWhatARunPlaysIsReplacedAndLogged) {
    struct Case {
        std::string bmp, start;
        float readBmp, readStart;
        bool logged;
    };
    // Text that gives no finite float, as 1e39, nan and inf, falls back without a log entry, and
    // so does 40. The finite 300.5, -0.5 and 1200.5 are replaced and logged.
    const Case cases[] = {
        {"128.5", "0.25", 128.5f, 0.25f, false}, {"40", "0", 100, 0, false},  // below 50: the default
        {"300.5", "1", 100, 1, true},             {"1e39", "1", 100, 1, false},
        {"nan", "1", 100, 1, false},              {"120", "-0.5", 120, 0, true},
        {"120", "1200.5", 120, 0, true},          {"120", "inf", 120, 0, false},
    };
    engine::Log::SetStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bmp + " " + c.start);
        // Emptied before the read, or an entry from an earlier row would make a quiet one look
        // logged.
        engine::Log::ClearRecent();
        const std::string csv = LocalSongFile::header + "\n" + Util::Base64Encode("/m/a.mp3") + "," +
                                Util::Base64Encode("A") + "," + c.bmp + "," + c.start + ",0,OPEN,0";
        LocalSongFile::Result read = LocalSongFile::Read(csv);
        ASSERT_EQ(read.songs.size(), 1u);
        EXPECT_FLOAT_EQ(read.songs[0].bmp, c.readBmp);
        EXPECT_FLOAT_EQ(read.songs[0].startTime, c.readStart);
        EXPECT_EQ(!engine::Log::Recent().empty(), c.logged);
    }
    engine::Log::SetStderr(true);
}

}  // namespace
