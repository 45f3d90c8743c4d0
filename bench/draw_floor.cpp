// The draw floor, in the game's context. It keeps to GL objects of its own, and puts back the
// little shared state that it changes, so that the device's frames after it draw as before.

#include "bench/draw_floor.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/picture.h"

namespace draw_floor {
namespace {

// Both MakeQuads and Draw loop on this count, so the index buffer holds exactly what is drawn.
// MakeQuads takes 30 off the shade for each quad, which stays within a byte for up to nine quads.
constexpr int kQuads = 4;
constexpr int kWarmFrames = 10;
constexpr int kSamples = 4;
// Texel coordinates run from 0 to 255, so MakePattern can use them as byte colour values directly.
constexpr int kPatternSize = 256;

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

// The vertex colour has the same value in all four channels, so scaling a premultiplied texel by
// it leaves the result premultiplied, as the blend function in Draw needs.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D pattern;
in vec2 vUv;
in vec4 vColor;
out vec4 result;
void main() {
    result = texture(pattern, vUv) * vColor;
}
)";

// Compiles one shader and hands its name to the caller, who has to delete it. A compile error
// throws.
GLuint Stage(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) throw std::runtime_error("The floor's shader does not compile");
    return shader;
}

// The layout is read by the GPU through the offsets given in MakeQuads: position at byte 0, uv at
// 8, colour at 16, with a stride of 20.
struct Vertex {
    float x, y, u, v;
    std::array<uint8_t, 4> color;
};

}  // namespace

/// Everything the floor draws with, made at once and deleted with it.
struct Floor::Scene {
    // The order matters: MakePattern generates both texture names, and MakeTarget then gives the
    // second one its storage when there is no multisampling.
    Scene(int width, int height, bool multisampled) : width(width), height(height) {
        MakeProgram();
        MakePattern();
        MakeTarget(multisampled);
        MakeQuads();
    }
    // A copy would hold the same GL names and delete them a second time.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Needs the GL context to be current. Deleting the framebuffer while it is bound puts the
    // binding back to 0.
    ~Scene() {
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(2, buffers);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(2, renderbuffers);
        glDeleteTextures(2, textures);
        glDeleteProgram(program);
        // The device sets these once, when it is made.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DITHER);
    }

