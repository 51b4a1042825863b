/*
 * Turns a style, a family name or a file path into a loaded Font by asking fontconfig for a file
 * and handing it to Font::Load. Two maps remember results: one from file path to Font, so that
 * names leading to the same file share it, and one from a family name to its regular and bold
 * fonts. One mutex guards both; it is taken in the public functions, and the helpers expect it to
 * be held. When a family or the icon font cannot be had, the substitute is stored in its place, so
 * later requests neither search nor log again until Reset.
 */
#include "engine/text/Fonts.h"

#include <algorithm>
#include <cctype>
#include <fontconfig/fontconfig.h>
#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Not recursive: code that holds it may call the helpers but not Family, Fallback or another
// function that locks.
std::mutex fontsMutex;

// Keyed by file path, plus two entries that are not paths, "#fallback" and "#icons", for the fonts
// settled on in those roles.
std::map<std::string, std::shared_ptr<Font>>& Cache() {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    return cache;
}

// The fonts found for each family asked for, by the name as given: a lookup builds no string, so
// laying a label out allocates nothing for its font.
struct FamilyFonts {
    std::shared_ptr<Font> regular, bold;
};
std::map<std::string, FamilyFonts, std::less<>>& Families() {
    static std::map<std::string, FamilyFonts, std::less<>> families;
    return families;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 0x7F can be, hence the
    // unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Fontconfig's best match for a pattern such as "DejaVu Sans:bold"; it substitutes another family when the
// requested one is missing, which the caller detects by comparing families.
std::string Match(const std::string& pattern, std::string* family) {
    if (!FcInit()) return "";
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return "";
    // Both substitutions come before FcFontMatch, which expects a pattern already completed by the
    // configuration's rules and the defaults.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string path;
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* fam = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<char*>(file);
        if (family && FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch)
            *family = reinterpret_cast<char*>(fam);
        // The strings read above belong to match, so they are copied into std::string before it is
        // destroyed.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return path;
}

// A failure returns null and stores nothing, so the next call for that path reads the file again.
// A cache hit leaves error untouched.
std::shared_ptr<Font> LoadFile(const std::string& path, std::string& error) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto font = Font::Load(path, error);
    if (font) cache[path] = font;
    return font;
}

std::shared_ptr<Font> FallbackLocked() {
    auto& cache = Cache();
    if (auto it = cache.find("#fallback"); it != cache.end()) return it->second;
    std::string error;
    std::shared_ptr<Font> font;
    // Tried in order until one gives a file that also loads; a match whose file cannot be read
    // moves on to the next pattern.
    for (const char* pattern : {"sans-serif", ""}) {
        std::string path = Match(pattern, nullptr);
        if (!path.empty() && (font = LoadFile(path, error))) break;
    }
    if (!font) {
        Log::Error("Fonts: no usable system font found; drawing text as boxes");
        font = Font::BuiltIn();
    }
    cache["#fallback"] = font;
    return font;
}

std::shared_ptr<Font> FamilyLocked(const std::string& family, bool bold) {
    auto& families = Families();
    // An entry may hold one weight only: after a regular request its bold is still null, so a bold
    // request goes on to the search below.
    if (auto it = families.find(family); it != families.end())
        if (const auto& found = bold ? it->second.bold : it->second.regular) return found;
    std::string matched;
    std::string path = Match(family + (bold ? ":weight=bold" : ""), &matched);
    std::shared_ptr<Font> font;
    // Case is ignored, so "dejavu sans" accepts a match named "DejaVu Sans". Each spelling gets
    // its own entry in Families but shares the Font through the path cache.
    if (!path.empty() && Lower(matched) == Lower(family)) {
        std::string error;
        font = LoadFile(path, error);
        if (!font) Log::Error("Fonts: font '" + family + "' at " + path + " cannot be read (" + error + ")");
    } else {
        Log::Error("Fonts: font '" + family + "' is not installed" +
                   (matched.empty() ? std::string() : " (closest: '" + matched + "')"));
    }
    if (!font) {
        font = FallbackLocked();
        Log::Warning("Fonts: using '" + font->family() + "' in place of '" + family + "'");
    }
    FamilyFonts& fonts = families[family];
    (bold ? fonts.bold : fonts.regular) = font;
    return font;
}

}  // namespace

std::string Fonts::FindFile(const std::string& family, bool bold, std::string* matchedFamily) {
    std::lock_guard lock(fontsMutex);
    std::string matched;
    std::string path = Match(family + (bold ? ":weight=bold" : ""), &matched);
    // Set even when the family differs and the result is empty, so the caller can name the closest
    // font.
    if (matchedFamily) *matchedFamily = matched;
    return Lower(matched) == Lower(family) ? path : "";
}

std::shared_ptr<Font> Fonts::Family(const std::string& family, bool bold) {
    std::lock_guard lock(fontsMutex);
    return FamilyLocked(family, bold);
}

std::shared_ptr<Font> Fonts::LoadOrFallback(const std::string& path) {
    std::lock_guard lock(fontsMutex);
    std::string error;
    if (auto font = LoadFile(path, error)) return font;
    Log::Error("Fonts: " + error + "; using a fallback font");
    return FallbackLocked();
}

std::shared_ptr<Font> Fonts::Fallback() {
    std::lock_guard lock(fontsMutex);
    return FallbackLocked();
}

std::shared_ptr<Font> Fonts::Get(FontStyle style) {
    // The text styles leave locking to Family; the icon branch takes the lock itself and so calls
    // only the helpers.
    switch (style) {
        case FontStyle::Bold:
            return Family("DejaVu Sans", true);
        case FontStyle::Icons: {
            std::lock_guard lock(fontsMutex);
            auto& cache = Cache();
            if (auto it = cache.find("#icons"); it != cache.end()) return it->second;
            // The web font's TrueType outlines, rather than the OpenType file fontconfig may list first.
            std::string matched;
            std::string path = Match("FontAwesome:fontformat=TrueType", &matched);
            std::shared_ptr<Font> font;
            std::string error;
            if (!path.empty() && Lower(matched) == "fontawesome") font = LoadFile(path, error);
            if (!font) {
                Log::Error(
                    "Fonts: icon font Font Awesome is not installed (fonts-font-awesome); icons show as "
                    "text");
                font = FallbackLocked();
            }
            cache["#icons"] = font;
            return font;
        }
        case FontStyle::Regular:
        default:
            return Family("DejaVu Sans", false);
    }
}

std::shared_ptr<Font> Fonts::ByKey(const std::string& key, bool bold) {
    // Only the keywords are compared in lower case; any other key reaches Family as it was
    // spelled. The bold flag has no effect on "bold" or the icon names.
    std::string k = Lower(key);
    if (k.empty() || k == "regular" || k == "default")
        return Get(bold ? FontStyle::Bold : FontStyle::Regular);
    if (k == "bold") return Get(FontStyle::Bold);
    if (k == "icons" || k == "fontawesome" || k == "font awesome") return Get(FontStyle::Icons);
    return Family(key, bold);
}

void Fonts::Reset() {
    std::lock_guard lock(fontsMutex);
    // Both maps own fonts, so clearing just one would leave old fonts to be found through the
    // other. A font that a caller still holds lives on.
    Cache().clear();
    Families().clear();
}

}  // namespace engine
