// The running window changes mode and size, and a size the display does not
// offer leaves it as it was. Under xvfb-run -s "-screen 0 1920x1080x24" the
// display is 1920 × 1080.
#include "Platform/App/ZvkDisplayModes.h"
#include "Platform/Render/ZvkGlContext.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{
// Opens a visible, resizable 800 × 600 window for each test and notes the desktop's size, which
// the tests use as the expected value for both full-screen modes.
class DisplayModes : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        Window = hv::GlContext::Create({"display modes", 800, 600, false, true}, Error);
        // A machine without a display skips instead of failing. The skip also keeps the test body
        // from running, so the bodies use Window without a null check.
        if (!Window)
            GTEST_SKIP() << "no window: " << Error;
        SDL_DisplayMode Desktop{};
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &Desktop), 0) << SDL_GetError();
        DesktopWidth = Desktop.w;
        DesktopHeight = Desktop.h;
    }

    // Asks the window anew on each call, so a test compares what the window reports and not what
    // it asked for.
    hv::WindowDisplaySettings Read() const { return hv::ReadWindowDisplay(*Window); }

    std::unique_ptr<hv::GlContext> Window;
    int32_t DesktopWidth = 0;
    int32_t DesktopHeight = 0;
};
}

TEST_F(DisplayModes, TheDesktopsOwnSizeIsOfferedOnceAndInOrder)
{
    const std::vector<hv::DisplayResolution> Sizes = hv::GetSupportedFullscreenResolutions();
    ASSERT_FALSE(Sizes.empty());
    EXPECT_NE(std::find(Sizes.begin(), Sizes.end(), hv::DisplayResolution{DesktopWidth, DesktopHeight}), Sizes.end());
    // Strictly less, not less or equal: one check proves both the rising order and that no size
    // comes twice.
    for (size_t Index = 1; Index < Sizes.size(); ++Index)
        EXPECT_LT(Sizes[Index - 1], Sizes[Index]);
}

TEST_F(DisplayModes, ModeAndSizeChangeWhileRunning)
{
    std::string Error;
    const hv::WindowDisplaySettings Small{hv::WindowMode::Windowed, 640, 480, false};
    ASSERT_TRUE(hv::ApplyWindowDisplay(*Window, Small, Error)) << Error;
    hv::WindowDisplaySettings Now = Read();
    EXPECT_EQ(Now.Mode, hv::WindowMode::Windowed);
    EXPECT_EQ(Now.Width, 640);
    EXPECT_EQ(Now.Height, 480);

    // Borderless takes no size of its own: 0 × 0 is accepted here, though a windowed request with
    // a zero side is refused below, and the window ends up at the desktop's size.
    ASSERT_TRUE(hv::ApplyWindowDisplay(*Window, {hv::WindowMode::Borderless, 0, 0, false}, Error)) << Error;
    Now = Read();
    EXPECT_EQ(Now.Mode, hv::WindowMode::Borderless);
    EXPECT_EQ(Now.Width, DesktopWidth);
    EXPECT_EQ(Now.Height, DesktopHeight);

    // Full screen needs a size from the display's list; the desktop's own is the one the test
    // above shows to be there.
    ASSERT_TRUE(hv::ApplyWindowDisplay(*Window, {hv::WindowMode::Fullscreen, DesktopWidth, DesktopHeight, false}, Error)) << Error;
    Now = Read();
    EXPECT_EQ(Now.Mode, hv::WindowMode::Fullscreen);
    EXPECT_EQ(Now.Width, DesktopWidth);
    EXPECT_EQ(Now.Height, DesktopHeight);

    ASSERT_TRUE(hv::ApplyWindowDisplay(*Window, {hv::WindowMode::Windowed, 1024, 768, false}, Error)) << Error;
    Now = Read();
    EXPECT_EQ(Now.Mode, hv::WindowMode::Windowed);
    EXPECT_EQ(Now.Width, 1024);
    EXPECT_EQ(Now.Height, 768);
}

TEST_F(DisplayModes, ARefusedSizeLeavesTheWindowAsItWas)
{
    std::string Error;
    // Differs from the fixture's 800 × 600, so the checks below can tell a window left alone from
    // one put back to its first size.
    ASSERT_TRUE(hv::ApplyWindowDisplay(*Window, {hv::WindowMode::Windowed, 700, 500, false}, Error)) << Error;
    struct FCase
    {
        hv::WindowDisplaySettings Wanted;
        std::string Says;
    };
    // The space after \x97 is needed: a hex escape takes in all hex digits that follow, so a 7
    // straight after it would become part of the character.
    const FCase Cases[] = {
        {{hv::WindowMode::Fullscreen, 1234, 777, false}, "The display offers no 1234 \xC3\x97 777 mode for full screen."},
        {{hv::WindowMode::Windowed, DesktopWidth + 1, DesktopHeight, false},
         "A window of " + std::to_string(DesktopWidth + 1) + " \xC3\x97 " + std::to_string(DesktopHeight) + " does not fit the desktop's " +
             std::to_string(DesktopWidth) + " \xC3\x97 " + std::to_string(DesktopHeight) + "."},
        {{hv::WindowMode::Windowed, 0, 480, false}, "The window size 0 \xC3\x97 480 is not valid; both sides need at least one pixel."},
    };
    // The cases share one window and one Error, so each refusal must write its own text over the
    // last one.
    for (const FCase& Case : Cases)
    {
        EXPECT_FALSE(hv::ApplyWindowDisplay(*Window, Case.Wanted, Error));
        EXPECT_EQ(Error, Case.Says);
        const hv::WindowDisplaySettings Now = Read();
        EXPECT_EQ(Now.Mode, hv::WindowMode::Windowed) << Case.Says;
        EXPECT_EQ(Now.Width, 700) << Case.Says;
        EXPECT_EQ(Now.Height, 500) << Case.Says;
    }
}
