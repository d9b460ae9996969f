// The Character page shows the suit light palette only for a character that
// glows. Neither compiled character does, so the test brings its own roster.
#include "Game/Figures/Public/ZvkCharacterRoster.h"
#include "Game/Settings/Public/Tests/ZvkSettingsGameFixture.h"

namespace
{
class FZvkSuitLightRowTest : public FZvkSettingsGameTest
{
protected:
    bool Shown(const std::string& Tag) const
    {
        const std::shared_ptr<hv::Widget> Found = Find(Tag);
        return Found && Found->GetVisibility() != hv::Visibility::Collapsed;
    }
};

// Row 0 is the default every unknown id falls back to.
constexpr FZvkCharacterInfo Rows[] = {
    {"relay", "Circuit", "", "CircuitNative", 3, 0},
    {"lamplighter", "Lamplighter", "", "LamplighterNative", 0, 1},
    {"ember", "Ember", "", "EmberNative", 5, 1},
    {"plain", "Plain", "", "PlainNative", 0, 0},
};
}

TEST_F(FZvkSuitLightRowTest, OnlyAGlowingCharacterShowsThePaletteAndItsHint)
{
    const FZvkScopedCharacterRoster Roster(Rows);
    Type("frontendpage character");
    ASSERT_TRUE(Menu());
    ASSERT_TRUE(Find("SuitLightRow"));
    const struct
    {
        const char* Character;
        bool bPalette;
        bool bColoursGroup;
    } Cases[] = {
        {"lamplighter", true, true},
        {"ember", true, true},
        {"relay", false, true}, // material colours alone still show the group
        {"plain", false, false},
        {"nobody", false, true}, // an unknown id is the default row
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Character);
        Pending().character = Case.Character;
        Game->Step(1, 0.016f);
        EXPECT_EQ(Shown("SuitLightRow"), Case.bPalette);
        EXPECT_EQ(Shown("CharacterColoursGroup"), Case.bColoursGroup);
        if (Case.bPalette)
        {
            EXPECT_EQ(TextOf("SuitHint"), std::string(ZvkFindCharacter(Case.Character).DisplayName) +
                                              " glows, so its suit light is set here. Orange is kept for the ghost.");
        }
    }

    // The palette still sets the pending colour for a glowing character.
    Pending().character = "lamplighter";
    Press("SuitPreset_7");
    EXPECT_EQ(Pending().suitColor, "fd0");
}
