#pragma once

#include <string>
#include <unordered_map>

#include "render/GlFunctions.h"

typedef struct _TTF_Font TTF_Font;

namespace aq {

// Rendered strings as white-on-transparent textures (tinted when drawn), one per text and
// pixel size, kept while they are used and dropped after a few seconds unseen.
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
    // Null for empty text or without a font. Valid until the next EndFrame.
    const Entry* Get(const std::string& text, int pixelSize);
    // Size without rendering (for alignment and wrapping).
    bool Measure(const std::string& text, int pixelSize, int* w, int* h);
    int LineHeight(int pixelSize);
    void EndFrame();
    size_t size() const { return entries_.size(); }

  private:
    TTF_Font* Font(int pixelSize);

    std::string fontPath_;
    bool ready_ = false;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace aq
