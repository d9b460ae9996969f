/*
 * Runs the icon code against tables of worked cases, from name lookup through desired size to the
 * rectangles painted. The painting tests place a widget, which draws a frame at once, and then
 * pick out rectangles by picture name. Layers stay on screen until cleared, so cases that share a
 * test clear the screen before they count. The fixture loads the real skin pictures, so a missing
 * picture fails here as well.
 */
#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/Desktop/Public/ZvkIconArt.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"

namespace
{
// Repeats the names held in ZvkIsPixelIcon. A name dropped there fails the test; a new one is
// covered only once it is added here and the count of 34 is raised.
const std::vector<std::string> PixelIconNames{
    "chat",  "help",   "trophy", "term",     "door1",    "door0",   "film",       "person",   "map",       "flag",      "eye",       "note",
    "pencil", "gear",  "globe",  "quit",     "search",   "refresh", "speaker",    "bell",     "ghost",     "medal3",    "sdb_db",    "sdb_root",
    "sdb_srv", "sdb_srvoff", "sdb_fold", "sdb_fopen", "sdb_board", "sdb_clock", "sdb_query", "sdb_run", "sdb_stop", "sdb_save",
};

std::shared_ptr<SZvkIcon> Icon(const std::string& Name, float Size, float Opacity = 1.0f)
{
    SZvkIcon::FArguments Arguments;
    Arguments.Icon = Name;
    Arguments.Size = Size;
    Arguments.Opacity = Opacity;
    return hv::MakeWidget<SZvkIcon>(std::move(Arguments));
}

using FIconArt = FZvkDesktopWidgetTest;
}

TEST_F(FIconArt, EveryPixelIconHasItsPictureAndOnlyThoseNamesArePixelIcons)
{
    ASSERT_EQ(PixelIconNames.size(), 34u);
    for (const std::string& Name : PixelIconNames)
    {
        EXPECT_TRUE(ZvkIsPixelIcon(Name)) << Name;
        // A pixel icon has one picture for all sizes, so the asked size must not change the name.
        for (const int32_t Pixels : {12, 24, 36})
            EXPECT_EQ(ResolveIconTexture(Name, Pixels), "T_Px_" + Name) << Name << " at " << Pixels;
        EXPECT_NE(FZvkUiStyle::FindSkinTexture("T_Px_" + Name), nullptr) << Name << " ships with the game";
    }
    // These cover the near misses: a different case, a bare prefix of real names, the empty name
    // and names of the other icon kinds.
    for (const char* Other : {"logo", "clock", "m:hook", "star", "Trophy", "", "sdb"})
        EXPECT_FALSE(ZvkIsPixelIcon(Other)) << Other;
}

// A dial above 24 pixels changes to the larger pictures, with 256 still in the first and 257 in
// the second. A modifier has exact pictures at 16, 24 and 32; 20 and 48 take the smooth one. An
// upper-case "M:" is accepted and yields the same texture name as "m:".
TEST_F(FIconArt, DialsAndModifierIconsResolveBySize)
{
    const struct
    {
        const char* Name;
        int32_t Pixels;
        const char* Texture;
    } Cases[] = {
        {"logo", 19, "T_Dial16_18"},       {"logo", 21, "T_Dial16_20"},      {"logo", 17, "T_Dial16_16"}, // a tie goes to the smaller
        {"logo", 23, "T_Dial16_22"},       {"logo", 1, "T_Dial16_16"},       {"logo", 24, "T_Dial16_24"},
        {"logo", 25, "T_Dial64_256"},      {"logo", 256, "T_Dial64_256"},    {"logo", 257, "T_Dial64_512"},
        {"m:hook", 24, "T_Mod_hook_24"},   {"m:hook", 16, "T_Mod_hook_16"},  {"m:hook", 32, "T_Mod_hook_32"},
        {"m:hook", 20, "T_Mod_hook_32_Smooth"}, {"M:hook", 24, "T_Mod_hook_24"}, {"m:rl", 48, "T_Mod_rl_32_Smooth"},
        {"star", 24, ""},                  {"mhook", 24, ""},                {"", 16, ""},
        // A key is a plain word, never a way out of the skin folder.
        {"m:", 24, ""},                    {"m:../T_Grain", 16, ""},         {"m:rl/../../x", 24, ""},
        {"m:r l", 24, ""},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(ResolveIconTexture(Case.Name, Case.Pixels), Case.Texture) << Case.Name << " at " << Case.Pixels;
        // An empty texture is the expected answer for a refused name, so there is no picture to
        // look up.
        if (*Case.Texture)
        {
            EXPECT_NE(FZvkUiStyle::FindSkinTexture(Case.Texture), nullptr) << Case.Texture << " ships with the game";
        }
    }
}

