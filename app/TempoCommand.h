#pragma once
// `velmora --tempo FILE...`: the tempo and first beat of each file, one JSON line per file, from the
// same detector the import uses.
#include <ostream>
#include <string>
#include <vector>

// Prints {"file","bpm","firstBeatSec"} or {"file","error"} per file; 0 when every file had a tempo.
int RunTempoCommand(const std::vector<std::string>& files, std::ostream& out);
