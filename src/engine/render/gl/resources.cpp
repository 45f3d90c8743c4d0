/*
 * Makes and keeps the GL copies of textures and meshes. An image uploads its texture's pixels
 * flipped and premultiplied, later sends only what changed, and can also be drawn into; smooth
 * edges are drawn to a separate multisampled buffer and brought into the texture when it is next
 * sampled or read. A mesh becomes one vertex and one index buffer, in which each part is a range
 * of indices and the outline is an extra hull built here. Both give their GL objects back only
 * while their context is alive.
 */
#include "engine/render/gl/resources.h"

#include <cstring>
#include <map>

#include "engine/render/draw_list.h"
#include "engine/render/gl/shader_sources.h"

namespace gl {
namespace {

struct PackedVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
    Vec3 normal;  // on the hull: where the vertex moves for an outline of width 1
    Vec3 traits;
};

PackedVertex Pack(const MeshVertex& vertex, const Vec3& normal, bool hull) {
    // The bone's number and the hull flag travel as floats beside the glow, so that one attribute
    // carries all three.
    return {vertex.position, vertex.uv, vertex.color, normal, Vec3(vertex.bone, vertex.glow, hull)};
}

/// The faces that meet at one point of a mesh. They must move as one, or the outline would split
/// along hard edges.
struct Corner {
    uint32_t vertex = 0;
    std::vector<Vec3> normals;

    // The result is longer than 1 where faces meet at an angle, so that each face still moves out
    // by about 1. A lone normal gives length 1, two at right angles 1 / 0.707 = 1.41, and a cube's
    // three 1 / 0.58 = 1.72. That is also the longest, which keeps sharp spikes from shooting out.
    Vec3 Push() const {
        constexpr float kShallowestMitre = 0.58f;  // a cube's corner
        Vec3 sum;
        for (const Vec3& normal : normals) sum += normal;
        const Vec3 direction = sum.Normalized();
        float mitre = 1;
        for (const Vec3& normal : normals) mitre = std::min(mitre, Dot(direction, normal));
        return direction / std::max(mitre, kShallowestMitre);
    }
};

/// Appends the outline: the same surface, welded and inside out. `thin` gets the triangles that
/// an outline up to `Mesh::kThinOutline` wide pushes out of the body, where the body's depth
/// hides none of them.
void AppendHull(const Mesh& mesh, std::vector<PackedVertex>& vertices,
                std::vector<uint32_t>& indices, std::vector<uint32_t>& thin) {
    constexpr float kWeldsPerUnit = 2000;
    // At most, from a vertex to its corner: the diagonal of a welding cell.
    constexpr float kWeldedAway = 1.7321f / kWeldsPerUnit;
    const auto& source = mesh.Vertices();
    std::map<std::array<long, 4>, uint32_t> cornerAt;
    std::vector<Corner> corners;
    std::vector<uint32_t> cornerOf(source.size());
    for (uint32_t i = 0; i < source.size(); ++i) {
        // A vertex without an outline keeps corner 0 in `cornerOf`, which may be another vertex's
        // corner. The triangle loop must therefore skip such vertices before it looks there.
        if (source[i].outline <= 0) continue;
        // Positions are rounded to cells 0.0005 wide: along one axis 0.1001 and 0.1002 both fall
        // into cell 200 and are welded, while 0.1003 falls into 201. The bone is part of the key,
        // so vertices that follow different bones stay apart.
        const Vec3 cell = source[i].position * kWeldsPerUnit;
        const auto [entry, added] = cornerAt.try_emplace(
            {std::lround(cell.x), std::lround(cell.y), std::lround(cell.z), source[i].bone},
            static_cast<uint32_t>(corners.size()));
        if (added) corners.push_back({i, {}});
        cornerOf[i] = entry->second;
        auto& normals = corners[entry->second].normals;
        // Each direction counts once. Otherwise a face that brings two vertices to the corner
        // would pull the sum toward itself, and the outline would lean.
        if (std::ranges::find(normals, source[i].normal) == normals.end()) {
            normals.push_back(source[i].normal);
        }
    }

    // The hull's vertices come after the body's, so the body's indices stay as they are and the
    // hull's are shifted by this much.
    const auto base = static_cast<uint32_t>(vertices.size());
    std::vector<float> reach;  // how far a corner moves out for the thin outline
    for (const Corner& corner : corners) {
        const MeshVertex& vertex = source[corner.vertex];
        const Vec3 push = corner.Push() * vertex.outline;
        // A corner takes its position, colour and outline width from the first vertex welded into
        // it.
        vertices.push_back(Pack(vertex, push, true));
        reach.push_back(push.Length() * Mesh::kThinOutline + kWeldedAway);
    }
    const auto& body = mesh.Indices();
    const auto& depths = mesh.Depths();
    for (size_t i = 0; i + 2 < body.size(); i += 3) {
        // Swapping two corners turns the triangle round. With back faces culled, only the far side
        // of the hull is drawn, which shows as a rim around the body.
        const uint32_t reversed[] = {body[i], body[i + 2], body[i + 1]};
        if (std::ranges::any_of(reversed, [&](uint32_t v) { return source[v].outline <= 0; })) {
            continue;
        }
        // Still inside the part that encloses it, the pushed triangle is behind that part's
        // surface wherever it is on the screen.
        const bool hidden = !depths.empty() && std::ranges::all_of(reversed, [&](uint32_t v) {
            return reach[cornerOf[v]] < depths[i / 3];
        });
        for (const uint32_t vertex : reversed) {
            indices.push_back(base + cornerOf[vertex]);
            if (!hidden) thin.push_back(base + cornerOf[vertex]);
        }
    }
}

void Premultiply(std::span<uint8_t> rgba) {
    uint8_t* const end = rgba.data() + rgba.size();
    for (uint8_t* pixel = rgba.data(); pixel != end; pixel += 4) {
        // Full alpha would leave the colour unchanged, so skipping it only saves work. Elsewhere
        // 127 rounds to the nearest: 201 at alpha 128 is 100.9 and becomes 101.
        if (pixel[3] == 255) continue;
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<uint8_t>((pixel[c] * pixel[3] + 127) / 255);
    }
}

/// The mean of each 2 by 2 texels; a last odd row or column joins the one before it.
std::vector<uint8_t> Halve(const std::vector<uint8_t>& above, int width, int height, int bytes) {
    const int halfWidth = std::max(width / 2, 1);
    const int halfHeight = std::max(height / 2, 1);
    std::vector<uint8_t> half(static_cast<size_t>(halfWidth) * halfHeight * bytes);
    // Once a side is down to 1, the clamp reads its only row or column twice, so the other side
    // can go on halving.
    const auto at = [&](int x, int y) {
        return &above[(static_cast<size_t>(std::min(y, height - 1)) * width +
                       std::min(x, width - 1)) *
                      bytes];
    };
    uint8_t* out = half.data();
    for (int y = 0; y < halfHeight; ++y) {
        for (int x = 0; x < halfWidth; ++x) {
            const uint8_t* corners[] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y),
                                        at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1)};
            for (int c = 0; c < bytes; ++c) {
                *out++ = static_cast<uint8_t>(
                    (corners[0][c] + corners[1][c] + corners[2][c] + corners[3][c] + 2) / 4);
            }
        }
    }
    return half;
}

