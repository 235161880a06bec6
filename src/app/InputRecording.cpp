/*
 * Keeps what is fed to the input frame by frame, writes it as text and reads it back. While
 * capturing, the input's hook collects the calls in a pending list. EndFrame moves that list into
 * a frame and mutes the hook, so it belongs after the feeding and before the world's step, with
 * Resume after the step. Save writes one F line per frame with its feeds under it, then an end
 * line. Load checks the header and the end line before it parses what lies between.
 */
#include "app/InputRecording.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace aq {
namespace {

constexpr const char* kHeader = "animal-quest input recording 1";
// Taken as one past the highest kind, so Load refuses a kind placed after ScreenSize until this
// changes.
constexpr int kKinds = static_cast<int>(InputFeed::Kind::ScreenSize) + 1;

uint64_t Checksum(std::string_view text) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

// Floats go by their bits, so a replay steps and feeds exactly what was recorded.
uint32_t Bits(float f) {
    uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}
float FromBits(uint32_t b) {
    float f = 0;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

template <class T>
bool Number(std::string_view s, T& out, int base = 10) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// The next space-separated word of `line`, moving past it.
std::string_view Word(std::string_view& line) {
    const size_t end = line.find(' ');
    std::string_view w = line.substr(0, end);
    // npos + 1 would wrap to 0 and hand out the same word again. An empty line gives an empty word
    // instead, which Number refuses, so missing number fields are noticed.
    line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
    return w;
}

}  // namespace

void InputRecording::Capture(Input& input) {
    pending_.clear();
    paused_ = false;
    // The hook holds this, so the recording has to stay in place and alive until StopCapture.
    input.onFeed = [this](const InputFeed& f) {
        if (!paused_) pending_.push_back(f);
    };
}

void InputRecording::StopCapture(Input& input) {
    input.onFeed = nullptr;
    pending_.clear();
}

void InputRecording::EndFrame(float step) {
    frames.push_back({step, std::move(pending_)});
    pending_.clear();
    paused_ = true;
}

bool InputRecording::Save(const std::filesystem::path& file, std::string& error) const {
    std::string body = std::string(kHeader) + "\nseed " + std::to_string(seed) + "\nscene " + scene + "\n";
    // At most one player line is written, and fromRow wins when both are set.
    if (fromRow > 0)
        body += "player row " + std::to_string(fromRow) + "\n";
    else if (newPlayer)
        body += "player new\n";
    char buf[64];
    for (const Frame& fr : frames) {
        // A step of 1/60 is written as "F 3c888889".
        std::snprintf(buf, sizeof buf, "F %08x\n", Bits(fr.step));
        body += buf;
        for (const InputFeed& f : fr.feeds) {
            std::snprintf(buf, sizeof buf, "%d %d %08x %08x ", static_cast<int>(f.kind), f.id, Bits(f.x),
                          Bits(f.y));
            body += buf;
            body += f.name;
            body += "\n";
        }
    }
    std::snprintf(buf, sizeof buf, "end %zu %016llx\n", frames.size(),
                  static_cast<unsigned long long>(Checksum(body)));
    body += buf;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The flush brings out a write error, such as a full disk, while it can still be reported.
    if (!(out << body) || !out.flush()) {
        error = "cannot write the recording " + file.string();
        return false;
    }
    return true;
}

bool InputRecording::Load(const std::filesystem::path& file, InputRecording& out, std::string& error) {
    out = InputRecording{};
    std::ifstream in(file, std::ios::binary);
    if (!in) return error = "cannot read the recording " + file.string(), false;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    const std::string where = "the recording " + file.string();
    // Position 0 makes this a test of the start alone; the newline keeps out a header ending in
    // "10".
    if (text.rfind(std::string(kHeader) + "\n", 0) != 0)
        return error = where + " is not an animal-quest input recording", false;
    // The last line holds the frame count and the checksum of everything before it.
    const size_t endAt = text.rfind("\nend ");
    if (endAt == std::string::npos || text.empty() || text.back() != '\n')
        return error = where + " is cut off (no end line)", false;
    {
        // 5 skips the newline and "end ", and 6 also drops the closing newline: "\nend 2 ab\n"
        // leaves "2 ab".
        std::string_view last(text.data() + endAt + 5, text.size() - endAt - 6);
        size_t count = 0;
        uint64_t sum = 0;
        if (!Number(Word(last), count) || !Number(Word(last), sum, 16) || !last.empty() ||
            sum != Checksum(std::string_view(text.data(), endAt + 1)))
            return error = where + " is damaged (its checksum does not match)", false;
        out.frames.reserve(count);
    }
    std::string_view rest(text.data(), endAt + 1);
    int lineNo = 0;
    while (!rest.empty()) {
        const size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = rest.substr(nl + 1);
        ++lineNo;
        auto bad = [&] {
            error = where + ": line " + std::to_string(lineNo) + " cannot be read";
            return false;
        };
        if (lineNo == 1) continue;
        if (lineNo == 2) {
            if (Word(line) != "seed" || !Number(line, out.seed)) return bad();
            continue;
        }
        if (lineNo == 3) {
            if (Word(line) != "scene") return bad();
            out.scene = std::string(line);
            continue;
        }
        std::string_view first = Word(line);
        // After the first frame a player line falls through to the feed parse and is refused
        // there.
        if (first == "player" && out.frames.empty()) {
            if (line == "new") {
                out.newPlayer = true;
                continue;
            }
            if (Word(line) != "row" || !Number(line, out.fromRow) || out.fromRow < 1) return bad();
            continue;
        }
        if (first == "F") {
            uint32_t b = 0;
            if (!Number(line, b, 16)) return bad();
            out.frames.push_back({FromBits(b), {}});
            continue;
        }
        int kind = 0, id = 0;
        uint32_t x = 0, y = 0;
        // A feed belongs to the last F line, so there has to be one first. The words are taken
        // left to right and what is left is the name: "0 2 3f800000 00000000 A" gives id 2, x 1, y
        // 0 and the name "A".
        if (out.frames.empty() || !Number(first, kind) || kind < 0 || kind >= kKinds ||
            !Number(Word(line), id) || !Number(Word(line), x, 16) || !Number(Word(line), y, 16))
            return bad();
        out.frames.back().feeds.push_back(
            {static_cast<InputFeed::Kind>(kind), std::string(line), id, FromBits(x), FromBits(y)});
    }
    return true;
}

}  // namespace aq
