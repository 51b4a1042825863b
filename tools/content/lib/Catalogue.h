#pragma once
// The bundled song catalogue: every song's catalogue record together with the musical recipe the
// synthesiser follows, and the category list of the song page.

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// ---- Musical recipe ----------------------------------------------------------------------------

enum class Style { House, Synthpop, Chill, Disco, Hyper, Dreamy };

// One catalogue song: the `Item` fields as the game reads them, and how the song is made.
struct SongSpec {
    // Catalogue record
    std::string path;        // song id and file name
    std::string name;        // title shown to the player
    double bmp = 0;          // tempo in beats per minute
    double startTime = 0;    // seconds from the file's start to the kick of the first beat
    int diamonds = 0;        // price when locked
    std::string type;        // "OPEN", "LOCK", "VIDEO", "PUSH" or "HIDE"
    int version = 1;         // file version
    std::string tags;        // song-list tags
    int theme = 0;           // theme number 0..7
    std::string categoryId;  // id of its category
    // Recipe
    double seconds = 120;               // wanted length; the song ends on a whole phrase close to it
    int tonic = 48;                     // MIDI note of the key's tonic, in the octave starting at C3
    bool minor = false;                 // natural minor instead of major
    int progression[4] = {0, 4, 5, 3};  // chord roots as scale degrees (0 = tonic)
    Style style = Style::House;
    uint64_t seed = 1;  // melody and groove variation
};

struct Category {
    std::string id;        // compared with `SongSpec::categoryId`; "0" lists every song
    std::string kategori;  // tab title
};

// ---- Content -----------------------------------------------------------------------------------

const std::vector<SongSpec>& CatalogueSongs();                  // every bundled song, in catalogue order
const std::vector<Category>& CatalogueCategories();             // the song page's tabs, in display order
std::string CatalogueJson(const std::vector<SongSpec>& songs);  // "songconfig.json" text
std::string CategoriesJson();                                   // "categories.json" text
const char* StyleName(Style style);                             // lower-case style word

}  // namespace content
