/*
 * Turns a screenshot into float RGB pixels and measures how well text and bars stand out in it.
 * Load fills the pixel array, Box turns a UI rect into clipped pixel bounds, and TextContrast and
 * BarContrast sample around those bounds. Both measures return 0 when they have nothing to sample;
 * a real ratio is at least 1, so any minimum a caller asks for then fails.
 */
#include "tests/look/LookPicture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Sum of the three channel differences, from 0 to 3. The ink limit of 0.06 thus allows about 15
// steps of 255 over all channels together.
float Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

double Linear(float c) { return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

}  // namespace

LookPicture LookPicture::Load(const std::string& path) {
    LookPicture p;
    int n = 0;
    // Forcing 3 channels keeps the i * 3 stride right for grey or alpha images too; n only
    // receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &p.width_, &p.height_, &n, 3);
    if (!data) return p;
    p.rgb_.resize(static_cast<size_t>(p.width_) * p.height_);
    for (size_t i = 0; i < p.rgb_.size(); ++i)
        p.rgb_[i] = {data[i * 3] / 255.0f, data[i * 3 + 1] / 255.0f, data[i * 3 + 2] / 255.0f};
    stbi_image_free(data);
    return p;
}

PixelBox LookPicture::Box(const nlohmann::json& rect) const {
    const double x = rect.value("x", 0.0), y = rect.value("y", 0.0);
    const double w = rect.value("width", 0.0), h = rect.value("height", 0.0);
    PixelBox b;
    b.x0 = std::clamp(static_cast<int>(std::floor(x)), 0, width_);
    b.x1 = std::clamp(static_cast<int>(std::ceil(x + w)), 0, width_);
    // The rect counts y upwards, so its top edge becomes the smaller row: at height 640, y 600 and
    // h 30 give rows 10 to 40. Floor and ceil round outwards to keep partly covered pixels.
    b.y0 = std::clamp(static_cast<int>(std::floor(height_ - (y + h))), 0, height_);
    b.y1 = std::clamp(static_cast<int>(std::ceil(height_ - y)), 0, height_);
    return b;
}

double LookPicture::Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double LookPicture::Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

Rgb LookPicture::FromHex(const std::string& hex) {
    // Digits after the sixth, such as an alpha pair, are dropped; an empty string parses as 0,
    // black.
    const long v = std::strtol(hex.substr(0, 6).c_str(), nullptr, 16);
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
}

double LookPicture::TextContrast(PixelBox box, Rgb ink, int minInk) const {
    const int pad = 5;
    // The window is wider than the box so that glyphs touching its border still have surroundings
    // to sample. Ink is searched in the box alone.
    const int x0 = std::max(0, box.x0 - pad), x1 = std::min(width_, box.x1 + pad);
    const int y0 = std::max(0, box.y0 - pad), y1 = std::min(height_, box.y1 + pad);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return 0;
    // The ink's pixels; around them, each pixel's distance in whole pixels to the nearest one.
    std::vector<char> isInk(static_cast<size_t>(w) * h, 0);
    int inks = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (Distance(At(x, y), ink) < 0.06f) {
                isInk[static_cast<size_t>(y - y0) * w + (x - x0)] = 1;
                ++inks;
            }
    if (inks < minInk) return 0;
    const auto distance = [&](int x, int y) {
        // 1000 stands for no ink within the 4 pixels searched. Diagonal steps count as one, so the
        // rings are square.
        int best = 1000;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && nx < w && ny >= 0 && ny < h && isInk[static_cast<size_t>(ny) * w + nx])
                    best = std::min(best, std::max(std::abs(dx), std::abs(dy)));
            }
        return best;
    };
    const double inkL = Luminance(ink);
    std::vector<double> ratios;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d = distance(x, y);
            if (d == 2) ratios.push_back(Contrast(inkL, Luminance(At(x0 + x, y0 + y))));
        }
    if (ratios.empty()) return 0;
    std::sort(ratios.begin(), ratios.end());
    // With 200 samples this is index 50 of the ascending ratios.
    return ratios[ratios.size() / 4];
}

double LookPicture::MedianLuminance(int x0, int y0, int x1, int y1) const {
    std::vector<double> l;
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) l.push_back(Luminance(At(x, y)));
    if (l.empty()) return 0;
    // A partial sort suffices for the median; an even count takes the upper middle value.
    std::nth_element(l.begin(), l.begin() + static_cast<long>(l.size() / 2), l.end());
    return l[l.size() / 2];
}

double LookPicture::BarContrast(PixelBox box) const {
    const int w = box.x1 - box.x0;
    if (w <= 0 || box.y1 <= box.y0) return 0;
    const int inset = std::max(1, w / 4);
    const double edge = MedianLuminance(box.x0, box.y0, box.x0 + 2, box.y1);
    const double middle = MedianLuminance(box.x0 + inset, box.y0, box.x1 - inset, box.y1);
    std::vector<double> l;
    // x1 is already one past the bar, so both sides are sampled 4, 7 and 10 pixels from its
    // outermost columns. Columns off the picture are skipped.
    for (int y = std::max(0, box.y0); y < std::min(height_, box.y1); ++y)
        for (int x : {box.x0 - 10, box.x0 - 7, box.x0 - 4, box.x1 + 3, box.x1 + 6, box.x1 + 9})
            if (x >= 0 && x < width_) l.push_back(Luminance(At(x, y)));
    if (l.empty()) return 0;
    std::nth_element(l.begin(), l.begin() + static_cast<long>(l.size() / 2), l.end());
    const double beside = l[l.size() / 2];
    return std::max(Contrast(edge, beside), Contrast(middle, beside));
}
