#include "content/QuestTable.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace aq {

namespace {

using nlohmann::json;

// A failed check: the reason, already prefixed with where it happened.
struct Refusal {
    std::string text;
};

[[noreturn]] void Refuse(const std::string& where, const std::string& why) {
    throw Refusal{where + ": " + why};
}

const json& Need(const json& o, const char* key, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) Refuse(where, std::string("\"") + key + "\" is missing");
    return *it;
}

int NeedInt(const json& o, const char* key, const std::string& where, int lowest) {
    const json& v = Need(o, key, where);
    if (!v.is_number_integer()) Refuse(where, std::string("\"") + key + "\" must be a whole number");
    long long n = v.get<long long>();
    if (n < lowest || n > 1000000)
        Refuse(where, std::string("\"") + key + "\" is " + std::to_string(n) + ", outside " +
                          std::to_string(lowest) + " to 1000000");
    return static_cast<int>(n);
}

std::string NeedString(const json& o, const char* key, const std::string& where) {
    const json& v = Need(o, key, where);
    if (!v.is_string()) Refuse(where, std::string("\"") + key + "\" must be a text");
    return v.get<std::string>();
}

Vec3 NeedVec3(const json& o, const char* key, const std::string& where) {
    const json& v = Need(o, key, where);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        Refuse(where, std::string("\"") + key + "\" must be three numbers [x, y, z]");
    return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

// The word a check point's name must hold to count in that quest index, or empty.
const char* CheckPointWord(int index) {
    if (index == 6) return "Butterfly";
    if (index == 12) return "Ball";
    return "";
}

QuestTableRow ReadRow(const json& r, size_t position, const std::string& file) {
    const std::string where = file + ": row " + std::to_string(position);
    if (!r.is_object()) Refuse(where, "a row must be an object");
    QuestTableRow row;
    row.index = NeedInt(r, "index", where, 0);
    if (row.index != static_cast<int>(position))
        Refuse(where, "\"index\" is " + std::to_string(row.index) + " but the row is number " +
                          std::to_string(position) + " in the table");
    row.SetAfterLevel = NeedInt(r, "SetAfterLevel", where, 1);
    row.QuestObjective = NeedString(r, "QuestObjective", where);
    if (row.QuestObjective.empty()) Refuse(where, "\"QuestObjective\" is empty");
    row.EnemyKillInLevel = NeedInt(r, "EnemyKillInLevel", where, 0);
    row.EatsInLevel = NeedInt(r, "EatsInLevel", where, 0);
    row.CheckPointsInLevel = NeedInt(r, "CheckPointsInLevel", where, 0);
    row.start = NeedVec3(r, "start", where);
    if (r.contains("yaw")) {
        if (!r["yaw"].is_number()) Refuse(where, "\"yaw\" must be a number");
        row.yaw = r["yaw"].get<float>();
    }
    if (r.contains("checkPoints")) {
        const json& points = r["checkPoints"];
        if (!points.is_array()) Refuse(where, "\"checkPoints\" must be a list");
        for (size_t j = 0; j < points.size(); ++j) {
            const std::string at = where + ": check point " + std::to_string(j);
            if (!points[j].is_object()) Refuse(at, "a check point must be an object");
            QuestTableRow::CheckPoint cp;
            cp.name = NeedString(points[j], "name", at);
            if (cp.name.empty()) Refuse(at, "\"name\" is empty");
            cp.position = NeedVec3(points[j], "position", at);
            row.checkPoints.push_back(std::move(cp));
        }
    }
    if (r.contains("countedBy")) {
        row.countedBy = NeedString(r, "countedBy", where);
        if (row.countedBy != "CheckPoint" && row.countedBy != "Hare" && row.countedBy != "CareGuide")
            Refuse(where,
                   "\"countedBy\" is \"" + row.countedBy + "\"; it must be CheckPoint, Hare or CareGuide");
    }
    if (r.contains("hares")) row.hares = NeedInt(r, "hares", where, 0);
    if (r.contains("notes")) row.notes = NeedString(r, "notes", where);

    // A row that can never be finished is a broken table, not a hard quest.
    if (row.countedBy == "CheckPoint") {
        const std::string word = CheckPointWord(row.index);
        int counting = 0;
        for (const auto& cp : row.checkPoints)
            if (word.empty() || cp.name.find(word) != std::string::npos) ++counting;
        if (counting < row.CheckPointsInLevel)
            Refuse(where, "needs " + std::to_string(row.CheckPointsInLevel) + " check points but " +
                              std::to_string(counting) + " that count are placed" +
                              (word.empty() ? "" : " (names holding \"" + word + "\")"));
    } else if (row.countedBy == "Hare" && row.hares < row.CheckPointsInLevel) {
        Refuse(where, "needs " + std::to_string(row.CheckPointsInLevel) + " hares but " +
                          std::to_string(row.hares) + " are placed");
    }
    return row;
}

}  // namespace

std::optional<QuestTable> QuestTable::Parse(const std::string& text, const std::string& fileName,
                                            std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = fileName + ": not valid JSON";
        return std::nullopt;
    }
    try {
        if (!doc.is_object()) Refuse(fileName, "the table must be an object with \"rows\"");
        const json& rows = Need(doc, "rows", fileName);
        if (!rows.is_array() || rows.empty()) Refuse(fileName, "\"rows\" must be a list of at least one row");
        QuestTable table;
        for (size_t i = 0; i < rows.size(); ++i) {
            QuestTableRow row = ReadRow(rows[i], i, fileName);
            if (i > 0 && row.SetAfterLevel < table.rows.back().SetAfterLevel)
                Refuse(fileName + ": row " + std::to_string(i),
                       "\"SetAfterLevel\" " + std::to_string(row.SetAfterLevel) +
                           " is below the previous row's " + std::to_string(table.rows.back().SetAfterLevel) +
                           "; levels only grow");
            table.rows.push_back(std::move(row));
        }
        return table;
    } catch (const Refusal& r) {
        error = r.text;
        return std::nullopt;
    }
}

std::optional<QuestTable> QuestTable::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

std::filesystem::path GameDataFile(const std::string& name) {
    if (const char* dir = std::getenv("AQ_DATA_DIR"); dir && *dir) return std::filesystem::path(dir) / name;
    // The build copies data/ beside every program it makes.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::exists(exe.parent_path() / "data" / name, ec))
        return exe.parent_path() / "data" / name;
    return std::filesystem::path("data") / name;
}

}  // namespace aq
