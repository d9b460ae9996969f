#include "Game/Chat/Messenger/ZvkImWindows.h"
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
