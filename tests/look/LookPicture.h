#pragma once
// A screenshot read back for look tests, with the contrast measures of readable text (relative
// luminance and contrast ratio as in WCAG 2) and the boxes of the UI tree turned into its pixels.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// A box of pixels, counted from the top-left as a picture is read.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class LookPicture {
  public:
    static LookPicture Load(const std::string& path);  // empty when it cannot be read
    bool empty() const { return rgb_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb At(int x, int y) const { return rgb_[static_cast<size_t>(y) * width_ + x]; }

    // The box of a `query` answer's rect (pixels from the bottom-left), clipped to the picture.
    PixelBox Box(const nlohmann::json& rect) const;

    // The contrast of a label drawn in `ink` against what lies right around its glyphs: the pixels
    // two pixels away from the ink (just past the glyphs' soft edge), the least contrasting quarter
    // of them counted. 0 when fewer
    // than `minInk` pixels of the ink are in the box (the label is not to be seen at all).
    double TextContrast(PixelBox box, Rgb ink, int minInk = 40) const;

    // How well a bar stands out: the stronger of its edge's and its middle's contrast against the
    // picture beside it (both sides together).
    double BarContrast(PixelBox box) const;

    static double Luminance(Rgb c);
    static double Contrast(double a, double b);  // >= 1
    static Rgb FromHex(const std::string& hex);  // "RRGGBB"

  private:
    double MedianLuminance(int x0, int y0, int x1, int y1) const;
    int width_ = 0, height_ = 0;
    std::vector<Rgb> rgb_;
};
