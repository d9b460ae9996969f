#include "Game/Profile/Public/ZvkParseStyleName.h"

#include "zvk.h"

#include <gtest/gtest.h>

#include <string_view>

TEST(ZvkParseStyleName, ReadsOnlyTheViewItIsGiven)
{
    struct FCase
    {
        std::string_view Text;
        bool bKnown;
        uint32_t Style;
    };
    // The views end inside longer texts: the name is what the view holds,
    // not what the bytes after it spell.
    constexpr std::string_view Flux = "fluxcpm";
    constexpr std::string_view Cpm = "cpm ";
    const FCase Cases[] = {
        {"CPM", true, ZVK_STYLE_CPM},
        {"vq3", true, ZVK_STYLE_LEGACY},
        {Flux.substr(0, 4), true, ZVK_STYLE_FLUX},
        {Cpm.substr(0, 3), true, ZVK_STYLE_CPM},
        {Cpm, false, ZVK_STYLE_SLICK},
        {Flux, false, ZVK_STYLE_SLICK},
        {"", false, ZVK_STYLE_SLICK},
    };
    for (const FCase& Case : Cases)
    {
        uint32_t Style = ZVK_STYLE_SLICK;
        EXPECT_EQ(ZvkParseStyleName(Case.Text, Style), Case.bKnown) << Case.Text;
        EXPECT_EQ(Style, Case.Style) << Case.Text << ": an unknown name leaves the style as it was";
    }
}
