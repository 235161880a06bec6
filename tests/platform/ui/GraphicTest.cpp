/*
 * Checks that an Image's fillAmount stays between 0 and 1 whether it is assigned, changed by
 * arithmetic or set as text through its reflected field, and that Text exposes its fields by name.
 * Reflection goes from StaticClass to FindField, whose FieldInfo then works on the object passed
 * to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace aq {
namespace {

struct FillCase {
    float in;
    float kept;
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, FillAmountStaysInUnitRange) {
    World w;
    auto& img = w.CreateObject("Bar").AddComponent<Image>();
    img.fillAmount = GetParam().in;
    EXPECT_FLOAT_EQ(img.fillAmount, GetParam().kept);
    // The same through reflection, as the console writes it.
    img.fillAmount = 0.5f;
    // The 0.5 stored just before equals none of the kept values, so a set that left the field
    // alone would fail below.
    const FieldInfo* f = Image::StaticClass().FindField("fillAmount");
    ASSERT_NE(f, nullptr);
    // std::to_string writes the special cases as "inf" and "nan", so set must accept those words
    // too and still return true.
    ASSERT_TRUE(f->set(&img, std::to_string(GetParam().in)));
    EXPECT_FLOAT_EQ(img.fillAmount, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Values, FillTest,
                         ::testing::Values(FillCase{0.25f, 0.25f}, FillCase{1.5f, 1}, FillCase{-0.1f, 0},
                                           FillCase{std::numeric_limits<float>::infinity(), 1},
                                           FillCase{std::nanf(""), 0}));

TEST(FillTest, ArithmeticKeepsTheRange) {
    World w;
    auto& img = w.CreateObject("Bar").AddComponent<Image>();
    img.fillAmount = 0.9f;
    // 0.9 + 0.5 = 1.4 is held as 1, and the Lerp below starts from that 1, so halfway to 0 gives
    // 0.5.
    img.fillAmount += 0.5f;
    EXPECT_FLOAT_EQ(img.fillAmount, 1);
    img.fillAmount = math::Lerp(img.fillAmount, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(img.fillAmount, 0.5f);
    const FieldInfo* f = Image::StaticClass().FindField("fillAmount");
    EXPECT_EQ(f->get(&img), "0.5");
}

TEST(TextTest, TextFieldsByName) {
    World w;
    auto& t = w.CreateObject("Label").AddComponent<Text>();
    const ClassInfo& info = Text::StaticClass();
    // The cast that follows is valid only while the field is a std::string.
    ASSERT_TRUE(info.FindField("text"));
    *static_cast<std::string*>(info.FindField("text")->address(&t)) = "0 - 5";
    EXPECT_EQ(t.text, "0 - 5");
    EXPECT_NE(info.FindField("color"), nullptr);
    EXPECT_NE(info.FindField("fontSize"), nullptr);
    EXPECT_FALSE(t.raycastTarget);  // labels never swallow clicks
}

}  // namespace
}  // namespace aq
