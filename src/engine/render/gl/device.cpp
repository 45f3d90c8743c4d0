/*
 * Runs draw lists on OpenGL ES 3.0. Clearing and drawing bind a target and work out the box of
 * pixels that its viewport covers; a list's vertices, indices and instances are then uploaded
 * once, and its batches are drawn in order, each with its own textures, raster state and program
 * variant. Programs are compiled at first use and kept, while textures and meshes carry their own
 * copies, tied to a token that expires with the device. GL state carries over between batches, so
 * the order of steps within one matters.
 */
#include "engine/render/gl/device.h"

#include <stdexcept>

#include "engine/render/gl/resources.h"
#include "engine/render/gl/shader_sources.h"

namespace gl {
namespace {

constexpr int kSamples = 4;

Device* currentDevice = nullptr;  // follows the GL context, which no boot owns

GLuint Compile(GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char message[1024];
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        throw std::runtime_error(fmt::format("A shader does not compile: {}", message));
    }
    return shader;
}

GLuint Link(const Variant& variant) {
    const GLuint program = glCreateProgram();
    for (const GLuint shader : {Compile(GL_VERTEX_SHADER, VertexSource(variant)),
                                Compile(GL_FRAGMENT_SHADER, FragmentSource(variant))}) {
        glAttachShader(program, shader);
        // A shader that is still attached is only marked here, and goes when the program does.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char message[1024];
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        throw std::runtime_error(fmt::format("A shader does not link: {}", message));
    }
    return program;
}

struct Program {
    explicit Program(const Variant& variant) : name(Link(variant)) {
        glUseProgram(name);
        // Sampler uniforms keep their value in the program, so once is enough. It needs the
        // program in use, hence the call before. Unit 1 is where `DrawInto` binds the second
        // texture; the first uses unit 0, the default.
        glUniform1i(glGetUniformLocation(name, "secondTexture"), 1);
    }

    GLuint name;
    // A variant without one of these uniforms gets location -1, which GL ignores when a value is
    // set, so callers need not ask which variant they have.
    GLint view = glGetUniformLocation(name, "view");
    GLint viewProjection = glGetUniformLocation(name, "viewProjection");
    GLint uvTransform = glGetUniformLocation(name, "uvTransform");
    GLint parameters = glGetUniformLocation(name, "parameters");
    GLint bones = glGetUniformLocation(name, "bones");
    GLint eye = glGetUniformLocation(name, "eye");
    GLint ballShape = glGetUniformLocation(name, "ballShape");
    GLint ballUp = glGetUniformLocation(name, "ballUp");
    GLint ballLow = glGetUniformLocation(name, "ballLow");
    GLint ballHigh = glGetUniformLocation(name, "ballHigh");
    GLint ballGlow = glGetUniformLocation(name, "ballGlow");
    // `DrawInto` counts up before it draws, so the first list is number 1 and a new program's 0
    // matches none.
    int list = 0;  // the draw list whose matrices it holds
};

/// Pixels from the bottom left, as GL counts them.
struct Box {
    int left;
    int bottom;
    int right;
    int top;

    /// The part between two points that are given as shares of the size.
    Box Part(float minX, float minY, float maxX, float maxY) const {
        const auto at = [](int from, int to, float share) {
            // Shares outside 0 to 1 are clamped to the box. Each edge is rounded by itself, so
            // neighbouring parts meet without a gap: in a box 101 wide, the share 0.5 gives 51
            // both as one part's right edge and as the next one's left.
            const float inside = share > 0 ? std::min(share, 1.0f) : 0;
            return from + static_cast<int>(std::lround(static_cast<float>(to - from) * inside));
        };
        return {at(left, right, minX), at(bottom, top, minY), at(left, right, maxX),
                at(bottom, top, maxY)};
    }

