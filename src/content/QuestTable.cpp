/*
 * Reads the quest table from JSON and returns either a fully checked table or a message saying
 * what is wrong and where. Load limits the size and reads the text, Parse turns it into a document
 * through a custom reader, and ReadRow checks it row by row with the Need and Check helpers. A
 * helper that finds a fault throws a Refusal, which Parse catches and turns into the error text.
 * One bad row refuses the whole table, so callers never see a partial one. LoadForLevel picks the
 * file and reports a refusal to the log and the player.
 */
#include "content/QuestTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace aq {

namespace {

using nlohmann::json;

// A failed check: the reason, already prefixed with where it happened.
struct Refusal {
    std::string text;
};

// Never returns, so the code after a check may rely on the condition it tested. The only catch is
// in Parse; a helper called from elsewhere needs its own.
[[noreturn]] void Refuse(const std::string& where, const std::string& why) {
    throw Refusal{where + ": " + why};
}

std::string Quoted(const char* key) {
    return std::string("\"") + key + "\"";
}

// Builds the document and keeps numbers that no field can hold (an integer beyond 64 bits, a
// float beyond double) as the text written in the file, so a refusal can quote them exactly.
class KeepWrittenNumbers {
  public:
    // The library's builder fills `root` while events arrive, so `root` must outlive this reader
    // and is complete only once the parse has succeeded.
    explicit KeepWrittenNumbers(json& root) : dom_(root, false) {}
    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) {
        // Values up to 9223372036854775807 pass on as numbers. This bound is what lets CheckInt
        // cast an unsigned value to long long without overflow.
        if (v > static_cast<json::number_unsigned_t>(std::numeric_limits<int64_t>::max()))
            return Written(std::to_string(v));
        return dom_.number_unsigned(v);
    }
    // An integer too long for 64 bits also arrives here, as a float whose text has no point or
    // exponent. So 99999999999999999999 and 1e10 are kept as text, while 2.5 passes on as a
    // number.
    bool number_float(json::number_float_t v, const json::string_t& text) {
        // Nothing in a level lies a billion units away: such a number is only ever quoted.
        if (!std::isfinite(v) || std::fabs(v) > 1e9 || text.find_first_of(".eE") == std::string::npos)
            return Written(text);
        return dom_.number_float(v, text);
    }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return dom_.start_object(n); }
    bool key(json::string_t& k) { return dom_.key(k); }
    bool end_object() { return dom_.end_object(); }
    bool start_array(std::size_t n) { return dom_.start_array(n); }
    bool end_array() { return dom_.end_array(); }
    // Returning false stops the parse; the fields below then tell Parse what to report.
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        errorAt = position;
        if (e.id == 406) {  // a number beyond double: valid JSON, but no field holds it
            tooLarge = true;
            errorText = "the number " + token + " is too large for any field";
            return false;
        }
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ...":
        // the place is given from the file's own text instead.
        const std::string what = e.what();
        // A message without this phrase is kept whole rather than lost.
        const auto reason = what.find("syntax error");
        errorText = reason == std::string::npos ? what : what.substr(reason);
        return false;
    }

    // These three mean something only after the parse has failed.
    std::size_t errorAt = 0;
    std::string errorText;
    bool tooLarge = false;

  private:
    // A JSON file never holds binary values, so one marks a number kept as its text.
    bool Written(const std::string& text) {
        // The characters are copied byte for byte, so the free function Written can give back the
        // same text. From here on is_binary() means "a number kept as text".
        json::binary_t bytes(std::vector<uint8_t>(text.begin(), text.end()));
        return dom_.binary(bytes);
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
};

// Counting kept numbers as numbers gets them refused for their range, with their value quoted, and
// not for their type.
bool IsNumber(const json& v) {
    return v.is_number() || v.is_binary();
}

// A number as the file wrote it (exactly, for one kept as text).
std::string Written(const json& v) {
    if (v.is_binary()) return std::string(v.get_binary().begin(), v.get_binary().end());
    return v.dump();
}

// The result refers into `o`, so it is valid only as long as the document is.
const json& Need(const json& o, const char* key, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) Refuse(where, Quoted(key) + " is missing");
    return *it;
}

