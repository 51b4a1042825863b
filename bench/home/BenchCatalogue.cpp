/*
 * Builds the whole song list in the constructor, so later reads generate nothing.
 */
#include "bench/home/BenchCatalogue.h"

BenchCatalogue::BenchCatalogue(int n, const std::string& namePrefix) {
    const char* types[] = {"OPEN", "LOCK", "VIDEO", "OPEN", "PUSH"};
    for (int i = 0; i < n; ++i) {
        Item song("song" + std::to_string(i) + ".mp3", namePrefix + std::to_string(i), 120, 0, 100,
                  types[i % 5], 1);
        // Type cycles by 5, category by 6, so pairings repeat only after 30 songs.
        song.categoryId = std::to_string(1 + i % 6);
        songs_.push_back(song);
    }
}
