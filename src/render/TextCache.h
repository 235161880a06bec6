#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "render/GlFunctions.h"

typedef struct _TTF_Font TTF_Font;

namespace aq {

// How a run of text is set.
struct TextLook {
    int pixelSize = 16;
    bool bold = false;
    bool italic = false;
    // Wrap at this many pixels (0: one line); `align` places the wrapped lines: 0 left,
    // 1 centre, 2 right.
    int wrapWidth = 0;
    int align = 0;
};

// Rendered strings as white-on-transparent textures (tinted when drawn), one per text and look,
// kept while they are used and dropped after a few seconds unseen. Glyph rendering is SDL_ttf
// with the DejaVu fonts (bold and oblique faces when they sit next to the regular one).
class TextCache {
  public:
    struct Entry {
        GLuint texture = 0;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };

    ~TextCache();
    // False when SDL_ttf or the font cannot be opened; text is then skipped.
    bool Init(const std::string& fontPath, std::string* error);
    void Release();
    bool ready() const { return ready_; }
    // Null for empty text or without a font. Valid until the next EndFrame.
    const Entry* Get(const std::string& text, const TextLook& look);
    const Entry* Get(const std::string& text, int pixelSize) { return Get(text, TextLook{pixelSize}); }
    int LineHeight(int pixelSize);
    void EndFrame();
    size_t size() const { return entries_.size(); }

  private:
    TTF_Font* Font(int pixelSize, int face);

    std::string paths_[4];  // regular, bold, oblique, bold oblique
    bool ready_ = false;
    bool ownsTtf_ = false;
    std::unordered_map<int, TTF_Font*> fonts_;  // by pixel size * 4 + face
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
    uint64_t frame_ = 0;
};

}  // namespace aq
