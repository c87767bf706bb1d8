/*
 * Draws sorted quad batches and image effects with OpenGL ES 2. BeginFrame takes the game area
 * from the current GL viewport and sets the blend state; DrawPass renders into a render texture,
 * the post buffer or the window; ApplyPostEffects then puts the post buffer on the window through
 * a second shader, so a pass into that buffer has to come first. BindTexture uploads pixels held
 * by Textures when a draw needs them. The GL context must be current for all of this, construction
 * and destruction included.
 */
#include "engine/render/GlBackend.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/EngineLog.h"
#include "engine/render/RenderTexture.h"

namespace {

// 16-bit indices reach 65536 vertices: longer batches are drawn in chunks of this many quads.
constexpr size_t kQuadsPerChunk = 16384;

// Maps world units to clip space: with uView = (-10, -5, 0.1, 0.2), x = 10 becomes 20 * 0.1 - 1 =
// 1, the right edge.
const char* kSpriteVertex = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec4 uView;  // left, bottom, 2 / width, 2 / height; (left, top, 2 / w, -2 / h) flips
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_Position = vec4((aPos - uView.xy) * uView.zw - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// The vertex colour multiplies the texel, so a quad with the white texture shows its plain colour.
const char* kSpriteFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(uTexture, vUv) * vColor; }
)";

// The corners are -1 and 1, so uv runs from 0 to 1 with 0 at the bottom, matching the framebuffer
// texture it samples.
const char* kPostVertex = R"(
attribute vec2 aPos;
varying vec2 vUv;
void main() {
    vUv = aPos * 0.5 + 0.5;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

// The look-up texture is 16 slices of 16 x 16 side by side: slice = blue, x = red, y = green.
// The shockwave pushes pixels away from its centre along a ring that grows and fades out.
const char* kPostFragment = R"(
precision mediump float;
uniform sampler2D uScene;
uniform sampler2D uLut;
uniform float uLutOn;
uniform vec4 uShock;       // centre x, centre y (y up), progress 0..1, radius
uniform vec2 uShockShape;  // sharpness, aspect (width / height)
uniform float uShockOn;
varying vec2 vUv;

vec3 Grade(vec3 c) {
    float blue = c.b * 15.0;
    float slice0 = floor(blue);
    float slice1 = min(slice0 + 1.0, 15.0);
    float u = (c.r * 15.0 + 0.5) / 256.0;
    float v = (c.g * 15.0 + 0.5) / 16.0;
    vec3 a = texture2D(uLut, vec2(u + slice0 / 16.0, v)).rgb;
    vec3 b = texture2D(uLut, vec2(u + slice1 / 16.0, v)).rgb;
    return mix(a, b, blue - slice0);
}

void main() {
    vec2 uv = vUv;
    if (uShockOn > 0.5) {
        vec2 d = (uv - uShock.xy) * vec2(uShockShape.y, 1.0);
        float dist = length(d);
        float ring = uShock.z * uShock.w;
        float halfWidth = 0.3 / max(uShockShape.x, 0.001);
        float x = (dist - ring) / halfWidth;
        if (abs(x) < 1.0 && dist > 0.0) {
            float push = (1.0 - x * x) * (1.0 - uShock.z) * halfWidth * 0.5;
            uv -= (d / dist) * push / vec2(uShockShape.y, 1.0);
        }
    }
    vec4 color = texture2D(uScene, uv);
    if (uLutOn > 0.5) color.rgb = Grade(clamp(color.rgb, 0.0, 1.0));
    gl_FragColor = color;
}
)";

// Returns 0 after logging a failure; GL never uses 0 as a shader name, so Link can test for it.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        EngineLog::Error(std::string("shader compile failed: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment, bool withUvAndColor) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bindings take effect only at link time, so they must come before glLinkProgram. DrawPass and
    // ApplyPostEffects rely on these numbers: 0 position, 1 uv, 2 colour.
    glBindAttribLocation(program, 0, "aPos");
    if (withUvAndColor) {
        glBindAttribLocation(program, 1, "aUv");
        glBindAttribLocation(program, 2, "aColor");
    }
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        EngineLog::Error(std::string("shader link failed: ") + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Leaves the new texture bound on the active unit. Null pixels reserve storage with undefined
// content, which suits a render target.
GLuint NewTexture(int width, int height, const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Clamp and no mipmaps: GLES 2 samples non-power-of-two textures only so.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return id;
}

}  // namespace

