#include "render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace aq {

TextCache::~TextCache() {
    Release();
}

bool TextCache::Init(const std::string& fontPath, std::string* error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    fontPath_ = fontPath;
    TTF_Font* probe = TTF_OpenFont(fontPath.c_str(), 16);
    if (!probe) {
        if (error) *error = "font " + fontPath + ": " + TTF_GetError();
        return false;
    }
    fonts_[16] = probe;
    ready_ = true;
    return true;
}

void TextCache::Release() {
    for (auto& [key, e] : entries_)
        if (e.texture && gl.DeleteTextures) gl.DeleteTextures(1, &e.texture);
    entries_.clear();
    for (auto& [size, f] : fonts_)
        TTF_CloseFont(f);
    fonts_.clear();
    if (ready_) TTF_Quit();
    ready_ = false;
}

TTF_Font* TextCache::Font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (f) fonts_[pixelSize] = f;
    return f;
}

bool TextCache::Measure(const std::string& text, int pixelSize, int* w, int* h) {
    if (!ready_) return false;
    TTF_Font* f = Font(pixelSize);
    return f && TTF_SizeUTF8(f, text.c_str(), w, h) == 0;
}

int TextCache::LineHeight(int pixelSize) {
    TTF_Font* f = ready_ ? Font(pixelSize) : nullptr;
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize) {
    if (!ready_ || text.empty()) return nullptr;
    std::string key = std::to_string(pixelSize) + '\x1f' + text;
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = Font(pixelSize);
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    Entry e;
    e.width = rgba->w;
    e.height = rgba->h;
    e.lastUsed = frame_;
    // Rows of the surface may be padded; copy them tight for the upload.
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w * rgba->h * 4));
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                    pixels.data() + static_cast<size_t>(y * rgba->w * 4));
    SDL_FreeSurface(rgba);
    gl.GenTextures(1, &e.texture);
    gl.BindTexture(GL_TEXTURE_2D, e.texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &entries_.emplace(std::move(key), e).first->second;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    // Counters and timers make new strings every frame; unused ones go after ~5 seconds.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > 300) {
            gl.DeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace aq
