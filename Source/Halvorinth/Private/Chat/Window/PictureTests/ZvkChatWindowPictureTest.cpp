// The chat window over a real pawn drawn through OpenGL by the game's
// widget host. Expected colours come from the CSS texts of the tabs and
// the name codes, turned to 8-bit by hand: the chosen Server tab's plate
// #59606d = (89, 96, 109) and its label face #3ce8ff = (60, 232, 255);
// ^1 is #FF0000; a record line's bar inside its left edge is white.
#include "Game/Chat/Public/Slots/ZvkChatWindowMaker.h"
#include "Game/Chat/Public/ZvkChatEmojiPopup.h"
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Game/Chat/Public/Tests/ZvkChatGlRace.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace
{
constexpr int32_t Width = 960;
constexpr int32_t Height = 540;

// One picture read back from the renderer, together with the size it reported. Neither method
// checks its coordinates, so they have to lie inside the picture.
struct FShot
{
    std::vector<uint8_t> Rgba;
    int32_t W = 0;
    int32_t H = 0;

    // Rows follow one another without gaps, four bytes a pixel: in a picture 960 wide, (20, 20)
    // starts at byte (20 * 960 + 20) * 4 = 76880.
    const uint8_t* At(int32_t X, int32_t Y) const { return &Rgba[(static_cast<size_t>(Y) * W + X) * 4]; }
    // Takes corners, not a size; Right and Bottom are excluded. Each of the three colour channels
    // has to be within Slack, and alpha is not looked at.
    int32_t CountNear(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t R, int32_t G, int32_t B, int32_t Slack) const
    {
        int32_t Found = 0;
        for (int32_t Y = Top; Y < Bottom; ++Y)
            for (int32_t X = Left; X < Right; ++X)
            {
                const uint8_t* P = At(X, Y);
                Found += std::abs(P[0] - R) <= Slack && std::abs(P[1] - G) <= Slack && std::abs(P[2] - B) <= Slack ? 1 : 0;
            }
        return Found;
    }
};
}