// Attaches to whichever framebuffer is bound. With 0 samples the storage is an ordinary,
// single-sampled one.
void Attach(GLenum attachment, GLuint renderbuffer, GLenum format, int samples, int width,
            int height) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
}

}  // namespace

bool SoftwareRenderer() {
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer.find("llvmpipe") != renderer.npos || renderer.find("softpipe") != renderer.npos;
}

// It acts on the bound vertex array and reads from the bound array buffer, so both must be bound
// before. Types other than float are normalized: a colour byte of 255 arrives as 1.
void SetAttribute(GLuint index, GLint size, GLenum type, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, type != GL_FLOAT, stride,
                          reinterpret_cast<const void*>(offset));
}

Image::Image(ContextToken context, Texture& texture)
    : Resource(std::move(context)), width(texture.Width()), height(texture.Height()) {
    const bool rgba = texture.Format() == PixelFormat::Rgba;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, width, height, 0,
                 rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // The single channel is repeated in all four, so a texel of 0.5 reads as 0.5 in red, green,
    // blue and alpha alike.
    if (!rgba) {
        for (const GLenum channel :
             {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    }
    // The whole texture is uploaded next, so the changes noted so far are dropped; otherwise the
    // first sampling would send them again.
    texture.TakeChangedArea();
    Upload(texture, {0, 0, width, height});
}

Image::~Image() {
    // Without its context the names are void, and in a newer one the same numbers may belong to
    // other objects. Names that are still zero need no check, as GL ignores them.
    if (context.expired()) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteFramebuffers(1, &multisampled);
    glDeleteRenderbuffers(2, renderbuffers);
    glDeleteTextures(1, &name);
}

std::vector<uint8_t> Image::DeviceRows(const Texture& texture, const PixelRect& area) const {
    const size_t pixelBytes = texture.BytesPerPixel();
    const size_t rowBytes = area.width * pixelBytes;
    std::vector<uint8_t> rows(rowBytes * area.height);
    for (int row = 0; row < area.height; ++row) {
        const size_t from = (static_cast<size_t>(area.y + row) * width + area.x) * pixelBytes;
        // Textures start with the top row and GL with the bottom one, so in an area 3 high the
        // first row lands in the last place. The source steps by the full width of the image, the
        // result by that of the area.
        std::memcpy(&rows[(area.height - 1 - row) * rowBytes], &texture.Pixels()[from], rowBytes);
    }
    if (texture.Format() == PixelFormat::Rgba) Premultiply(rows);
    return rows;
}

// The texture must already be bound on the active unit.
void Image::Upload(const Texture& texture, const PixelRect& area) {
    const std::vector<uint8_t> rows = DeviceRows(texture, area);
    // Rows are packed tightly. With the default alignment of 4, a one-channel row 5 wide would be
    // read as if it took 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The area's place is counted from the bottom: in an image 100 high, one at 10 that is 20 high
    // starts at 100 - 10 - 20 = 70.
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, height - area.y - area.height, area.width,
                    area.height, texture.Format() == PixelFormat::Rgba ? GL_RGBA : GL_RED,
                    GL_UNSIGNED_BYTE, rows.data());
    sampling.reset();  // the smaller levels are stale
}

void Image::UploadSmallerLevels(const Texture& texture) {
    const bool rgba = texture.Format() == PixelFormat::Rgba;
    const int bytes = static_cast<int>(texture.BytesPerPixel());
    std::vector<uint8_t> level = DeviceRows(texture, {0, 0, width, height});
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The chain has to reach 1 by 1, or GL treats the texture as incomplete. An image of 8 by 2
    // gets levels of 4 by 1, 2 by 1 and 1 by 1. Each is made from the one before, already flipped
    // and premultiplied.
    for (int index = 1, w = width, h = height; w > 1 || h > 1; ++index) {
        level = Halve(level, w, h, bytes);
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        glTexImage2D(GL_TEXTURE_2D, index, rgba ? GL_RGBA8 : GL_R8, w, h, 0,
                     rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, level.data());
    }
}

void Image::BindForSampling(Texture& texture) {
    Resolve();
    glBindTexture(GL_TEXTURE_2D, name);
    // This comes before the check below, because `Upload` resets `sampling`; a changed texture so
    // passes the check and gets its smaller levels made again.
    if (const PixelRect changed = texture.TakeChangedArea(); !changed.Empty()) {
        Upload(texture, changed);
    }
    if (sampling == std::pair(texture.filter, texture.wrap)) return;
    sampling = {texture.filter, texture.wrap};

    const bool mipmapped = texture.filter == TextureFilter::Mipmapped;
    const GLint filter = texture.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    if (mipmapped) {
        // A software renderer would compile a shader of its own to make the levels, while the
        // first frame that shows the texture waits for it.
        SoftwareRenderer() ? UploadSmallerLevels(texture) : glGenerateMipmap(GL_TEXTURE_2D);
    }
    // GL's default filter for shrinking reads smaller levels, which a texture that is not
    // mipmapped lacks, so this must be set in every case.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Image::MakeFramebuffers(int samples) {
    glGenRenderbuffers(2, renderbuffers);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    // The plain framebuffer draws straight into the texture. With samples a second one is made and
    // left bound, so the depth and stencil buffer below goes to the one that is drawn into.
    if (samples > 0) {
        glGenFramebuffers(1, &multisampled);
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled);
        Attach(GL_COLOR_ATTACHMENT0, renderbuffers[0], GL_RGBA8, samples, width, height);
    }
    Attach(GL_DEPTH_STENCIL_ATTACHMENT, renderbuffers[1], GL_DEPTH24_STENCIL8, samples, width,
           height);
}

