#pragma once
// Random numbers without repeats, shuffling, size and picture helpers, and dates.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine

class ZarnHelper {
  public:
    /* RANDOM NUMBERS */
    static int RandomIgnoreNumber(int min, int max,
                                  const std::vector<int>& ignore);  // min..max-1 not ignored
    static std::vector<int> RandomListIgnoreNumber(int min, int max, int count,
                                                   const std::vector<int>& ignore);
    template <typename T>
    static void Shuffle(std::vector<T>& list);  // Fisher-Yates from the end

    /* SIZES */
    static float ScaleToFitSize(float width, float height, float boundWidth, float boundHeight);
    static engine::Vec2 ClampeSizeDelta(engine::Vec2 current, engine::Vec2 bound);
    static engine::Vec3 GetRatio(engine::Vec3 current, engine::Vec3 target);  // target / current
    static std::vector<engine::Vec2>& RotateUV(std::vector<engine::Vec2>& uv, float rotationRadians);

    /* PICTURES */
    static std::shared_ptr<engine::Texture> LoadTextureFromFile(const std::string& path);  // also .png, .jpg
    static bool SaveTextureToFile(const engine::Texture& texture, const std::string& path);  // as PNG
    static std::shared_ptr<engine::Texture> ScaleTexture(const engine::Texture& source, int targetWidth,
                                                         int targetHeight);             // nearest neighbour
    static std::shared_ptr<engine::Texture> DeCompress(const engine::Texture& source);  // a plain copy

    /* DATES AND PLACES */
    static engine::DateTime CalculateTomorrow(const engine::DateTime& date);  // midnight after date
    static engine::Vec3 GetRelativePosition(const engine::Transform& parent, const engine::Transform& item);
};

template <typename T>
void ZarnHelper::Shuffle(std::vector<T>& list) {
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
        int k = engine::Random::Range(0, n);
        std::swap(list[n - 1], list[k]);
    }
}
