/*
 * Draws a whole frame with OpenGL from the engine's live components. DrawFrame first deletes GPU
 * objects whose owners are gone, then lets cameras with a target texture draw, since the main
 * scene may show their pictures. Backgrounds and the main camera's scene follow, through an
 * offscreen target when one is used, and last come the UI and the toast. Flat geometry gathers in
 * one shared batch that FlushBatch draws and empties, while meshes are drawn one by one. GL state
 * carries over between these steps, so their order matters. The GL context must be current from
 * Init to the destructor.
 */
#include "engine/render/gl/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Toast.h"
#include "engine/render/BackgroundImage.h"
#include "engine/render/Camera.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/Batch.h"
#include "engine/render/gl/Geometry.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/SceneTarget.h"
#include "engine/render/gl/UiPass.h"
#include "engine/text/Fonts.h"
#include "engine/text/GlyphAtlas.h"

#if __has_include("engine/fx/ParticleSystem.h")
#include "engine/fx/ParticleSystem.h"
#define VELMORA_HAS_PARTICLES 1
#endif

namespace engine {
namespace {

// Puts the version and precision lines in front of the body, so a shader source must not bring a
// version line of its own. Returns 0 with the log in error when compiling fails; a log longer than
// the buffer is cut.
GLuint Compile(GLenum type, const char* body, std::string& error) {
    std::string source = std::string("#version 330 core\nprecision highp float;\n") + body;
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles both stages and joins them into a program, or returns 0. The fragment shader is skipped
// once the vertex shader has failed, so error keeps the first message.
GLuint Link(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!vs || !fs) return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("program: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Uniform locations looked up once per program. Names are string literals, found again by their
// address, so a lookup builds no string.
class Uniforms {
  public:
    // The cache is not emptied here, so an object serves one program and is bound before the first
    // lookup.
    void Bind(GLuint program) { program_ = program; }
    // The key is the pointer, not the text: a reused buffer would find the location of an older
    // name. The same name at two addresses just costs a second lookup. A name the program lacks
    // gives -1, which is cached too and which the glUniform calls ignore.
    GLint operator[](const char* name) {
        auto it = cache_.find(name);
        if (it != cache_.end()) return it->second;
        GLint loc = glGetUniformLocation(program_, name);
        cache_[name] = loc;
        return loc;
    }

  private:
    GLuint program_ = 0;
    std::unordered_map<const char*, GLint> cache_;
};

// Lights packed as the glUniform array calls read them: three floats per direction and colour,
// four per point light with its range in the last. Everything starts at zero, so unused slots are
// sent as zeros. The room for 2 directional and 8 point lights matches the counts passed in
// UseMeshProgram.
struct FrameLights {
    int directional = 0;
    float dirDir[2 * 3] = {};
    float dirColor[2 * 3] = {};
    int points = 0;
    float pointPos[8 * 4] = {};
    float pointColor[8 * 3] = {};
};

// Owns the programs, the batch buffers and the glyph texture, and needs a successful Init before
// it draws. Handles of textures and meshes are stored in those objects instead and come back
// through the release queues.
class GlBackend final : public RenderBackend {
  public:
    bool Init(std::string& error) {
        meshProgram_ = Link(gl::kMeshVertex, gl::kMeshFragment, error);
        batchProgram_ = meshProgram_ ? Link(gl::kBatchVertex, gl::kBatchFragment, error) : 0;
        if (!batchProgram_) return false;
        mesh_.Bind(meshProgram_);
        batchU_.Bind(batchProgram_);

        glGenVertexArrays(1, &batchVao_);
        glGenBuffers(1, &batchVbo_);
        glGenBuffers(1, &batchIbo_);
        // The vertex array records the attribute layout and the buffers behind it, so FlushBatch
        // has only to bind it and refill the buffers.
        glBindVertexArray(batchVao_);
        glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
        const GLsizei stride = sizeof(BatchVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(BatchVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(BatchVertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(BatchVertex, r)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(BatchVertex, mode)));
        glBindVertexArray(0);

        GlyphAtlas& atlas = GlyphAtlas::Shared();
        glGenTextures(1, &glyphTexture_);
        glBindTexture(GL_TEXTURE_2D, glyphTexture_);
        // The atlas has one byte per pixel; the default alignment of 4 would skew rows whose width
        // is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.size(), atlas.size(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        int first, last;
        // The whole atlas has just been uploaded, so the rows marked so far are taken and dropped;
        // otherwise the first UploadGlyphs would send them again.
        atlas.TakeDirtyRows(first, last);
        white_ = GeneratedTextures::White();
        const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        software_ = renderer.find("llvmpipe") != std::string::npos ||
                    renderer.find("softpipe") != std::string::npos ||
                    renderer.find("Software") != std::string::npos;
        Log::Info(std::string("Renderer: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                  ", " + renderer);
        return true;
    }

    // Needs the context the objects were made in. After a failed Init some handles are still 0,
    // which the glDelete calls ignore.
    ~GlBackend() override {
        glDeleteProgram(meshProgram_);
        glDeleteProgram(batchProgram_);
        glDeleteVertexArrays(1, &batchVao_);
        glDeleteBuffers(1, &batchVbo_);
        glDeleteBuffers(1, &batchIbo_);
        glDeleteTextures(1, &glyphTexture_);
    }

    int drawCalls() const override { return drawCalls_; }
    bool softwareRasteriser() const override { return software_; }

    // Reads the framebuffer bound at the time of the call and turns the rows over: with height 3,
    // output row 0 comes from raw row 2. When GL reports an error, rgba is left untouched.
    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) override {
        std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        if (glGetError() != GL_NO_ERROR) return false;
        rgba.resize(raw.size());
        const size_t row = static_cast<size_t>(width) * 4;
        for (int y = 0; y < height; ++y)  // OpenGL's rows start at the bottom
            std::copy_n(&raw[(height - 1 - y) * row], row, &rgba[y * row]);
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque
        return true;
    }

    // Draws one frame in a fixed order. The UI comes after Present, so the render scale applies to
    // the backgrounds and the scene but not to the UI.
    void DrawFrame(int width, int height) override {
        drawCalls_ = 0;
        width_ = width;
        height_ = height;
        ReleaseDeadObjects();
        DrawTextureCameras();
        const bool offscreen = BeginScene(width, height);
        // glClear obeys the scissor rectangle and the depth mask; either one left over from
        // earlier drawing would leave old pixels or depths behind.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);

        Camera* camera = Camera::main();
        Color clear = camera ? camera->backgroundColor : Color::Black();
        glClearColor(clear.r, clear.g, clear.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_BLEND);
        // Colour blends by source alpha while alpha gathers coverage: 0.5 over 0.5 gives 0.5 + 0.5
        // * 0.5 = 0.75. Using the colour factors for alpha too would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

        // One unit is one window pixel, with (0, 0) at the bottom-left. This holds for a smaller
        // offscreen target too, as the viewport does the scaling.
        const Mat4 screen =
            glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
        DrawBackgrounds(screen);
        if (camera) DrawScene(*camera, static_cast<float>(width) / static_cast<float>(height), false);
        if (offscreen) target_.Present(width, height);

        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        // UI and toast share one batch; the toast is added last and so lies on top.
        batch_.Clear();
        AddUi(batch_);
        AddToast(batch_);
        FlushBatch(screen, Vec3(0), false);
        glDisable(GL_SCISSOR_TEST);
    }

  private:
    /* THE SCENE'S TARGET */

    // The backgrounds and the 3D scene go to an offscreen target when they are multisampled or
    // drawn at a lower resolution; else straight to the screen. True when the target is used.
    bool BeginScene(int width, int height) {
        // At scale 0.5 a 1080 x 1920 window gets a 540 x 960 target; at least one pixel is kept
        // each way.
        const float scale = Renderer::renderScale();
        const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
        const int samples = Renderer::antiAliasing() ? kSamples : 0;
        // Prepare is called only when a target is wanted. If it returns false, the scene goes to
        // the window at full resolution.
        const bool offscreen = (samples > 0 || w != width || h != height) && target_.Prepare(w, h, samples);
        if (offscreen) {
            glBindFramebuffer(GL_FRAMEBUFFER, target_.frame());
            glViewport(0, 0, w, h);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
        }
        return offscreen;
    }

    /* RESOURCES */

    void ReleaseDeadObjects() {
        // A texture that a camera drew into also has a framebuffer and a depth buffer here. The
        // entry must go with the texture: GL may hand out the same name again, and BindTarget
        // would then find the old framebuffer.
        auto textures = TakeGpuTextureReleases();
        for (GLuint texture : textures) {
            auto target = targets_.find(texture);
            if (target == targets_.end()) continue;
            glDeleteFramebuffers(1, &target->second.framebuffer);
            glDeleteRenderbuffers(1, &target->second.depth);
            targets_.erase(target);
        }
        if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
        auto meshes = TakeGpuMeshReleases();
        // The queue holds three handles per mesh: the vertex array, then its two buffers.
        for (size_t i = 0; i + 2 < meshes.size(); i += 3) {
            glDeleteVertexArrays(1, &meshes[i]);
            glDeleteBuffers(2, &meshes[i + 1]);
        }
    }

    // Binds to the active texture unit and brings the GPU copy up to date. gpuVersion starts at 0
    // and version at 1, so a new texture is uploaded at its first use, and SetPixels causes the
    // next upload by raising version. Filter and wrap are sent only together with the pixels. Null
    // binds the white texture.
    void BindTexture(const Texture* texture) {
        if (!texture) texture = white_.get();
        if (!texture->gpuHandle) glGenTextures(1, &texture->gpuHandle);
        glBindTexture(GL_TEXTURE_2D, texture->gpuHandle);
        if (texture->gpuVersion != texture->version()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture->pixels().data());
            GLint filter = texture->filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
            GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            texture->gpuVersion = texture->version();
        }
    }

    void UploadGlyphs() {
        GlyphAtlas& atlas = GlyphAtlas::Shared();
        int first, last;
        atlas.TakeDirtyRows(first, last);
        // first > last means that nothing changed. Otherwise the rows are sent at full width, both
        // ends included: rows 10 to 13 are 4 rows, read from byte 10 * size on.
        if (first > last) return;
        glBindTexture(GL_TEXTURE_2D, glyphTexture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas.size(), last - first + 1, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels().data() + static_cast<size_t>(first) * atlas.size());
    }

    // Leaves the mesh's vertex array bound, ready for glDrawElements. Buffers and attributes are
    // sent again only when the mesh's version has changed.
    void BindMesh(const Mesh& mesh) {
        if (!mesh.gpuArray) {
            glGenVertexArrays(1, &mesh.gpuArray);
            glGenBuffers(1, &mesh.gpuVertices);
            glGenBuffers(1, &mesh.gpuIndices);
        }
        glBindVertexArray(mesh.gpuArray);
        if (mesh.gpuVersion != mesh.version()) {
            glBindBuffer(GL_ARRAY_BUFFER, mesh.gpuVertices);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                         mesh.vertices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.gpuIndices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                         GL_STATIC_DRAW);
            const GLsizei stride = sizeof(MeshVertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            mesh.gpuVersion = mesh.version();
        }
    }

    /* BATCHES */

    void FlushBatch(const Mat4& viewProjection, Vec3 cameraPosition, bool fog) {
        // Draws the batch run by run and leaves it empty, with normal blending and no scissor. An
        // empty batch changes no GL state, not even the program in use.
        if (batch_.empty()) return;
        // Adding text may have put new glyphs into the atlas, so they are uploaded before a draw
        // samples it.
        UploadGlyphs();
        glUseProgram(batchProgram_);
        glUniformMatrix4fv(batchU_["uViewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1i(batchU_["uTexture"], 0);
        glUniform1i(batchU_["uGlyphs"], 1);
        glUniform3f(batchU_["uCameraPosition"], cameraPosition.x, cameraPosition.y, cameraPosition.z);
        // The last component switches fog: 1 only when the caller asks for it and the settings
        // have it on. Backgrounds and UI pass false.
        glUniform3f(batchU_["uFog"], RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                    fog && RenderSettings::fog ? 1.0f : 0.0f);
        const Color& fc = RenderSettings::fogColor;
        glUniform3f(batchU_["uFogColor"], fc.r, fc.g, fc.b);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, glyphTexture_);
        // Unit 0 must be active again: BindTexture binds to the active unit and would otherwise
        // replace the glyph texture on unit 1.
        glActiveTexture(GL_TEXTURE0);

        glBindVertexArray(batchVao_);
        glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.vertices.size() * sizeof(BatchVertex)),
                     batch_.vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batch_.indices.size() * sizeof(uint32_t)), batch_.indices.data(),
                     GL_STREAM_DRAW);
        for (const BatchRun& run : batch_.runs) {
            if (run.indexCount == 0) continue;
            if (run.scissored) {
                glEnable(GL_SCISSOR_TEST);
                // GL rejects a negative size; clamped to 0, the run draws nothing.
                glScissor(run.scissor.x, run.scissor.y, std::max(run.scissor.width, 0),
                          std::max(run.scissor.height, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            if (run.additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            BindTexture(run.texture);
            // With an index buffer bound, the last argument is a byte offset: firstIndex 6 becomes
            // byte 24.
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<uintptr_t>(run.firstIndex) * sizeof(uint32_t)));
            ++drawCalls_;
        }
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_SCISSOR_TEST);
        batch_.Clear();
    }

    /* BACKGROUNDS */

    // A layer that covers the screen with full opacity hides every layer below it.
    static bool Covers(const BackgroundImage& b) {
        // Transparency in the layer, its tint, a texture pixel or a gradient colour lets the
        // layers below show through.
        if (b.alpha < 1 || b.tint.a < 1) return false;
        if (b.texture) return b.texture->opaque();
        return b.bottomColor.a >= 1 && b.topColor.a >= 1;
    }

    // Draws the visible layers as full-window quads, starting at the topmost one that hides
    // everything below it, so no time goes into filling pixels that get covered.
    void DrawBackgrounds(const Mat4& screen) {
        auto& list = backgrounds_;
        list.clear();
        for (BackgroundImage* b : RenderList<BackgroundImage>::items())
            if (b->isActiveAndEnabled() && b->alpha > 0) list.push_back(b);
        if (list.empty()) return;
        // In drawing order, equal orders as listed (a stable insertion sort, without allocating).
        for (size_t i = 1; i < list.size(); ++i)
            for (size_t j = i; j > 0 && list[j]->order < list[j - 1]->order; --j) std::swap(list[j], list[j - 1]);
        // Walks down from the top layer and stops at the first that covers the screen, or at 0.
        // With layers A, B, C and only B covering, first ends at 1 and A is skipped. The list is
        // not empty here, so size() - 1 does not wrap.
        size_t first = list.size() - 1;
        while (first > 0 && !Covers(*list[first])) --first;
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        batch_.Clear();
        const float w = static_cast<float>(width_), h = static_cast<float>(height_);
        const Vec3 corners[4] = {{0, 0, 0}, {0, h, 0}, {w, h, 0}, {w, 0, 0}};
        for (size_t k = first; k < list.size(); ++k) {
            BackgroundImage* b = list[k];
            Color tint = b->tint;
            tint.a *= b->alpha;
            if (b->texture) {
                // Cover the screen, keeping the picture's proportions (crop the overflow).
                float tw = static_cast<float>(b->texture->width()),
                      th = static_cast<float>(b->texture->height());
                float sx = 1, sy = 1;
                // A picture wider than the window in proportion keeps its full height and loses
                // its sides: 200 x 100 in a square window gives sx = 1 / 2, so u runs from 0.25 to
                // 0.75. A taller one keeps its width and is cropped in v.
                if (tw / th > w / h)
                    sx = (w / h) / (tw / th);
                else
                    sy = (tw / th) / (w / h);
                float u0 = 0.5f - sx / 2, u1 = 0.5f + sx / 2, v0 = 0.5f - sy / 2, v1 = 0.5f + sy / 2;
                const Vec2 uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
                batch_.AddQuad(corners, uv, tint, BatchMode::Texture, b->texture.get());
            } else {
                auto mul = [&](const Color& c) {
                    return Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
                };
                const Color colors[4] = {mul(b->bottomColor), mul(b->topColor), mul(b->topColor),
                                         mul(b->bottomColor)};
                const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
                batch_.AddQuad(corners, uv, colors, BatchMode::Colour, nullptr);
            }
        }
        FlushBatch(screen, Vec3(0), false);
    }

    /* THE 3D SCENE */

    /* CAMERAS THAT DRAW INTO TEXTURES */

    struct Target {
        GLuint framebuffer = 0, depth = 0;
    };

    // The framebuffer drawing into `texture`, made with its GPU texture at the first use.
    bool BindTarget(const Texture& texture) {
        if (!texture.gpuHandle) {
            glGenTextures(1, &texture.gpuHandle);
            glBindTexture(GL_TEXTURE_2D, texture.gpuHandle);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            texture.gpuVersion = texture.version();  // its pixels are drawn, never uploaded
        }
        Target& target = targets_[texture.gpuHandle];
        if (!target.framebuffer) {
            glGenFramebuffers(1, &target.framebuffer);
            glGenRenderbuffers(1, &target.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.width(), texture.height());
            glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.gpuHandle, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
            // Logged only when the framebuffer is built; in later frames BindTarget just returns
            // false and the camera is skipped.
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                Log::Error("Renderer: cannot draw into the texture " + texture.name());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    // Draws the scene once for each active camera that has a target texture. The framebuffer bound
    // on entry is put back, but the viewport is not; BeginScene sets it next.
    void DrawTextureCameras() {
        GLint screen = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
        for (Camera* camera : RenderList<Camera>::items()) {
            if (!camera->isActiveAndEnabled() || !camera->targetTexture) continue;
            const Texture& texture = *camera->targetTexture;
            if (!BindTarget(texture)) continue;
            glViewport(0, 0, texture.width(), texture.height());
            glDisable(GL_SCISSOR_TEST);
            glDepthMask(GL_TRUE);
            const Color& c = camera->backgroundColor;
            // Unlike the window's clear, this keeps the background's alpha, so the texture can
            // have a see-through background.
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Textures are read with their first row at the top: the picture is drawn upside down.
            DrawScene(*camera, static_cast<float>(texture.width()) / static_cast<float>(texture.height()), true);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    }

    // Picks the lights this camera sees: the first 2 directional ones as listed, and the point
    // lights nearest to the camera up to Light::kMaxPointLights. That constant must not exceed 8,
    // the room in pointPos and pointColor. Any type other than Directional counts as a point
    // light. Intensity is multiplied into the colour here.
    FrameLights CollectLights(const Camera& camera, const Vec3& cameraPosition) {
        FrameLights out;
        std::vector<Light*>& points = points_;
        points.clear();
        for (Light* l : RenderList<Light>::items()) {
            if (!l->isActiveAndEnabled() || l->intensity <= 0 || !camera.Sees(*l->gameObject())) continue;
            if (l->type == Light::Type::Directional) {
                if (out.directional >= 2) continue;
                Vec3 d = glm::normalize(l->transform().forward());
                Vec3 c = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
                for (int k = 0; k < 3; ++k) {
                    out.dirDir[out.directional * 3 + k] = d[k];
                    out.dirColor[out.directional * 3 + k] = c[k];
                }
                ++out.directional;
            } else {
                points.push_back(l);
            }
        }
        std::sort(points.begin(), points.end(), [&](Light* a, Light* b) {
            return glm::distance(a->transform().position(), cameraPosition) <
                   glm::distance(b->transform().position(), cameraPosition);
        });
        for (Light* l : points) {
            if (out.points >= Light::kMaxPointLights) break;
            Vec3 p = l->transform().position();
            Vec3 c = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
            float* pos = &out.pointPos[out.points * 4];
            pos[0] = p.x, pos[1] = p.y, pos[2] = p.z, pos[3] = std::max(l->range, 0.001f);
            for (int k = 0; k < 3; ++k) out.pointColor[out.points * 3 + k] = c[k];
            ++out.points;
        }
        return out;
    }

    // Sets what stays the same for all meshes of one scene pass; lights_ must be collected first.
    // It has to run again after a FlushBatch that drew something, since that switches to the batch
    // program and DrawMesh sets its uniforms on the program in use.
    void UseMeshProgram(const Mat4& viewProjection, const Vec3& cameraPosition) {
        glUseProgram(meshProgram_);
        glUniformMatrix4fv(mesh_["uViewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3f(mesh_["uCameraPosition"], cameraPosition.x, cameraPosition.y, cameraPosition.z);
        const Color& a = RenderSettings::ambientLight;
        glUniform3f(mesh_["uAmbient"], a.r, a.g, a.b);
        glUniform1i(mesh_["uDirectionalCount"], lights_.directional);
        glUniform3fv(mesh_["uDirectionalDir"], 2, lights_.dirDir);
        glUniform3fv(mesh_["uDirectionalColor"], 2, lights_.dirColor);
        glUniform1i(mesh_["uPointCount"], lights_.points);
        glUniform4fv(mesh_["uPointPosition"], 8, lights_.pointPos);
        glUniform3fv(mesh_["uPointColor"], 8, lights_.pointColor);
        glUniform3f(mesh_["uFog"], RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                    RenderSettings::fog ? 1.0f : 0.0f);
        const Color& fc = RenderSettings::fogColor;
        glUniform3f(mesh_["uFogColor"], fc.r, fc.g, fc.b);
        glUniform1i(mesh_["uTexture"], 0);
    }

    // Draws one mesh with one call; the mesh program must be in use. A renderer without a mesh or
    // without indices is skipped.
    void DrawMesh(MeshRenderer& r) {
        if (!r.mesh || r.mesh->indices.empty()) return;
        Mat4 model = r.transform().localToWorldMatrix();
        // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
        // model scale of (2, 1, 1) becomes (0.5, 1, 1) for normals.
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(mesh_["uModel"], 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(mesh_["uNormalMatrix"], 1, GL_FALSE, glm::value_ptr(normal));
        glUniform2f(mesh_["uUvScale"], r.textureScale.x, r.textureScale.y);
        glUniform4f(mesh_["uColor"], r.color.r, r.color.g, r.color.b, r.color.a);
        glUniform1f(mesh_["uUseTexture"], r.texture ? 1.0f : 0.0f);
        glUniform1f(mesh_["uLit"], r.lit ? 1.0f : 0.0f);
        glUniform3f(mesh_["uEmission"], r.emission.r, r.emission.g, r.emission.b);
        glActiveTexture(GL_TEXTURE0);
        BindTexture(r.texture.get());
        // A mirrored object turns its triangles inside out, and so does a picture drawn upside down.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        // Clockwise is the usual front. A mirrored object or a flipped scene reverses it; both
        // together cancel out and give clockwise again.
        glFrontFace(mirrored != flipped_ ? GL_CCW : GL_CW);
        BindMesh(*r.mesh);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }

    // One item of a depth-sorted list, blended or opaque. What it draws is given by the one
    // pointer that is set or, for particles, by particleSystem, an index into particleSystems_.
    struct Blended {
        float depth;
        int order;
        size_t index = 0;  // place in the list, so equal items keep it
        MeshRenderer* mesh = nullptr;
        SpriteRenderer* sprite = nullptr;
        TextMesh* text = nullptr;
        int particleSystem = -1;
    };

    // Draws what one camera sees: opaque meshes first, writing depth, then everything blended from
    // far to near. flipped turns the picture upside down for a target texture. On return depth
    // writing is on, culling is off and clockwise is the front.
    void DrawScene(Camera& camera, float aspect, bool flipped) {
        flipped_ = flipped;
        const Mat4 view = camera.viewMatrix();
        const Mat4 flip = glm::scale(Mat4(1), Vec3(1, flipped ? -1 : 1, 1));
        // flip is applied last, after the projection, so it mirrors y and leaves depth alone.
        const Mat4 viewProjection = flip * camera.projectionMatrix(aspect) * view;
        const Vec3 eye = camera.transform().position();
        const Quat eyeRotation = camera.transform().rotation();
        lights_ = CollectLights(camera, eye);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);

        // Measured from the object's position alone, not its extent, and negated so that a
        // view-space z of -5 becomes a depth of 5.
        auto depthOf = [&](const Vec3& p) { return -(view * Vec4(p, 1)).z; };
        std::vector<Blended>& blended = blended_;
        blended.clear();
        // Opaque meshes nearest first, so the depth test spares the fill of whatever they hide.
        opaque_.clear();
        for (MeshRenderer* r : RenderList<MeshRenderer>::items()) {
            if (!r->isActiveAndEnabled() || !camera.Sees(*r->gameObject())) continue;
            if (r->blended()) {
                blended.push_back({depthOf(r->transform().position()), r->sortingOrder, 0, r});
                continue;
            }
            opaque_.push_back({depthOf(r->transform().position()), 0, opaque_.size(), r});
        }
        // std::sort may reorder equal items; the index settles ties, so equally far meshes keep
        // their listed order.
        std::sort(opaque_.begin(), opaque_.end(), [](const Blended& a, const Blended& b) {
            return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
        });
        UseMeshProgram(viewProjection, eye);
        for (const Blended& item : opaque_) DrawMesh(*item.mesh);
        for (SpriteRenderer* s : RenderList<SpriteRenderer>::items())
            if (s->isActiveAndEnabled() && s->color.a > 0 && camera.Sees(*s->gameObject()))
                blended.push_back({depthOf(s->transform().position()), s->sortingOrder, 0, nullptr, s});
        for (TextMesh* t : RenderList<TextMesh>::items())
            if (t->isActiveAndEnabled() && !t->text.empty() && camera.Sees(*t->gameObject()))
                blended.push_back({depthOf(t->transform().position()), 0, 0, nullptr, nullptr, t});
#ifdef VELMORA_HAS_PARTICLES
        AddParticleSystems(camera, blended, depthOf);
#endif
        // Farthest first; equal distances by sorting order, then in listed order.
        for (size_t i = 0; i < blended.size(); ++i) blended[i].index = i;
        // Depths 8, 5, 5 with orders 0, 2, 1 are drawn as the 8, then the 5 with order 1, then the
        // 5 with order 2.
        std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
            if (a.depth != b.depth) return a.depth > b.depth;
            if (a.order != b.order) return a.order < b.order;
            return a.index < b.index;
        });

        // Blended items are still hidden by opaque meshes in front of them but write no depth, so
        // they do not hide each other.
        glDepthMask(GL_FALSE);
        batch_.Clear();
        for (const Blended& item : blended) {
            if (item.mesh) {
                // A mesh bypasses the batch, so whatever was gathered before it must be drawn
                // first to keep the order. Sprites, texts and particles with no mesh between them
                // share a flush.
                FlushBatch(viewProjection, eye, true);
                UseMeshProgram(viewProjection, eye);
                DrawMesh(*item.mesh);
            } else if (item.sprite) {
                AddSprite(*item.sprite, eyeRotation);
            } else if (item.text) {
                AddTextMesh(*item.text, eyeRotation);
            }
#ifdef VELMORA_HAS_PARTICLES
            else if (item.particleSystem >= 0) {
                AddParticles(item.particleSystem, eyeRotation);
            }
#endif
        }
        glDisable(GL_CULL_FACE);  // batched quads may face either way
        FlushBatch(viewProjection, eye, true);
        glDepthMask(GL_TRUE);
        glFrontFace(GL_CW);
        flipped_ = false;
    }

    // Places the sprite's quad in the object's local XY plane, or facing the camera for a
    // billboard, and adds it to the batch; a later FlushBatch draws it.
    void AddSprite(SpriteRenderer& s, const Quat& eyeRotation) {
        Vec2 size = s.worldSize();
        Mat4 m = s.transform().localToWorldMatrix();
        Vec3 origin = Vec3(m[3]);
        Vec3 right = Vec3(m[0]), up = Vec3(m[1]);
        if (s.billboard) {
            // The camera's rotation replaces the object's, but the object's world scale still
            // counts.
            Vec3 scale = s.transform().lossyScale();
            right = eyeRotation * Vec3(scale.x, 0, 0);
            up = eyeRotation * Vec3(0, scale.y, 0);
        }
        // The pivot is the point of the quad that sits on the object's position: pivot 0.5 and
        // width 2 put the left edge at -1 and the right edge at 1.
        float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
        Vec3 corners[4] = {origin + right * x0 + up * y0, origin + right * x0 + up * (y0 + size.y),
                           origin + right * (x0 + size.x) + up * (y0 + size.y),
                           origin + right * (x0 + size.x) + up * y0};
        // Swapping corners while the texture coordinates stay as they are mirrors the picture in
        // place.
        if (s.flipX) std::swap(corners[0], corners[3]), std::swap(corners[1], corners[2]);
        if (s.flipY) std::swap(corners[0], corners[1]), std::swap(corners[2], corners[3]);
        geometry::Picture p;
        p.sprite = s.sprite.get();
        p.color = s.color;
        p.sliced = s.sprite && s.sprite->sliced();
        // Turns border pixels into world units: 20 pixels at 100 pixels per unit are 0.2. Without
        // a usable pixelsPerUnit, 100 is assumed.
        p.borderScale = s.sprite && s.sprite->pixelsPerUnit > 0 ? 1.0f / s.sprite->pixelsPerUnit : 0.01f;
        geometry::AddPicture(batch_, corners, p);
    }

    // Scales a layout measured in pixels to world units and shifts it so that its anchor lies on
    // the object's position.
    void AddTextMesh(TextMesh& t, const Quat& eyeRotation) {
        const TextLayout& layout = t.layout();
        Vec2 anchor = t.anchorOffset();
        float k = t.size / static_cast<float>(std::max(t.pixelSize, 1));
        Mat4 m = t.transform().localToWorldMatrix();
        Vec3 right = Vec3(m[0]) * k, up = Vec3(m[1]) * k;
        if (t.billboard) {
            Vec3 scale = t.transform().lossyScale();
            right = eyeRotation * Vec3(scale.x * k, 0, 0);
            up = eyeRotation * Vec3(0, scale.y * k, 0);
        }
        Vec3 origin = Vec3(m[3]) - right * anchor.x - up * anchor.y;
        geometry::AddText(batch_, layout, origin, right, up, 1.0f, false);
    }

#ifdef VELMORA_HAS_PARTICLES
    // Particle systems are not listed anywhere, so the scene is searched once per frame.
    template <typename DepthOf>
    void AddParticleSystems(const Camera& camera, std::vector<Blended>& blended, const DepthOf& depthOf) {
        // Refilled for each scene drawn; the indices kept in Blended items refer to this list and
        // hold only until the next refill.
        particleSystems_.clear();
        World::ForEachObject(
            [](GameObject* object, void* context) {
                if (!object->activeInHierarchy()) return;
                for (auto& c : object->components())  // without a list of its own for each object
                    if (auto* ps = dynamic_cast<ParticleSystem*>(c.get());
                        ps && !c->destroying() && ps->isActiveAndEnabled() && ps->particleCount() > 0)
                        static_cast<std::vector<ParticleSystem*>*>(context)->push_back(ps);
            },
            &particleSystems_);
        for (size_t i = 0; i < particleSystems_.size(); ++i) {
            // Cameras filter here and not in the search, so i remains an index into the full list.
            if (!camera.Sees(*particleSystems_[i]->gameObject())) continue;
            Blended b{depthOf(particleSystems_[i]->transform().position()), 0};
            b.particleSystem = static_cast<int>(i);
            blended.push_back(b);
        }
    }

    // Adds a camera-facing square for each visible particle, size being its full width: size 2
    // reaches 1 unit to each side. The system was sorted by depth as a whole; its particles are
    // added in their stored order.
    void AddParticles(int index, const Quat& eyeRotation) {
        ParticleSystem& ps = *particleSystems_[static_cast<size_t>(index)];
        if (!softCircle_) softCircle_ = GeneratedTextures::SoftCircle(64);
        const Vec3 right = eyeRotation * Vec3(1, 0, 0), up = eyeRotation * Vec3(0, 1, 0);
        const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        for (const Particle& p : ps.particles()) {
            if (p.size <= 0 || p.color.a <= 0) continue;
            Vec3 c = ps.WorldPosition(p);
            Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const Vec3 corners[4] = {c - r - u, c - r + u, c + r + u, c + r - u};
            batch_.AddQuad(corners, uv, p.color, BatchMode::Texture, softCircle_.get());
        }
    }

    std::vector<ParticleSystem*> particleSystems_;
    std::shared_ptr<Texture> softCircle_;
#endif

    /* THE UI AND THE TOAST */

    void AddUi(Batch& batch) { ui_.Add(batch, width_, height_); }

    // Adds the message as a rounded panel with centred text. centre lies half a box above 12 % of
    // the window's height, so the panel's lower edge stays there and longer messages grow upwards.
    void AddToast(Batch& batch) {
        if (!Toast::isShowing() || Toast::text().empty()) return;
        const float w = static_cast<float>(width_), h = static_cast<float>(height_);
        // Sizes are meant for a 720 x 1280 window and follow the tighter side: 1440 x 1920 gives
        // min(2, 1.5) = 1.5, so the font is 42 pixels.
        const float scale = std::min(w / 720.0f, h / 1280.0f);
        // Full until the last quarter of a second, then fading: 0.1 seconds left give 0.4.
        const float alpha = std::clamp(Toast::remainingSeconds() / 0.25f, 0.0f, 1.0f);
        TextLayoutSettings s;
        s.font = Fonts::Get(FontStyle::Regular);
        s.fontSize = 28 * scale;
        s.horizontal = HorizontalAlign::Center;
        s.box = {w * 0.8f, 0};
        s.richText = true;
        TextLayout measured = TextLayout::Build(Toast::text(), s);
        const Vec2 pad(28 * scale, 18 * scale);
        Vec2 box = measured.size + pad * 2.0f;
        Vec2 centre(w * 0.5f, h * 0.12f + box.y * 0.5f);
        Vec2 min = centre - box * 0.5f;
        const Vec3 corners[4] = {{min.x, min.y, 0},
                                 {min.x, min.y + box.y, 0},
                                 {min.x + box.x, min.y + box.y, 0},
                                 {min.x + box.x, min.y, 0}};
        geometry::Picture p;
        auto sprite = GeneratedTextures::RoundedRectSprite(24);
        p.sprite = sprite.get();
        p.sliced = true;
        p.borderScale = scale;
        p.color = Color(0.08f, 0.08f, 0.1f, 0.88f * alpha);
        geometry::AddPicture(batch, corners, p);
        // Laid out again in a box of the measured size, so that lines are centred within the panel
        // and not within 80 % of the window.
        s.box = measured.size;
        TextLayout text = TextLayout::Build(Toast::text(), s);
        geometry::AddText(batch, text, Vec3(min + pad, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), alpha, true);
    }

    static constexpr int kSamples = 4;
    SceneTarget target_;
    bool software_ = false;
    // Kept between frames, so drawing a frame allocates nothing once they have grown.
    std::vector<BackgroundImage*> backgrounds_;
    std::vector<Light*> points_;
    std::vector<Blended> blended_, opaque_;
    GLuint meshProgram_ = 0, batchProgram_ = 0;
    Uniforms mesh_, batchU_;
    GLuint batchVao_ = 0, batchVbo_ = 0, batchIbo_ = 0;
    GLuint glyphTexture_ = 0;
    std::shared_ptr<Texture> white_;
    // Shared by backgrounds, scenes and UI. Each must be flushed before the next adds geometry,
    // because one matrix applies to the whole batch.
    Batch batch_;
    UiPass ui_;
    FrameLights lights_;
    std::unordered_map<GLuint, Target> targets_;  // by the GPU texture they draw into
    bool flipped_ = false;                         // the scene being drawn is upside down
    // The window's size in this frame, not the scaled target's; backgrounds, UI and toast are laid
    // out with it.
    int width_ = 1, height_ = 1;
    int drawCalls_ = 0;
};

}  // namespace

// Returns null with the message in error when the shaders cannot be built. Needs a current GL
// context, as Init creates GPU objects at once.
std::unique_ptr<RenderBackend> CreateGlBackend(std::string& error) {
    auto backend = std::make_unique<GlBackend>();
    if (!backend->Init(error)) return nullptr;
    return backend;
}

}  // namespace engine
