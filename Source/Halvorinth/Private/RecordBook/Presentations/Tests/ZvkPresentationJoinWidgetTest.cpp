#include "Game/RecordBook/Presentations/ZvkPresentationJoinWidget.h"

#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A button's label: the first text read inside it.
std::string LabelOf(const hv::UiDriver& Driver, const std::string& Tag)
{
    std::string Found;
    std::function<void(const std::shared_ptr<hv::Widget>&)> Visit = [&](const std::shared_ptr<hv::Widget>& At) {
        if (!At || !Found.empty())
            return;
        Found = At->GetReadableText();
        At->ForEachChild(Visit);
    };
    Visit(Driver.Find(Tag));
    return Found;
}
}  // namespace

// The join overlay over a 1280 x 720 game: its status read each frame, its
// panel 460 wide 190 above the bottom, Escape and Cancel cancelling, every
// click over the game taken, and nothing once its owner is gone.
TEST(PresentationJoinWidget, StatusCancelAndTheBlockedGame)
{
    auto Alive = std::make_shared<bool>(true);
    std::string Status = "Joining Kim's show \xC2\xB7 loading course";
    int32_t Cancelled = 0;
    auto Overlay = std::make_shared<FZvkPresentationJoinOverlay>(Alive, [&] { return Status; }, [&] { ++Cancelled; });
    hv::UiDriver Driver({1280.0f, 720.0f});
    // A button under the whole game that would take a click.
    int32_t Behind = 0;
    Driver.AddLayer(ZvkMakeTextButton("Behind", std::string("Behind"), FZvkClick([&] { ++Behind; })), 0);
    Driver.Frame();
    ASSERT_TRUE(Driver.ClickAt({40.0f, 40.0f}));
    ASSERT_EQ(Behind, 1) << "the button is there";
    auto View = std::make_shared<FZvkPresentationJoinView>(Driver.GetApp());
    EXPECT_TRUE(View->HasViewport());
    View->Add(Overlay);
    Driver.Frame();
    ASSERT_TRUE(View->GetWidget());
    EXPECT_TRUE(View->GetWidget()->HasKeyboardFocus()) << "the keyboard goes to the overlay";
    EXPECT_EQ(Driver.TextOf("PresentationJoinStatus"), Status);
    const hv::UiRect Panel = Driver.GeometryOf("PresentationJoinPanel");
    EXPECT_FLOAT_EQ(Panel.W, 460.0f);
    EXPECT_FLOAT_EQ(Panel.Y + Panel.H, 720.0f - 190.0f);
    EXPECT_FLOAT_EQ(Panel.X, (1280.0f - 460.0f) / 2.0f);
    EXPECT_EQ(LabelOf(Driver, "PresentationJoinCancel"), "Cancel \xC2\xB7 Esc");

    Status = "Joining Kim's show \xC2\xB7 waiting for the presenter";
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("PresentationJoinStatus"), Status);

    // A click far from the panel is the overlay's, and keeps the keyboard there.
    Driver.GetApp().SetKeyboardFocus(nullptr);
    EXPECT_TRUE(Driver.ClickAt({40.0f, 40.0f}));
    EXPECT_EQ(Behind, 1) << "the overlay took it";
    EXPECT_TRUE(View->GetWidget()->HasKeyboardFocus());
    EXPECT_TRUE(Driver.Wheel({40.0f, 40.0f}, 1.0f));
    EXPECT_EQ(Cancelled, 0);

    EXPECT_TRUE(Driver.PressKey("Escape"));
    EXPECT_EQ(Cancelled, 1);
    EXPECT_FALSE(Driver.PressKey("SpaceBar")) << "other keys go on";
    EXPECT_TRUE(Driver.Click("PresentationJoinCancel"));
    EXPECT_EQ(Cancelled, 2);

    // The owner goes: no status, Cancel does nothing.
    *Alive = false;
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("PresentationJoinStatus"), "");
    EXPECT_TRUE(Driver.Click("PresentationJoinCancel"));
    EXPECT_EQ(Cancelled, 2);

    View->Remove(Overlay);
    Driver.Frame();
    EXPECT_EQ(Driver.Find("PresentationJoin"), nullptr);
    // Detached, it adds nothing any more.
    View->Add(Overlay);
    View->Detach();
    EXPECT_FALSE(View->HasViewport());
    View->Add(Overlay);
    Driver.Frame();
    EXPECT_EQ(Driver.Find("PresentationJoin"), nullptr);
}
