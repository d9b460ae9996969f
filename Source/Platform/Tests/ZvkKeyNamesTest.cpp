/*
 * Checks the table of input keys and the key value built from a name. A key looks its name up
 * once, when it is made, and ends in one of three states: known, unknown but still carrying its
 * text, or empty. The tests run from lookup and spelling through the property flags and display
 * names to registering a key at run time. That last test adds to a list shared by the whole
 * process, so the name it registers must not be taken beforehand.
 */
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkKeyNames.h"

#include <gtest/gtest.h>
#include <set>

TEST(KeyNames, NamesAreFoundIgnoringCaseAndKeepTheirSpelling)
{
    EXPECT_EQ(hv::FZvkKey("spacebar").GetName(), "SpaceBar");
    EXPECT_EQ(hv::FZvkKey("LEFTMOUSEBUTTON").GetName(), "LeftMouseButton");
    EXPECT_EQ(hv::FZvkKey("one"), hv::FZvkKey("One"));
    EXPECT_TRUE(hv::FZvkKey("f10").IsValid());

    const hv::FZvkKey Unknown("Hyperspace");
    EXPECT_FALSE(Unknown.IsValid());
    EXPECT_EQ(Unknown.GetName(), "Hyperspace");
    // Unknown and empty keys are both invalid, yet they stay unequal because comparison goes by
    // name: "Hyperspace" against "None".
    EXPECT_FALSE(Unknown == hv::FZvkKey());

    for (const char* Empty : {"", "None", "none"})
    {
        const hv::FZvkKey Key(Empty);
        EXPECT_TRUE(Key.IsEmpty()) << Empty;
        EXPECT_FALSE(Key.IsValid()) << Empty;
        EXPECT_EQ(Key.GetName(), "None") << Empty;
        EXPECT_EQ(Key, hv::FZvkKey());
    }
}

TEST(KeyNames, EveryNameIsUniqueIgnoringCase)
{
    std::set<std::string> Seen;
    for (const hv::FZvkKeyDetails* Key : hv::ZvkAllKeys())
    {
        // Names are lowered before they go into the set, so two spellings such as "One" and "ONE"
        // would collide and make insert report false.
        EXPECT_TRUE(Seen.insert(hv::ZvkLowerAscii(Key->Name)).second) << Key->Name;
        // Compares addresses, not contents: the lookup must hand out the very entry that the list
        // holds.
        EXPECT_EQ(hv::ZvkFindKeyDetails(Key->Name), Key);
    }
    EXPECT_FALSE(Seen.contains("none")) << "the empty key's name names no key";
}

TEST(KeyNames, Properties)
{
    struct FCase
    {
        const char* Name;
        // The rows below are filled by position, so a flag added or moved here needs the same
        // change in each row.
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
        const hv::FZvkKey Key(Case.Name);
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
    EXPECT_TRUE(hv::FZvkKey("anykey").IsAnyKey());
    // Bindability is taken away by a flag, so a key without details cannot be judged by the
    // absence of that flag; it has to answer false by itself.
    const hv::FZvkKey Empty;
    EXPECT_FALSE(Empty.IsDigital());
    EXPECT_FALSE(Empty.IsBindableToActions());
}

TEST(KeyNames, DisplayNames)
{
    EXPECT_EQ(hv::FZvkKey("Five").GetDisplayName(), "5");
    EXPECT_EQ(hv::FZvkKey("Z").GetDisplayName(), "Z");
    EXPECT_EQ(hv::FZvkKey("SpaceBar").GetDisplayName(), "Space Bar");
    EXPECT_EQ(hv::FZvkKey("Tilde").GetDisplayName(), "`");
    EXPECT_EQ(hv::FZvkKey("Hyperspace").GetDisplayName(), "Hyperspace");
    EXPECT_EQ(hv::FZvkKey().GetDisplayName(), "None");
}

TEST(KeyNames, RegisteredKeysJoinTheListOnceAndKeepTheirFlags)
{
    const uint32_t Flags = hv::ZvkKeyNotBlueprintBindable | hv::ZvkKeyNotBindableToActions;
    const hv::FZvkKey Before("TestBothSides");
    EXPECT_FALSE(Before.IsValid());

    // The first registration fixes spelling, label and flags. The later attempt in lower case is
    // refused and must leave them alone, which the checks on After confirm.
    ASSERT_TRUE(hv::ZvkRegisterKey("TestBothSides", "Test Both", Flags));
    EXPECT_FALSE(hv::ZvkRegisterKey("testbothsides", "Again", 0)) << "a second key of the same name";
    EXPECT_FALSE(hv::ZvkRegisterKey("SpaceBar", "Space", 0)) << "a built-in name";
    EXPECT_FALSE(hv::ZvkRegisterKey("None", "Nothing", 0)) << "the empty key's name";

    const hv::FZvkKey After("TESTBOTHSIDES");
    ASSERT_TRUE(After.IsValid());
    EXPECT_EQ(After.GetName(), "TestBothSides");
    EXPECT_EQ(After.GetDisplayName(), "Test Both");
    EXPECT_TRUE(After.IsDigital());
    EXPECT_FALSE(After.IsBindableToActions());
    EXPECT_FALSE(Before.IsValid()) << "a key made before stays as it was";
    EXPECT_EQ(Before, After) << "keys still compare by name";

    const std::vector<const hv::FZvkKeyDetails*> Keys = hv::ZvkAllKeys();
    ASSERT_FALSE(Keys.empty());
    // Looks at the last entry, so no other key may be registered between the call above and this
    // check.
    EXPECT_EQ(Keys.back(), hv::ZvkFindKeyDetails("TestBothSides")) << "registered keys follow the built-in ones";
    // 272 is 256 + 16, the two flags joined; the refused second call passed 0 and did not
    // overwrite them.
    EXPECT_EQ(Keys.back()->Flags, 272u);
}
