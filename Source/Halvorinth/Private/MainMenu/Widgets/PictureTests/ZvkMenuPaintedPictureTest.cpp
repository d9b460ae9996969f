#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"
#include "Game/MainMenu/Public/ZvkDeskIcons.h"
#include "Game/MainMenu/Public/ZvkLaunchCards.h"
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"

// The main menu's painted widgets drawn for real and read back. Expected
// pixels are worked by hand from the hex colours of the look: a gradient
// mixes its stops' sRGB bytes by the pixel centre's place between them
// (premultiplied, as CSS mixes), and a colour of alpha a over c shows
// c + (colour - c) x a.
namespace
{
class MenuPictures : public FZvkDesktopPicture
{
};

// The schemes' stops at 0, 58 % and 100 % of the height.
const FZvkRgb Schemes[3][3] = {
    {{0x18, 0x3E, 0x60}, {0x41, 0x75, 0x92}, {0x11, 0x2B, 0x43}},
    {{0x16, 0x42, 0x42}, {0x44, 0x7A, 0x72}, {0x11, 0x2D, 0x30}},
    {{0x30, 0x2B, 0x50}, {0x71, 0x5B, 0x84}, {0x23, 0x20, 0x39}},
};
}

// A 256 x 400 wallpaper at the top left. Row 0 is 0.5 / 232 of the way
// from the top stop to the 58 % one; row 232 (58 %) is 0.5 / 168 past it;
// row 399 is 167.5 / 168 of the way to the bottom stop. The lines keep
// away from these places: at x 72 (point 36 of 128) the lowest lies at
// 62.7 % of the height, and at x 1 the highest above 96 % (worked from the
// line formula), so rows 232 and 399 there show the gradient alone.
TEST_F(MenuPictures, TheWallpapersGradientStops)
{
    Place(SZvkWallpaper::Make(), 0.0f, 0.0f, 256.0f, 400.0f);
    Draw("menu_wallpaper");
    const auto& Stops = Schemes[SZvkWallpaper::GetScheme()];
    Expect(100, 0, ZvkOver(Stops[0], Stops[1], 0.5 / 232.0), "the top stop");
    Expect(72, 232, ZvkOver(Stops[1], Stops[2], 0.5 / 168.0), "the 58 % stop");
    Expect(1, 399, ZvkOver(Stops[1], Stops[2], 167.5 / 168.0), "the bottom stop");
    // Inside the first group's band at x 72 the lines lighten the gradient
    // towards their pale blue.
    const FZvkRgb Under = ZvkOver(Stops[1], Stops[2], (280.5 - 232.0) / 168.0);
    const FZvkRgb Seen = At(72, 280);
    EXPECT_GT(Seen.R, Under.R + 3.0) << "the lines over the gradient";
    EXPECT_GT(Seen.B, Under.B + 3.0) << "the lines over the gradient";
}

// A 34 x 34 badge (unit 2) at (300, 20) tinted #FF8000 (linear 1,
// 0.21586, 0): its black square, the orange face from 2 to 32, and the
// arrow's strokes (11, 5, 1, 1) and (4, 10, 2, 3) in units.
TEST_F(MenuPictures, TheShortcutBadgeAtUnitTwo)
{
    ClearColour = {0.4f, 0.4f, 0.4f, 1.0f};
    auto Badge = Place(hv::MakeWidget<SZvkShortcutBadge>(), 300.0f, 20.0f, 34.0f, 34.0f);
    Badge->Tint = hv::LinearColor{1.0f, 0.21586f, 0.0f, 1.0f};
    Draw("menu_shortcut_badge");
    const FZvkRgb Black{0, 0, 0};
    const FZvkRgb Orange{255, 128, 0};
    Expect(300, 20, Black, "the badge's corner");
    Expect(301, 21, Black, "the badge's border, one unit");
    Expect(302, 22, Orange, "the face");
    Expect(331, 40, Orange, "the face's right");
    Expect(332, 40, Black, "the right border");
    Expect(322, 30, Black, "stroke (11, 5)");
    Expect(323, 31, Black, "stroke (11, 5)");
    Expect(324, 30, Orange, "right of stroke (11, 5)");
    Expect(308, 40, Black, "stroke (4, 10)");
    Expect(311, 45, Black, "stroke (4, 10)");
    Expect(312, 45, Orange, "right of stroke (4, 10)");
    Expect(308, 46, Orange, "below stroke (4, 10)");
    Expect(334, 40, {102, 102, 102}, "beside the badge");
}