GlBackend::GlBackend() {
    spriteProgram_ = Link(kSpriteVertex, kSpriteFragment, true);
    postProgram_ = Link(kPostVertex, kPostFragment, false);
    if (!ok()) return;
    spriteView_ = glGetUniformLocation(spriteProgram_, "uView");
    spriteTexture_ = glGetUniformLocation(spriteProgram_, "uTexture");
    postScene_ = glGetUniformLocation(postProgram_, "uScene");
    postLut_ = glGetUniformLocation(postProgram_, "uLut");
    postLutOn_ = glGetUniformLocation(postProgram_, "uLutOn");
    postShock_ = glGetUniformLocation(postProgram_, "uShock");
    postShockShape_ = glGetUniformLocation(postProgram_, "uShockShape");
    postShockOn_ = glGetUniformLocation(postProgram_, "uShockOn");
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // One white texel leaves the vertex colour unchanged; BindTexture uses it for ids that are not
    // alive.
    const uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = NewTexture(1, 1, white);
}

GlBackend::~GlBackend() {
    DeleteDeadTextures();
    glDeleteProgram(spriteProgram_);
    glDeleteProgram(postProgram_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteTextures(1, &whiteTexture_);
    if (postFramebuffer_) glDeleteFramebuffers(1, &postFramebuffer_);
    if (postTexture_) glDeleteTextures(1, &postTexture_);
    Textures::ForgetGpuObjects();
}

void GlBackend::BeginFrame(int width, int height) {
    // The arguments are only starting values: glGetIntegerv overwrites them with the current
    // viewport, such as the one SdlBackend::BeginRender leaves, whose origin is not 0 when there
    // are bars to the left or below.
    GLint area[4] = {0, 0, width, height};
    glGetIntegerv(GL_VIEWPORT, area);
    areaX_ = area[0];
    areaY_ = area[1];
    areaWidth_ = area[2];
    areaHeight_ = area[3];
    DeleteDeadTextures();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends over, alpha accumulates coverage, so a captured texture keeps a usable alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Textures only lists the names to delete, and they are freed here, where the context is current.
// The list has to be emptied afterwards: GL reuses names, so a stale entry could delete a newer
// texture.
void GlBackend::DeleteDeadTextures() {
    auto dead = Textures::DeadGpuIds();
    if (!dead.empty()) glDeleteTextures(GLsizei(dead.size()), dead.data());
    Textures::ClearDeadGpuIds();
}

// Leaves the given unit active with the texture bound to it. Pixels changed since the last upload
// go to the GPU first, so a texture is brought up to date by being used.
void GlBackend::BindTexture(uint32_t textureId, int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!Textures::IsAlive(textureId)) {
        glBindTexture(GL_TEXTURE_2D, whiteTexture_);
        return;
    }
    GLuint gpu = Textures::GpuId(textureId);
    if (Textures::NeedsUpload(textureId)) {
        const TextureHandle t = Textures::Get(textureId);
        if (gpu) {
            // The storage already exists, so only changes go up: the patches, then the band of
            // whole rows from top up to but not including bottom. In a texture 64 wide, a band
            // from row 10 starts at byte 10 * 64 * 4 = 2560.
            glBindTexture(GL_TEXTURE_2D, gpu);
            for (const TexturePatch& p : Textures::TakePatches(textureId))
                glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE,
                                p.rgba.data());
            // Whole rows are contiguous, so a band of rows uploads without GLES 3's row length.
            if (const auto [top, bottom] = Textures::DirtyRows(textureId); bottom > top)
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, t.width, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
                                Textures::Pixels(textureId).data() + size_t(top) * t.width * 4);
        } else {
            gpu = NewTexture(t.width, t.height, Textures::Pixels(textureId).data());
        }
        Textures::MarkUploaded(textureId, gpu);
    }
    glBindTexture(GL_TEXTURE_2D, gpu);
}

