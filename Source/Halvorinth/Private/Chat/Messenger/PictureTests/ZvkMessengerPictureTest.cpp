#include "Game/Chat/Messenger/ZvkImWindows.h"
#include "Game/Chat/Messenger/ZvkInteriorBand.h"
#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "ZvkTestSupport.h"

// Expected colours: the "night" name tone, the default: its base #4e5964
// fills the name-tone panes, its selection #6a7886 the selected row; "Ink"
// #e8ecf2 for the status texts.
namespace
{
class MessengerPicture : public FZvkDesktopStagePicture
{
protected:
    void Place(std::shared_ptr<hv::Widget> Body, float W, float H)
    {
        auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Body));
        Box->WidthOverride = W;
        Box->HeightOverride = H;
        auto Stage = hv::MakeWidget<hv::VerticalBox>();
        Stage->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top);
        App->AddLayer(Stage);
    }
    FZvkTestFolder Profile;
};

FZvkRosterPlayer Racer(const char* Fingerprint, const char* Name, const char* Room)
{
    FZvkRosterPlayer Made;
    Made.Fingerprint = Fingerprint;
    Made.Name = Name;
    Made.Room = Room;
    Made.Course = "hv_first_steps";
    Made.Mode = "CPM";
    Made.Status = "racing";
    return Made;
}
}

TEST_F(MessengerPicture, TheRosterPaneAndTheSelectedRowInTheNameTone)
{
    Open(430, 600);
    if (IsSkipped() || HasFatalFailure())
        return;
    const auto Pm = FZvkPrivateMessages::Create(nullptr, Profile.Path);
    Pm->Roster = {Racer("AAAA-0000-1111-2222", "Ann", "Harbour"), Racer("BBBB-0000-1111-2222", "Bob", "Harbour")};
    SZvkRacersOnline::FArguments Arguments;
    Arguments.Messages = Pm;
    const auto Body = SZvkRacersOnline::Make(std::move(Arguments));
    Body->RebuildRoster();
    Body->SelectRow(1);
    Place(Body, 430.0f, 600.0f);
    Draw("messenger", 3);

    // The header is 2 + 56.39 + 6 high, the pane's edge 2 px: rows of 28
    // start at y 66.4, so Ann's row (the second) covers 94.4 to 122.4.
    Expect(200, 108, {0x6a, 0x78, 0x86}, "the selected row");
    Expect(200, 136, {0x4e, 0x59, 0x64}, "Bob's row, not selected, shows the pane");
    Expect(200, 400, {0x4e, 0x59, 0x64}, "the pane below the rows");
}

TEST_F(MessengerPicture, AConversationShowsItsLogPaneAndStatusLine)
{
    Open(560, 540);
    if (IsSkipped() || HasFatalFailure())
        return;
    const auto Pm = FZvkPrivateMessages::Create(nullptr, Profile.Path);
    SZvkImWindow::FArguments Arguments;
    Arguments.Messages = Pm;
    Arguments.Id = "AAAA-0000-1111-2222";
    Place(SZvkImWindow::Make(std::move(Arguments)), 560.0f, 540.0f);
    Draw("conversation", 3);

    // Header 4 + 62, actions 6 + 26 + 2, then the log from y 104 down to
    // the entry row 30 + 4 and the status line 24 + 4 above the bottom.
    Expect(280, 300, {0x4e, 0x59, 0x64}, "the empty log pane");
    // The 13 px notice is thin: its strokes reach Ink only at their cores,
    // so count the light pixels of the status box.
    int32_t Light = 0;
    for (int32_t Y = 516; Y < 540; ++Y)
        for (int32_t X = 0; X < 480; ++X)
            if (At(X, Y).R > 190.0 && At(X, Y).G > 190.0 && At(X, Y).B > 190.0)
                ++Light;
    EXPECT_GT(Light, 60) << "\"Private messages are not encrypted.\" in Ink";
}

TEST_F(MessengerPicture, TheConversationHeaderShadesFromFaintWhiteToBlackInsideItsFrame)
{
    Open(240, 100);
    if (IsSkipped() || HasFatalFailure())
        return;
    // A gradient mixes its stops premultiplied, as CSS does: at height
    // fraction t the white share is 255 x 0.05 (1 - t) and the alpha
    // a = 0.05 + 0.07 t, so over grey 64 the band is 64 (1 - a) + 12.75 (1 - t).
    ClearColour = {64.0f / 255.0f, 64.0f / 255.0f, 64.0f / 255.0f, 1.0f};
    auto Band = hv::MakeWidget<SZvkInteriorBand>(hv::MakeWidget<hv::SizeBox>(), 0.12f);
    auto Box = hv::MakeWidget<hv::SizeBox>(Band);
    Box->WidthOverride = 200.0f;
    Box->HeightOverride = 62.0f;
    auto Stage = hv::MakeWidget<hv::VerticalBox>();
    Stage->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({20.0f, 20.0f, 0.0f, 0.0f});
    App->AddLayer(Stage);
    Draw("conversation-header", 2);

    const auto Shade = [](double T) {
        const double A = 0.05 + 0.07 * T;
        const double V = 64.0 * (1.0 - A) + 12.75 * (1.0 - T);
        return FZvkStageRgb{V, V, V};
    };
    Expect(120, 22, Shade(2.5 / 62.0), "near the top, the faint white");
    Expect(120, 51, Shade(31.5 / 62.0), "half way");
    Expect(120, 80, Shade(60.5 / 62.0), "near the bottom, the black shade");
    // The frame: black at 0.6 one pixel outside, white at 0.14 on the first
    // row inside (over the band's own first row).
    Expect(120, 19, {64.0 * 0.4, 64.0 * 0.4, 64.0 * 0.4}, "the dark ring above");
    const double Top = Shade(0.5 / 62.0).R;
    Expect(120, 20, {Top * 0.86 + 255.0 * 0.14, Top * 0.86 + 255.0 * 0.14, Top * 0.86 + 255.0 * 0.14}, "the light inner edge");
}
