#include "ZvkAsciiText.h"
#include "ZvkKeyNames.h"

#include <gtest/gtest.h>
#include <set>

TEST(KeyNames, NamesAreFoundIgnoringCaseAndKeepTheirSpelling)
{
    EXPECT_EQ(FZvkKey("spacebar").GetName(), "SpaceBar");
    EXPECT_EQ(FZvkKey("LEFTMOUSEBUTTON").GetName(), "LeftMouseButton");
    EXPECT_EQ(FZvkKey("one"), FZvkKey("One"));
    EXPECT_TRUE(FZvkKey("f10").IsValid());

    const FZvkKey Unknown("Hyperspace");
    EXPECT_FALSE(Unknown.IsValid());
    EXPECT_EQ(Unknown.GetName(), "Hyperspace");
    EXPECT_FALSE(Unknown == FZvkKey());

    for (const char* Empty : {"", "None", "none"})
    {
        const FZvkKey Key(Empty);
        EXPECT_TRUE(Key.IsEmpty()) << Empty;
        EXPECT_FALSE(Key.IsValid()) << Empty;
        EXPECT_EQ(Key.GetName(), "None") << Empty;
        EXPECT_EQ(Key, FZvkKey());
    }
}

TEST(KeyNames, EveryNameIsUniqueIgnoringCase)
{
    std::set<std::string> Seen;
    for (const FZvkKeyDetails& Key : ZvkAllKeys())
    {
        EXPECT_TRUE(Seen.insert(ZvkLowerAscii(Key.Name)).second) << Key.Name;
        EXPECT_EQ(ZvkFindKeyDetails(Key.Name), &Key);
    }
    EXPECT_FALSE(Seen.contains("none")) << "the empty key's name names no key";
}

TEST(KeyNames, Properties)
{
    struct FCase
    {
        const char* Name;
        bool bDigital, bBindable, bGamepad, bTouch, bGesture, bVirtual, bMouse, bModifier;
    };
    const FCase Cases[] = {
        {"W", true, true, false, false, false, false, false, false},
        {"LeftShift", true, true, false, false, false, false, false, true},
        {"LeftMouseButton", true, true, false, false, false, false, true, false},
        {"MouseScrollUp", true, true, false, false, false, false, true, false},
        {"MouseX", false, true, false, false, false, false, true, false},
        {"Mouse2D", false, true, false, false, false, false, true, false},
        {"Tilt", false, false, false, false, false, false, false, false},
        {"Gamepad_FaceButton_Bottom", true, true, true, false, false, false, false, false},
        {"Gamepad_LeftX", false, true, true, false, false, false, false, false},
        {"Touch1", true, true, false, true, false, false, false, false},
        {"Gesture_Pinch", true, true, false, false, true, false, false, false},
        {"Virtual_Accept", true, true, false, false, false, true, false, false},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkKey Key(Case.Name);
        ASSERT_TRUE(Key.IsValid()) << Case.Name;
        EXPECT_EQ(Key.IsDigital(), Case.bDigital) << Case.Name;
        EXPECT_EQ(Key.IsBindableToActions(), Case.bBindable) << Case.Name;
        EXPECT_EQ(Key.IsGamepadKey(), Case.bGamepad) << Case.Name;
        EXPECT_EQ(Key.IsTouch(), Case.bTouch) << Case.Name;
        EXPECT_EQ(Key.IsGesture(), Case.bGesture) << Case.Name;
        EXPECT_EQ(Key.IsVirtual(), Case.bVirtual) << Case.Name;
        EXPECT_EQ(Key.IsMouseButton(), Case.bMouse) << Case.Name;
        EXPECT_EQ(Key.IsModifierKey(), Case.bModifier) << Case.Name;
        EXPECT_FALSE(Key.IsDeprecated()) << Case.Name;
        EXPECT_FALSE(Key.IsAnyKey()) << Case.Name;
    }
    EXPECT_TRUE(FZvkKey("anykey").IsAnyKey());
    const FZvkKey Empty;
    EXPECT_FALSE(Empty.IsDigital());
    EXPECT_FALSE(Empty.IsBindableToActions());
}

TEST(KeyNames, DisplayNames)
{
    EXPECT_EQ(FZvkKey("Five").GetDisplayName(), "5");
    EXPECT_EQ(FZvkKey("Z").GetDisplayName(), "Z");
    EXPECT_EQ(FZvkKey("SpaceBar").GetDisplayName(), "Space Bar");
    EXPECT_EQ(FZvkKey("Tilde").GetDisplayName(), "`");
    EXPECT_EQ(FZvkKey("Hyperspace").GetDisplayName(), "Hyperspace");
    EXPECT_EQ(FZvkKey().GetDisplayName(), "None");
}