void GlBackend::EnsureQuadIndices(size_t quads) {
    quads = std::min(quads, kQuadsPerChunk);
    // Bound before the early return, because glDrawElements reads its indices from the buffer
    // bound at that time.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    if (quads <= indexQuads_) return;
    // Filled once at full size whatever count was asked, so later calls only bind it. Quad 1 has
    // base 4 and gives 4 5 6, 4 6 7; the last, 16383, has base 65532 and ends at 65535, the
    // largest 16-bit index.
    std::vector<uint16_t> indices(kQuadsPerChunk * 6);
    for (size_t q = 0; q < kQuadsPerChunk; ++q) {
        const auto base = static_cast<uint16_t>(q * 4);
        const uint16_t quad[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                                  base, uint16_t(base + 2), uint16_t(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<ptrdiff_t>(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    indexQuads_ = kQuadsPerChunk;
}

void GlBackend::BindFramebufferOf(RenderTexture& texture) {
    // The framebuffer is made on first use. Its colour texture is registered with Textures under
    // the render texture's own id, so BindTexture can later sample what was drawn into it.
    if (!texture.framebuffer) {
        GLuint color = NewTexture(texture.width(), texture.height(), nullptr);
        Textures::MarkUploaded(texture.texture().id, color);
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        texture.framebuffer = fbo;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, texture.framebuffer);
}

void GlBackend::EnsurePostBuffer() {
    // Rebuilt only when the size of the game area changes. The buffer covers the area without the
    // bars.
    if (postFramebuffer_ && postWidth_ == areaWidth_ && postHeight_ == areaHeight_) return;
    if (postFramebuffer_) glDeleteFramebuffers(1, &postFramebuffer_);
    if (postTexture_) glDeleteTextures(1, &postTexture_);
    postTexture_ = NewTexture(areaWidth_, areaHeight_, nullptr);
    glGenFramebuffers(1, &postFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, postFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, postTexture_, 0);
    postWidth_ = areaWidth_;
    postHeight_ = areaHeight_;
}

// Picks the target, clears its rectangle if asked, uploads the vertices in one go and draws the
// batches in the given order. Every four consecutive vertices form a quad, and firstQuad counts in
// such quads. worldView needs a width and height other than zero, as both are divided by.
void GlBackend::DrawPass(const PassTarget& target, Rect worldView, std::span<const DrawVertex> vertices,
                         std::span<const DrawBatch> batches) {
    // Render textures are drawn upside down, so their row 0 is the picture's top like a loaded PNG.
    bool flipped = false;
    int x = int(target.pixels.x), y = int(target.pixels.y);
    if (target.texture) {
        BindFramebufferOf(*target.texture);
        flipped = true;
    } else if (target.toPostBuffer) {
        EnsurePostBuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, postFramebuffer_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // target.pixels is relative to the game area, but the window's framebuffer includes the
        // bars, so only this branch adds the area's origin.
        x += areaX_;
        y += areaY_;
    }
    const int w = int(target.pixels.width), h = int(target.pixels.height);
    glViewport(x, y, w, h);
    if (target.clear) {
        // What other cameras drew outside this rectangle has to survive, and only the scissor box
        // limits a clear.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glClearColor(target.clearColor.r, target.clearColor.g, target.clearColor.b, target.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    // Leaving after the clear lets a camera that sees nothing still wipe its rectangle.
    if (batches.empty()) return;
    // A shaken viewport must not draw into the letterbox bars.
    const bool toWindow = !target.texture && !target.toPostBuffer;
    if (toWindow) ScissorToArea();

    glUseProgram(spriteProgram_);
    // Flipping swaps the edge that maps to -1: for a view from y = -5 to 5, sy is 0.2 and the top
    // gives (5 - 5) * -0.2 - 1 = -1, so GL's row 0 receives the top of the picture.
    const float sy = 2.0f / worldView.height;
    if (flipped) glUniform4f(spriteView_, worldView.x, worldView.yMax(), 2.0f / worldView.width, -sy);
    else glUniform4f(spriteView_, worldView.x, worldView.y, 2.0f / worldView.width, sy);
    glUniform1i(spriteTexture_, 0);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const size_t bytes = vertices.size_bytes();
    if (bytes > vertexCapacity_) {
        // At least doubling keeps reallocations rare: with 1000 bytes held and 1200 needed, the
        // buffer grows to 2000.
        vertexCapacity_ = std::max(bytes, vertexCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices.data());
    EnsureQuadIndices(vertices.size() / 4);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);

    for (const DrawBatch& batch : batches) {
        BindTexture(batch.texture, 0);
        // glVertexAttribPointer records the buffer bound at the moment of the call, so
        // vertexBuffer_ must be bound for the offsets below to point into it.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        // The indices restart at 0 for each chunk, so the attribute offsets move instead. A batch
        // of 20000 quads takes two draws, 16384 and 3616, the second reading from 16384 * 4
        // vertices further on.
        for (uint32_t done = 0; done < batch.quadCount;) {
            const uint32_t count = std::min<uint32_t>(batch.quadCount - done, kQuadsPerChunk);
            const size_t first = size_t(batch.firstQuad + done) * 4 * sizeof(DrawVertex);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                                  reinterpret_cast<const void*>(first + offsetof(DrawVertex, x)));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                                  reinterpret_cast<const void*>(first + offsetof(DrawVertex, u)));
            // Normalised, so a byte of 255 reaches the shader as 1.0. PackColor puts red in the
            // lowest byte, which comes first in little-endian memory.
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DrawVertex),
                                  reinterpret_cast<const void*>(first + offsetof(DrawVertex, color)));
            glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
            done += count;
        }
    }
    // The post program has only attribute 0, so uv and colour are switched off again.
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::ScissorToArea() const {
    glEnable(GL_SCISSOR_TEST);
    glScissor(areaX_, areaY_, areaWidth_, areaHeight_);
}

void GlBackend::ApplyPostEffects(const PostEffectParams& params) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(areaX_ + int(params.pixels.x), areaY_ + int(params.pixels.y), int(params.pixels.width),
               int(params.pixels.height));
    // The post buffer holds the finished picture, which replaces the window's pixels; blending
    // would mix it with them by its alpha.
    glDisable(GL_BLEND);
    glUseProgram(postProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, postTexture_);
    glUniform1i(postScene_, 0);
    // The shader mixes two neighbouring blue slices: blue 0.5 becomes 7.5, half of slice 7 and
    // half of slice 8. Its half-texel offsets keep linear filtering from reaching into the next
    // slice.
    glUniform1f(postLutOn_, params.lutTexture ? 1.0f : 0.0f);
    // Unit 1 keeps the scene bound on unit 0. BindTexture leaves unit 1 active, so unit 0 is
    // selected again at the end.
    if (params.lutTexture) BindTexture(params.lutTexture, 1);
    glUniform1i(postLut_, 1);
    // The shader stretches x by this, measuring distances in picture heights, so the ring is round
    // on a wide picture.
    const float aspect = postHeight_ > 0 ? float(postWidth_) / float(postHeight_) : 1.0f;
    glUniform1f(postShockOn_, params.shockwave ? 1.0f : 0.0f);
    // The centre comes with y down while the shader's uv has y up, hence 1 - y. The ring sits at
    // progress times radius: 0.5 and 0.8 put it at 0.4, and its push has faded by half.
    glUniform4f(postShock_, params.shockCenter.x, 1.0f - params.shockCenter.y, params.shockProgress,
                params.shockRadius);
    // The ring's half width is 0.3 divided by the size, so a size of 3 gives 0.1 of the height.
    glUniform2f(postShockShape_, params.shockSize, aspect);

    static const float kFullScreen[8] = {-1, -1, 1, -1, 1, 1, -1, 1};
    // With no buffer bound, GLES 2 takes the pointer below as a memory address; with one bound it
    // would be read as an offset.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kFullScreen);
    ScissorToArea();
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
}

void GlBackend::EndFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // DrawPass and ApplyPostEffects moved the viewport to camera rectangles. Restoring the area
    // keeps a following BeginFrame, which reads the viewport, from picking up one of those.
    glViewport(areaX_, areaY_, areaWidth_, areaHeight_);
    glUseProgram(0);
}

// Waits for the GPU, as glReadPixels must return finished pixels. Rows need no reversal, because
// DrawPass already draws render textures with the top in row 0. Update receives only a pointer, so
// destination has to match the source's size. A source that was never drawn has no framebuffer,
// and destination stays as it was.
void GlBackend::CopyRenderTexture(const RenderTexture& source, TextureHandle destination) {
    if (!source.framebuffer) return;
    readback_.resize(size_t(source.width()) * source.height() * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, source.framebuffer);
    glReadPixels(0, 0, source.width(), source.height(), GL_RGBA, GL_UNSIGNED_BYTE, readback_.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Textures::Update(destination, readback_.data());
}

// Deletes only the framebuffer, not the colour texture registered with Textures. The zero makes a
// second release do nothing and lets BindFramebufferOf build a new one.
void GlBackend::ReleaseRenderTexture(RenderTexture& texture) {
    if (texture.framebuffer) glDeleteFramebuffers(1, &texture.framebuffer);
    texture.framebuffer = 0;
}