// A number kept as text is refused before any conversion is tried. A float is refused even when
// its value is whole: 2.0 gives "must be a whole number (it is 2.0)".
int CheckInt(const json& v, const char* key, const std::string& where, int lowest, int highest) {
    const std::string range = ", outside " + std::to_string(lowest) + " to " + std::to_string(highest);
    if (v.is_binary()) Refuse(where, Quoted(key) + " is " + Written(v) + range);
    if (!v.is_number_integer())
        Refuse(where,
               Quoted(key) + " must be a whole number" + (v.is_number() ? " (it is " + v.dump() + ")" : ""));
    // Positive numbers arrive unsigned; larger than int64 ones were kept as text above.
    const long long n =
        v.is_number_unsigned() ? static_cast<long long>(v.get<uint64_t>()) : v.get<long long>();
    if (n < lowest || n > highest) Refuse(where, Quoted(key) + " is " + std::to_string(n) + range);
    // `n` now lies between two int bounds, so the narrowing cannot change it.
    return static_cast<int>(n);
}

int NeedInt(const json& o, const char* key, const std::string& where, int lowest, int highest) {
    return CheckInt(Need(o, key, where), key, where, lowest, highest);
}

// An empty text passes here; ReadRow refuses it for the keys where it matters.
std::string NeedString(const json& o, const char* key, const std::string& where) {
    const json& v = Need(o, key, where);
    if (!v.is_string()) Refuse(where, Quoted(key) + " must be a text");
    return v.get<std::string>();
}

// A finite number within [lowest, highest]; `what` names it in a refusal.
float CheckReal(const json& v, const std::string& what, const std::string& where, double lowest,
                double highest) {
    if (!IsNumber(v)) Refuse(where, what + " must be a number");
    // A kept number is converted only so that the range test can reject it. The comparison is made
    // in double, and the value is narrowed to float after it has passed.
    const double d = v.is_binary() ? std::strtod(Written(v).c_str(), nullptr) : v.get<double>();
    if (!std::isfinite(d) || d < lowest || d > highest)
        Refuse(where, what + " is " + Written(v) + ", outside " + json(lowest).dump() + " to " +
                          json(highest).dump());
    return static_cast<float>(d);
}

// A point on the level's ground: x and z within the terrain, y near it.
Vec3 NeedPlace(const json& o, const char* key, const std::string& where) {
    const json& v = Need(o, key, where);
    // The size is tested before the elements are touched, because indexing a const JSON array past
    // its end is undefined.
    if (!v.is_array() || v.size() != 3 || !IsNumber(v[0]) || !IsNumber(v[1]) || !IsNumber(v[2]))
        Refuse(where, Quoted(key) + " must be three numbers [x, y, z]");
    const double half = QuestTable::kWorldHalfSize;
    return Vec3(CheckReal(v[0], Quoted(key) + " x", where, -half, half),
                CheckReal(v[1], Quoted(key) + " y", where, QuestTable::kLowestY, QuestTable::kHighestY),
                CheckReal(v[2], Quoted(key) + " z", where, -half, half));
}

// The word a check point's name must hold to count in that quest index, or empty.
const char* CheckPointWord(int index) {
    // The word is matched as a case-sensitive part of the name: in row 6 "Butterfly3" counts and
    // "butterfly3" does not. For other rows the empty word lets every point count.
    if (index == 6) return "Butterfly";
    if (index == 12) return "Ball";
    return "";
}

