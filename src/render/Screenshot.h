#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace aq {

// Pixels of a drawn frame, top row first, 4 bytes (RGBA) a pixel.
class Screenshot {
  public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Reads the current framebuffer (a GL context must be current).
    static Screenshot Capture(int width, int height);
    // Writes a PNG; false with the reason when the file cannot be written.
    bool SavePng(const std::string& path, std::string* error) const;
    // Reads a PNG back (tests and tools); false when the file is missing or not an image.
    static bool LoadPng(const std::string& path, Screenshot& out, std::string* error);

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) from the top left, as 0xRRGGBBAA; 0 outside the image.
    uint32_t At(int x, int y) const;
};

}  // namespace aq
