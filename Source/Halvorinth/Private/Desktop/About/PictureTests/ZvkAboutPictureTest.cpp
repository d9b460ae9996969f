#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Game/Desktop/Public/ZvkAboutBox.h"
#include "Game/Desktop/Public/ZvkSignIn.h"
#include "Game/Figures/Public/ZvkSuitPreview.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "ZvkTestSupport.h"

// Expected colours: the palette's "Accent" #5a7aa2 inside the stripe under
// the banner (bevel look 1 lights its top row and darkens its bottom row),
// "Ink" #e8ecf2 for the texts, and the lockups' own pixels where the banner
// stretches them over the box.
namespace
{
class AboutPicture : public FZvkDesktopStagePicture
{
protected:
    // Body at (0, 0), W x H, on a plain backdrop.
    void Place(std::shared_ptr<hv::Widget> Body, float W, float H)
    {
        auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Body));
        Box->WidthOverride = W;
        Box->HeightOverride = H;
        auto Stage = hv::MakeWidget<hv::VerticalBox>();
        Stage->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top);
        App->AddLayer(Stage);
    }
};
}

TEST_F(AboutPicture, AboutPageUnderItsBannerAndStripe)
{
    Open(680, 390);
    if (IsSkipped() || HasFatalFailure())
        return;
    SZvkAboutBox::FArguments Arguments;
    Arguments.PlayerName = std::string("Marrow");
    Arguments.ProfileKey = std::string("Not signed in");
    Arguments.PhysicsVersion = std::string("1a2b3c4d");
    Arguments.ProjectVersion = "1.4.2";
    Arguments.BuildConfiguration = "Development";
    Place(SZvkAboutBox::Make(std::move(Arguments)), 680.0f, 390.0f);
    Draw("about_box", 3);

    // The 672 x 128 lockup stretched to 680 x 128 two rows down; its rows
    // map one to one, so a row's colour is the picture's at that row.
    for (const auto& [X, Y] : std::vector<std::pair<int32_t, int32_t>>{{8, 10}, {660, 20}, {660, 120}, {600, 70}})
        Expect(X, Y + 2, ZvkContentPixel("UI/Brand/T_BrandAbout.png", int32_t((X + 0.5) * 672.0 / 680.0), Y), "the banner", 6.0);
    Expect(64 * 680 / 672, 66, ZvkContentPixel("UI/Brand/T_BrandAbout.png", 64, 64), "the dial's face", 6.0);
    Expect(340, 132, {0x5a, 0x7a, 0xa2}, "the accent stripe");
    EXPECT_GT(CountOf(18, 151, 662, 175, {0xe8, 0xec, 0xf2}), 40) << "the edition line in Ink";
    EXPECT_GT(CountOf(18, 175, 662, 260, {0xe8, 0xec, 0xf2}), 40) << "the version and movement core lines";
}

TEST_F(AboutPicture, SignInBannerTakesTheCompactLockup)
{
    Open(640, 400);
    if (IsSkipped() || HasFatalFailure())
        return;
    FZvkTestFolder Profile;
    SZvkSignIn::FArguments Arguments;
    Arguments.PlayerName = std::string("Marrow");
    Arguments.ProfileKeyLabel = ZvkSignInProfileKeyLabel(0, "");
    Arguments.ProfileFolder = Profile.Path;
    Place(SZvkSignIn::Make(std::move(Arguments)), 640.0f, 400.0f);
    Draw("sign_in", 3);

    for (const auto& [X, Y] : std::vector<std::pair<int32_t, int32_t>>{{8, 10}, {600, 100}, {60, 60}})
        Expect(X, Y, ZvkContentPixel("UI/Brand/T_BrandCompact.png", int32_t((X + 0.5) * 632.0 / 640.0), Y), "the compact banner", 6.0);
    Expect(320, 120, {0x5a, 0x7a, 0xa2}, "the accent rule");
}

// The racer's preview in the picture frame beside the greeting; without a
// character it paints its studio in 32 bands from (0.009, 0.014, 0.027) at
// the top to (0.023, 0.031, 0.046) at the bottom, written as they are:
// (2, 4, 7) and (6, 8, 12) in bytes, worked by hand.
TEST_F(AboutPicture, SignInHoldsTheSuitPreviewInItsPictureFrame)
{
    Open(640, 428);
    if (IsSkipped() || HasFatalFailure())
        return;
    FZvkTestFolder Profile;
    SZvkSignIn::FArguments Arguments;
    Arguments.PlayerName = std::string("^1Mar^7row");
    Arguments.ProfileKeyLabel = ZvkSignInProfileKeyLabel(1, "21FE-31DF-A154-A261");
    Arguments.SidePanel = hv::MakeWidget<SZvkSuitPreview>();
    Arguments.ProfileFolder = Profile.Path;
    Place(SZvkSignIn::Make(std::move(Arguments)), 640.0f, 428.0f);
    Draw("sign_in_suit", 3);

    // The frame's box: 24 in, under the 118 banner, the 5 rule and 22 more;
    // the preview lies 4 inside its bevel.
    Expect(76, 150, {2, 4, 7}, "the studio's top band", 1.5);
    Expect(29, 150, {2, 4, 7}, "the studio's top left corner", 1.5);
    Expect(40, 244, {6, 8, 12}, "the studio's bottom band", 1.5);
}
