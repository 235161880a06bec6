/*
 * Folds the settings, the coin balance and the analytics events into one 64-bit number, and prints
 * such a number as text. Everything goes through one running hash, so the order of the keys and
 * events counts as much as their content.
 */
#include "app/RunDigest.h"

#include <cstdio>
#include <cstring>
#include <variant>

#include "platform/services/Services.h"

namespace aq {
namespace {

// FNV-1a, 64 bits: the same on every machine and build.
struct Fnv {
    uint64_t h = 1469598103934665603ULL;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            // The byte goes in before the multiplication, which makes the result depend on byte
            // order; the unsigned product simply wraps.
            h ^= b[i];
            h *= 1099511628211ULL;
        }
    }
    // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
    // "bc" hash differently.
    void Text(const std::string& s) {
        Int(static_cast<int64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    // Shifts put the lowest byte first whatever the machine's own byte order.
    void Int(int64_t v) {
        unsigned char b[8];
        for (int i = 0; i < 8; ++i)
            b[i] = static_cast<unsigned char>(static_cast<uint64_t>(v) >> (8 * i));
        Bytes(b, 8);
    }
};

}  // namespace

uint64_t RunDigest::Of(Services& services) {
    Fnv f;
    SettingsStore& settings = services.settings();
    for (const std::string& key : settings.Keys()) {
        f.Text(key);
        const auto value = settings.Find(key);
        if (!value) continue;
        // The type's index keeps an int 0 apart from a float 0, whose bits are the same.
        f.Int(static_cast<int64_t>(value->index()));
        if (const int* i = std::get_if<int>(&*value)) f.Int(*i);
        if (const float* x = std::get_if<float>(&*value)) {
            uint32_t bits = 0;
            std::memcpy(&bits, x, sizeof bits);
            f.Int(bits);
        }
        if (const std::string* s = std::get_if<std::string>(&*value)) f.Text(*s);
    }
    f.Text("coins");
    f.Int(services.wallet().GetBalance("coins"));
    for (const AnalyticsEvent& e : services.analytics().events()) {
        f.Int(static_cast<int64_t>(e.status));
        f.Text(e.progression1);
        f.Text(e.progression2);
        // The flag tells a missing score (0, 0) from a score of zero (1, 0).
        f.Int(e.score ? 1 : 0);
        f.Int(e.score.value_or(0));
    }
    return f.h;
}

std::string RunDigest::Hex(uint64_t digest) {
    // Sixteen digits and the terminator; 255 becomes 00000000000000ff.
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(digest));
    return s;
}

}  // namespace aq
