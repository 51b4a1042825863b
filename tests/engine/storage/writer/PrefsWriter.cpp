// A writing game process for the kill test. It opens the store given on its command line, reports
// what it found there ("open COUNTER PERSISTENT WHOLE"), then saves one frame after another, each
// frame a new counter and values derived from it. On standard output it acknowledges every frame
// once it is on file ("saved COUNTER") and again once the store's copy holds it too ("copied
// COUNTER"): the copy is refreshed as soon as the last one is in place.
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

using engine::Prefs;

namespace {

void Say(const std::string& line) {
    std::string text = line + "\n";
    if (write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(5);
}

// The frame's values are all there or none is: one frame is one transaction.
bool FrameIsWhole(int counter) {
    return Prefs::GetString("counter text", "0") == std::to_string(counter) &&
           Prefs::GetFloat("counter half") == counter * 0.5f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    engine::Log::SetStderr(false);
    Prefs::SetBackupInterval(0);
    bool persistent = Prefs::Open(argv[1]);
    int counter = Prefs::GetInt("counter");
    Say("open " + std::to_string(counter) + " " + std::to_string(persistent) + " " +
        std::to_string(FrameIsWhole(counter)));
    if (!persistent) return 3;
    for (;;) {
        ++counter;
        Prefs::SetInt("counter", counter);
        Prefs::SetString("counter text", std::to_string(counter));
        Prefs::SetFloat("counter half", counter * 0.5f);
        Prefs::SetString("slot" + std::to_string(counter % 64),
                         std::string(200, static_cast<char>('a' + counter % 26)));
        if (!Prefs::Save()) return 4;
        Say("saved " + std::to_string(counter));
        while (!Prefs::isBackupCurrent()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (!Prefs::Save()) return 4;
        }
        Say("copied " + std::to_string(counter));
    }
}
