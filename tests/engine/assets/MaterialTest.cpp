// Materials read from their JSON text: every property kind, and errors that name the property.
#include <gtest/gtest.h>

#include "engine/assets/Material.h"

namespace {

TEST(MaterialTest, ReadsTheShaderColourAndNamedProperties) {
    std::string error;
    // "color" has three numbers, so its alpha is filled in as 1; "_Horizon" gives four and keeps
    // its own 0.5.
    auto m = tw::Material::Parse("sky_day", R"({"shader": "Skybox/Gradient", "color": [0.5, 0.25, 1],
        "colors": {"_Horizon": [1, 0.5, 0, 0.5]}, "floats": {"_Exposure": 1.25}, "textures": {"_MainTex": "clouds"}})",
                                 error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->shader, "Skybox/Gradient");
    EXPECT_EQ(m->color, (tw::Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(m->colors.at("_Horizon"), (tw::Color{1, 0.5f, 0, 0.5f}));
    EXPECT_EQ(m->floats.at("_Exposure"), 1.25f);
    EXPECT_EQ(m->textures.at("_MainTex"), "clouds");
}

// Each text must be refused with an error containing its needle: the path of the bad property, as
// in /floats/_A, or the broken rule. "[1]" is valid JSON yet gets the same message as text that
// doesn't parse, since the top level has to be an object.
TEST(MaterialTest, BadTextNamesWhatIsWrong) {
    std::string many = "{\"floats\": {";
    // i runs from 0 to 64, which makes 65 floats, one more than the limit.
    for (int i = 0; i <= 64; ++i) many += (i ? ", " : "") + std::string("\"f") + std::to_string(i) + "\": 1";
    many += "}}";
    const std::pair<std::string, std::string> cases[] = {
        {"not json", "a material is a JSON object"},
        {"[1]", "a material is a JSON object"},
        {R"({"shader": 3})", "/shader"},
        {R"({"color": [1, 2]})", "/color"},
        {R"({"floats": {"_A": "x"}})", "/floats/_A"},
        {R"({"colors": []})", "/colors"},
        {many, "more than 64"},
    };
    for (const auto& [text, needle] : cases) {
        std::string error;
        EXPECT_FALSE(tw::Material::Parse("m", text, error)) << text;
        EXPECT_NE(error.find(needle), std::string::npos) << text << " -> " << error;
    }
}

}  // namespace