// Stops at the first fault. The place grows with the depth, as in "file: row 3: check point 1:
// "name" is empty".
QuestTableRow ReadRow(const json& r, size_t position, const std::string& file) {
    const std::string where = file + ": row " + std::to_string(position);
    if (!r.is_object()) Refuse(where, "a row must be an object");
    QuestTableRow row;
    row.index = NeedInt(r, "index", where, 0, QuestTable::kMaxRows - 1);
    // Positions start at 0, so the first row must say 0. This keeps a row's index and its place in
    // `rows` interchangeable.
    if (row.index != static_cast<int>(position))
        Refuse(where, "\"index\" is " + std::to_string(row.index) + " but the row is number " +
                          std::to_string(position) + " in the table");
    row.SetAfterLevel = NeedInt(r, "SetAfterLevel", where, 1, QuestTable::kMaxLevel);
    row.QuestObjective = NeedString(r, "QuestObjective", where);
    if (row.QuestObjective.empty()) Refuse(where, "\"QuestObjective\" is empty");
    row.EnemyKillInLevel = NeedInt(r, "EnemyKillInLevel", where, 0, QuestTable::kMaxKills);
    row.EatsInLevel = NeedInt(r, "EatsInLevel", where, 0, QuestTable::kMaxMeals);
    row.CheckPointsInLevel = NeedInt(r, "CheckPointsInLevel", where, 0, QuestTable::kMaxCheckPoints);
    row.start = NeedPlace(r, "start", where);
    // An optional key that is absent leaves the default of QuestTableRow in place; one that is
    // present must pass its check.
    if (r.contains("yaw")) row.yaw = CheckReal(r["yaw"], "\"yaw\"", where, -360, 360);
    if (r.contains("checkPoints")) {
        const json& points = r["checkPoints"];
        if (!points.is_array()) Refuse(where, "\"checkPoints\" must be a list");
        // The count is tested first, so an overlong list is refused without reading its points.
        if (points.size() > static_cast<size_t>(QuestTable::kMaxCheckPoints))
            Refuse(where, "\"checkPoints\" places " + std::to_string(points.size()) + ", more than " +
                              std::to_string(QuestTable::kMaxCheckPoints) + " a level can hold");
        for (size_t j = 0; j < points.size(); ++j) {
            const std::string at = where + ": check point " + std::to_string(j);
            if (!points[j].is_object()) Refuse(at, "a check point must be an object");
            QuestTableRow::CheckPoint cp;
            cp.name = NeedString(points[j], "name", at);
            if (cp.name.empty()) Refuse(at, "\"name\" is empty");
            cp.position = NeedPlace(points[j], "position", at);
            row.checkPoints.push_back(std::move(cp));
        }
    }
    if (r.contains("countedBy")) {
        row.countedBy = NeedString(r, "countedBy", where);
        // The match is exact, including case. The value also decides which of the tests at the end
        // of this function applies.
        if (row.countedBy != "CheckPoint" && row.countedBy != "Hare" && row.countedBy != "CareGuide")
            Refuse(where,
                   "\"countedBy\" is \"" + row.countedBy + "\"; it must be CheckPoint, Hare or CareGuide");
    }
    if (r.contains("hares")) row.hares = NeedInt(r, "hares", where, 0, QuestTable::kMaxHares);
    if (r.contains("notes")) row.notes = NeedString(r, "notes", where);

    // A row that can never be finished is a broken table, not a hard quest.
    if (row.countedBy == "CheckPoint") {
        // Only points that can count are compared with the goal. If row 6 needs 3 and places
        // "Butterfly1", "Butterfly2" and "Stone", two count and the row is refused. Spare points
        // are allowed.
        const std::string word = CheckPointWord(row.index);
        int counting = 0;
        for (const auto& cp : row.checkPoints)
            if (word.empty() || cp.name.find(word) != std::string::npos) ++counting;
        if (counting < row.CheckPointsInLevel)
            Refuse(where, "needs " + std::to_string(row.CheckPointsInLevel) + " check points but " +
                              std::to_string(counting) + " that count are placed" +
                              (word.empty() ? "" : " (names holding \"" + word + "\")"));
    } else if (row.countedBy == "Hare" && row.hares < row.CheckPointsInLevel) {
        // For hares the number placed is what matters: a goal of 4 with 3 hares is refused, with 4
        // or more it passes.
        Refuse(where, "needs " + std::to_string(row.CheckPointsInLevel) + " hares but " +
                          std::to_string(row.hares) + " are placed");
    }
    return row;
}

}  // namespace

