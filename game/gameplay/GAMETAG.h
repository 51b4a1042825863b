#pragma once
// The object tags that gameplay compares against.
#include <string>

struct GAMETAG {
    static inline const std::string Ball = "Ball";
    static inline const std::string BlockClone = "BlockClone";  // a decoy tile's square
    static inline const std::string Block = "Block";            // a real tile's square
    static inline const std::string Perfect = "Perfect";
    static inline const std::string Tree = "Tree";
    static inline const std::string Ground = "Ground";
    static inline const std::string Road = "Road";
};
