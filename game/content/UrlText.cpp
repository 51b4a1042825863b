/*
 * Turns text into percent-encoded form byte by byte; both public functions share one loop and
 * differ only in whether a slash passes through.
 */
#include "game/content/UrlText.h"

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string EncodeKeeping(const std::string& text, char keep) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (IsUnreserved(c) || (keep && c == keep)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The byte must be unsigned here: a space, 0x20, takes digits 2 and 0 and gives %20,
            // while a negative value would index outside the table.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string UrlText::Encode(const std::string& piece) { return EncodeKeeping(piece, 0); }

std::string UrlText::EncodePath(const std::string& path) { return EncodeKeeping(path, '/'); }
