#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <utility>

#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace gl {

/// Expires with the GL context, which takes all its objects with it.
using ContextToken = std::weak_ptr<const void>;

/// A GL object that belongs to an asset, which may outlive the context.
struct Resource : GpuResource {
    explicit Resource(ContextToken context) : context(std::move(context)) {}
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    ContextToken context;
};

/// A texture's copy on the device: premultiplied, bottom row first. It can also be drawn into.
class Image final : public Resource {
public:
    Image(ContextToken context, Texture& texture);
    ~Image() override;

    /// Binds it to the active texture unit, up to date with what was written or drawn.
    void BindForSampling(Texture& texture);
    void BindForDrawing(int samples);
    void BindForReading();

private:
    /// The texels of `area` as the device keeps them.
    std::vector<uint8_t> DeviceRows(const Texture& texture, const PixelRect& area) const;
    void Upload(const Texture& texture, const PixelRect& area);
    void UploadSmallerLevels(const Texture& texture);
    void MakeFramebuffers(int samples);
    void Resolve();

    int width;
    int height;
    GLuint name = 0;
    GLuint framebuffer = 0;
    GLuint multisampled = 0;  // framebuffer; drawn into in place of the other when there is one
    GLuint renderbuffers[2] = {};
    bool unresolved = false;
    std::optional<std::pair<TextureFilter, TextureWrap>> sampling;
};

/// A mesh's copy on the device. Every triangle comes first in the index buffer, and the body
/// after them where it is fewer; the outline's hull follows the body in both buffers, and the
/// faceted and the other triangles of the body follow as well, and then the thin outline's
/// hull where it is less than the whole.
class MeshBuffers final : public Resource {
public:
    MeshBuffers(ContextToken context, const Mesh& mesh);
    ~MeshBuffers() override;

    void Bind() const { glBindVertexArray(vertexArray); }
    /// The first index and the count of a part's indices. Seen from above, the body's parts and
    /// the thin outline leave out what faces down too steeply to show.
    std::pair<GLsizei, GLsizei> Triangles(MeshPart part, bool fromAbove = false) const {
        return (fromAbove ? partsFromAbove : parts)[static_cast<size_t>(part)];
    }

private:
    GLuint vertexArray = 0;
    GLuint buffers[2] = {};
    std::array<std::pair<GLsizei, GLsizei>, 7> parts{};
    std::array<std::pair<GLsizei, GLsizei>, 7> partsFromAbove{};
};

/// Mesa's llvmpipe or softpipe, in the current context.
bool SoftwareRenderer();

/// Points an attribute of the bound vertex array into the bound buffer.
void SetAttribute(GLuint index, GLint size, GLenum type, GLsizei stride, size_t offset);

/// Replaces the contents of the bound buffer.
template <class T>
void Fill(GLenum target, const std::vector<T>& items, GLenum usage) {
    glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), usage);
}

}  // namespace gl
