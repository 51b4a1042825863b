/*
 * Turns the theme file into ThemeData values and serves them by id. The text goes from Load
 * through Parse to FromJson, which starts from the struct's defaults and replaces what the file
 * supplies. Get reads the default file on its first call, keeps the themes for the life of the
 * process and falls back to Plain for an id it lacks. A theme returned by Get therefore has at
 * least one background, which the scene builder relies on when it reads the first one. File and
 * JSON errors end in a log entry and an empty list.
 */
#include "game/scenes/ThemeData.h"

#include <exception>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

#ifndef VELMORA_ASSETS_DIR
// A relative path, so it depends on the working directory unless the build defines its own.
#define VELMORA_ASSETS_DIR "assets"
#endif

using nlohmann::json;

namespace {

// A missing key, a value that is not a string and a string FromHex cannot read all end in the
// fallback.
engine::Color ColorOf(const json& node, const char* key, engine::Color fallback) {
    if (!node.contains(key) || !node[key].is_string()) return fallback;
    return engine::Color::FromHex(node[key].get<std::string>()).value_or(fallback);
}

// Whole numbers pass is_number too, so 2 in the file reads as 2.0.
float FloatOf(const json& node, const char* key, float fallback) {
    return node.contains(key) && node[key].is_number() ? node[key].get<float>() : fallback;
}

std::string StringOf(const json& node, const char* key, const std::string& fallback) {
    return node.contains(key) && node[key].is_string() ? node[key].get<std::string>() : fallback;
}

// Wrongly typed values reach their fallback only through the three helpers. The plain value() and
// get() calls throw instead, for example on a text "id", and Parse catches that.
ThemeData FromJson(const json& t) {
    ThemeData d;
    d.id = t.value("id", 0);
    d.name = StringOf(t, "name", d.name);
    const json tile = t.value("tile", json::object());
    d.tileModel = StringOf(tile, "model", d.tileModel);
    // An array of any other length leaves the default scale.
    if (tile.contains("scale") && tile["scale"].is_array() && tile["scale"].size() == 3)
        d.tileScale = {tile["scale"][0].get<float>(), tile["scale"][1].get<float>(),
                       tile["scale"][2].get<float>()};
    d.topFire = tile.value("topFire", false);
    d.glow = FloatOf(tile, "glow", d.glow);
    d.trim = ColorOf(tile, "trim", d.trim);
    for (const json& b : t.value("backgrounds", json::array())) {
        ThemeBackground bg;
        bg.top = ColorOf(b, "top", engine::Color::White());
        // Falls back to the top colour just read, so a background with only "top" gets a flat sky.
        bg.bottom = ColorOf(b, "bottom", bg.top);
        bg.color = ColorOf(b, "color", engine::Color::White());
        bg.colorSub = ColorOf(b, "colorSub", engine::Color::White());
        d.backgrounds.push_back(bg);
    }
    const json light = t.value("light", json::object());
    d.ambient = ColorOf(light, "ambient", d.ambient);
    d.sun = ColorOf(light, "sun", d.sun);
    d.sunIntensity = FloatOf(light, "intensity", d.sunIntensity);
    const json fog = t.value("fog", json::object());
    // Needs the backgrounds parsed above: without its own colour the fog takes the bottom of the
    // first sky.
    d.fogColor = ColorOf(fog, "color", d.backgrounds.empty() ? d.fogColor : d.backgrounds[0].bottom);
    d.fogStart = FloatOf(fog, "start", d.fogStart);
    d.fogEnd = FloatOf(fog, "end", d.fogEnd);
    const json ground = t.value("ground", json::object());
    d.groundColor = ColorOf(ground, "color", d.groundColor);
    d.groundY = FloatOf(ground, "y", d.groundY);
    // The key's presence switches the grid on, so an unreadable colour still gives a grid, in the
    // default white.
    d.groundGrid = ground.contains("grid");
    d.gridColor = ColorOf(ground, "grid", d.gridColor);
    d.groundDetail = StringOf(ground, "detail", "");
    d.groundDetailColor = ColorOf(ground, "detailColor", d.groundDetailColor);
    const json trees = t.value("trees", json::object());
    d.treesKind = StringOf(trees, "kind", "");
    d.treesColor = ColorOf(trees, "color", d.treesColor);
    d.treesAccent = ColorOf(trees, "accent", d.treesAccent);
    d.treesSpacing = FloatOf(trees, "spacing", d.treesSpacing);
    d.treesOffset = FloatOf(trees, "offset", d.treesOffset);
    if (trees.contains("height") && trees["height"].is_array() && trees["height"].size() == 2) {
        d.treesMinHeight = trees["height"][0].get<float>();
        d.treesMaxHeight = trees["height"][1].get<float>();
    }
    const json effects = t.value("effects", json::object());
    d.ambientEffect = StringOf(effects, "ambient", "");
    d.ambientColor = ColorOf(effects, "ambientColor", d.ambientColor);
    d.burstColor = ColorOf(effects, "burst", d.burstColor);
    d.fireColor = ColorOf(effects, "fire", d.fireColor);
    return d;
}

}  // namespace

