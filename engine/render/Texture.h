#pragma once
// An RGBA8 image kept on the CPU. The renderer uploads it to the GPU when it is first drawn and again
// whenever its pixels change (version); game and UI code never touch the GPU copy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

class Texture {
  public:
    /* CREATION */
    Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = "");
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    static std::shared_ptr<Texture> LoadPng(const std::string& path, std::string& error);  // null on failure

    /* PIXELS (rows from the top, 4 bytes per pixel, straight alpha) */
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixels(std::vector<uint8_t> rgba);     // same size; the renderer uploads it again
    uint64_t version() const { return version_; }  // bumped by every change of the pixels
    bool opaque() const;                            // every pixel fully opaque (checked once per version)
    const std::string& name() const { return name_; }

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;

    /* GPU SIDE (the renderer's bookkeeping; 0 while never uploaded) */
    mutable uint32_t gpuHandle = 0;
    mutable uint64_t gpuVersion = 0;

  private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    std::string name_;
    uint64_t version_ = 1;
    mutable uint64_t opaqueVersion_ = 0;  // the version opaque_ was worked out for
    mutable bool opaque_ = false;
};

// GPU objects whose CPU owner went away; the renderer deletes them on its next frame.
void QueueGpuTextureRelease(uint32_t handle);
std::vector<uint32_t> TakeGpuTextureReleases();

}  // namespace engine