// 18 / 12 is 1.5 and rounds up to two twelves, 24; 30 / 12 is 2.5 and gives 36. 16 rounds down to
// 12, but the result is never less than the size asked for, so it stays 16. 6 is raised to the
// minimum of one twelve.
TEST_F(FIconArt, PixelIconsAskForWholeTwelvesAndOthersForTheirSize)
{
    const struct
    {
        const char* Name;
        float Size;
        float Desired;
    } Cases[] = {
        {"trophy", 18, 24}, {"trophy", 20, 24}, {"trophy", 16, 16}, {"trophy", 6, 12}, {"trophy", 30, 36},
        {"trophy", 24, 24}, {"logo", 18, 18},   {"m:rl", 20, 20},   {"star", 20, 20},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_FLOAT_EQ(ZvkIconDesiredSize(Case.Name, Case.Size), Case.Desired) << Case.Name << " " << Case.Size;
        auto Shown = Place(Icon(Case.Name, Case.Size), 0, 0);
        EXPECT_FLOAT_EQ(Shown->GetDesiredSize().X, Case.Desired) << Case.Name << " " << Case.Size;
    }
    // Dropping the scope object takes the art out in the middle of the test. TearDown can still
    // reset the content afterwards, because resetting an empty optional does nothing.
    Content->Art.reset();
    EXPECT_FLOAT_EQ(Place(Icon("trophy", 18), 0, 0)->GetDesiredSize().X, 18.0f) << "without the desktop's art an icon takes its own size";
}

// An 18-unit trophy wants 24 pixels, but a room of 20 holds one whole twelve, so p is 12 and left
// is 100 + floor(8 / 2) = 104. In a room of 8 the picture stays at 12 and starts at 100 + floor(-4
// / 2) = 98. The 19-unit logo is drawn 18 wide, and floor(1 / 2) leaves it at 100.
TEST_F(FIconArt, IconsSnapToTheirPictureSizeAndCentreInTheirRoom)
{
    // Room W x H at (100, 100): left = 100 + floor((W - p) / 2).
    const struct
    {
        const char* Name;
        float Size;
        float Room;
        const char* Picture;
        int32_t Left;
        int32_t Edge;
    } Cases[] = {
        {"trophy", 18, 24, "T_Px_trophy", 100, 24},
        {"trophy", 18, 20, "T_Px_trophy", 104, 12},
        {"trophy", 18, 8, "T_Px_trophy", 98, 12}, // overflows evenly
        {"trophy", 30, 40, "T_Px_trophy", 102, 36},
        {"logo", 19, 19, "T_Dial16_18", 100, 18}, // the small dials at their own width
        {"logo", 22, 30, "T_Dial16_22", 104, 22},
        {"logo", 40, 40, "T_Dial64_256", 100, 40},
        {"m:hook", 24, 24, "T_Mod_hook_24", 100, 24},
        {"m:hook", 20, 20, "T_Mod_hook_32_Smooth", 100, 20},
        {"M:rl", 16, 20, "T_Mod_rl_16", 102, 16},
    };
    for (const auto& Case : Cases)
    {
        ClearScreen();
        Place(Icon(Case.Name, Case.Size), 100, 100, Case.Room, Case.Room);
        const std::vector<FZvkPaintedRect> Drawn = PaintedWith(Case.Picture);
        ASSERT_EQ(Drawn.size(), 1u) << Case.Name << " " << Case.Size << " in " << Case.Room;
        EXPECT_EQ(Drawn[0].Left, Case.Left) << Case.Name << " " << Case.Size << " in " << Case.Room;
        // The room is square and placed at equal X and Y, so one expected value serves for both
        // edges.
        EXPECT_EQ(Drawn[0].Top, Case.Left) << Case.Name << " " << Case.Size << " in " << Case.Room;
        EXPECT_EQ(Drawn[0].Width(), Case.Edge) << Case.Name << " " << Case.Size << " in " << Case.Room;
        EXPECT_EQ(Drawn[0].Height(), Case.Edge) << Case.Name << " " << Case.Size << " in " << Case.Room;
        EXPECT_EQ(Drawn[0].AlphaMilli, 1000);
    }
}