// Entry i belongs to backgrounds[i]; the order must stay the same as in colorSub().
std::vector<engine::Color> ThemeData::colors() const {
    std::vector<engine::Color> out;
    for (const ThemeBackground& b : backgrounds) out.push_back(b.color);
    return out;
}

std::vector<engine::Color> ThemeData::colorSub() const {
    std::vector<engine::Color> out;
    for (const ThemeBackground& b : backgrounds) out.push_back(b.colorSub);
    return out;
}

std::string ThemeCatalog::DefaultPath() { return std::string(VELMORA_ASSETS_DIR) + "/themes.json"; }

std::vector<ThemeData> ThemeCatalog::Parse(const std::string& jsonText) {
    std::vector<ThemeData> out;
    try {
        const json doc = json::parse(jsonText);
        // A missing "themes" key throws here, as does a broken theme inside FromJson.
        for (const json& t : doc.at("themes")) out.push_back(FromJson(t));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Pondrel ThemeCatalog.Parse ex:") + e.what());
        // All or nothing: if the third theme throws, the two already read are dropped as well.
        out.clear();
    }
    return out;
}

std::vector<ThemeData> ThemeCatalog::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error("Pondrel ThemeCatalog.Load ex: cannot read " + path);
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

ThemeData ThemeCatalog::Plain(int id) {
    ThemeData d;
    d.id = id;
    d.backgrounds = {
        {engine::Color::Hex("#2B2D42"), engine::Color::Hex("#8D99AE"), engine::Color::Hex("#EF233C"),
         engine::Color::Hex("#EDF2F4")},
        {engine::Color::Hex("#264653"), engine::Color::Hex("#2A9D8F"), engine::Color::Hex("#E9C46A"),
         engine::Color::Hex("#F4A261")},
        {engine::Color::Hex("#3D405B"), engine::Color::Hex("#81B29A"), engine::Color::Hex("#F2CC8F"),
         engine::Color::Hex("#E07A5F")},
    };
    // The same rule as in FromJson: the fog matches the bottom of the first sky.
    d.fogColor = d.backgrounds[0].bottom;
    return d;
}

// The returned reference stays valid, since both maps are static and a std::map does not move its
// entries when it grows.
const ThemeData& ThemeCatalog::Get(int id) {
    static const std::map<int, ThemeData> themes = [] {
        std::map<int, ThemeData> byId;
        for (ThemeData& t : Load(DefaultPath()))
            if (t.backgrounds.size() >= 1) byId[t.id] = std::move(t);
        return byId;
    }();
    static std::map<int, ThemeData> plain;
    if (auto it = themes.find(id); it != themes.end()) return it->second;
    // An id already present keeps its entry, so references handed out earlier still show the same
    // theme.
    auto [it, added] = plain.try_emplace(id, Plain(id));
    return it->second;
}
