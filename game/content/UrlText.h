#pragma once
// Percent-encoding of the pieces of an address: a song id from the server may hold spaces, "#",
// "?" or "%", which must reach the server as part of the file name.
#include <string>

class UrlText {
  public:
    static std::string Encode(const std::string& piece);     // all but A-Z a-z 0-9 - . _ ~ as %XX
    static std::string EncodePath(const std::string& path);  // the same, keeping every "/"
};
