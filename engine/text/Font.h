#pragma once
// One typeface: its metrics and glyph outlines (a TrueType file read by stb_truetype), or the
// built-in fallback that draws every character as a box. Sizes are in pixels per em.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct GlyphMetrics {
    float advance = 0;     // pen advance in pixels
    float x0 = 0, y0 = 0;  // bitmap box relative to the pen on the baseline, y up
    float x1 = 0, y1 = 0;
};

struct GlyphBitmap {
    int width = 0, height = 0;  // coverage bytes, rows from the top
    int left = 0, top = 0;      // offset of the top-left pixel from the pen, y up
    std::vector<uint8_t> coverage;
};

class Font {
  public:
    /* LOADING */
    static std::shared_ptr<Font> Load(const std::string& path, std::string& error);  // null on failure
    static std::shared_ptr<Font> BuiltIn();  // boxes for every glyph; never fails
    ~Font();

    /* IDENTITY */
    const std::string& path() const { return path_; }  // empty for the built-in font
    const std::string& family() const { return family_; }
    bool builtIn() const { return data_.empty(); }
    uint32_t id() const { return id_; }  // unique per loaded font (atlas keys)

    /* METRICS (pixels for a size in pixels per em) */
    float ascent(float size) const;   // above the baseline, positive
    float descent(float size) const;  // below the baseline, negative
    float lineGap(float size) const;
    float lineHeight(float size) const { return ascent(size) - descent(size) + lineGap(size); }
    bool HasGlyph(uint32_t codepoint) const;
    GlyphMetrics Metrics(uint32_t codepoint, float size) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;

    /* RASTERISING (CPU only) */
    GlyphBitmap Rasterize(uint32_t codepoint, int size) const;

  private:
    Font() = default;
    float Scale(float size) const;

    std::string path_;
    std::string family_;
    std::vector<unsigned char> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;  // font units
    uint32_t id_ = 0;
};

}  // namespace engine