// Takes two pictures of one window, first as it opens and then with the people column shown, and
// checks both after the engine has stopped.
TEST_F(FZvkGameTest, TheChatWindowIsDrawnInItsChannelsColours)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, Width, Height);
    std::string Error;
    FZvkChatGlRace Race;
    ASSERT_TRUE(Race.Start(*Gl, Width, Height, Error)) << Error;
    AZvkPawn* Player = Race.Player;
    hv::Engine& Engine = Race.Engine;
    const std::shared_ptr<hv::GlRenderer>& Renderer = Race.Renderer;
    hv::UiViewportHost* Widgets = Race.Widgets.get();

    FZvkChatLine Chat;
    Chat.Name = "^1Red";
    Chat.Text = "good luck everyone";
    Chat.Time = hv::MonotonicSeconds();
    Player->AppendChatLine(Chat);
    // Starts as a copy so that it shares the first line's time. Its name has another colour code,
    // which leaves "^1Red" as the name behind the red count below.
    FZvkChatLine Record = Chat;
    Record.Kind = EZvkChatLineKind::Record;
    Record.Name = "^7Kim";
    Record.Text = "took second place";
    Record.Place = 2;
    Player->AppendChatLine(Record);

    const std::shared_ptr<IZvkChatWindow> ChatWindow = ZvkMakeChatWindow(*Player);
    auto Body = std::static_pointer_cast<SZvkChatWindow>(ChatWindow->GetBody());
    // The body at (20, 20) to (720, 440) of the view.
    auto Place = hv::MakeWidget<hv::Border>(Body);
    Place->Padding = hv::UiMargin{20.0f, 20.0f, 240.0f, 100.0f};
    Widgets->GetApp().AddLayer(Place, 200);
    Body->RebuildNow();
    for (int32_t Frame = 0; Frame < 10; ++Frame)
        Engine.Tick(0.016f);

    FShot Shot;
    // Read only after the ten frames, which give the new layer time to be laid out and drawn.
    ASSERT_TRUE(Renderer->ReadPixels(Shot.Rgba, Shot.W, Shot.H));
    ASSERT_EQ(Shot.W, Width);
    hv::Image Saved{Shot.W, Shot.H, Shot.Rgba};
    // Every fourth byte from index 3 is alpha. It is made opaque in the copy meant for the PNG
    // only; the checks use the untouched Shot.
    for (size_t Alpha = 3; Alpha < Saved.Rgba.size(); Alpha += 4)
        Saved.Rgba[Alpha] = 255;
    EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / "chat_window.png").string(), Saved, Error)) << Error;
    // The people column, shown with its button on this narrow window: the
    // player's own row is framed by an opaque white line inside a dark one.
    std::function<std::shared_ptr<hv::Widget>(const std::shared_ptr<hv::Widget>&, const std::string&)> Find =
        [&](const std::shared_ptr<hv::Widget>& Widget, const std::string& Tag) -> std::shared_ptr<hv::Widget>
    {
        // Depth first, the widget itself before its children. A null widget comes back as null, so
        // a failed search ends in the same result as an empty tree.
        if (!Widget || Widget->Tag == Tag)
            return Widget;
        std::shared_ptr<hv::Widget> Found;
        Widget->ForEachChild(
            [&](const std::shared_ptr<hv::Widget>& Child)
            {
                // ForEachChild is not told to stop, so this test keeps the first match from being
                // replaced by a later one.
                if (!Found)
                    Found = Find(Child, Tag);
            });
        return Found;
    };
    const std::shared_ptr<hv::Widget> People = Find(Body, "ChatPeople");
    ASSERT_NE(People, nullptr);
    // The rectangle comes from the last layout, so it is valid only because frames have run since
    // the layer was added.
    const hv::UiRect PeopleRect = People->GetLastGeometry().ScreenRect();
    const hv::UiVec Button{PeopleRect.X + PeopleRect.W * 0.5f, PeopleRect.Y + PeopleRect.H * 0.5f};
    // Press and release at the same point, the button's centre, make up one click.
    Widgets->GetApp().ProcessMouseButtonDown(Button, "LeftMouseButton", {});
    Widgets->GetApp().ProcessMouseButtonUp(Button, "LeftMouseButton", {});
    for (int32_t Frame = 0; Frame < 10; ++Frame)
        Engine.Tick(0.016f);
    // Looked up after the frames that follow the click, by which time the column has been shown
    // and laid out.
    const std::shared_ptr<hv::Widget> Own = Find(Body, "ChatNick_self");
    ASSERT_NE(Own, nullptr);
    // Copied now, while the widget is still part of the shown layer.
    const hv::UiRect OwnRect = Own->GetLastGeometry().ScreenRect();
    FShot WithPeople;
    ASSERT_TRUE(Renderer->ReadPixels(WithPeople.Rgba, WithPeople.W, WithPeople.H));
    hv::Image PeopleSaved{WithPeople.W, WithPeople.H, WithPeople.Rgba};
    for (size_t Alpha = 3; Alpha < PeopleSaved.Rgba.size(); Alpha += 4)
        PeopleSaved.Rgba[Alpha] = 255;
    EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / "chat_window_people.png").string(), PeopleSaved, Error)) << Error;
    Widgets->GetApp().RemoveLayer(Place);
    Engine.Stop();
    // A row that was never laid out would have no width, and the two pixels below would then say
    // nothing about its frame.
    ASSERT_GT(OwnRect.W, 20.0f);
    const int32_t OwnX = static_cast<int32_t>(OwnRect.X + OwnRect.W * 0.5f);
    // Rounded to the nearest pixel row rather than cut off: a Y of 120.6 gives 121, where a plain
    // cast would give 120.
    const int32_t OwnTop = static_cast<int32_t>(std::lround(OwnRect.Y));
    const uint8_t* Edge = WithPeople.At(OwnX, OwnTop);
    EXPECT_TRUE(Edge[0] == 255 && Edge[1] == 255 && Edge[2] == 255) << "the white line along the top";
    // One pixel further down. The white line is thus exactly one pixel thick here, with the dark
    // one directly under it.
    const uint8_t* Inner = WithPeople.At(OwnX, OwnTop + 1);
    EXPECT_TRUE(Inner[0] < 110 && Inner[1] < 110 && Inner[2] < 110) << "the dark line inside it";

    // Offline only the Server tab shows, chosen: its plate and label face.
    EXPECT_GT(Shot.CountNear(20, 20, 360, 54, 89, 96, 109, 3), 300) << "the chosen tab's plate";
    EXPECT_GT(Shot.CountNear(20, 20, 360, 54, 60, 232, 255, 4), 100) << "the chosen tab's label face";
    // A slack of 40 also accepts the blended edges of letters: red from 215 up, green and blue up
    // to 40.
    EXPECT_GT(Shot.CountNear(20, 54, 500, 400, 255, 0, 0, 40), 15) << "the red name";
    // Restricted to the 40 columns at the window's left edge, where the bar stands, and to nearly
    // pure white, 247 or more in each channel.
    EXPECT_GT(Shot.CountNear(20, 54, 60, 400, 255, 255, 255, 8), 20) << "the record line's white bar";
    // The area ends at 440, the body's lower edge, and so covers the left end of the entry row.
    EXPECT_GT(Shot.CountNear(20, 380, 140, 440, 60, 232, 255, 40), 10) << "the [Server] prefix in the channel's colour";
}

