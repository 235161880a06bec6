#include "status/HealthBarC.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(HealthBarC) {
    r.field("maxHpBar", &HealthBarC::maxHpBar);
    r.field("hpBar", &HealthBarC::hpBar);
    r.field("mpBar", &HealthBarC::mpBar);
    r.field("expBar", &HealthBarC::expBar);
    r.field("maxHpBarPosition", &HealthBarC::maxHpBarPosition);
    r.field("hpBarPosition", &HealthBarC::hpBarPosition);
    r.field("mpBarPosition", &HealthBarC::mpBarPosition);
    r.field("expBarPosition", &HealthBarC::expBarPosition);
    r.field("levelPosition", &HealthBarC::levelPosition);
    r.field("maxHpBarWidth", &HealthBarC::maxHpBarWidth);
    r.field("maxHpBarHeigh", &HealthBarC::maxHpBarHeigh);
    r.field("barHeight", &HealthBarC::barHeight);
    r.field("expBarHeight", &HealthBarC::expBarHeight);
    r.field("textStyle", &HealthBarC::textStyle);
    r.field("hpTextStyle", &HealthBarC::hpTextStyle);
    r.field("barMultiply", &HealthBarC::barMultiply);
    r.field("player", &HealthBarC::player);
    r.field("hptext", &HealthBarC::hptext);
    r.property(
        "shownHealth", [](const HealthBarC& b) { return b.shownHealth(); }, nullptr);
    r.property(
        "shownMana", [](const HealthBarC& b) { return b.shownMana(); }, nullptr);
    r.property(
        "shownLevel", [](const HealthBarC& b) { return b.shownLevel(); }, nullptr);
}

std::string HealthBarC::Number(float value) {
    // Whole numbers (levels, health, maxima) are written without printf: the bars are drawn every
    // frame. Below 10^7 "%.7g" writes them exactly so; -0 keeps its sign through printf.
    if (std::abs(value) < 1e7f && value == std::trunc(value) && !(value == 0 && std::signbit(value))) {
        char digits[16];
        const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<long>(value));
        return std::string(digits, written.ptr);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

namespace {
// part × 100 / whole, the product in integers (wide, so a huge value cannot overflow) and the
// division in floats; a maximum of 0 or less draws no bar instead of an endless one.
float Percent(long long part, float whole) {
    return whole > 0 ? static_cast<float>(part * 100) / whole : 0.0f;
}

// A bar never runs out of its frame: more than the maximum (experience carried over a level-up,
// a heal past a lowered maximum) draws a full one.
float Full(float percent) {
    return std::clamp(percent, 0.0f, 100.0f);
}
}  // namespace

HealthBarC::Layout HealthBarC::Arrange(const HealthBarC& b, const StatusC& s) {
    const float w = b.barMultiply;
    const auto bar = static_cast<float>(b.barHeight);
    Layout l;
    l.frame = {b.maxHpBarPosition.x, b.maxHpBarPosition.y, static_cast<float>(b.maxHpBarWidth),
               static_cast<float>(b.maxHpBarHeigh)};
    l.hp = {b.hpBarPosition.x, b.hpBarPosition.y,
            w * Full(Percent(s.health, static_cast<float>(s.maxHealth))), bar};
    const float mana = s.maxMana > 0 ? Full(s.mana * 100 / static_cast<float>(s.maxMana)) * w : 0.0f;
    l.mp = {b.mpBarPosition.x, b.mpBarPosition.y, mana, bar};
    l.exp = {b.expBarPosition.x, b.expBarPosition.y, w * Full(Percent(s.exp, static_cast<float>(s.maxExp))),
             static_cast<float>(b.expBarHeight)};
    l.level = {b.levelPosition.x, b.levelPosition.y, 50, 50};
    l.hpText = {b.hpBarPosition.x, b.hpBarPosition.y, b.hptext, bar};
    l.mpText = {b.mpBarPosition.x, b.mpBarPosition.y, b.hptext, bar};
    l.levelText = Number(static_cast<float>(s.level));
    l.hpLabel = std::to_string(s.health) + "/" + Number(static_cast<float>(s.maxHealth));
    l.mpLabel = Number(s.mana) + "/" + Number(static_cast<float>(s.maxMana));
    return l;
}

void HealthBarC::Awake() {
    if (!player) player = world().FindWithTag("Player");
    hptext = barMultiply * 100;
}

namespace {
Rect Scaled(const Rect& r, float k) {
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}
GUIStyle Scaled(GUIStyle style, float k) {
    style.fontSize = static_cast<int>(static_cast<float>(style.fontSize) * k + 0.5f);
    return style;
}
}  // namespace

void HealthBarC::OnGUI() {
    if (!player || !player->activeInHierarchy())
        if (GameObject* tagged = world().FindWithTag("Player")) player = tagged;
    const StatusC* s = player ? player->GetComponent<StatusC>() : nullptr;
    if (!s) {
        shown_ = {};
        return;
    }
    shown_ = Arrange(*this, *s);
    const Layout& l = shown_;
    const Vec2 screen(static_cast<float>(input().screenWidth()), static_cast<float>(input().screenHeight()));
    // Scaled as the level's interface is, so it keeps its corner beside the minimap on any screen.
    const float k = Canvas::ExpandScale(screen, {kReferenceWidth, kReferenceHeight});
    GUI::DrawTexture(Scaled(l.frame, k), maxHpBar);
    GUI::DrawTexture(Scaled(l.hp, k), hpBar);
    GUI::DrawTexture(Scaled(l.mp, k), mpBar);
    GUI::DrawTexture(Scaled(l.exp, k), expBar);
    GUI::Label(Scaled(l.level, k), l.levelText, Scaled(textStyle, k));
    const GUIStyle numbers = Scaled(hpTextStyle, k);
    GUI::Label(Scaled(l.hpText, k), l.hpLabel, numbers);
    GUI::Label(Scaled(l.mpText, k), l.mpLabel, numbers);
}

}  // namespace aq