// Launch card faces 200 x 100 over grey (102): the plain one at (400, 40)
// hovered, the other at (400, 200). Outside the card a black ring at 70 %
// (102 x 0.3 = 30.6); from 1 to 3 pixels outside it the hovered card's
// "AccentHi" #8FA9C9 ring. The top row inside is the "Card" gradient's
// first row (white at .05 over the grey, then 0.5 % towards black at .18)
// under the white inner highlight at .16.
TEST_F(MenuPictures, TheLaunchCardsOutlineAndHoverRing)
{
    ClearColour = {0.4f, 0.4f, 0.4f, 1.0f};
    Place(SZvkLaunchCardFace::Make({nullptr, true}), 400.0f, 40.0f, 200.0f, 100.0f);
    Place(SZvkLaunchCardFace::Make({nullptr, false}), 400.0f, 200.0f, 200.0f, 100.0f);
    Draw("menu_launch_card_faces");
    const FZvkRgb Grey{102, 102, 102};
    const FZvkRgb Edge{30.6, 30.6, 30.6};
    const FZvkRgb Ring{0x8F, 0xA9, 0xC9};
    Expect(399, 90, Edge, "the dark edge at the left");
    Expect(399, 39, Edge, "the dark edge's corner");
    Expect(600, 140, Edge, "the dark edge's far corner");
    Expect(398, 90, Ring, "the ring");
    Expect(397, 90, Ring, "the ring");
    Expect(396, 90, Grey, "outside the ring");
    Expect(500, 37, Ring, "the ring above");
    Expect(500, 36, Grey, "above the ring");
    Expect(602, 142, Ring, "the ring's far corner");
    Expect(399, 250, Edge, "the plain card's edge");
    Expect(398, 250, Grey, "no ring round the plain card");
    Expect(397, 197, Grey, "no ring round the plain card");
    // Premultiplied mix 0.5 / 100 of the way: 255 x .05 x 0.995 over
    // 102 x (1 - 0.0507).
    const double Alpha = 0.05 + (0.18 - 0.05) * 0.005;
    const double Row = 255.0 * 0.05 * 0.995 + 102.0 * (1.0 - Alpha);
    Expect(500, 40, ZvkOver({Row, Row, Row}, {255, 255, 255}, 0.16), "the top highlight");
}

// A 1 pixel high edge line still draws both bands, one row each; a 2 high
// one two rows each.
TEST_F(MenuPictures, AnEdgeLineOnePixelHighDrawsBothBands)
{
    ClearColour = {0.4f, 0.4f, 0.4f, 1.0f};
    const hv::LinearColor Dark{0.0f, 0.0f, 0.0f, 1.0f};
    const hv::LinearColor Light{1.0f, 1.0f, 1.0f, 1.0f};
    Place(SZvkEdgeLine::Make({Dark, Light, 1.0f}), 20.0f, 300.0f, 100.0f, 1.0f);
    Place(SZvkEdgeLine::Make({Dark, Light, 2.0f}), 20.0f, 320.0f, 100.0f, 2.0f);
    Draw("menu_edge_lines");
    Expect(50, 299, {102, 102, 102}, "above the line");
    Expect(50, 300, {0, 0, 0}, "the dark band");
    Expect(50, 301, {255, 255, 255}, "the light band");
    Expect(50, 302, {102, 102, 102}, "below the line");
    Expect(50, 321, {0, 0, 0}, "the thicker dark band");
    Expect(50, 322, {255, 255, 255}, "the thicker light band");
    Expect(50, 323, {255, 255, 255}, "the thicker light band");
    Expect(50, 324, {102, 102, 102}, "below the thicker line");
}

// The desk as the menu lays it out, saved for a person to look at: the
// wallpaper, the icon column at (26, 26) and a hovered launch card. Row
// 100 is above every wallpaper line, so left of the card its dark edge
// shows the gradient there at 30 %.
TEST_F(MenuPictures, TheDeskWithItsIconsAndALaunchCard)
{
    Place(SZvkWallpaper::Make(), 0.0f, 0.0f, 720.0f, 400.0f);
    Place(SZvkDeskIcons::Make({}), 26.0f, 26.0f);
    SZvkLaunchCard::FArguments Arguments;
    Arguments.Tag = "PlayLocal";
    Arguments.Title = "Local";
    Arguments.CourseId = std::string("hv_vector");
    Arguments.BadgeText = std::string("Offline");
    Arguments.BlurbText = std::string("Race the courses on this PC, alone or with ghosts.");
    Arguments.Readout = ZvkMakeText(std::string("12 courses"), 14.0f, false, "Ink");
    Arguments.ActionTag = "PlayLocalStart";
    Arguments.ActionLabel = std::string("Race");
    const auto Card = Place(SZvkLaunchCard::Make(std::move(Arguments)), 300.0f, 40.0f, 380.0f, 340.0f);
    Draw("menu_desk_scene", 2);
    const auto& Stops = Schemes[SZvkWallpaper::GetScheme()];
    const FZvkRgb Under = ZvkOver(Stops[0], Stops[1], 100.5 / 232.0);
    Expect(200, 100, Under, "the wallpaper beside the icons");
    Expect(299, 100, ZvkOver(Under, {0, 0, 0}, 0.7), "the card's dark edge");
    // The picture's panel (#383D48, no pictures loaded) under its badge.
    const hv::UiRect Face = Where(Card);
    Expect(static_cast<int32_t>(Face.X + Face.W) - 30, static_cast<int32_t>(Face.Y) + 30, {0x38, 0x3D, 0x48}, "the course panel");
}
