#include "Platform/App/Tests/ZvkSdlTestEvents.h"
#include "Platform/App/ZvkAppInput.h"
#include "Platform/Public/Objects/ZvkHarness.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkCanvas.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace ZvkSdlTestEvents;

// Notes every key it is shown and takes none.
class FKeyWatcher final : public hv::InputPreprocessor
{
public:
    bool HandleKey(std::string_view Key, hv::InputEvent Event, bool) override
    {
        Seen.push_back(std::string(Key) + (Event == hv::InputEvent::Pressed ? " down" : " up"));
        return false;
    }
    std::vector<std::string> Seen;
};

// Notes the frame time of every frame it is painted in.
class FFrameWatcher final : public hv::Widget
{
public:
    explicit FFrameWatcher(std::vector<float>& InFrames) : Frames(InFrames) {}
    void Tick(const hv::UiGeometry&, double, float DeltaSeconds) override { Frames.push_back(DeltaSeconds); }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {10.0f, 10.0f}; }

private:
    std::vector<float>& Frames;
};

// The headless game with a bound jump and a text field in the widget host:
// events go first to the host, as the window's pump hands them over.
class UiViewportHostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(Game.Start({}, Error)) << Error;
        Host = hv::UiViewportHost::Create(Error);
        ASSERT_TRUE(Host) << Error;
        Input = std::make_unique<hv::AppInput>(Game.GetEngine());
        Input->OnTextInput = [this](std::string_view Text) { GameText += Text; };
        hv::PlayerInput& Keys = Game.GetPlayer()->GetPlayerInput();
        Keys.AddActionMapping({"Jump", "SpaceBar"});
        Keys.AddPreprocessor(&Watcher);
        Game.GetPlayer()->GetControllerInput()->BindAction("Jump", hv::InputEvent::Pressed, [this] { ++Jumps; });
        Field = hv::MakeWidget<hv::EditableText>();
        Host->GetApp().AddLayer(Field);
        Host->GetApp().RunFrame(0.0f);
    }
    void TearDown() override
    {
        if (Game.GetPlayer())
            Game.GetPlayer()->GetPlayerInput().RemovePreprocessor(&Watcher);
    }

    void Pump(const SDL_Event& Event)
    {
        if (!Host->RouteEvent(Event, *Input))
            Input->InjectEvent(Event);
    }
    void Frame() { Game.Step(1, 0.01f); }

    hv::Harness Game;
    std::unique_ptr<hv::UiViewportHost> Host;
    std::unique_ptr<hv::AppInput> Input;
    std::shared_ptr<hv::EditableText> Field;
    FKeyWatcher Watcher;
    std::string GameText;
    int32_t Jumps = 0;
};
}

