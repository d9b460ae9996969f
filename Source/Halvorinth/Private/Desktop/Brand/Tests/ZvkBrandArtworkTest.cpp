/*
 * Checks how the brand pictures are loaded, shared, cropped and drawn. Decodes are counted to show
 * that widgets using the same picture share one image, and the files in the content folder are
 * read directly to compare their headers with the declared sizes. A missing picture has to leave a
 * widget that draws nothing.
 */
#include "Game/Desktop/Public/Tests/ZvkSourceContentScope.h"
#include "Game/Desktop/Public/ZvkBrandArtwork.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "ZvkGameTestPaths.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

TEST(BrandArtwork, EachPictureIsDecodedOnceWhileAnyWidgetShowsIt)
{
    const FZvkSourceContentScope Content;
    // The counter is not reset for this test, so every expectation is relative to its value at the
    // start.
    const uint64_t Before = ZvkBrandDecodeCount();
    {
        std::vector<std::shared_ptr<SBootArt>> Bands;
        // The same five strips that the boot screen's artwork page uses.
        for (const auto& [Top, Height] : std::vector<std::pair<float, float>>{{0, 262}, {262, 68}, {330, 272.39f}, {602.39f, 215.61f}, {818, 262}})
            Bands.push_back(SBootArt::Make(Top, Height));
        ASSERT_TRUE(Bands[0]->GetImage()) << "the boot artwork is in the content folder";
        for (const auto& Band : Bands)
            EXPECT_EQ(Band->GetImage(), Bands[0]->GetImage());
        EXPECT_EQ(ZvkBrandDecodeCount(), Before + 1) << "five bands, one decode";

        auto About = SZvkBrandLockup::Make(false);
        auto AboutToo = SZvkBrandLockup::Make(false);
        auto Compact = SZvkBrandLockup::Make(true);
        ASSERT_TRUE(About->GetImage() && Compact->GetImage());
        EXPECT_EQ(About->GetImage(), AboutToo->GetImage());
        EXPECT_NE(About->GetImage(), Compact->GetImage());
        EXPECT_EQ(About->GetImage()->Texture->SizeX, 672);
        EXPECT_EQ(Compact->GetImage()->Texture->SizeY, 118);
        // One decode for the boot artwork, one shared by both About lockups and one for the
        // compact picture make three. Leaving this block then releases every holder, which the
        // last check depends on.
        EXPECT_EQ(ZvkBrandDecodeCount(), Before + 3);
    }
    // Kept in a variable so that the picture has a holder while the count is read.
    const auto Again = SZvkBrandLockup::Make(false);
    EXPECT_EQ(ZvkBrandDecodeCount(), Before + 4) << "once every holder is gone the next one decodes again";
}

TEST(BrandArtwork, BandsTakeTheirRowsOfTheArtwork)
{
    const auto Lockup = SBootArt::Make(330.0f, 272.39f);
    const hv::UiRect Uv = Lockup->GetUvRegion();
    EXPECT_FLOAT_EQ(Uv.X, 0.0f);
    EXPECT_FLOAT_EQ(Uv.W, 1.0f);
    // The region is stored as fractions of the picture's height, so multiplying by its 1080 rows
    // gives back the strip's top, and adding the height gives its end at 602.39.
    EXPECT_NEAR(Uv.Y * 1080.0f, 330.0f, 1e-3);
    EXPECT_NEAR((Uv.Y + Uv.H) * 1080.0f, 602.39f, 1e-3);
    EXPECT_STREQ(ZvkBrandArtInfo(EZvkBrandArt::Boot).ResourceName, "Halvorinth.Boot.StaticArtwork");
    EXPECT_STREQ(ZvkBrandArtInfo(EZvkBrandArt::Compact).ResourceName, "Halvorinth.BrandCompact");
}

TEST(BrandArtwork, AMissingPictureDrawsNothing)
{
    // The project folder points to a path that does not exist only while the two widgets are made.
    // It is cleared before the checks so that later tests do not inherit it.
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=/nonexistent/halvorinth"});
    const auto Lockup = SZvkBrandLockup::Make(true);
    const auto Band = SBootArt::Make(0.0f, 1080.0f);
    hv::FZvkCommandLine::SetArguments({});
    EXPECT_FALSE(Lockup->GetImage());
    EXPECT_FALSE(Band->GetImage());
    hv::UiDriver Driver;
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(Lockup);
    Column->AddSlot(Band);
    Driver.AddLayer(Column);
    Driver.Frame();
    // Both widgets are laid out and painted for a frame, so an empty list shows that not even a
    // placeholder was drawn.
    EXPECT_EQ(Driver.GetApp().GetDrawList().GetElements().size(), 0u);
}

TEST(BrandArtwork, PicturesAreOpaqueRgbFilesOfTheirSizes)
{
    for (EZvkBrandArt Art : {EZvkBrandArt::About, EZvkBrandArt::Compact, EZvkBrandArt::Boot})
    {
        const FZvkBrandArtInfo& Info = ZvkBrandArtInfo(Art);
        const std::string Bytes = ZvkTestReadFile(std::string(ZVK_SOURCE_ROOT) + "/Content/" + Info.File);
        // The reads below go as far as byte 25, so a truncated file must stop the test here.
        ASSERT_GT(Bytes.size(), 26u) << Info.File;
        // The first chunk: width and height big-endian from byte 16, then
        // the bit depth and the colour type (2: RGB, no alpha).
        const auto Word = [&](size_t At) {
            // Each byte passes through uint8_t because char may be signed. A width of 1920 ends in
            // the bytes 07 80, and a sign-extended 80 would set all the higher bits of the result.
            return (uint32_t(uint8_t(Bytes[At])) << 24) | (uint32_t(uint8_t(Bytes[At + 1])) << 16) | (uint32_t(uint8_t(Bytes[At + 2])) << 8) |
                   uint32_t(uint8_t(Bytes[At + 3]));
        };
        EXPECT_EQ(Word(16), uint32_t(Info.Width)) << Info.File;
        EXPECT_EQ(Word(20), uint32_t(Info.Height)) << Info.File;
        EXPECT_EQ(int(Bytes[24]), 8) << Info.File;
        EXPECT_EQ(int(Bytes[25]), 2) << Info.File;
    }
}
