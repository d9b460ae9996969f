#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"
#include "Game/Desktop/Public/ZvkWindowChrome.h"

namespace
{
using FChromePicture = FZvkDesktopPicture;

bool IsMenuText(const FZvkRgb& Pixel)
{
    // "MenuBarText" #e6eaf0.
    return std::fabs(Pixel.R - 0xe6) <= 3 && std::fabs(Pixel.G - 0xea) <= 3 && std::fabs(Pixel.B - 0xf0) <= 3;
}
}

TEST_F(FChromePicture, TheMenuBarUnderlinesEachTitlesFirstLetterAndShadesTheOpenOne)
{
    // The same window three times at the same place: without menus (its
    // bare metal face, grain and all), with its menus closed, then with
    // File open; so each shade is checked against the very pixel under it.
    const auto MakeWindow = [this](bool bMenus) {
        SZvkWindow::FArguments Arguments;
        Arguments.WindowId = "Win.Pic";
        Arguments.Title = std::string("Picture");
        if (bMenus)
        {
            FZvkWindowMenu File{"File", std::vector<FZvkMenuItem>(2)};
            File.Items[0].Tag = "File.New";
            File.Items[0].Label = "New";
            File.Items[1].Tag = "File.Open";
            File.Items[1].Label = "Open";
            FZvkWindowMenu Edit{"Edit", std::vector<FZvkMenuItem>(1)};
            Edit.Items[0].Tag = "Edit.Undo";
            Edit.Items[0].Label = "Undo";
            Arguments.Menus = {File, Edit};
        }
        Arguments.ShowShadow = false;
        Stage->ClearChildren();
        auto Made = Place(SZvkWindow::Make(std::move(Arguments)), 20, 20, 320, 220);
        App->RunFrame(1.0f / 60.0f);
        return Made;
    };
    MakeWindow(false);
    Draw("desktop_window_bare");
    const std::vector<uint8_t> Bare = Pixels;
    const auto BareAt = [&](int32_t X, int32_t Y) {
        const size_t I = (static_cast<size_t>(Y) * Width + static_cast<size_t>(X)) * 4;
        return FZvkRgb{double(Bare[I]), double(Bare[I + 1]), double(Bare[I + 2])};
    };

    auto Window = MakeWindow(true);
    const hv::UiRect FileTitle = Where(Find(Window, "Win.Pic.Menu_0"));
    const hv::UiRect EditTitle = Where(Find(Window, "Win.Pic.Menu_1"));
    const hv::UiRect Bar = Where(Find(Window, "Win.Pic.MenuBar"));
    Draw("desktop_menu_bar_closed");
    const std::vector<uint8_t> Closed = Pixels;
    const auto ClosedAt = [&](int32_t X, int32_t Y) {
        const size_t I = (static_cast<size_t>(Y) * Width + static_cast<size_t>(X)) * 4;
        return FZvkRgb{double(Closed[I]), double(Closed[I + 1]), double(Closed[I + 2])};
    };
    // The bar's last row: "MenuBarEdge" rgba(0,0,0,.45) over the face; the
    // row below it "MenuBarLight" rgba(255,255,255,.07).
    const int32_t X = static_cast<int32_t>(Bar.Right()) - 20;
    const int32_t Edge = static_cast<int32_t>(Bar.Bottom()) - 1;
    Expect(X, Edge, ZvkOver(BareAt(X, Edge), {0, 0, 0}, 0.45), "menu bar edge");
    Expect(X, Edge + 1, ZvkOver(BareAt(X, Edge + 1), {255, 255, 255}, 0.07), "menu bar light");

    App->ProcessMouseButtonDown({FileTitle.X + 5, FileTitle.Y + 5}, "LeftMouseButton");
    App->ProcessMouseButtonUp({FileTitle.X + 5, FileTitle.Y + 5}, "LeftMouseButton");
    App->ProcessMouseMove({600.0f, 380.0f});
    Draw("desktop_menu_bar");
    ASSERT_EQ(App->GetOpenPopupCount(), 1u) << "the File menu is open";

    // The open title: "MenuBarOpen" rgba(0,0,0,.12) over what the closed
    // bar showed there, inside the title's one-pixel sunken rings.
    const int32_t Mid = static_cast<int32_t>(FileTitle.Y + FileTitle.H / 2);
    const int32_t Inside = static_cast<int32_t>(FileTitle.Right()) - 3;
    Expect(Inside, Mid, ZvkOver(ClosedAt(Inside, Mid), {0, 0, 0}, 0.12), "open title");
    // Its rings: "rgba(0,0,0,.6)" top left, "rgba(255,255,255,.14)" bottom
    // right, drawn over the face's shade, which fills the whole title.
    const int32_t TitleTop = static_cast<int32_t>(FileTitle.Y);
    Expect(Inside, TitleTop, ZvkOver(ZvkOver(ClosedAt(Inside, TitleTop), {0, 0, 0}, 0.12), {0, 0, 0}, 0.6), "open title's dark ring", 4.0);
    const int32_t Untouched = static_cast<int32_t>(EditTitle.Right()) - 3;
    Expect(Untouched, Mid, ClosedAt(Untouched, Mid), "the closed title is unchanged");

    const hv::UiFontSpec Font = ZvkUiWidgetFont(14.0f, false);
    // In each title the text starts 9 in; one row under it holds a run of
    // the text colour exactly one first letter wide.
    for (const auto& [Title, First] : {std::pair{FileTitle, std::string("F")}, std::pair{EditTitle, std::string("E")}})
    {
        const int32_t TextLeft = static_cast<int32_t>(Title.X) + 9;
        const int32_t Letter = static_cast<int32_t>(std::floor(Shaper->Width(First, Font) + 0.5));
        int32_t Underlines = 0;
        for (int32_t Y = static_cast<int32_t>(Title.Y); Y < static_cast<int32_t>(Title.Bottom()); ++Y)
        {
            int32_t Run = 0;
            while (Run < 40 && IsMenuText(At(TextLeft + Run, Y)))
                ++Run;
            if (Run < Letter - 1)
                continue;
            ++Underlines;
            EXPECT_NEAR(Run, Letter, 1) << First << " underline at row " << Y;
        }
        EXPECT_EQ(Underlines, 1) << First;
    }
}
