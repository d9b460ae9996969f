/*
 * Checks how stored binds turn into the input layer's axis and action mappings, and how a rebuilt
 * set is applied to a live player input. Building depends on the preferences and two weapon flags.
 * Applying replaces the mappings whose names this code manages, leaves the others alone, and can
 * hold back keys that are down at that moment. It returns those held keys, so the caller can wait
 * until they are up and apply the same set again.
 */
#include "Game/Console/Public/ZvkInputMappings.h"
#include "ZvkBindsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// "Name Key" for actions and "Name Key Scale" for axes, in mapping order.
std::vector<std::string> ActionTexts(const std::vector<hv::InputActionKeyMapping>& Mappings)
{
    std::vector<std::string> Texts;
    for (const hv::InputActionKeyMapping& Mapping : Mappings)
        Texts.push_back(Mapping.Action + " " + Mapping.Key);
    return Texts;
}

std::vector<std::string> AxisTexts(const std::vector<hv::InputAxisKeyMapping>& Mappings)
{
    std::vector<std::string> Texts;
    // Only the sign of the scale is written out, so these tests tell forward from back but would
    // not notice a scale of 0.5.
    for (const hv::InputAxisKeyMapping& Mapping : Mappings)
        Texts.push_back(Mapping.Axis + " " + Mapping.Key + " " + (Mapping.Scale < 0.0f ? "-1" : "1"));
    return Texts;
}

using FTexts = std::vector<std::string>;
}

TEST(InputMappings, BindsBecomeAxesActionsOrKeyCommands)
{
    const FZvkPreferences Preferences = ZvkTestWithBinds({
        {"W", "+forward"},
        {"S", "+back"},
        {"A", "+moveleft"},
        {"D", "+moveright"},
        {"SpaceBar", "+moveup"},
        {"K", "say gg"},
        {"MouseScrollUp", "+moveup"},
        {"MouseScrollDown", "say wheel"},
        {"Shift", "+speed"},
        {"Y", "messagemode"},
        {"Enter", "chatwindow"},
        {"Five", "weapon 5"},
        {"Nine", "weapon 9"},
        {"P", "cg_thirdperson !"},
    });
    // The first flag chooses the Quake III weapon style, and the second says whether the game has
    // no more than the Quake III arsenal.
    const FZvkInputMappings Quake = ZvkBuildInputMappings(Preferences, true, true);
    // Opposite directions share one axis and differ in sign. Jump is not an axis, so it appears
    // among the actions below.
    EXPECT_EQ(AxisTexts(Quake.Axes), (FTexts{"MoveForward W 1", "MoveForward S -1", "MoveRight A -1", "MoveRight D 1"}));
    // Actions follow the order of the binds. Plain commands map to KeyCommand, whatever their
    // text, and Shift expands into a left and a right entry.
    EXPECT_EQ(ActionTexts(Quake.Actions), (FTexts{"Jump SpaceBar", "KeyCommand K", "Walk LeftShift", "Walk RightShift", "QuickChat Y",
                                                  "OpenChat Enter", "Rocket Five", "Q3Bfg Nine", "Camera P"}))
        << "the wheel never maps; a both-sides key maps each side";

    // Outside the Quake III weapon style the game's weapons come from the
    // named keys and the Quake III weapon binds give nothing.
    const FZvkInputMappings Game = ZvkBuildInputMappings(Preferences, false, false);
    const FTexts Actions = ActionTexts(Game.Actions);
    // The weapon entries are built from the profile's own keys, so a change to the default keys
    // does not break this check. They come after everything that the binds produced.
    const FTexts Expected = {"Jump SpaceBar", "KeyCommand K", "Walk LeftShift", "Walk RightShift", "QuickChat Y", "OpenChat Enter", "Camera P",
                             "Gun " + Preferences.ActionKeys.KeyOf("Gun").GetName(), "Rocket " + Preferences.ActionKeys.KeyOf("Rocket").GetName(),
                             "Plasma " + Preferences.ActionKeys.KeyOf("Plasma").GetName(),
                             "Grenade " + Preferences.ActionKeys.KeyOf("Grenade").GetName(), "Reload " + Preferences.ActionKeys.KeyOf("Reload").GetName()};
    EXPECT_EQ(Actions, Expected);
    // Reload would come last if it were mapped, so finding Grenade at the end shows that it was
    // left out.
    EXPECT_EQ(ActionTexts(ZvkBuildInputMappings(Preferences, false, true).Actions).back(), "Grenade " + Preferences.ActionKeys.KeyOf("Grenade").GetName())
        << "Reload maps only when the game has more than the Quake III arsenal";
}

TEST(InputMappings, ANamedKeyTheProfileLacksMapsNoKey)
{
    FZvkPreferences Preferences = ZvkTestWithBinds({});
    // An empty key map has no entry for any weapon. The five mappings are still produced, each
    // with an empty key name, which is why the expected texts end in a blank.
    Preferences.ActionKeys = FZvkKeyMap();
    const FZvkInputMappings Mappings = ZvkBuildInputMappings(Preferences, false, false);
    EXPECT_EQ(ActionTexts(Mappings.Actions), (FTexts{"Gun ", "Rocket ", "Plasma ", "Grenade ", "Reload "}));
    EXPECT_TRUE(Mappings.Axes.empty());
}