    void Scissor() const {
        glEnable(GL_SCISSOR_TEST);
        // GL refuses a negative size, so a part whose edges have crossed becomes an empty one.
        glScissor(left, bottom, std::max(right - left, 0), std::max(top - bottom, 0));
    }
};

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

// The stencil buffer counts the masks around each pixel. A Push at depth 0 passes where the count
// is 0 and raises it to 1; what it holds has depth 1 and passes only there; the Pop, again at
// depth 0, compares with 0 + 1 and lowers the count to 0. The count changes only where the depth
// test passes too.
void ApplyStencil(const Stencil& stencil) {
    const bool pop = stencil.op == Stencil::Op::Pop;
    const bool push = stencil.op == Stencil::Op::Push;
    const bool visible = !pop && !stencil.hidden;
    glColorMask(visible, visible, visible, visible);
    Switch(GL_STENCIL_TEST, stencil.depth > 0 || push || pop);
    glStencilFunc(GL_EQUAL, stencil.depth + pop, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, push ? GL_INCR : pop ? GL_DECR : GL_KEEP);
}

void ApplyRaster(const DrawState& state, const Box& viewport, bool ball) {
    Switch(GL_BLEND, state.blend);
    Switch(GL_DEPTH_TEST, state.depthTest);
    glDepthMask(state.depthWrite);
    // A ball is drawn as a flat quad instead of its closed surface, so there are no back faces to
    // leave out.
    Switch(GL_CULL_FACE, state.mesh && state.program == ShaderProgram::Toon && !ball);
    // The world is left-handed, so a front face looks clockwise.
    glFrontFace(state.mirrored ? GL_CCW : GL_CW);
    ApplyStencil(state.stencil);
    // The clip runs from -1 to 1 across the viewport. From -0.5 to 0.5 it becomes the shares 0.25
    // to 0.75, which in a viewport 800 wide starting at 0 are the pixels 200 to 600.
    if (const auto& clip = state.clip) {
        const auto share = [](float position) { return position * 0.5f + 0.5f; };
        viewport.Part(share(clip->minX), share(clip->minY), share(clip->maxX), share(clip->maxY))
            .Scissor();
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// `glClear` obeys the scissor and the write masks, so a mask left shut by an earlier batch would
// keep the old contents. The scissor stays on and the masks open afterwards; `ApplyRaster` sets
// them anew for each batch.
void ClearInside(const Box& box, GLbitfield buffers) {
    box.Scissor();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClear(buffers);
}

}  // namespace

struct Device::State {
    /// The asset's copy in this context, made at first use.
    template <class Copy, class Source>
    Copy& CopyOf(Source& source) {
        const auto* held = static_cast<Resource*>(source.gpu.get());
        // A copy from a context that has gone is replaced like a missing one, and counted again.
        // Its destructor sees the expired token and leaves GL alone. The casts rely on a source
        // being asked for the same kind of copy each time.
        if (!held || held->context.expired()) {
            source.gpu = std::make_unique<Copy>(context, source);
            ++(std::is_same_v<Copy, Image> ? made.images : made.meshes);
        }
        return static_cast<Copy&>(*source.gpu);
    }

    Box BindTarget(RenderTexture& target, const Rect& viewport);
    void BindTexture(GLenum unit, Texture& texture);
    /// Whether a mesh's lone sphere is worked out at each pixel. Such a pixel is covered whole
    /// or not at all, so with smooth edges its triangles are drawn instead.
    bool DrawsBall(const DrawState& state) const {
        return state.part == MeshPart::Ball && !multisampled;
    }
    Program& UseProgram(const DrawState& state, const DrawList& list);
    /// Into the bound framebuffer, whose part `box` the viewport already is.
    void DrawInto(const Box& box, const DrawList& list);
    void DrawMesh(const Batch& batch, const DrawList& list, const Program& program);

    // Only its lifetime matters: the copies watch it to learn whether their GL names still mean
    // anything.
    std::shared_ptr<const void> context = std::make_shared<int>();
    // A map's entries stay where they are when others are added, so a `Program&` from `UseProgram`
    // remains valid.
    std::map<Variant, Program> programs;
    GLuint streamArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint instanceBuffer = 0;
    int listsDrawn = 0;
    bool multisampled = false;  // the target
    Made made;
    GLsync sent = nullptr;  // passed once the device has done what came before the latest send
};

Box Device::State::BindTarget(RenderTexture& target, const Rect& viewport) {
    // `DrawsBall` reads this, so a target has to be bound before its list is drawn.
    multisampled = target.edges == Edges::Smooth;
    CopyOf<Image>(target).BindForDrawing(multisampled ? kSamples : 0);
    const Box box = Box{0, 0, target.Width(), target.Height()}.Part(
        viewport.x, viewport.y, viewport.Max().x, viewport.Max().y);
    glViewport(box.left, box.bottom, box.right - box.left, box.top - box.bottom);
    return box;
}

void Device::State::BindTexture(GLenum unit, Texture& texture) {
    // The unit is chosen first because making, uploading and binding a texture all act on the
    // active one; otherwise they could displace the other unit's texture.
    glActiveTexture(unit);
    CopyOf<Image>(texture).BindForSampling(texture);
}

Program& Device::State::UseProgram(const DrawState& state, const DrawList& list) {
    const Variant variant{.program = state.program,
                          .mesh = state.mesh != nullptr,
                          .skinned = state.skinned,
                          .textured = state.texture != nullptr,
                          .distance = !state.mesh && state.texture &&
                                      state.texture->Format() == PixelFormat::Distance,
                          .cutout = state.stencil.op != Stencil::Op::Keep,
                          .hull = state.IsOutline(),
                          .rim = state.rim,
                          .faceted = state.part == MeshPart::Faceted,
                          .ball = DrawsBall(state)};
    // The program is compiled only when the variant is new: `try_emplace` constructs nothing for a
    // key it already has.
    const auto [entry, added] = programs.try_emplace(variant, variant);
    if (added) ++made.programs;
    Program& program = entry->second;
    glUseProgram(program.name);
    // Uniforms last as long as the program, so the camera is sent once per program and list. If
    // list 7 uses a program three times, the first use finds an older number, stores 7 and sends
    // the matrices; the other two find 7 and skip them.
    if (std::exchange(program.list, listsDrawn) != listsDrawn) {
        glUniformMatrix4fv(program.view, 1, GL_FALSE, &list.view[0][0]);
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &list.viewProjection[0][0]);
        glUniform4fv(program.eye, 1, list.eye.data());
    }
    glUniform4fv(program.uvTransform, 1, state.uvTransform.data());
    glUniform4fv(program.parameters, 1, state.parameters.data());
    return program;
}

void Device::State::DrawMesh(const Batch& batch, const DrawList& list, const Program& program) {
    const bool ball = DrawsBall(batch.state);
    // A ball needs only the shared quad and the uniforms below, so the mesh's own buffers are not
    // even made for it.
    const MeshBuffers& buffers = CopyOf<MeshBuffers>(ball ? *Mesh::Quad() : *batch.state.mesh);
    buffers.Bind();
    if (ball) {
        const Mesh::Ball& shape = *batch.state.mesh->AsBall();
        const auto& [center, radius, up, low, high, glow, outline] = shape;
        glUniform4f(program.ballShape, center.x, center.y, center.z, radius);
        glUniform4f(program.ballUp, up.x, up.y, up.z, outline);
        glUniform4f(program.ballLow, low.r, low.g, low.b, low.a);
        glUniform4f(program.ballHigh, high.r, high.g, high.b, high.a);
        glUniform1f(program.ballGlow, glow);
    }
    // ES 3.0 has no first instance to give, so the attributes are moved instead.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The pointers stay in the mesh's vertex array from the draw before, so each batch must set
    // them again. If an instance were four `Vec4`s, 64 bytes, a batch starting at instance 10
    // would read its attribute 2 from byte 640 + 32 = 672.
    for (GLuint i = 0; i < sizeof(MeshInstance) / sizeof(Vec4); ++i) {
        SetAttribute(kFirstInstance + i, 4, GL_FLOAT, sizeof(MeshInstance),
                     batch.first * sizeof(MeshInstance) + i * sizeof(Vec4));
    }
    if (batch.state.skinned) {
        // The count is in vectors, three to a bone: 20 bones are 60 of them.
        const auto rows = static_cast<GLsizei>(3 * batch.boneCount);
        glUniform4fv(program.bones, rows, &list.bones[batch.firstBone][0].x);
    }
    // The quad is drawn entirely. A sphere that is not worked out at each pixel, because the
    // target is multisampled, falls back to its mesh's triangles.
    const MeshPart part = ball                                 ? MeshPart::All
                          : batch.state.part == MeshPart::Ball ? MeshPart::Whole
                                                               : batch.state.part;
    const auto [first, count] = buffers.Triangles(part, batch.state.fromAbove);
    const auto draw = [&] {
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(first * sizeof(uint32_t)),
                                static_cast<GLsizei>(batch.count));
    };
    if (batch.state.blend && batch.state.depthWrite) {
        // Depth goes first, so that a fading model shows only its outer surface.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        draw();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    draw();
}

Device::Device() : state(std::make_unique<State>()) {
    glGenVertexArrays(1, &state->streamArray);
    for (GLuint* buffer : {&state->vertexBuffer, &state->indexBuffer, &state->instanceBuffer}) {
        glGenBuffers(1, buffer);
    }
    // The element buffer's binding is recorded in the vertex array, and so is the buffer that each
    // attribute reads. The array must therefore be bound before any of them is set.
    glBindVertexArray(state->streamArray);
    glBindBuffer(GL_ARRAY_BUFFER, state->vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state->indexBuffer);
    constexpr GLsizei kStride = sizeof(StreamVertex);
    SetAttribute(kPosition, 3, GL_FLOAT, kStride, offsetof(StreamVertex, position));
    SetAttribute(kUv, 2, GL_FLOAT, kStride, offsetof(StreamVertex, uv));
    SetAttribute(kColor, 4, GL_UNSIGNED_BYTE, kStride, offsetof(StreamVertex, color));
    SetAttribute(kGrow, 1, GL_FLOAT, kStride, offsetof(StreamVertex, grow));

    // Colours are premultiplied, so the source is added as it is. White at half alpha is 0.5, and
    // over a background of 1 it gives 0.5 + 1 * (1 - 0.5) = 1.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Equal depth has to pass: the second pass of a fading mesh lands exactly on the depth that
    // its first pass wrote.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
    currentDevice = this;
}

// Its GL objects go with the context.
Device::~Device() {
    currentDevice = nullptr;
}

Device* Device::Current() {
    return currentDevice;
}

void Device::Finish() {
    glFinish();
}

void Device::Send() {
    if (state->sent) glDeleteSync(state->sent);
    state->sent = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // `AwaitSent` waits without asking for a flush, so without this one the fence might not reach
    // the device and the wait might not end.
    glFlush();
}

bool Device::AwaitSent(std::optional<std::chrono::nanoseconds> patience) {
    if (!state->sent) return true;
    // A wait without end is one of a second at a time: the device takes no timeout for that.
    constexpr std::chrono::nanoseconds kRenewed = std::chrono::seconds(1);
    // A negative patience becomes zero, which just asks for the state; as an unsigned number it
    // would be an enormous wait.
    const auto waitFor = static_cast<GLuint64>(std::max(patience.value_or(kRenewed).count(), 0L));
    GLenum status = GL_TIMEOUT_EXPIRED;
    do {
        status = glClientWaitSync(state->sent, 0, waitFor);
    } while (status == GL_TIMEOUT_EXPIRED && !patience);
    // The fence is kept on a timeout, so a later call can go on waiting for the same work. Once
    // passed it is dropped, and further calls return at once.
    if (status == GL_TIMEOUT_EXPIRED) return false;
    glDeleteSync(std::exchange(state->sent, nullptr));
    return true;
}

Device::Made Device::Count() const {
    return state->made;
}

bool Device::IsSoftware() const {
    return SoftwareRenderer();
}

Edges Device::FirstEdges() const {
    return IsSoftware() ? Edges::Hard : Edges::Smooth;
}

void Device::Draw(RenderTexture& target, const Rect& viewport, const DrawList& list) {
    if (list.batches.empty()) return;
    state->DrawInto(state->BindTarget(target, viewport), list);
}

void Device::Clear(RenderTexture& target, const Rect& viewport, std::optional<Color> color) {
    GLbitfield buffers = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (color) {
        // Targets hold premultiplied colour: red at half alpha is cleared to 0.5, 0, 0, 0.5.
        glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    ClearInside(state->BindTarget(target, viewport), buffers);
}

void Device::State::DrawInto(const Box& box, const DrawList& list) {
    ++listsDrawn;
    // The stream array has to be bound before the indices are filled in, since they go to the
    // element buffer of whichever array is bound; a mesh drawn earlier may have left its own.
    glBindVertexArray(streamArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    Fill(GL_ARRAY_BUFFER, list.vertices, GL_STREAM_DRAW);
    Fill(GL_ELEMENT_ARRAY_BUFFER, list.indices, GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    Fill(GL_ARRAY_BUFFER, list.instances, GL_STREAM_DRAW);

    for (const Batch& batch : list.batches) {
        // This leaves the scissor on and the masks open, so it has to come before `ApplyRaster`.
        if (batch.clearDepthFirst) ClearInside(box, GL_DEPTH_BUFFER_BIT);
        // Binding a texture may first resolve its smooth edges, which turns the scissor off.
        // Textures therefore come before `ApplyRaster`, or the batch would lose its clip.
        if (batch.state.secondTexture) BindTexture(GL_TEXTURE1, *batch.state.secondTexture);
        if (batch.state.texture) BindTexture(GL_TEXTURE0, *batch.state.texture);
        ApplyRaster(batch.state, box, DrawsBall(batch.state));
        const Program& program = UseProgram(batch.state, list);
        if (batch.state.mesh) {
            DrawMesh(batch, list, program);
        } else {
            // A mesh batch before this one has bound its own vertex array. Here `first` and
            // `count` are in indices, whereas for a mesh they are in instances.
            glBindVertexArray(streamArray);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(batch.first * sizeof(uint32_t)));
        }
    }
}

std::vector<uint8_t> Device::ReadPixels(RenderTexture& target) {
    const ptrdiff_t rowBytes = static_cast<ptrdiff_t>(target.Width()) * 4;
    std::vector<uint8_t> pixels(rowBytes * target.Height());
    state->CopyOf<Image>(target).BindForReading();
    glReadPixels(0, 0, target.Width(), target.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL gives the bottom row first, so rows are swapped end for end. Of 5 rows, 0 changes with 4
    // and 1 with 3, while the middle one stays.
    for (int row = 0; row < target.Height() / 2; ++row) {
        const auto upper = pixels.begin() + row * rowBytes;
        std::swap_ranges(upper, upper + rowBytes, pixels.end() - (row + 1) * rowBytes);
    }
    return pixels;
}

void Device::Present(RenderTexture& frame, int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    ClearInside({0, 0, windowWidth, windowHeight}, GL_COLOR_BUFFER_BIT);
    // A frame larger than the window is cut on both sides: 1000 pixels in a window of 800 start at
    // -100.
    const int left = (windowWidth - frame.Width()) / 2;
    const int bottom = (windowHeight - frame.Height()) / 2;
    glViewport(left, bottom, frame.Width(), frame.Height());
    // Drawn with the program that copies textures rather than by the driver's own copy, for which
    // a software renderer compiles a shader of its own while the first frame waits.
    state->DrawInto({left, bottom, left + frame.Width(), bottom + frame.Height()},
                    DrawList::Covering({.texture = &frame, .blend = false}));
}

}  // namespace gl