    // Sets the state it relies on anew each time, since other frames may be drawn in the same
    // context between two calls.
    void Draw() const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_CULL_FACE);
        // glClear obeys the scissor test and the write masks, so these are set before it;
        // otherwise part of the picture could keep the last frame's contents.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_BLEND);
        // Premultiplied blending: the source is added as it is, and what lies below is scaled by
        // one minus the source alpha.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DITHER);
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures[0]);
        glBindVertexArray(vertexArray);
        for (int quad = 0; quad < kQuads; ++quad) {
            // The last argument is a byte offset into the bound index buffer, not a pointer: quad
            // 2 starts at 2 * 6 * 2 = 24.
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(quad * 6 * sizeof(uint16_t)));
        }
        // Blocks until the GPU has finished. Without it, Frame would time little more than handing
        // over the commands.
        glFinish();
    }

    void MakeProgram() {
        program = glCreateProgram();
        for (const GLuint shader :
             {Stage(GL_VERTEX_SHADER, kVertex), Stage(GL_FRAGMENT_SHADER, kFragment)}) {
            glAttachShader(program, shader);
            // Only marks the shader for deletion: it stays alive while attached and goes when the
            // program is deleted.
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) throw std::runtime_error("The floor's shader does not link");
        glUseProgram(program);
        // glUniform1i acts on the program in use, hence the call before it. The value 0 is the
        // texture unit that Draw activates, and the program keeps it, so once is enough.
        glUniform1i(glGetUniformLocation(program, "pattern"), 0);
    }

    /// Premultiplied texels whose alpha varies, so that blending has work at every pixel.
    void MakePattern() {
        std::vector<uint8_t> texels(kPatternSize * kPatternSize * 4);
        for (int y = 0; y < kPatternSize; ++y) {
            for (int x = 0; x < kPatternSize; ++x) {
                // Alpha runs from 64 to 191, and no colour exceeds it. At x = 200, y = 10, x ^ y
                // is 194, so alpha is 64 + 66 = 130 and the texel is (101, 5, 53, 130).
                const int alpha = 64 + (x ^ y) % 128;
                uint8_t* texel = &texels[(y * kPatternSize + x) * 4];
                texel[0] = static_cast<uint8_t>(x * alpha / 255);
                texel[1] = static_cast<uint8_t>(y * alpha / 255);
                texel[2] = static_cast<uint8_t>((x + y) / 2 * alpha / 255);
                texel[3] = static_cast<uint8_t>(alpha);
            }
        }
        glGenTextures(2, textures);
        glBindTexture(GL_TEXTURE_2D, textures[0]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPatternSize, kPatternSize, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texels.data());
        // The default minifying filter reads mipmaps. With level 0 alone the texture would be
        // incomplete and would not sample as the pattern.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }

    /// As the game's picture: a colour texture with depth and stencil, or in its place, with
    /// smooth edges, multisampled colour and depth-stencil.
    void MakeTarget(bool multisampled) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(2, renderbuffers);
        // The attachments must agree in sample count, so the depth-stencil storage below uses this
        // too; 0 gives it ordinary single-sampled storage.
        const int samples = multisampled ? kSamples : 0;
        if (multisampled) {
            glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      renderbuffers[0]);
        } else {
            glBindTexture(GL_TEXTURE_2D, textures[1]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[1],
                                   0);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width,
                                         height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  renderbuffers[1]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("The floor's picture cannot be drawn into");
    }

    /// Each a shade darker than the one before, over the whole picture.
    void MakeQuads() {
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        for (int quad = 0; quad < kQuads; ++quad) {
            // The shades are 255, 225, 195 and 165. Alpha gets the same value, so later quads also
            // cover less of what is below.
            const auto shade = static_cast<uint8_t>(255 - quad * 30);
            const std::array<uint8_t, 4> color{shade, shade, shade, shade};
            const auto first = static_cast<uint16_t>(vertices.size());
            // Corners are already in clip space, where -1 to 1 spans the whole viewport, so the
            // vertex shader needs no matrix.
            vertices.insert(vertices.end(), {{-1, -1, 0, 0, color},
                                             {1, -1, 1, 0, color},
                                             {1, 1, 1, 1, color},
                                             {-1, 1, 0, 1, color}});
            // Two triangles share the diagonal from corner 0 to corner 2. The second quad, with
            // first = 4, gives 4, 5, 6, 4, 6, 7.
            for (const int corner : {0, 1, 2, 0, 2, 3})
                indices.push_back(static_cast<uint16_t>(first + corner));
        }
        glGenVertexArrays(1, &vertexArray);
        // Bound before the buffers because it records the index buffer binding and the attribute
        // setup, which Draw then restores with one bind.
        glBindVertexArray(vertexArray);
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                     GL_STATIC_DRAW);
        const auto attribute = [](GLuint index, GLint size, GLenum type, size_t offset) {
            glEnableVertexAttribArray(index);
            // Colour bytes are normalised, so 225 reaches the shader as about 0.88; floats pass
            // unchanged. The call also ties the attribute to the buffer now bound to
            // GL_ARRAY_BUFFER.
            glVertexAttribPointer(index, size, type, type != GL_FLOAT, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset));
        };
        attribute(0, 2, GL_FLOAT, offsetof(Vertex, x));
        attribute(1, 2, GL_FLOAT, offsetof(Vertex, u));
        attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    }

    int width;
    int height;
    GLuint program = 0;
    GLuint textures[2] = {};  // the pattern, and the picture
    GLuint framebuffer = 0;
    // The first is the multisampled colour, left without storage otherwise; the second is depth
    // and stencil in both cases.
    GLuint renderbuffers[2] = {};
    GLuint vertexArray = 0;
    GLuint buffers[2] = {};
};

// The device comes first, as Scene makes GL calls as soon as it is constructed. The warm-up frames
// keep first-use costs out of the times that Frame gives.
Floor::Floor(int width, int height, bool multisampled) {
    Picture::OpenDevice();
    scene = std::make_unique<Scene>(width, height, multisampled);
    for (int frame = 0; frame < kWarmFrames; ++frame) scene->Draw();
}

// Defaulted here, where Scene is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
Floor::~Floor() = default;

double Floor::Frame() {
    const auto start = std::chrono::steady_clock::now();
    scene->Draw();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// With no floor frames it adds no counters, which also avoids dividing by zero. Floor times of 2
// and 4 ms with a mean of 6 give floor_ms 3 and to_floor 2.
void Report(benchmark::State& state, double meanMs, const std::vector<double>& floorMs) {
    if (floorMs.empty()) return;
    const double floor = std::accumulate(floorMs.begin(), floorMs.end(), 0.0) / floorMs.size();
    state.counters["floor_ms"] = floor;
    state.counters["to_floor"] = meanMs / floor;
}

namespace {

constexpr int kScreenWidth = 720;
constexpr int kScreenHeight = 1280;

/// The floor alone, with hard edges (samples:0) and with smooth ones (samples:4).
void DrawFloor(benchmark::State& state) {
    const bool multisampled = state.range(0) != 0;
    Floor floor(kScreenWidth, kScreenHeight, multisampled);
    std::vector<double> ms;
    for (auto _ : state) {
        ms.push_back(floor.Frame());
        // Frame gives milliseconds, while the benchmark library takes manual times in seconds.
        state.SetIterationTime(ms.back() / 1000);
    }
    std::ranges::sort(ms);
    // With the 300 iterations set below, the index is 300 * 99 / 100 = 297, the third-longest
    // frame. The times must be sorted first.
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}
BENCHMARK(DrawFloor)->ArgName("samples")->Arg(0)->Arg(4)->UseManualTime()->Iterations(300)->Unit(
    benchmark::kMillisecond);

}  // namespace

}  // namespace draw_floor
