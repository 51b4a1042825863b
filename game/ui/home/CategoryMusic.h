#pragma once
// One category of the song list as the category document lists it: its id and its tab title.
#include <string>

struct CategoryMusic {
    std::string id;        // "0" all songs, "-1" favourites, else the songs' categoryId
    std::string kategori;  // the tab title
};
