/*
 * Keeps image pixels in CPU memory at exactly four bytes per pixel and counts their changes, so
 * whoever holds a GPU copy can tell when it is out of date. A destroyed texture does not delete
 * its GPU object but queues the handle under a mutex. The renderer later takes the whole queue and
 * deletes the objects, so a texture can go away on a thread without a GL context.
 */
#include "engine/render/Texture.h"

#include <mutex>
#include <stb/stb_image.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Never destroyed: cached textures are released during exit, after ordinary statics are gone.
std::mutex& ReleaseMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::vector<uint32_t>& Releases() {
    static auto* releases = new std::vector<uint32_t>;
    return *releases;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      pixels_(std::move(rgba)),
      name_(std::move(name)) {
    // Missing bytes become 255: a 2 x 2 image given 12 bytes gets opaque white as its last pixel.
    // Extra bytes are cut.
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 255);
}

Texture::~Texture() {
    if (gpuHandle) QueueGpuTextureRelease(gpuHandle);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error =
            "cannot read image " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return nullptr;
    }
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(pixels), path);
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
    rgba.resize(static_cast<size_t>(width_) * height_ * 4, 255);
    pixels_ = std::move(rgba);
    ++version_;
}

bool Texture::opaque() const {
    if (opaqueVersion_ != version_) {
        opaque_ = true;
        // Looks at the alpha bytes alone and stops at the first one below 255.
        for (size_t i = 3; i < pixels_.size() && opaque_; i += 4) opaque_ = pixels_[i] == 255;
        opaqueVersion_ = version_;
    }
    return opaque_;
}

void QueueGpuTextureRelease(uint32_t handle) {
    std::lock_guard lock(ReleaseMutex());
    Releases().push_back(handle);
}

std::vector<uint32_t> TakeGpuTextureReleases() {
    std::lock_guard lock(ReleaseMutex());
    std::vector<uint32_t> out;
    // Swapping empties the queue inside the lock, so a queued handle is handed out once.
    out.swap(Releases());
    return out;
}

}  // namespace engine
