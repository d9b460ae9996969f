/*
 * Checks the tables that turn SDL's key, button and axis codes into the engine's key names. The
 * first tests walk whole tables for spelling and duplicates, and the later ones look up single
 * codes through the functions that AppInput calls. A code without a name must give null, which
 * AppInput's Press and Release take as nothing to do.
 */
#include "Platform/App/ZvkSdlKeys.h"
#include "Platform/Public/World/ZvkKeyNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Gathers the names of the keyboard table and the four code tables, duplicates included. It copies
// pointers and not text, so the names must live as long as the tables' own strings.
std::vector<const char*> EveryMappedName()
{
    std::vector<const char*> Names;
    for (const hv::SdlKeyboardKey& Key : hv::SdlKeyboardKeys())
        Names.push_back(Key.Name);
    // The four calls can share one braced list because they return the same type; a table of
    // another type needs its own loop, as the keyboard's does.
    for (auto Table : {hv::SdlMouseButtonKeys(), hv::SdlControllerButtonKeys(), hv::SdlControllerAxisKeys(), hv::SdlControllerTriggerButtonKeys()})
        for (const hv::SdlCodeKey& Key : Table)
            Names.push_back(Key.Name);
    return Names;
}

// Scancode is the key's place on the board and Keycode the character the layout gives it. The two
// are set apart so that a case can pair them as a foreign layout would.
SDL_Keysym Keysym(SDL_Scancode Scancode, SDL_Keycode Keycode)
{
    SDL_Keysym Key{};
    Key.scancode = Scancode;
    Key.sym = Keycode;
    return Key;
}

TEST(SdlKeys, EveryMappedNameIsAKeyOfTheTableInItsSpelling)
{
    for (const char* Name : EveryMappedName())
    {
        const hv::FZvkKey Key(Name);
        // An unknown name ends the test here, while a wrong spelling is noted and the loop goes
        // on.
        ASSERT_TRUE(Key.IsValid()) << Name;
        EXPECT_EQ(Key.GetName(), Name) << "handlers compare the table's spelling";
    }
}

TEST(SdlKeys, NoKeyboardKeyIsMappedTwice)
{
    // Both codes must be unique, since a lookup may go by either one; insert's second is false
    // when the value was there already.
    std::set<SDL_Keycode> Keycodes;
    std::set<SDL_Scancode> Scancodes;
    for (const hv::SdlKeyboardKey& Key : hv::SdlKeyboardKeys())
    {
        EXPECT_TRUE(Keycodes.insert(Key.Keycode).second) << Key.Name;
        EXPECT_TRUE(Scancodes.insert(Key.Scancode).second) << Key.Name;
    }
}

TEST(SdlKeys, KeysByCharacterElseByPlace)
{
    struct Case
    {
        SDL_Keysym Key;
        const char* Expected;
    };
    // The character wins when it has a name: place Y with character z gives Z, not Y. The place
    // decides otherwise: 0x0446 has no name, so the W key's place gives W.
    const Case Cases[] = {
        {Keysym(SDL_SCANCODE_W, SDLK_w), "W"},
        {Keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), "SpaceBar"},
        {Keysym(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE), "Tilde"},
        {Keysym(SDL_SCANCODE_1, SDLK_1), "One"},
        {Keysym(SDL_SCANCODE_F12, SDLK_F12), "F12"},
        {Keysym(SDL_SCANCODE_KP_0, SDLK_KP_0), "NumPadZero"},
        {Keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), "LeftShift"},
        {Keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), "BackSpace"},
        {Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), "Enter"},
        // A German layout: the key right of T gives Z; the console key gives ^.
        {Keysym(SDL_SCANCODE_Y, SDLK_z), "Z"},
        {Keysym(SDL_SCANCODE_GRAVE, SDLK_CARET), "Tilde"},
        // A Russian layout: the W key gives a Cyrillic letter.
        {Keysym(SDL_SCANCODE_W, 0x0446), "W"},
        {Keysym(SDL_SCANCODE_APPLICATION, SDLK_APPLICATION), nullptr},
    };
    for (const Case& Each : Cases)
    {
        const char* Name = hv::SdlKeyboardKeyName(Each.Key);
        // A std::string must not be built from null, so a missing name is compared as (none) on
        // both sides.
        EXPECT_EQ(std::string(Name ? Name : "(none)"), std::string(Each.Expected ? Each.Expected : "(none)"))
            << "scancode " << Each.Key.scancode << ", keycode " << Each.Key.sym;
    }
}

TEST(SdlKeys, MouseButtonsAndControllerInputs)
{
    EXPECT_STREQ(hv::SdlMouseButtonKeyName(SDL_BUTTON_LEFT), "LeftMouseButton");
    EXPECT_STREQ(hv::SdlMouseButtonKeyName(SDL_BUTTON_RIGHT), "RightMouseButton");
    EXPECT_STREQ(hv::SdlMouseButtonKeyName(SDL_BUTTON_X2), "ThumbMouseButton2");
    EXPECT_EQ(hv::SdlMouseButtonKeyName(9), nullptr);
    EXPECT_STREQ(hv::SdlControllerButtonKeyName(SDL_CONTROLLER_BUTTON_A), "Gamepad_FaceButton_Bottom");
    EXPECT_STREQ(hv::SdlControllerButtonKeyName(SDL_CONTROLLER_BUTTON_START), "Gamepad_Special_Right");
    EXPECT_EQ(hv::SdlControllerButtonKeyName(SDL_CONTROLLER_BUTTON_GUIDE), nullptr) << "the system keeps the guide button";
    EXPECT_STREQ(hv::SdlControllerAxisKeyName(SDL_CONTROLLER_AXIS_RIGHTY), "Gamepad_RightY");
    EXPECT_STREQ(hv::SdlControllerTriggerButtonKeyName(SDL_CONTROLLER_AXIS_TRIGGERLEFT), "Gamepad_LeftTrigger");
    EXPECT_EQ(hv::SdlControllerTriggerButtonKeyName(SDL_CONTROLLER_AXIS_LEFTX), nullptr);
}
}
