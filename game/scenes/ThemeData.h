#pragma once
// The visual data of one game scene, read from assets/themes.json: its backgrounds (sky gradient,
// tile colour and scenery colour for each), the tile model, lights and fog, the ground, the scenery
// and the effects. A missing or broken file is logged and leaves a plain built-in theme.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

struct ThemeBackground {
    engine::Color top, bottom;  // sky gradient
    engine::Color color;        // tile colour over this background
    engine::Color colorSub;     // scenery colour over this background
};

struct ThemeData {
    int id = 0;
    std::string name = "Plain";
    // Tile model: "slab", "disc", "ring", "pillar", "layered", "ice", "standing", "outlined".
    std::string tileModel = "slab";
    engine::Vec3 tileScale{2, 0.3f, 2};
    bool topFire = false;  // the tile carries a "TOP-FIRE" glow
    float glow = 0.1f;     // share of the tile colour it emits
    engine::Color trim = engine::Color::White();
    std::vector<ThemeBackground> backgrounds;
    engine::Color ambient{0.5f, 0.5f, 0.55f}, sun = engine::Color::White();
    float sunIntensity = 0.9f;
    engine::Color fogColor = engine::Color::White();
    float fogStart = 30, fogEnd = 100;
    engine::Color groundColor{0.3f, 0.3f, 0.35f};
    float groundY = -4;
    bool groundGrid = false;
    engine::Color gridColor = engine::Color::White();
    std::string groundDetail;  // the floor's detail: "ripples", "tufts", "" (none)
    engine::Color groundDetailColor = engine::Color::White();
    // Scenery kind: "pillars", "mesas", "orbs", "trees", "blossoms", "pines", "candies", "" (none).
    std::string treesKind;
    engine::Color treesColor = engine::Color::White(), treesAccent = engine::Color::White();
    float treesSpacing = 12, treesOffset = 9;
    float treesMinHeight = 3, treesMaxHeight = 8;
    // Ambient effect: "stars", "dust", "bubbles", "petals", "snow", "confetti", "" (none).
    std::string ambientEffect;
    engine::Color ambientColor = engine::Color::White();
    engine::Color burstColor = engine::Color::White();
    engine::Color fireColor{1, 0.9f, 0.5f};

    std::vector<engine::Color> colors() const;    // tile colour per background
    std::vector<engine::Color> colorSub() const;  // scenery colour per background
};

class ThemeCatalog {
  public:
    static constexpr int kThemes = 8;
    static std::string DefaultPath();                                  // assets/themes.json
    static std::vector<ThemeData> Parse(const std::string& jsonText);  // themes in file order; [] if broken
    static std::vector<ThemeData> Load(const std::string& path);       // read and parse; [] if unreadable
    static const ThemeData& Get(int id);  // from the default file (read once), else a built-in theme
    static ThemeData Plain(int id);       // the built-in stand-in
};
