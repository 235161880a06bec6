#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/GlFunctions.h"

namespace aq {

// Interface sprites generated in code from their names. A name is read for a shape ("circle",
// "ring", "frame", "star", "heart", "bone", "drop", "coin", "arrow", "check", "close", "lock",
// "sound", "bar", "panel", ...) and a colour ("red", "hp", "mana", "gold", ...); what it does
// not name is a rounded white card, so the image's colour decides. Two different names that
// pick the same shape and colour still differ: a small mark derived from the name sets them
// apart (a sprite swap must show).
class SpriteLibrary {
  public:
    static constexpr int kSize = 96;

    // kSize * kSize RGBA pixels, top row first.
    static std::vector<uint8_t> Generate(std::string_view name);

    // The texture for a name (made on first use); 0 for an empty name.
    GLuint Texture(const std::string& name);
    void Release();
    size_t size() const { return textures_.size(); }

  private:
    std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace aq
