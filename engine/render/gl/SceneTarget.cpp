/*
 * Draws the 3D scene into renderbuffers of its own size and sample count, then copies the colour
 * onto the screen's framebuffer. Prepare comes first and rebuilds the buffers when a setting
 * changes; the caller draws into frame() only if it returned true, and Present then resolves and
 * scales the result. Size, sample count and the failure flag persist between calls, so an
 * unchanged request makes no GL calls.
 */
#include "engine/render/gl/SceneTarget.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Leaves the new buffer bound, so Prepare unbinds it when done; a sample count of 0 gives plain
// storage.
GLuint Renderbuffer(GLenum format, int width, int height, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return buffer;
}

// Ends with framebuffer 0 bound, whatever was bound before, so Prepare binds a framebuffer again
// before attaching more.
bool Complete(GLuint frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

}  // namespace

bool SceneTarget::Prepare(int width, int height, int samples) {
    if (width == width_ && height == height_ && samples == samples_) return !failed_;
    Release();
    width_ = width, height_ = height, samples_ = samples;
    glGenFramebuffers(1, &frame_);
    colour_ = Renderbuffer(GL_RGBA8, width, height, samples);
    depth_ = Renderbuffer(GL_DEPTH24_STENCIL8, width, height, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = Complete(frame_);
    // Only colour is resolved, so this second framebuffer gets no depth buffer.
    if (ok && samples > 0) {
        glGenFramebuffers(1, &resolved_);
        resolvedColour_ = Renderbuffer(GL_RGBA8, width, height, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColour_);
        ok = Complete(resolved_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    failed_ = !ok;
    if (failed_) {
        Log::Warning("Renderer: no offscreen scene target of " + std::to_string(width) + " x " +
                     std::to_string(height) + " with " + std::to_string(samples) +
                     " samples; the scene is drawn straight to the screen");
        // Release also clears the settings and failed_, so they are set again after it.
        Release();
        width_ = width, height_ = height, samples_ = samples;  // not tried again until they change
        failed_ = true;
    }
    return !failed_;
}

void SceneTarget::Present(int screenWidth, int screenHeight) {
    GLuint source = frame_;
    if (samples_ > 0) {  // resolve first: a multisampled blit cannot scale or change format
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolved_;
    }
    const bool scaled = width_ != screenWidth || height_ != screenHeight;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A 960 x 540 scene on a 1920 x 1080 screen is smoothed by linear filtering; at equal sizes
    // nearest copies the pixels unchanged.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
}

void SceneTarget::Release() {
    if (frame_) glDeleteFramebuffers(1, &frame_);
    if (resolved_) glDeleteFramebuffers(1, &resolved_);
    GLuint buffers[3] = {colour_, depth_, resolvedColour_};
    for (GLuint b : buffers)
        if (b) glDeleteRenderbuffers(1, &b);
    frame_ = colour_ = depth_ = resolved_ = resolvedColour_ = 0;
    width_ = height_ = 0;
    // Along with the zero size, -1 makes the next Prepare see a change and build anew.
    samples_ = -1;
    failed_ = false;
}

}  // namespace engine