TEST_F(FIconArt, UnknownNamesMissingPicturesAndClearIconsDrawNothing)
{
    // The names fail at different points: "star" and "clock" resolve to no texture name at all,
    // while "m:nosuchkey" is a plain key that gives a name with no picture behind it.
    for (const char* Name : {"star", "m:nosuchkey", "clock"})
    {
        ClearScreen();
        Place(Icon(Name, 16), 100, 100, 16, 16);
        EXPECT_TRUE(Painted().empty()) << Name;
    }
    ClearScreen();
    Place(Icon("bell", 16, 0.0f), 100, 100, 16, 16);
    EXPECT_TRUE(Painted().empty()) << "a transparent icon";
    ClearScreen();
    Place(Icon("bell", 16, 0.35f), 100, 100, 16, 16);
    ASSERT_EQ(PaintedWith("T_Px_bell").size(), 1u);
    EXPECT_EQ(PaintedWith("T_Px_bell")[0].AlphaMilli, 350) << "the opacity fades the picture";
}

TEST_F(FIconArt, ScaledIconsPickTheirPixelSizeFromTheScreenScale)
{
    // At 1.5 an 18-unit pixel icon wants 27 pixels, snapped to 24; a 16 x 16
    // skin image is drawn 24 x 24.
    auto Scaled = hv::MakeWidget<hv::DpiScaler>();
    Scaled->DpiScale = 1.5f;
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    auto IconBox = hv::MakeWidget<hv::SizeBox>(Icon("trophy", 18));
    // 24 units at 1.5 make a room of 36 pixels. The 24-pixel picture is centred in it, which gives
    // the left edge of floor((36 - 24) / 2) = 6 expected below.
    IconBox->WidthOverride = IconBox->HeightOverride = 24.0f;
    Row->AddSlot(IconBox).Align(hv::HAlign::Left, hv::VAlign::Top);
    SZvkSkinImage::FArguments Grip;
    Grip.Texture = std::string("T_SizeGrip");
    auto GripBox = hv::MakeWidget<hv::SizeBox>(hv::MakeWidget<SZvkSkinImage>(std::move(Grip)));
    // 20 units make 30 pixels, and this box begins where the trophy's 36 pixels end.
    GripBox->WidthOverride = GripBox->HeightOverride = 20.0f;
    Row->AddSlot(GripBox).Align(hv::HAlign::Left, hv::VAlign::Top);
    Scaled->SetContent(Row);
    Place(Scaled, 0, 0);
    const std::vector<FZvkPaintedRect> Trophy = PaintedWith("T_Px_trophy");
    ASSERT_EQ(Trophy.size(), 1u);
    EXPECT_EQ(Trophy[0].Width(), 24) << "wanted 27 pixels: the nearest twelve, though the room of 36 would fit more";
    EXPECT_EQ(Trophy[0].Left, 6);
    const std::vector<FZvkPaintedRect> Image = PaintedWith("T_SizeGrip");
    ASSERT_EQ(Image.size(), 1u);
    EXPECT_EQ(Image[0].Width(), 24);
    EXPECT_EQ(Image[0].Height(), 24);
    EXPECT_EQ(Image[0].Left, 36 + 3) << "centred in its 30-pixel box: floor((30 - 24) / 2)";
}