void Image::BindForDrawing(int samples) {
    if (!framebuffer) MakeFramebuffers(samples);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? multisampled : framebuffer);
    // From here until `Resolve` the texture lags behind what has been drawn. Its smaller levels
    // are out of date as well, hence the reset of `sampling`.
    unresolved = multisampled != 0;
    sampling.reset();
}

void Image::BindForReading() {
    if (!framebuffer) MakeFramebuffers(0);
    // Multisampled pixels cannot be read directly. This comes before the bind, as resolving
    // changes the read framebuffer.
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
}

void Image::Resolve() {
    if (!std::exchange(unresolved, false)) return;
    GLint drawing = 0;
    // An image may be resolved while another target is being drawn into, so that target's binding
    // is put back at the end.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    // The scissor would cut the copy. It is left off, and whoever draws next has to set it again.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawing);
}

MeshBuffers::MeshBuffers(ContextToken context, const Mesh& mesh) : Resource(std::move(context)) {
    std::vector<PackedVertex> vertices;
    for (const MeshVertex& vertex : mesh.Vertices()) {
        vertices.push_back(Pack(vertex, vertex.normal, false));
    }
    std::vector<uint32_t> indices = mesh.Indices();
    const auto size = [&] { return static_cast<GLsizei>(indices.size()); };
    const auto range = [](GLsizei from, GLsizei to) { return std::pair(from, to - from); };
    // A list appended unless it is the same as the range given.
    const auto append = [&](const std::vector<uint32_t>& list, std::pair<GLsizei, GLsizei> same) {
        // Equal length is taken for equal content. That holds as long as a list is picked out of
        // the range it is compared with, as `thin` is out of the hull.
        if (list.size() == static_cast<size_t>(same.second)) return same;
        const GLsizei from = size();
        indices.insert(indices.end(), list.begin(), list.end());
        return range(from, size());
    };
    const GLsizei all = size();
    const auto& shown = mesh.ShownIndices();
    // With nothing enclosed the body is every triangle, and needs no copy.
    const GLsizei bodyStart = shown.size() == indices.size() ? 0 : all;
    if (bodyStart) indices.insert(indices.end(), shown.begin(), shown.end());
    const GLsizei body = size();
    std::vector<uint32_t> thin;
    AppendHull(mesh, vertices, indices, thin);
    const GLsizei whole = size();
    indices.insert(indices.end(), mesh.FacetedIndices().begin(), mesh.FacetedIndices().end());
    const GLsizei faceted = size();
    indices.insert(indices.end(), mesh.SmoothIndices().begin(), mesh.SmoothIndices().end());
    const GLsizei smooth = size();
    const auto outline = append(thin, range(body, whole));
    // The order must be that of `MeshPart`, whose values index this table. Each entry is a first
    // index and a count.
    parts = {range(bodyStart, whole), range(bodyStart, body), outline,      range(body, whole),
             range(whole, faceted),   range(faceted, smooth), range(0, all)};

    // The hull moves out along its vertices' normals, by up to a thin outline's width.
    std::vector<uint32_t> thinFromAbove;
    for (size_t i = 0; i + 2 < thin.size(); i += 3) {
        const uint32_t* corners = &thin[i];
        const Vec3 places[] = {vertices[corners[0]].position, vertices[corners[1]].position,
                               vertices[corners[2]].position};
        const Vec3 push[] = {vertices[corners[0]].normal, vertices[corners[1]].normal,
                             vertices[corners[2]].normal};
        if (Mesh::HiddenFromAbove(places, push, Mesh::kThinOutline)) continue;
        thinFromAbove.insert(thinFromAbove.end(), corners, corners + 3);
    }
    // Parts that get no list of their own below keep their ordinary range.
    partsFromAbove = parts;
    const auto at = [](MeshPart part) { return static_cast<size_t>(part); };
    partsFromAbove[at(MeshPart::Body)] = append(mesh.ShownFromAbove(), parts[at(MeshPart::Body)]);
    partsFromAbove[at(MeshPart::Faceted)] =
        append(mesh.FacetedFromAbove(), parts[at(MeshPart::Faceted)]);
    partsFromAbove[at(MeshPart::Smooth)] =
        append(mesh.SmoothFromAbove(), parts[at(MeshPart::Smooth)]);
    partsFromAbove[at(MeshPart::Outline)] = append(thinFromAbove, outline);

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(2, buffers);
    // The vertex array is bound first so that it records the element buffer and the attributes.
    // The upload waits until the last list has been appended, as the ranges point into the
    // finished indices.
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    Fill(GL_ARRAY_BUFFER, vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    Fill(GL_ELEMENT_ARRAY_BUFFER, indices, GL_STATIC_DRAW);

    constexpr GLsizei kStride = sizeof(PackedVertex);
    SetAttribute(kPosition, 3, GL_FLOAT, kStride, offsetof(PackedVertex, position));
    SetAttribute(kUv, 2, GL_FLOAT, kStride, offsetof(PackedVertex, uv));
    SetAttribute(kColor, 4, GL_FLOAT, kStride, offsetof(PackedVertex, color));
    SetAttribute(kNormal, 3, GL_FLOAT, kStride, offsetof(PackedVertex, normal));
    SetAttribute(kTraits, 3, GL_FLOAT, kStride, offsetof(PackedVertex, traits));
    for (GLuint i = 0; i < sizeof(MeshInstance) / sizeof(Vec4); ++i) {
        // These attributes advance once per instance rather than per vertex. Where they read from
        // is set at each draw, by `DrawMesh`.
        glVertexAttribDivisor(kFirstInstance + i, 1);
    }
}

MeshBuffers::~MeshBuffers() {
    if (context.expired()) return;
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(2, buffers);
}

}  // namespace gl
