/*
 * Holds the song list and the category tabs as tables in code and turns them into the JSON texts
 * of the content folder. Each song passes through Song, which derives the file name, category id
 * and seed from the title and style, so those three can't disagree with the rest of the entry. The
 * JSON carries the catalogue record only; the recipe stays with the SongSpec for the synthesiser.
 */
#include "tools/content/lib/Catalogue.h"

#include <nlohmann/json.hpp>

namespace content {

namespace {

// Renaming a song changes its file name and its seed as well, since both come from the title. The
// version isn't a parameter and keeps the default of SongSpec.
SongSpec Song(const char* name, Style style, double bmp, double startTime, double seconds, const char* type,
              int diamonds, int theme, int tonic, bool minor, std::initializer_list<int> progression,
              const char* tags) {
    SongSpec s;
    s.name = name;
    s.path = std::string(name) + ".mp3";
    s.style = style;
    s.bmp = bmp;
    s.startTime = startTime;
    s.seconds = seconds;
    s.type = type;
    s.diamonds = diamonds;
    s.theme = theme;
    s.tonic = tonic;
    s.minor = minor;
    int i = 0;
    // The target array has four places and the index isn't checked, so a progression must not list
    // more than four degrees. A shorter one would keep the defaults of SongSpec in the remaining
    // places.
    for (int d : progression) s.progression[i++] = d;
    s.tags = tags;
    // House is 0 and gives "1", Dreamy is 5 and gives "6". The order of the Style enum must
    // therefore match the ids in CatalogueCategories.
    s.categoryId = std::to_string(static_cast<int>(style) + 1);  // one category per style
    // The seed depends only on the title, so reordering the list changes no song.
    uint64_t h = 1469598103934665603ull;
    // The arithmetic wraps modulo 2^64. The cast makes bytes above 127 hash alike whether char is
    // signed or not.
    for (const char* c = name; *c; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    s.seed = h;
    return s;
}

}  // namespace

const std::vector<SongSpec>& CatalogueSongs() {
    using enum Style;
    // The order matters: SelectedSongs cuts the list from the end, so a limited build keeps the
    // first entries. The first title also has to match kBundledSong in ContentBuilder.cpp, or no
    // MP3 is copied to the builtin folder. In a progression, {0, 5, 2, 6} over tonic 57 in minor
    // means roots on A, F, C and G.
    static const std::vector<SongSpec> songs = {
        Song("Veraduv Ovuru Zizeredav", House, 124, 0.5, 125, "OPEN", 0, 0, 57, true, {0, 5, 2, 6},
             "house,upbeat"),
        Song("Amber Skyline", Synthpop, 112, 1.0, 130, "OPEN", 0, 1, 50, false, {0, 4, 5, 3}, "pop,bright"),
        Song("Paper Lanterns", Chill, 84, 1.5, 140, "OPEN", 0, 2, 53, false, {0, 5, 1, 4}, "chill,warm"),
        Song("Neon Tidepool", House, 126, 0.25, 115, "OPEN", 0, 3, 55, true, {0, 3, 6, 2}, "house,night"),
        Song("Velvet Motorway", Disco, 118, 0.75, 120, "OPEN", 0, 4, 52, true, {0, 6, 5, 6}, "groove,funky"),
        Song("Glass Orchard", Dreamy, 96, 2.0, 135, "OPEN", 0, 5, 51, false, {0, 5, 3, 4}, "dreamy,calm"),
        Song("Coral Circuit", Hyper, 170, 0.375, 110, "LOCK", 50, 6, 49, true, {0, 5, 2, 6}, "energy,fast"),
        Song("Honeycomb Heights", Synthpop, 104, 1.25, 125, "LOCK", 100, 7, 56, false, {0, 5, 3, 4},
             "pop,sunny"),
        Song("Lantern Drift", Chill, 80, 0.875, 150, "LOCK", 150, 0, 50, true, {0, 5, 3, 4}, "chill,rainy"),
        Song("Starling Run", Hyper, 160, 1.5, 120, "LOCK", 200, 1, 54, true, {0, 6, 5, 4}, "energy,epic"),
        Song("Midnight Marmalade", Disco, 122, 0.5, 130, "LOCK", 300, 2, 48, true, {0, 3, 6, 5},
             "groove,night"),
        Song("Cobalt Bloom", House, 128, 1.0, 105, "VIDEO", 0, 3, 58, false, {5, 3, 0, 4}, "house,bright"),
        Song("Silver Meadow", Dreamy, 90, 0.625, 145, "VIDEO", 0, 4, 48, false, {0, 2, 3, 4},
             "dreamy,gentle"),
        Song("Rooftop Fireflies", Synthpop, 145, 0.25, 115, "VIDEO", 0, 5, 59, true, {0, 5, 2, 6},
             "pop,summer"),
        Song("Kestrel Bay", Hyper, 150, 1.75, 105, "VIDEO", 0, 6, 52, false, {0, 4, 5, 3}, "energy,sea"),
        Song("Sunday Tangerine", Disco, 115, 1.125, 115, "PUSH", 0, 7, 53, false, {1, 4, 0, 5},
             "groove,sunny"),
        Song("Quiet Comet", Dreamy, 100, 0.2, 120, "HIDE", 0, 0, 57, false, {3, 0, 4, 5}, "dreamy,space"),
        Song("Harbor Lights at Dawn", Chill, 87.5, 1.0, 130, "HIDE", 0, 1, 55, false, {0, 5, 1, 4},
             "chill,morning"),
    };
    return songs;
}

const std::vector<Category>& CatalogueCategories() {
    // Song makes ids from "1" to "6" only, so "0" and "-1" equal no song's categoryId.
    static const std::vector<Category> categories = {
        {"0", "All Songs"}, {"1", "Electronic"}, {"2", "Pop"},    {"3", "Chill"},
        {"4", "Groove"},    {"5", "Energy"},     {"6", "Dreamy"}, {"-1", "Favorites"},
    };
    return categories;
}

std::string CatalogueJson(const std::vector<SongSpec>& songs) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SongSpec& s : songs) {
        // The ordered type writes the keys in the order they are assigned here; the plain json
        // type would sort them by name.
        nlohmann::ordered_json o;
        o["path"] = s.path;
        o["name"] = s.name;
        o["bmp"] = s.bmp;
        o["startTime"] = s.startTime;
        o["diamonds"] = s.diamonds;
        o["type"] = s.type;
        o["version"] = s.version;
        o["tags"] = s.tags;
        o["theme"] = s.theme;
        o["categoryId"] = s.categoryId;
        list.push_back(std::move(o));
    }
    return list.dump(2) + "\n";
}

std::string CategoriesJson() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Each inner pair starts with a string, which makes the library build an object with two keys,
    // not an array of arrays.
    for (const Category& c : CatalogueCategories()) list.push_back({{"id", c.id}, {"kategori", c.kategori}});
    return list.dump(2) + "\n";
}

const char* StyleName(Style style) {
    switch (style) {
        case Style::House:
            return "house";
        case Style::Synthpop:
            return "synthpop";
        case Style::Chill:
            return "chill";
        case Style::Disco:
            return "disco";
        case Style::Hyper:
            return "hyper";
        case Style::Dreamy:
            return "dreamy";
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new style is missing above.
    return "?";
}

}  // namespace content