// With the picker open it stands over the log's bottom left, and the entry
// row below keeps its place: the [Server] prefix is where it was without it.
TEST_F(FZvkGameTest, TheEmojiPickerIsDrawnOverTheLogAboveTheEntryRow)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, Width, Height);
    std::string Error;
    FZvkChatGlRace Race;
    ASSERT_TRUE(Race.Start(*Gl, Width, Height, Error)) << Error;
    AZvkPawn* Player = Race.Player;
    hv::Engine& Engine = Race.Engine;
    const std::shared_ptr<hv::GlRenderer>& Renderer = Race.Renderer;
    hv::UiViewportHost* Widgets = Race.Widgets.get();
    // Enough red names to have some of them behind the picker; the count in the closed picture
    // confirms that they are there.
    for (int32_t Line = 0; Line < 12; ++Line)
    {
        FZvkChatLine Chat;
        Chat.Name = "^1Red";
        Chat.Text = "line " + std::to_string(Line);
        Chat.Time = hv::MonotonicSeconds();
        Player->AppendChatLine(Chat);
    }

    const std::shared_ptr<IZvkChatWindow> ChatWindow = ZvkMakeChatWindow(*Player);
    auto Body = std::static_pointer_cast<SZvkChatWindow>(ChatWindow->GetBody());
    auto Place = hv::MakeWidget<hv::Border>(Body);
    Place->Padding = hv::UiMargin{20.0f, 20.0f, 240.0f, 100.0f};
    Widgets->GetApp().AddLayer(Place, 200);
    Body->RebuildNow();
    // Runs the frames before reading, so whatever changed just before the call is in the picture.
    // Being void, the lambda may hold ASSERTs; one that fails leaves the lambda, not the test.
    const auto Shoot = [&](FShot& Shot) {
        for (int32_t Frame = 0; Frame < 10; ++Frame)
            Engine.Tick(0.016f);
        ASSERT_TRUE(Renderer->ReadPixels(Shot.Rgba, Shot.W, Shot.H));
        ASSERT_EQ(Shot.W, Width);
    };
    FShot Closed;
    Shoot(Closed);
    // Taken before the picker opens, as GetLastGeometry gives only the latest layout.
    const hv::UiRect EntryClosed = Body->GetEntry()->GetLastGeometry().ScreenRect();
    Body->GetEmojiPopup()->OpenPicker();
    FShot Open;
    Shoot(Open);
    const hv::UiRect EntryOpen = Body->GetEntry()->GetLastGeometry().ScreenRect();
    // Read after the second Shoot, whose frames lay the opened picker out.
    const hv::UiRect Popup = Body->GetEmojiPopup()->GetHost()->GetLastGeometry().ScreenRect();
    hv::Image Saved{Open.W, Open.H, Open.Rgba};
    for (size_t Alpha = 3; Alpha < Saved.Rgba.size(); Alpha += 4)
        Saved.Rgba[Alpha] = 255;
    EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / "chat_window_emoji_picker.png").string(), Saved, Error)) << Error;
    Widgets->GetApp().RemoveLayer(Place);
    Engine.Stop();

    // Guards the checks below: with more than 40 pixels of height, at least 32 rows remain after
    // the insets. An empty area would count zero red pixels and pass for nothing.
    ASSERT_GT(Popup.H, 40.0f);
    EXPECT_EQ(EntryOpen, EntryClosed) << "the entry row did not move";
    EXPECT_LE(Popup.Bottom(), EntryOpen.Y) << "above the entry row";
    // The red names of the rows under the picker show without it and are
    // hidden by it.
    const int32_t Left = static_cast<int32_t>(Popup.X) + 4;
    const int32_t Right = static_cast<int32_t>(Popup.X) + 200;
    const int32_t Top = static_cast<int32_t>(Popup.Y) + 4;
    const int32_t Bottom = static_cast<int32_t>(Popup.Bottom()) - 4;
    // The two counts belong together: red found here with the picker closed is what gives the zero
    // below its meaning.
    EXPECT_GT(Closed.CountNear(Left, Top, Right, Bottom, 255, 0, 0, 40), 15);
    EXPECT_EQ(Open.CountNear(Left, Top, Right, Bottom, 255, 0, 0, 40), 0) << "the picker hides the log rows under it";
}
