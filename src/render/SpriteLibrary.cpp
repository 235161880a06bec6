/*
 * Paints small interface icons from nothing but their names and caches them as GL textures.
 * Generate lowercases the name, ShapeOf and ColourOf look for known words in it, and Evaluate then
 * tells for each sample point whether it lies inside the shape and how bright it is. Texture runs
 * this once per name and uploads the result; Release drops the cache. The word tables are searched
 * in order, so their order is part of the behaviour.
 */
#include "render/SpriteLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "platform/engine/Math.h"

namespace aq {
namespace {

// ShapeOf picks one and Evaluate draws it. A new value needs a case in Evaluate, or its distance
// stays at 1 and the sprite comes out fully transparent.
enum class Shape {
    Card,
    Panel,
    Circle,
    Ring,
    Frame,
    Star,
    Heart,
    Bone,
    Drop,
    Coin,
    Arrow,
    Check,
    Cross,
    Lock,
    SoundOn,
    SoundOff,
    Bar,
    Hand,
    Cake,
    Bubbles,
    Hat
};

struct Rgb {
    float r, g, b;
};

// A plain, case-sensitive substring test, so names must be lowercased first. It also matches
// inside longer words: "string" contains "ring".
bool Has(const std::string& s, const char* word) {
    return s.find(word) != std::string::npos;
}

// Sound words are tried before the table because they alone care about "off" and "mute":
// "music_off" gives SoundOff, "music" SoundOn.
Shape ShapeOf(const std::string& n) {
    const bool off = Has(n, "off") || Has(n, "mute");
    if (Has(n, "sound") || Has(n, "volume") || Has(n, "speaker") || Has(n, "audio") || Has(n, "music"))
        return off ? Shape::SoundOff : Shape::SoundOn;
    // The first table entry found wins, wherever it stands in the name. "hp_bar_frame" is a Frame,
    // since "frame" is listed before "bar" and "hp".
    const std::pair<const char*, Shape> table[] = {
        {"star", Shape::Star},    {"heart", Shape::Heart},      {"bone", Shape::Bone},
        {"drop", Shape::Drop},    {"water", Shape::Drop},       {"milk", Shape::Drop},
        {"coin", Shape::Coin},    {"arrow", Shape::Arrow},      {"next", Shape::Arrow},
        {"check", Shape::Check},  {"tick", Shape::Check},       {"close", Shape::Cross},
        {"cross", Shape::Cross},  {"cancel", Shape::Cross},     {"lock", Shape::Lock},
        {"hand", Shape::Hand},    {"pointer", Shape::Hand},     {"cake", Shape::Cake},
        {"wash", Shape::Bubbles}, {"soap", Shape::Bubbles},     {"bubble", Shape::Bubbles},
        {"hat", Shape::Hat},      {"ring", Shape::Ring},        {"frame", Shape::Frame},
        {"border", Shape::Frame}, {"outline", Shape::Frame},    {"bar", Shape::Bar},
        {"fill", Shape::Bar},     {"hp", Shape::Bar},           {"mp", Shape::Bar},
        {"exp", Shape::Bar},      {"circle", Shape::Circle},    {"round", Shape::Circle},
        {"disc", Shape::Circle},  {"dot", Shape::Circle},       {"ball", Shape::Circle},
        {"toy", Shape::Circle},   {"knob", Shape::Circle},      {"panel", Shape::Panel},
        {"window", Shape::Panel}, {"background", Shape::Panel}, {"bg", Shape::Panel},
        {"dialog", Shape::Panel}, {"popup", Shape::Panel}};
    for (const auto& [word, shape] : table)
        if (Has(n, word)) return shape;
    return Shape::Card;
}

// Also first match wins. The tints of things, from "water" on, come after the colour words, so
// "blue_star" is blue while a plain "star" is golden. "hp_bar_frame" takes its red from "hp".
Rgb ColourOf(const std::string& n, Shape shape) {
    const std::pair<const char*, Rgb> table[] = {
        {"red", {0.9f, 0.2f, 0.2f}},      {"hp", {0.85f, 0.15f, 0.15f}},   {"health", {0.85f, 0.15f, 0.15f}},
        {"green", {0.3f, 0.8f, 0.3f}},    {"blue", {0.25f, 0.45f, 0.95f}}, {"mp", {0.2f, 0.45f, 0.95f}},
        {"mana", {0.2f, 0.45f, 0.95f}},   {"exp", {0.95f, 0.8f, 0.2f}},    {"xp", {0.95f, 0.8f, 0.2f}},
        {"yellow", {0.98f, 0.88f, 0.2f}}, {"gold", {1.0f, 0.8f, 0.2f}},    {"coin", {1.0f, 0.8f, 0.2f}},
        {"orange", {1.0f, 0.6f, 0.15f}},  {"purple", {0.6f, 0.3f, 0.85f}}, {"pink", {1.0f, 0.55f, 0.75f}},
        {"brown", {0.55f, 0.35f, 0.2f}},  {"black", {0.1f, 0.1f, 0.1f}},   {"grey", {0.55f, 0.55f, 0.55f}},
        {"gray", {0.55f, 0.55f, 0.55f}},  {"water", {0.4f, 0.7f, 1.0f}},   {"drop", {0.4f, 0.7f, 1.0f}},
        {"bone", {0.96f, 0.93f, 0.85f}},  {"cake", {0.95f, 0.7f, 0.75f}},  {"star", {1.0f, 0.85f, 0.25f}},
        {"heart", {0.95f, 0.25f, 0.35f}}};
    for (const auto& [word, colour] : table)
        if (Has(n, word)) return colour;
    // A panel with no colour word is dark, which leaves room for the lighter rim Evaluate gives
    // it.
    if (shape == Shape::Panel) return {0.16f, 0.18f, 0.22f};
    return {1, 1, 1};
}

// Signed distances (negative inside) on a square of side 2 centred at the origin, y up.
float Box(Vec2 p, Vec2 half, float round) {
    // Shrinks the box by the corner radius and takes it off again at the end, so rounding doesn't
    // change the outer size. For p = (1, 0), half 0.94 and round 0.25: q = (0.31, -0.69), giving
    // 0.31 - 0.25 = 0.06 outside.
    Vec2 q = glm::abs(p) - half + Vec2(round);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}
float CircleD(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}
// A line with round ends and half-thickness r. h is the nearest point's place along a..b, clamped
// to the ends; a and b must differ, or the division is 0 / 0.
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Evaluate fills inside with a distance; Generate then overwrites it with coverage from 0 to 1 and
// turns that into alpha.
struct Sample {
    float inside;  // negative inside the shape
    float shade;   // brightness multiplier
};

// Generate looks at nothing but the sign of the distance, so a formula need not be a true
// distance, as with the star and the heart.
Sample Evaluate(Shape shape, Vec2 p) {
    // Full brightness at the top edge (y = 1) falling to 0.82 at the bottom (y = -1); some shapes
    // replace it.
    float d = 1, shade = 1.0f - 0.18f * (0.5f - 0.5f * p.y);  // a soft top-lit gradient
    switch (shape) {
        case Shape::Card:
            d = Box(p, Vec2(0.94f), 0.25f);
            break;
        case Shape::Panel: {
            d = Box(p, Vec2(0.96f), 0.18f);
            // The rim is the band between the 0.86 and 0.96 boxes. Shades above 1 are allowed here
            // because Generate clamps the product.
            if (Box(p, Vec2(0.86f), 0.12f) > 0) shade = 1.6f;  // a lighter rim
            break;
        }
        case Shape::Circle:
            d = CircleD(p, Vec2(0), 0.94f);
            break;
        case Shape::Ring:
            // The absolute distance to a circle, less a half-width, makes a band: here from radius
            // 0.66 to 0.94. Lock, SoundOn and Bubbles use the same trick.
            d = std::abs(CircleD(p, Vec2(0), 0.8f)) - 0.14f;
            break;
        case Shape::Frame:
            // The maximum with a negated distance cuts the inner box out of the outer one, leaving
            // a border 0.18 wide.
            d = std::max(Box(p, Vec2(0.96f), 0.12f), -Box(p, Vec2(0.78f), 0.06f));
            break;
        case Shape::Bar:
            d = Box(p, Vec2(0.98f, 0.9f), 0.3f);
            // The lower half is an even 0.8 and the upper half climbs to 1.15 for a glossy look.
            shade = 0.8f + 0.35f * std::clamp(p.y, 0.0f, 1.0f);
            break;
        case Shape::Star: {
            // With x first, the angle runs from straight up, so one point faces the top. The
            // cosine peaks five times a turn, every 72 degrees, and the radius swings between 0.42
            // and 0.97.
            const float a = std::atan2(p.x, p.y);
            d = glm::length(p) - (0.42f + 0.55f * std::pow(std::abs(std::cos(a * 2.5f)), 4.0f));
            break;
        }
        case Shape::Heart: {
            // The heart curve (x² + y² - 1)³ = x²y³, negative inside. The factor 1.25 shrinks it
            // to fit the square and the offset lowers it a little.
            const Vec2 q = p * 1.25f + Vec2(0, 0.15f);
            const float k = q.x * q.x + q.y * q.y - 1;
            d = k * k * k - q.x * q.x * q.y * q.y * q.y;
            break;
        }
        case Shape::Bone: {
            // Folding into one quadrant lets a single knob stand for all four and half a shaft for
            // the whole.
            Vec2 q = glm::abs(p);
            d = std::min(Segment(q, Vec2(0), Vec2(0.6f, 0), 0.16f), CircleD(q, Vec2(0.68f, 0.2f), 0.22f));
            break;
        }
        case Shape::Drop:
            // A round belly joined to a tapering neck: the neck's radius depends on the point's
            // own height, 0.08 at y = 0.85 and 0.53 at y = -0.15.
            d = std::min(CircleD(p, Vec2(0, -0.3f), 0.6f),
                         Segment(p, Vec2(0, -0.2f), Vec2(0, 0.85f),
                                 0.08f + 0.45f * std::clamp(0.85f - p.y, 0.0f, 1.0f)));
            break;
        case Shape::Coin:
            d = CircleD(p, Vec2(0), 0.92f);
            // Darkens a groove between radii 0.59 and 0.73; the outline stays a full disc.
            if (std::abs(CircleD(p, Vec2(0), 0.66f)) < 0.07f) shade = 0.7f;
            break;
        case Shape::Arrow:
            d = std::min(Segment(p, Vec2(-0.7f, 0), Vec2(0.5f, 0), 0.16f),
                         std::min(Segment(p, Vec2(0.7f, 0), Vec2(0.15f, 0.5f), 0.16f),
                                  Segment(p, Vec2(0.7f, 0), Vec2(0.15f, -0.5f), 0.16f)));
            break;
        case Shape::Check:
            d = std::min(Segment(p, Vec2(-0.65f, 0.05f), Vec2(-0.2f, -0.45f), 0.15f),
                         Segment(p, Vec2(-0.2f, -0.45f), Vec2(0.7f, 0.55f), 0.15f));
            break;
        case Shape::Cross:
            d = std::min(Segment(p, Vec2(-0.6f, -0.6f), Vec2(0.6f, 0.6f), 0.15f),
                         Segment(p, Vec2(-0.6f, 0.6f), Vec2(0.6f, -0.6f), 0.15f));
            break;
        case Shape::Lock:
            // Adding 1 below y = 0.2 pushes that part of the ring outside, so only the upper arc
            // remains as the shackle.
            d = std::min(Box(p - Vec2(0, -0.3f), Vec2(0.6f, 0.5f), 0.1f),
                         std::abs(CircleD(p, Vec2(0, 0.25f), 0.38f)) - 0.1f + (p.y < 0.2f ? 1.0f : 0.0f));
            break;
        case Shape::SoundOn:
        case Shape::SoundOff: {
            d = std::min(Box(p - Vec2(-0.55f, 0), Vec2(0.2f, 0.25f), 0.03f),
                         Segment(p, Vec2(-0.35f, 0), Vec2(-0.1f, 0),
                                 0.08f + 0.5f * std::clamp(p.x + 0.35f, 0.0f, 0.5f)));
            // The waves are rings around the speaker's mouth, kept to x > 0.05 so that they open
            // to the right. The muted form has a cross there instead.
            if (shape == Shape::SoundOn) {
                for (float r : {0.35f, 0.6f})
                    if (p.x > 0.05f) d = std::min(d, std::abs(CircleD(p, Vec2(-0.1f, 0), r)) - 0.06f);
            } else {
                d = std::min(d, Segment(p, Vec2(0.2f, -0.35f), Vec2(0.8f, 0.35f), 0.08f));
                d = std::min(d, Segment(p, Vec2(0.2f, 0.35f), Vec2(0.8f, -0.35f), 0.08f));
            }
            break;
        }
        case Shape::Hand:
            d = std::min(Box(p - Vec2(0, -0.35f), Vec2(0.4f, 0.4f), 0.2f),
                         Segment(p, Vec2(0, -0.1f), Vec2(0, 0.75f), 0.14f));
            break;
        case Shape::Cake:
            d = std::min(Box(p - Vec2(0, -0.45f), Vec2(0.8f, 0.3f), 0.08f),
                         Box(p - Vec2(0, 0.1f), Vec2(0.55f, 0.25f), 0.08f));
            d = std::min(d, Segment(p, Vec2(0, 0.4f), Vec2(0, 0.7f), 0.05f));
            break;
        case Shape::Bubbles:
            d = std::min(std::abs(CircleD(p, Vec2(-0.3f, -0.25f), 0.45f)) - 0.07f,
                         std::min(std::abs(CircleD(p, Vec2(0.45f, 0.2f), 0.32f)) - 0.07f,
                                  std::abs(CircleD(p, Vec2(-0.1f, 0.6f), 0.2f)) - 0.06f));
            break;
        case Shape::Hat:
            d = std::min(Box(p - Vec2(0, -0.45f), Vec2(0.9f, 0.1f), 0.05f),
                         Box(p - Vec2(0, 0.05f), Vec2(0.5f, 0.45f), 0.15f));
            break;
    }
    return {d, shade};
}

}  // namespace

std::vector<uint8_t> SpriteLibrary::Generate(std::string_view raw) {
    std::string n(raw);
    for (char& c : n)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const Shape shape = ShapeOf(n);
    const Rgb colour = ColourOf(n, shape);
    // The name's own mark: a notch of brightness in one of eight places round the edge.
    const size_t h = std::hash<std::string>{}(n);
    // One of eight steps of 45 degrees: a remainder of 3 gives 135 degrees, about (-0.49, 0.49).
    // std::hash differs between standard libraries, so the mark's place isn't fixed across
    // platforms.
    const float markAngle = static_cast<float>(h % 8) * math::kPi / 4;
    const Vec2 mark(std::cos(markAngle) * 0.7f, std::sin(markAngle) * 0.7f);
    const bool marked = shape == Shape::Card || shape == Shape::Circle;

    std::vector<uint8_t> out(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples at the pixel's centre and flips y, so row 0 is the top: pixel (0, 0) lands
            // near (-0.99, 0.99).
            const Vec2 p((static_cast<float>(x) + 0.5f) / kSize * 2 - 1,
                         1 - (static_cast<float>(y) + 0.5f) / kSize * 2);
            // Coverage from a 3 x 3 grid of samples: smooth edges whatever the shape's formula.
            int hits = 0;
            // A pixel is 2 / kSize wide here, so steps of 0.66 / kSize put the samples a third of
            // a pixel apart.
            for (int sy = -1; sy <= 1; ++sy)
                for (int sx = -1; sx <= 1; ++sx)
                    hits += Evaluate(shape, p + Vec2(sx, sy) * (0.66f / kSize)).inside < 0;
            // The shade comes from the centre alone; its distance is replaced by the share of
            // hits. Six hits of nine give 0.667 and an alpha of 170.
            Sample s = Evaluate(shape, p);
            s.inside = static_cast<float>(hits) / 9.0f;
            if (marked && glm::distance(p, mark) < 0.09f) s.shade *= 0.82f;
            uint8_t* px = out.data() + (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
            // Clamping comes before the conversion because a shade of 1.15 or 1.6 can exceed the
            // byte range; adding 0.5 rounds to nearest.
            px[0] = static_cast<uint8_t>(std::clamp(colour.r * s.shade, 0.0f, 1.0f) * 255 + 0.5f);
            px[1] = static_cast<uint8_t>(std::clamp(colour.g * s.shade, 0.0f, 1.0f) * 255 + 0.5f);
            px[2] = static_cast<uint8_t>(std::clamp(colour.b * s.shade, 0.0f, 1.0f) * 255 + 0.5f);
            // Colour isn't multiplied by alpha, so edge pixels keep their full colour and expect
            // straight-alpha blending.
            px[3] = static_cast<uint8_t>(s.inside * 255 + 0.5f);
        }
    return out;
}

// The cache key is the name as given, while Generate ignores case, so "Star" and "star" get two
// textures with equal pixels. The first use needs a current GL context and leaves the new texture
// bound.
GLuint SpriteLibrary::Texture(const std::string& name) {
    if (name.empty()) return 0;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    const std::vector<uint8_t> pixels = Generate(name);
    GLuint t = 0;
    gl.GenTextures(1, &t);
    gl.BindTexture(GL_TEXTURE_2D, t);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // There are no mipmaps, and GL's default minification filter needs them, so this setting is
    // what makes the texture usable.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_.emplace(name, t);
    return t;
}

void SpriteLibrary::Release() {
    // Ids handed out by Texture are dead after this; a later call for the same name makes a new
    // one.
    for (auto& [name, t] : textures_)
        if (t && gl.DeleteTextures) gl.DeleteTextures(1, &t);
    textures_.clear();
}

}  // namespace aq
