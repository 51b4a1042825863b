#pragma once
// The headless driver: reads one command per line, answers each with one JSON object on one line.
// Frames advance only when a command asks for them, so a script is repeatable.
#include <iosfwd>

class Driver {
  public:
    static void RegisterCoreCommands();                   // frames, wait, pointer, back, app, clock, ...
    static int Run(std::istream& in, std::ostream& out);  // until "quit" or end of input
    static constexpr double kFrameSeconds = 1.0 / 60.0;
};
