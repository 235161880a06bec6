/*
 * Renders strings with SDL_ttf into GL textures and keeps them for reuse while they are being
 * drawn. Init records the four face paths and opens one font as a test; Get looks up a string with
 * its look, rendering it through Font on a miss; EndFrame counts frames and drops entries left
 * idle. Fonts and textures live until Release or, for textures, until they go stale. Call EndFrame
 * once a frame, as ages are measured in its calls.
 */
#include "render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace aq {
namespace {

// "DejaVuSans.ttf" -> "DejaVuSans-Bold.ttf"; the same path when the name has no ".ttf".
std::string Face(const std::string& regular, const char* suffix) {
    const size_t dot = regular.rfind(".ttf");
    if (dot == std::string::npos) return regular;
    std::string p = regular.substr(0, dot) + suffix + ".ttf";
    // Opening the file is just a test that it exists. Falling back to the regular path is what
    // Font later recognises as a missing face.
    if (SDL_RWops* f = SDL_RWFromFile(p.c_str(), "rb")) {
        SDL_RWclose(f);
        return p;
    }
    return regular;
}

}  // namespace

TextCache::~TextCache() {
    Release();
}

bool TextCache::Init(const std::string& fontPath, std::string* error) {
    Release();
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
            return false;
        }
        // Remembered so that Release shuts SDL_ttf down only if this object started it.
        ownsTtf_ = true;
    }
    // The index is a pair of bits, 1 for bold and 2 for italic, as Get and Font use it.
    paths_[0] = fontPath;
    paths_[1] = Face(fontPath, "-Bold");
    paths_[2] = Face(fontPath, "-Oblique");
    paths_[3] = Face(fontPath, "-BoldOblique");
    TTF_Font* probe = TTF_OpenFont(fontPath.c_str(), 16);
    if (!probe) {
        if (error) *error = "font " + fontPath + ": " + TTF_GetError();
        Release();
        return false;
    }
    // Stored under Font's own key for size 16, face 0, so the test font is reused and closed by
    // Release.
    fonts_[16 * 4] = probe;
    ready_ = true;
    return true;
}

// Fonts must be closed before TTF_Quit, and deleting the textures needs their GL context current.
// Init also runs this first, so it can be called again.
void TextCache::Release() {
    for (auto& [key, e] : entries_)
        if (e.texture && gl.DeleteTextures) gl.DeleteTextures(1, &e.texture);
    entries_.clear();
    for (auto& [size, f] : fonts_)
        TTF_CloseFont(f);
    fonts_.clear();
    if (ownsTtf_) TTF_Quit();
    ownsTtf_ = false;
    ready_ = false;
}

TTF_Font* TextCache::Font(int pixelSize, int face) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    // Size and face share one number: size 20 in bold italic gives 20 * 4 + 3 = 83. The face must
    // stay within 0..3.
    const int key = pixelSize * 4 + face;
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(paths_[face].c_str(), pixelSize);
    if (f && paths_[face] == paths_[0] && face != 0)
        // No separate face on disk: let SDL_ttf embolden or slant the regular one.
        TTF_SetFontStyle(f, ((face & 1) ? TTF_STYLE_BOLD : 0) | ((face & 2) ? TTF_STYLE_ITALIC : 0));
    // A failed open isn't stored, so the next request tries the file again.
    if (f) fonts_[key] = f;
    return f;
}

// Without a usable font the pixel size itself stands in, so layout still gets a height.
int TextCache::LineHeight(int pixelSize) {
    TTF_Font* f = ready_ ? Font(pixelSize, 0) : nullptr;
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

// Null means nothing to draw: not ready, empty text or a failed render. The pointer leads into the
// cache, where EndFrame or Release may erase the entry, so fetch it anew each frame.
const TextCache::Entry* TextCache::Get(const std::string& text, const TextLook& look) {
    if (!ready_ || text.empty()) return nullptr;
    const int face = (look.bold ? 1 : 0) | (look.italic ? 2 : 0);
    const int wrap = std::max(0, look.wrapWidth);
    // Bold, left-aligned, unwrapped text at 24 gets "24,3,0", a separator and the text. Alignment
    // is 0..2, so face * 3 + align is distinct for each pair.
    key_.clear();
    key_ += std::to_string(look.pixelSize);
    key_ += ',';
    key_ += std::to_string(face * 3 + std::clamp(look.align, 0, 2));
    key_ += ',';
    key_ += std::to_string(wrap);
    key_ += '\x1f';
    key_ += text;
    auto it = entries_.find(key_);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = Font(look.pixelSize, face);
    if (!f) return nullptr;
    SDL_Surface* s = nullptr;
    if (wrap > 0) {
        // Alignment is a setting of the font, which many entries share, so it is set before each
        // wrapped render.
        TTF_SetFontWrappedAlign(f, look.align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                   : look.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_LEFT);
        s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                           static_cast<Uint32>(wrap));
    } else {
        // Rendered in white, and the key holds no colour, so one texture can serve text of
        // different tints.
        s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    }
    if (!s) return nullptr;
    // On a little-endian machine this format lies in memory as R, G, B, A, the order the upload
    // expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    Entry e;
    e.width = rgba->w;
    e.height = rgba->h;
    e.lastUsed = frame_;
    // Rows of the surface may be padded; copy them tight for the upload.
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    rgba->w * 4, pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    gl.GenTextures(1, &e.texture);
    gl.BindTexture(GL_TEXTURE_2D, e.texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &entries_.emplace(key_, e).first->second;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    // Counters and timers make new strings every frame; unused ones go after ~5 seconds.
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Checked at multiples of 60, so an entry goes after 301 to 360 idle frames: last used at
        // 10, it survives the check at 300 (age 290) and goes at 360 (age 350).
        if (frame_ - it->second.lastUsed > 300) {
            gl.DeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace aq
