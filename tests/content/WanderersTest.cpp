/*
 * Runs the wanderers benchmark on a small world and checks both of its streams: the result line on
 * one, the diagnostics on the other. The same run is made twice in one process, so state left
 * behind by the first shows up as different counts.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/Wanderers.h"

namespace aq {
namespace {

// Cuts a value out of flat JSON as raw text. For "draws" the name takes 5 characters and its
// quotes and colon 3, so the value starts 8 past the opening quote and ends before the next comma
// or brace. A missing name gives an empty string.
std::string Field(const std::string& json, const std::string& name) {
    size_t at = json.find("\"" + name + "\":");
    if (at == std::string::npos) return "";
    at += name.size() + 3;
    size_t end = json.find_first_of(",}", at);
    return json.substr(at, end - at);
}

TEST(Wanderers, DrawsFollowTheSeededGenerator) {
    EXPECT_EQ(WanderersDraws(10), (std::vector<int>{71, 52, 96, 115, 81, 114, 56, 63, 73, 58}));
}

TEST(Wanderers, SmallWorldPrintsItsLineAndRepeatsItsCounts) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        std::ostringstream out, diag;
        ASSERT_EQ(RunWanderersBench(9, 4, out, diag), 0);
        std::string line = out.str();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(line.rfind("{\"engine\":\"animal-quest\",\"N\":9,\"T\":4,\"frames\":600,", 0), 0u) << line;
        EXPECT_NE(Field(line, "enter_events"), "0");
        std::string d = diag.str();
        EXPECT_EQ(Field(d, "physics_steps"), "500");
        EXPECT_EQ(Field(d, "odd_deltas"), "0");
        EXPECT_EQ(Field(d, "first_draw_frame"), "120");
        EXPECT_EQ(Field(d, "ground_hits"), "0");
        EXPECT_EQ(Field(d, "overlaps_match"), "true");
        EXPECT_EQ(Field(d, "max_dy"), "0.0000");
        std::string counts =
            Field(line, "enter_events") + " " + Field(line, "exit_events") + " " + Field(d, "draws");
        if (run == 0)
            first = counts;
        else
            EXPECT_EQ(counts, first);
    }
}

TEST(Wanderers, CountsOutOfRangeAreRefused) {
    for (auto [n, t] : {std::pair{0, 10}, std::pair{-5, 10}, std::pair{10, -1}}) {
        std::ostringstream out, diag;
        EXPECT_EQ(RunWanderersBench(n, t, out, diag), 2);
        EXPECT_TRUE(out.str().empty());
        EXPECT_NE(diag.str().find("--bench wanderers"), std::string::npos);
    }
}

}  // namespace
}  // namespace aq
