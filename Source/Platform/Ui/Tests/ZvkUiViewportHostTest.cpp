#include "Platform/App/Tests/ZvkSdlTestEvents.h"
#include "Platform/App/ZvkAppInput.h"
#include "Platform/Public/Objects/ZvkHarness.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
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