// `error` is written only on failure, so it means something only when the result is empty.
std::optional<QuestTable> QuestTable::Parse(const std::string& text, const std::string& fileName,
                                            std::string& error) {
    json doc;
    KeepWrittenNumbers reader(doc);
    if (!json::sax_parse(text, &reader)) {
        // The reader counts characters read; the failing one is the last of them.
        const std::size_t at = std::min(reader.errorAt > 0 ? reader.errorAt - 1 : 0, text.size());
        const std::size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        const std::size_t column = lineStart == std::string::npos || at == 0 ? at + 1 : at - lineStart;
        error = fileName + (reader.tooLarge ? ": at line " : ": not valid JSON at line ") +
                std::to_string(line) + ", column " + std::to_string(column) + ": " + reader.errorText;
        return std::nullopt;
    }
    try {
        if (!doc.is_object()) Refuse(fileName, "the table must be an object with \"rows\"");
        const json& rows = Need(doc, "rows", fileName);
        if (!rows.is_array() || rows.empty()) Refuse(fileName, "\"rows\" must be a list of at least one row");
        // Checked before any row is read, so an oversized table is refused at once.
        if (rows.size() > static_cast<size_t>(kMaxRows))
            Refuse(fileName, "\"rows\" holds " + std::to_string(rows.size()) + " rows, more than " +
                                 std::to_string(kMaxRows));
        QuestTable table;
        for (size_t i = 0; i < rows.size(); ++i) {
            QuestTableRow row = ReadRow(rows[i], i, fileName);
            // Equal levels are allowed, so 3, 3, 5 passes and 3, 2 does not. The comparison has to
            // come before the push, while back() is still the previous row.
            if (i > 0 && row.SetAfterLevel < table.rows.back().SetAfterLevel)
                Refuse(fileName + ": row " + std::to_string(i),
                       "\"SetAfterLevel\" " + std::to_string(row.SetAfterLevel) +
                           " is below the previous row's " + std::to_string(table.rows.back().SetAfterLevel) +
                           "; levels only grow");
            table.rows.push_back(std::move(row));
        }
        return table;
    } catch (const Refusal& r) {
        // The rows read so far are dropped with the local table.
        error = r.text;
        return std::nullopt;
    }
}

std::optional<QuestTable> QuestTable::Load(const std::filesystem::path& file, std::string& error) {
    // Binary mode keeps the bytes as they are in the file, so reported positions match it.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // Tested before the contents are read into memory. A file of exactly kMaxFileBytes is
    // accepted.
    if (!ec && size > kMaxFileBytes) {
        error = file.string() + ": " + std::to_string(size) + " bytes, more than a quest table can be (" +
                std::to_string(kMaxFileBytes) + ")";
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file inserts nothing, and Parse then refuses the empty text as invalid JSON.
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

// A refusal does not stop the level: the caller gets an empty optional. The log is written in
// either case, while the notice needs the world to have services.
std::optional<QuestTable> QuestTable::LoadForLevel(World& world) {
    std::string error;
    const auto file = GameDataFile(kFileName);
    std::optional<QuestTable> table = Load(file, error);
    if (table) return table;
    world.log.Write("quest table refused: " + error);
    if (Services* services = world.services())
        services->notices().Post("The quest table was refused, so this level has no quests: " + error +
                                 ". The file is kept as it is.");
    return table;
}

// Tries the environment's directory, then data/ beside the program, then data/ under the working
// directory.
std::filesystem::path GameDataFile(const std::string& name) {
    // A variable that is set but empty counts as not set. Otherwise its path is returned without
    // looking for the file, so a wrong directory shows up as a refusal naming that path instead of
    // other data being used silently.
    if (const char* dir = std::getenv("AQ_DATA_DIR"); dir && *dir) return std::filesystem::path(dir) / name;
    // The build copies data/ beside every program it makes.
    std::error_code ec;
    // On Linux this link leads to the running program, so the lookup does not depend on the
    // working directory. If it cannot be read, `ec` is set and the last choice applies.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::exists(exe.parent_path() / "data" / name, ec))
        return exe.parent_path() / "data" / name;
    // Returned even if nothing is there; Load then reports the file as unreadable.
    return std::filesystem::path("data") / name;
}

}  // namespace aq