TEST_F(UiViewportHostTest, WithoutAFocusedWidgetTheGameHasTheKeyboard)
{
    EXPECT_FALSE(Host->HoldsKeyboard());
    Pump(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Pump(Text(" "));
    Frame();
    EXPECT_EQ(Jumps, 1);
    EXPECT_EQ(GameText, " ");
    EXPECT_EQ(Field->GetText(), "");
}

TEST_F(UiViewportHostTest, AFocusedWidgetTakesTheTypingAndThePreprocessorsStillSeeTheKeys)
{
    Host->GetApp().SetKeyboardFocus(Field);
    ASSERT_TRUE(Host->HoldsKeyboard());
    Pump(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Pump(Text(" "));
    Pump(Key(SDL_KEYUP, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Pump(Text("ok"));
    Frame();
    EXPECT_EQ(Field->GetText(), " ok");
    EXPECT_EQ(Jumps, 0) << "typing never reaches the game's binds";
    EXPECT_EQ(GameText, "");
    EXPECT_EQ(Watcher.Seen, (std::vector<std::string>{"SpaceBar down", "SpaceBar up"})) << "the console key is found this way";

    Host->GetApp().SetKeyboardFocus(nullptr, hv::FocusCause::Cleared);
    Pump(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Frame();
    EXPECT_EQ(Jumps, 1) << "the keyboard goes back to the game with the focus";
}

// With a widget focused the D-pad moves the focus and the game never sees
// it; a button no widget takes still reaches the game, and without focus
// the game has the whole controller.
TEST_F(UiViewportHostTest, ControllerButtonsGoToTheFocusedWidgetFirst)
{
    const auto Sized = [](const std::string& Tag) {
        auto Made = hv::MakeWidget<hv::Button>();
        Made->Tag = Tag;
        auto Box = hv::MakeWidget<hv::SizeBox>(Made);
        Box->WidthOverride = 100.0f;
        Box->HeightOverride = 40.0f;
        return std::make_pair(Made, Box);
    };
    const auto [Left, LeftBox] = Sized("left");
    const auto [Right, RightBox] = Sized("right");
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(LeftBox).Align(hv::HAlign::Left, hv::VAlign::Top);
    Row->AddSlot(RightBox).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({20.0f, 0.0f, 0.0f, 0.0f});
    Host->GetApp().AddLayer(Row, 1);
    Host->GetApp().RunFrame(0.0f);
    Host->GetApp().SetKeyboardFocus(Left);

    Pump(ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    Pump(ControllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    EXPECT_EQ(Host->GetApp().GetFocusedWidget(), Right);
    Pump(ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y));
    Pump(ControllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y));
    Frame();
    EXPECT_EQ(Watcher.Seen, (std::vector<std::string>{"Gamepad_FaceButton_Top down", "Gamepad_FaceButton_Top up"}));

    Host->GetApp().SetKeyboardFocus(nullptr, hv::FocusCause::Cleared);
    Watcher.Seen.clear();
    Pump(ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    Frame();
    EXPECT_EQ(Watcher.Seen, (std::vector<std::string>{"Gamepad_DPad_Left down"}));
}

// Without a window the headless host is the process's host, and each game
// frame builds, arranges and paints its widgets at the view's size into the
// draw list: a label held to the bottom right of a 640x360 view ends at
// (640, 360). The widgets' clock steps with the game's time: frames of 0.1
// and 0.25 s give the widgets 0 (their first frame) and 0.25 s.
TEST(UiViewportHostHeadless, EachGameFrameRecordsTheWidgetsAtTheViewsSizeByTheGamesTime)
{
    std::string Error;
    std::unique_ptr<hv::UiViewportHost> Host = hv::UiViewportHost::CreateHeadless(Error);
    ASSERT_TRUE(Host) << Error;
    EXPECT_EQ(hv::UiViewportHost::GetCurrent(), Host.get());
    auto Label = hv::MakeWidget<hv::TextBlock>(std::string("Ready"));
    auto Root = hv::MakeWidget<hv::Overlay>();
    Root->AddSlot(Label).Align(hv::HAlign::Right, hv::VAlign::Bottom);
    Host->GetApp().AddLayer(Root);

    hv::Engine Game;
    hv::EngineOptions Options;
    Options.ViewSizeX = 640;
    Options.ViewSizeY = 360;
    const std::shared_ptr<hv::NullRenderer> Recorder = Host->RecordingRenderer();
    Options.RendererOverride = Recorder;
    ASSERT_TRUE(Game.Start(Options, Error)) << Error;
    Game.Tick(0.1f);
    Game.Tick(0.25f);
    const hv::UiApp& App = Host->GetApp();
    EXPECT_EQ(App.GetFrameNumber(), 2u);
    EXPECT_EQ(Recorder->GetFramesEnded(), 2u) << "still the null renderer";
    EXPECT_FLOAT_EQ(static_cast<float>(App.GetTime()), 0.25f);
    EXPECT_EQ(App.GetViewportSize(), (hv::UiVec{640.0f, 360.0f}));
    std::vector<hv::UiVec> Ends;
    for (const hv::DrawElement& Each : App.GetDrawList().GetElements())
        if (Each.Kind == hv::DrawKind::Text && Each.Text == "Ready")
            Ends.push_back(Each.Transform.Apply({Each.Rect.Right(), Each.Rect.Bottom()}));
    ASSERT_EQ(Ends.size(), 1u) << App.GetDrawList().Dump();
    EXPECT_FLOAT_EQ(Ends[0].X, 640.0f);
    EXPECT_FLOAT_EQ(Ends[0].Y, 360.0f);
    Game.Stop();
}

// A clock of its own sets the widgets' frames: 2, 2.125 and 3.5 s on it are
// frames of 0, 0.125 and (a stall held to the longest frame) 0.25 s.
TEST(UiViewportHostHeadless, AGivenClockStepsTheWidgetsFrames)
{
    std::string Error;
    std::unique_ptr<hv::UiViewportHost> Host = hv::UiViewportHost::CreateHeadless(Error);
    ASSERT_TRUE(Host) << Error;
    std::vector<double> Readings{2.0, 2.125, 3.5};
    size_t Next = 0;
    const std::shared_ptr<hv::NullRenderer> Recorder = Host->RecordingRenderer([&] { return Readings[std::min(Next++, Readings.size() - 1)]; });
    std::vector<float> Frames;
    auto Ticking = hv::MakeWidget<FFrameWatcher>(Frames);
    Host->GetApp().AddLayer(Ticking);
    for (int Frame = 0; Frame < 3; ++Frame)
        Recorder->DrawCanvas(hv::Canvas(320, 200));
    EXPECT_EQ(Frames, (std::vector<float>{0.0f, 0.125f, 0.25f}));
    EXPECT_EQ(Host->GetApp().GetViewportSize(), (hv::UiVec{320.0f, 200.0f}));
}

// Game frames of 8 ms against a shortest widget frame of 1/60 s: the
// frames at 0 and 24 ms paint, 8, 16 and 32 ms do not, and the skipped last
// one paints when asked, taking in the 16 ms since 24 ms; asked again with
// nothing skipped, no frame runs and the clock is not read.
TEST(UiViewportHostHeadless, FramesCloserThanTheShortestWidgetFrameArePaintedLaterOrWhenAsked)
{
    std::string Error;
    std::unique_ptr<hv::UiViewportHost> Host = hv::UiViewportHost::CreateHeadless(Error);
    ASSERT_TRUE(Host) << Error;
    const std::vector<double> Readings{0.0, 0.008, 0.016, 0.024, 0.032, 0.040};
    size_t Next = 0;
    const std::shared_ptr<hv::NullRenderer> Recorder =
        Host->RecordingRenderer([&] { return Readings[std::min(Next++, Readings.size() - 1)]; }, 1.0 / 60.0);
    std::vector<float> Frames;
    Host->GetApp().AddLayer(hv::MakeWidget<FFrameWatcher>(Frames));
    for (int Frame = 0; Frame < 5; ++Frame)
        Recorder->DrawCanvas(hv::Canvas(320, 200));
    ASSERT_EQ(Frames.size(), 2u);
    EXPECT_FLOAT_EQ(Frames[1], 0.024f);
    EXPECT_EQ(Host->GetApp().GetFrameNumber(), 2u);
    Host->RecordSkippedFrame();
    ASSERT_EQ(Frames.size(), 3u);
    EXPECT_FLOAT_EQ(Frames[2], 0.016f);
    Host->RecordSkippedFrame();
    EXPECT_EQ(Frames.size(), 3u);
    EXPECT_EQ(Next, Readings.size());
}
