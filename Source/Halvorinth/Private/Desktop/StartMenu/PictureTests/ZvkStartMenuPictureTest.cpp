#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"
#include "Game/Desktop/Public/ZvkStartMenu.h"

namespace
{
using FStartMenuPicture = FZvkDesktopPicture;

FZvkStartMenuItem Row(std::string Id, std::string Label, std::string Icon)
{
    FZvkStartMenuItem Made;
    Made.Id = std::move(Id);
    Made.Label = std::move(Label);
    Made.Icon = std::move(Icon);
    return Made;
}
}

TEST_F(FStartMenuPicture, TheOpenMenuShowsItsBannerIconsAndTheHoveredRow)
{
    FZvkStartMenuItem Separator;
    Separator.bSeparator = true;
    SZvkStartMenu::FArguments Arguments;
    Arguments.Entries = {Row("Start.Play", "Play", "flag"), Row("Start.Settings", "Settings", "gear"), Separator, Row("Start.Quit", "Quit game", "quit")};
    Place(SZvkStartMenu::Make(std::move(Arguments)), 20, 20);
    App->RunFrame(1.0f / 60.0f);
    // The pointer over the first row, away from its icon and label.
    App->ProcessMouseMove({340.0f, 45.0f});
    Draw("desktop_start_menu");

    // Panel at (20, 20), 340 wide, 3 x 44 + 8 + 6 = 146 high. The banner
    // strip from (23, 23) to (57, 163): "StartBanner" #2c3f58 to #5a7aa2
    // down its 140 rows; its text is centred across, clear of column 24.
    for (const int32_t RowIndex : {10, 70, 130})
        Expect(24, 23 + RowIndex, ZvkGradientRow({0x2c, 0x3f, 0x58}, {0x5a, 0x7a, 0xa2}, RowIndex, 140), "banner");
    // The hovered row takes the accent #5a7aa2; the row below does not.
    Expect(340, 45, {0x5a, 0x7a, 0xa2}, "hovered row");
    EXPECT_FALSE(Near(340, 89, {0x5a, 0x7a, 0xa2}, 20.0)) << "an idle row shows the panel's metal";
    // The flag: a 28-unit icon 12 into the row (x 72), centred in its 44
    // rows (y 31); drawn at 24 pixels centred in that: from (74, 33), each
    // pixel of the 12-pixel drawing a 2 x 2 block.
    Expect(74, 33, {0x14, 0x18, 0x1d}, "the flag's staff");
    Expect(74 + 2 * 5, 33 + 2 * 2, {0xe0, 0x48, 0x48}, "the flag's cloth");
    Expect(74 + 2 * 6, 33, {0x5a, 0x7a, 0xa2}, "the row shows through where the flag is clear");
}