TEST(InputMappings, TheManagedNamesAreThePawnsOnly)
{
    // Names match regardless of case, as tasrewind shows. Q3Rocket is refused below, in keeping
    // with the first test, where that weapon maps under the name Rocket.
    for (const char* Name : {"Jump", "KeyCommand", "tasrewind", "Q3Bfg", "OpenChat", "WeaponPrev"})
        EXPECT_TRUE(ZvkIsManagedActionName(Name)) << Name;
    for (const char* Name : {"Menu", "WheelUp", "Boost", "Chat", "Q3Rocket", "MoveForward"})
        EXPECT_FALSE(ZvkIsManagedActionName(Name)) << Name;
    EXPECT_TRUE(ZvkIsManagedAxisName("MoveRight"));
    EXPECT_FALSE(ZvkIsManagedAxisName("Turn"));
}

TEST(InputMappings, ARebuildReplacesOnlyManagedMappings)
{
    // Turn and Menu are not managed here and must survive. MoveForward on Up and Jump on J are
    // managed, so the rebuild drops them before adding the new ones, which therefore come last.
    hv::PlayerInput Input;
    Input.AddAxisMapping({"Turn", "MouseX", 1.0f});
    Input.AddAxisMapping({"MoveForward", "Up", 1.0f});
    Input.AddActionMapping({"Menu", "Escape"});
    Input.AddActionMapping({"Jump", "J"});
    FZvkInputMappings Mappings;
    Mappings.Axes = {{"MoveForward", "W", 1.0f}};
    Mappings.Actions = {{"Jump", "SpaceBar"}, {"KeyCommand", "K"}};

    EXPECT_TRUE(ZvkApplyInputMappings(Input, Mappings, true).empty());
    EXPECT_EQ(AxisTexts(Input.GetAxisMappings()), (FTexts{"Turn MouseX 1", "MoveForward W 1"}));
    EXPECT_EQ(ActionTexts(Input.GetActionMappings()), (FTexts{"Menu Escape", "Jump SpaceBar", "KeyCommand K"}));
}

TEST(InputMappings, AHeldKeyKeepsItsOldMappingUntilItIsUp)
{
    hv::PlayerInput Input;
    Input.AddAxisMapping({"MoveForward", "W", 1.0f});
    Input.AddActionMapping({"Jump", "SpaceBar"});
    // The press must come before the new mappings are applied, because applying looks at which
    // keys are down at that moment.
    ASSERT_TRUE(Input.InputKey("W", hv::InputEvent::Pressed));
    // +forward moves from W to Up, and W is bound to a chat line instead.
    FZvkInputMappings Mappings;
    Mappings.Axes = {{"MoveForward", "Up", 1.0f}};
    Mappings.Actions = {{"KeyCommand", "W"}, {"Jump", "SpaceBar"}};

    // W is down, so its old mapping stays and its new KeyCommand is held back, while Up and
    // SpaceBar are applied at once. Otherwise the release of W could miss the axis it had been
    // driving.
    EXPECT_EQ(ZvkApplyInputMappings(Input, Mappings, true), (FTexts{"W"}));
    EXPECT_EQ(AxisTexts(Input.GetAxisMappings()), (FTexts{"MoveForward W 1", "MoveForward Up 1"})) << "the held W still moves the player";
    EXPECT_EQ(ActionTexts(Input.GetActionMappings()), (FTexts{"Jump SpaceBar"}));
    EXPECT_FALSE(ZvkAreKeysUp(Input, {"W"}));

    ASSERT_TRUE(Input.InputKey("W", hv::InputEvent::Released));
    EXPECT_TRUE(ZvkAreKeysUp(Input, {"W"}));
    // The same full set is applied a second time. With W up nothing is held back: the old axis
    // entry goes and the chat command takes its place.
    EXPECT_TRUE(ZvkApplyInputMappings(Input, Mappings, true).empty());
    EXPECT_EQ(AxisTexts(Input.GetAxisMappings()), (FTexts{"MoveForward Up 1"}));
    EXPECT_EQ(ActionTexts(Input.GetActionMappings()), (FTexts{"KeyCommand W", "Jump SpaceBar"}));
}

TEST(InputMappings, WithoutDeferringHeldKeysRemapAtOnce)
{
    hv::PlayerInput Input;
    Input.AddAxisMapping({"MoveForward", "W", 1.0f});
    ASSERT_TRUE(Input.InputKey("W", hv::InputEvent::Pressed));
    FZvkInputMappings Mappings;
    Mappings.Axes = {{"MoveForward", "Up", 1.0f}};
    // With the flag off, W loses its mapping although it is still down, and no key is returned to
    // wait for.
    EXPECT_TRUE(ZvkApplyInputMappings(Input, Mappings, false).empty());
    EXPECT_EQ(AxisTexts(Input.GetAxisMappings()), (FTexts{"MoveForward Up 1"}));
}
