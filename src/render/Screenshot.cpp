/*
 * Reads the framebuffer back into memory as an image, and moves images between memory and disk
 * through stb. Capture and LoadPng both leave four bytes a pixel, top row first, with no padding
 * between rows; SavePng and At count on that layout. Only Capture touches GL.
 */
#include "render/Screenshot.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "render/GlFunctions.h"

namespace aq {

Screenshot Screenshot::Capture(int width, int height) {
    Screenshot shot;
    if (width <= 0 || height <= 0 || !gl.ReadPixels) return shot;
    shot.width = width;
    shot.height = height;
    shot.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // A larger alignment could pad the rows past the buffer's size: at 8, a row of 3 pixels takes
    // 16 bytes, not 12.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot.rgba.data());
    // GL rows run bottom-up; images run top-down.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in; with height 5, 0 trades with 4 and 1 with 3, while 2 stays
    // put.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = shot.rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = shot.rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The window is opaque whatever the blending left in the alpha channel.
    for (size_t i = 3; i < shot.rgba.size(); i += 4)
        shot.rgba[i] = 255;
    return shot;
}

bool Screenshot::SavePng(const std::string& path, std::string* error) const {
    if (empty()) {
        if (error) *error = "nothing was drawn to save";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool Screenshot::LoadPng(const std::string& path, Screenshot& out, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand any format to RGBA, whatever count lands in `channels`. On
    // failure `out` keeps its old contents.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

// Red goes in the top byte, so 255, 128, 0, 255 gives 0xFF8000FF. Outside the image gives 0, which
// a captured pixel never does, its alpha being 255.
uint32_t Screenshot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p =
        rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace aq
