/*
 * Uploads a square of bytes as a red-channel texture and binds it to a texture unit for sampling.
 * The object owns one GL name, created at the first accepted Upload and reused by later ones.
 */
#include "render/GpuTexture.h"

#include <utility>

namespace aq {

GpuTexture::~GpuTexture() {
    Release();
}

GpuTexture::GpuTexture(GpuTexture&& other) noexcept {
    *this = std::move(other);
}

GpuTexture& GpuTexture::operator=(GpuTexture&& other) noexcept {
    if (this != &other) {
        Release();
        std::swap(id_, other.id_);
    }
    return *this;
}

void GpuTexture::Upload(int size, const std::vector<uint8_t>& bytes) {
    // Too few bytes leave the texture as it was, as GL would otherwise read past the vector.
    if (size <= 0 || bytes.size() < static_cast<size_t>(size) * static_cast<size_t>(size)) return;
    if (!id_) gl.GenTextures(1, &id_);
    gl.BindTexture(GL_TEXTURE_2D, id_);
    // Rows are tightly packed; at GL's default alignment of 4, a 5-texel row would be read as 8
    // bytes.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, bytes.data());
    // Mipmapped: far off, the software renderer then reads a few nearby texels, not scattered ones.
    gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GpuTexture::Bind(int unit) const {
    gl.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    gl.BindTexture(GL_TEXTURE_2D, id_);
    // Unit 0 is made active again so later binds do not replace this texture.
    gl.ActiveTexture(GL_TEXTURE0);
}

void GpuTexture::Release() {
    if (id_ && gl.DeleteTextures) gl.DeleteTextures(1, &id_);
    id_ = 0;
}

}  // namespace aq
