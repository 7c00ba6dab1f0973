/*
 * Checks which replacement materials an asset gathers when graphics load it, depending on the
 * blend modes of its slots. Figure builds an asset from JSON and a short atlas text, Template
 * supplies named materials, and the tests add SkeletonGraphic components to a UiStage, set them up
 * and call Load. The replacements are kept in the asset's BlendMaterials and not in the graphic,
 * which is why graphics that load the same asset share them.
 */
#include "Platform/Ui/Skeleton/SkeletonGraphic.h"
#include "Tests/Platform/Ui/Support/UiStage.h"

#include <fmt/core.h>

namespace ZEVO::Platform {
namespace {

using Testing::UiStage;

/// A figure whose slots blend as given, each showing the two regions.
std::shared_ptr<SkeletonAsset> Figure(std::initializer_list<std::string_view> blends)
{
    std::string slots;
    for (int i = 0; const std::string_view blend : blends) {
        // Doubled braces are literal ones to fmt. The first placeholder puts a comma before each
        // slot except the first, as JSON allows none after the last.
        slots += fmt::format(R"({}{{"name": "s{}", "bone": "body", "blend": "{}",
            "attachments": [{{"region": "a"}}, {{"region": "b"}}]}})",
                             i == 0 ? "" : ",", i, blend);
        ++i;
    }
    // The 4 by 2 texture holds the 2 by 2 regions `a` and `b` side by side, the two names that the
    // slots attach.
    return std::make_shared<SkeletonAsset>("figure",
                                           fmt::format(R"({{"bones": [{{"name": "body"}}], "slots": [{}]}})", slots),
                                           "a 0 0 2 2\nb 2 0 2 2", std::make_shared<Texture>(4, 2));
}

std::shared_ptr<Material> Template(const char* name)
{
    auto material = std::make_shared<Material>(nullptr);
    material->Name = name;
    return material;
}

TEST(SkeletonMaterials, EachPageGetsOneReplacementForEachBlendMode)
{
    UiStage stage;
    const SkeletonMaterials templates{.AdditiveMaterial = Template("add"),
                                      .MultiplyMaterial = Template("multiply"),
                                      .ScreenMaterial = Template("screen")};
    const auto asset = Figure({"normal", "screen", "multiply", "screen", "additive"});
    std::vector<SkeletonGraphic*> graphics;
    for (const char* name : {"one", "two"}) {
        graphics.push_back(&stage.BuildCanvas("").CreateChild(name).Add<SkeletonGraphic>());
        // The templates go in before Load, as the checks read the result straight after it.
        graphics.back()->Materials = templates;
        graphics.back()->Load(asset);
        EXPECT_TRUE(graphics.back()->UsesSeveralMaterials());
    }
    const BlendModeMaterials& made = asset->BlendMaterials;
    ASSERT_EQ(made.ScreenMaterials.size(), 1u) << "shared by both graphics and both slots";
    ASSERT_EQ(made.MultiplyMaterials.size(), 1u);
    ASSERT_EQ(made.AdditiveMaterials.size(), 1u);
    EXPECT_EQ(made.ScreenMaterials[0].PageName, "figure");
    EXPECT_EQ(made.ScreenMaterials[0].Material->Name, "figure Screen");
    EXPECT_EQ(made.MultiplyMaterials[0].Material->Name, "figure Multiply");
    EXPECT_EQ(made.ScreenMaterials[0].Material->GetTexture(Property::MainTexture), asset->Picture);
    EXPECT_EQ(made.Find(UiBlend::Screen, "figure"), made.ScreenMaterials[0].Material);
    // A normal slot needs no replacement, so none is recorded and the lookup gives null.
    EXPECT_EQ(made.Find(UiBlend::Normal, "figure"), nullptr);
}

TEST(SkeletonMaterials, OnlyBlendingSlotsWithATemplateNeedThem)
{
    struct Case {
        std::initializer_list<std::string_view> Blends;
        bool ApplyAdditive;
        bool Several;
        std::size_t Additive, Screen;
    };
    for (const Case& c : {Case{{"normal", "normal"}, true, false, 0, 0}, Case{{"additive"}, false, false, 0, 0},
                          Case{{"additive", "screen"}, true, true, 1, 1}}) {
        UiStage stage;
        auto& graphic = stage.BuildCanvas("").CreateChild("figure").Add<SkeletonGraphic>();
        // The others are made from the UI shader.
        graphic.Materials.AdditiveMaterial = Template("add");
        const auto asset = Figure(c.Blends);
        // The switch sits on the asset and has to be set before Load. Turned off, it leaves the
        // additive slot without a replacement, so the second case expects a count of 0 and no need
        // for several materials.
        asset->BlendMaterials.ApplyAdditiveMaterial = c.ApplyAdditive;
        graphic.Load(asset);
        EXPECT_EQ(graphic.UsesSeveralMaterials(), c.Several) << c.Blends.size();
        EXPECT_EQ(asset->BlendMaterials.AdditiveMaterials.size(), c.Additive) << c.Blends.size();
        EXPECT_EQ(asset->BlendMaterials.ScreenMaterials.size(), c.Screen) << c.Blends.size();
    }
}

} // namespace
} // namespace ZEVO::Platform
