/*
 * Keeps the rule for each of the game's own settings in one registry and runs reads, changes,
 * toggles, resets and descriptions through it. A console command row is matched by name to an
 * entry whose getter turns a preference into text and whose setter turns text back into a
 * preference. Most of the code leans on that pair: a reset feeds the default's text to the setter,
 * and a toggle feeds it the next choice. The registry is built on first use and is constant from
 * then on. Changes are made on a copy of the preferences and written back when the setter accepts
 * them.
 */
#include "Game/Console/Settings/ZvkSettingsRegistry.h"

#include "Game/Console/Settings/ZvkSpecialSettings.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkStrafeHelperStyles.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/Text/ZvkNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace
{
constexpr const char* Dash = "\xE2\x80\x93";
constexpr const char* Dot = "  \xC2\xB7  ";

using FRegistry = std::unordered_map<std::string, FZvkSettingInfo>;

// For settings whose getter and setter are written by hand. DefaultText stays empty, so the
// default shown is what the getter gives for the default preferences, and without Choices the
// setting cannot be toggled.
FZvkSettingInfo OwnRule(std::string Label, std::string Hint, FZvkSettingGetter Getter, FZvkSettingSetter Setter,
                        std::vector<std::string> Choices = {})
{
    return {std::move(Label), std::move(Hint), std::move(Getter), std::move(Setter), {}, std::move(Choices)};
}

// Gives each name a group of its own, the form ZvkMakeChoiceSetting wants for choices without
// synonyms.
std::vector<std::vector<std::string>> Single(std::initializer_list<const char*> Names)
{
    std::vector<std::vector<std::string>> Choices;
    for (const char* Name : Names)
        Choices.push_back({Name});
    return Choices;
}

// Builds the rows in a list and then moves them into the map under lower-case names. For choice
// rows the stored number is the position in the list: camera "third" is 1, which the
// cg_thirdPerson row tests for. Putting choices in another order would change what already stored
// numbers mean.
FRegistry BuildSettingRegistry()
{
    using P = FZvkPreferences;
    // The suit and helper colour setters take copies of these lists, because the setters live on
    // in the registry after this function has returned.
    const std::vector<std::string> SuitWords = ZvkSuitColorWords();
    const std::vector<std::string> HelperWords = ZvkHelperColorWords();
    std::vector<std::vector<std::string>> LineStyles;
    // The position in the design list is what classicLine stores, so the order of that list
    // matters too.
    for (const FZvkHelperLineDesign& Design : ZvkHelperLineDesigns())
        LineStyles.push_back({Design.Id});
    // The first word of a group is the one shown; the others are accepted as well. Typing "color"
    // stores 0 and reads back as "coloured".
    const std::vector<std::vector<std::string>> Colours = {{"coloured", "colored", "colour", "color", "default"}, {"white"}};

    // Bounds given here are inclusive and feed the check, the hint and the refusal text alike, so
    // a changed bound needs no second edit in this file. Rows keep to a label that reads well in
    // front of "set to" and "takes".
    std::vector<std::pair<const char*, FZvkSettingInfo>> Rows = {
        {"name", OwnRule("Player name", "<name>", ZvkPlayerNameText, ZvkSetPlayerNameSetting)},
        {"suit", OwnRule("Suit light", "auto|" + ZvkJoinWords(SuitWords, "|") + " or three hex digits (rgb)", ZvkSuitLightText,
                         [SuitWords](const std::string& Value, P& Preferences, std::string& Error, std::string& Note) {
                             // The usual setter form has four parameters; the lambda adds the word
                             // list as a fifth.
                             return ZvkSetSuitLightSetting(Value, Preferences, Error, Note, SuitWords);
                         })},
        {"showgun", ZvkMakeSwitchSetting("Show held weapon", &P::showGun)},

        {"speedo", ZvkMakeChoiceSetting("Speedometer", &P::speedometerLayout, Single({"signal", "focus", "corner"}))},
        {"speedo_size", ZvkMakeWholeNumberSetting("Speedometer size", &P::speedometerSize, 50, 180)},
        {"speedo_color", ZvkMakeChoiceSetting("Speedometer colour", &P::speedometerColour, Colours)},
        {"speedo_start", ZvkMakeSwitchSetting("Start speed", &P::startSpeed)},
        {"speedo_jumps", ZvkMakeSwitchSetting("Jump speeds", &P::jumpSpeeds)},
        {"speedo_jumps_color", ZvkMakeChoiceSetting("Jump speeds colour", &P::jumpSpeedsColour, Colours)},
        {"timer_size", ZvkMakeWholeNumberSetting("Timer size", &P::timerSize, 50, 180)},
        {"crosshair", ZvkMakeSwitchSetting("Crosshair", &P::showCrosshair)},
        {"crosshair_style", ZvkMakeChoiceSetting("Crosshair style", &P::crosshairStyle, {{"plus", "default"}, {"dot"}, {"line"}})},
        {"crosshair_size", ZvkMakeNumberSetting("Crosshair size", &P::crosshairSize, 50, 250)},
        {"movekeys", ZvkMakeSwitchSetting("Movement keys", &P::movementKeys)},
        {"camera", ZvkMakeChoiceSetting("Camera", &P::camera, Single({"first", "third"}))},
        {"fov", ZvkMakeNumberSetting("First-person field of view", &P::fov, 70, 140)},
        {"fov3", ZvkMakeNumberSetting("Third-person field of view", &P::thirdPersonFov, 70, 140)},
        {"camdist", ZvkMakeNumberSetting("Third-person distance", &P::thirdPersonDistance, 60, 300)},
        {"racers", ZvkMakeSwitchSetting("Show other racers", &P::showRacers)},
        {"ghost", ZvkMakeSwitchSetting("Your ghost", &P::showGhost)},
        {"recordghost", ZvkMakeSwitchSetting("Record ghost", &P::showRecordGhost)},
        {"zoomfov", ZvkMakeNumberSetting("Zoom field of view", &P::zoomFov, 10, 70)},

        {"helper", OwnRule("Strafehelper", "off|classic|cgaz", ZvkHelperText, ZvkSetHelperSetting, {"off", "classic", "cgaz"})},
        {"helper_lines", OwnRule("Strafehelper lines",
                                 "w wa wd a d s sa sd rear center (a list), +rear / -center (a change), default, all or none",
                                 ZvkHelperLinesText, ZvkSetHelperLinesSetting)},
        {"helper_look", ZvkMakeChoiceSetting("Strafehelper look", &P::classicStyle, Single({"fan", "ticks"}))},
        {"helper_style", ZvkMakeChoiceSetting("Strafehelper line style", &P::classicLine, LineStyles)},
        {"helper_width", ZvkMakeNumberSetting("Strafehelper line width", &P::classicLineWidth, 0.25f, 5)},
        {"helper_offset", ZvkMakeNumberSetting("Strafehelper offset", &P::classicOffset, 0, 2)},
        {"helper_cutoff", ZvkMakeNumberSetting("Strafehelper cutoff", &P::classicCutoff, 0, 230)},
        {"helper_color", OwnRule("Strafehelper active colour", ZvkJoinWords(HelperWords, "|") + " or rrggbb", ZvkHelperColorText,
                                 [HelperWords](const std::string& Value, P& Preferences, std::string& Error, std::string& Note) {
                                     // Passes the captured colour words on, so the hint and the
                                     // check use the same list.
                                     return ZvkSetHelperColorSetting(Value, Preferences, Error, Note, HelperWords);
                                 })},
        {"helper_alpha", OwnRule("Strafehelper active alpha", std::string("25") + Dash + "255", ZvkHelperAlphaText,
                                 ZvkSetHelperAlphaSetting)},
        {"helper_inactive", ZvkMakeWholeNumberSetting("Strafehelper inactive alpha", &P::classicInactiveAlpha, 0, 255)},

        {"volume", ZvkMakeNumberSetting("Sound volume", &P::volume, 0, 1)},
        {"music", ZvkMakeNumberSetting("Music volume", &P::musicVolume, 0, 1)},
        {"chime", ZvkMakeSwitchSetting("Chat chime", &P::chatChime)},

        {"sensitivity", ZvkMakeNumberSetting("Mouse sensitivity", &P::sensitivity, 0.05f, 20)},
        {"invert", ZvkMakeSwitchSetting("Invert mouse Y", &P::invertY)},
        {"wheel", OwnRule("Mouse wheel", "jump|weapons|off", ZvkMouseWheelText, ZvkSetMouseWheelSetting, {"jump", "weapons", "off"})},

        {"fullscreen", ZvkMakeSwitchSetting("Fullscreen", &P::fullscreen)},
        {"res", OwnRule("Display resolution", "<width>x<height>, 640x480 to 7680x4320", ZvkResolutionText, ZvkSetResolutionSetting)},
        {"quality", ZvkMakeChoiceSetting("Quality preset", &P::quality, Single({"low", "medium", "high", "epic"}))},
        {"renderscale", ZvkMakeWholeNumberSetting("Render scale", &P::resolutionScale, 50, 100)},
        {"maxfps", OwnRule("Frame rate limit", std::string("0 (unlimited) or 30") + Dash + "1000", ZvkFrameLimitText,
                           ZvkSetFrameLimitSetting)},
        {"r_gamma", ZvkMakeNumberSetting("Gamma", &P::gamma, 0.5f, 2)},
        {"r_showclip", ZvkMakeSwitchSetting("Clip brushes", &P::showClipBrushes)},
        {"r_fullbright", ZvkMakeSwitchSetting("Fullbright", &P::fullbright)},
        {"showfps", ZvkMakeSwitchSetting("Show FPS", &P::showFPS)},
        {"lagometer", ZvkMakeSwitchSetting("Lagometer", &P::lagometer)},
        {"vsync", ZvkMakeSwitchSetting("VSync", &P::vsync)},
        {"reflections", ZvkMakeChoiceSetting("Road reflections", &P::reflections, Single({"off", "half", "full"}))},
    };

    FRegistry Registry;
    // Keys are lower case because ZvkFindSetting lowers the name it looks for. If a name stood in
    // the rows twice, the later one would win.
    for (auto& [Name, Info] : Rows)
        Registry.insert_or_assign(hv::ZvkLowerAscii(Name), std::move(Info));
    // Without this text, the default shown for the suit would be what its getter makes of the
    // default preferences. The at call throws if the row is gone, so removing suit means removing
    // this line too.
    Registry.at("suit").DefaultText = "auto";
    return Registry;
}

// Built by the first call and kept until the program ends. As nothing changes the map afterwards,
// pointers to its entries stay valid.
const FRegistry& Registry()
{
    static const FRegistry Built = BuildSettingRegistry();
    return Built;
}

// Puts one blank between notes and none in front of the first.
void AppendNote(std::string& Note, std::string_view More)
{
    if (!Note.empty())
        Note += ' ';
    Note += More;
}

// Tells the player when a strafehelper change was stored but will not be seen. Changed must hold
// the new values, as the note depends on them.
void AddStrafeHelperNote(const FZvkConsoleCommandInfo& Row, const FZvkPreferences& Changed, std::string& Note)
{
    const std::string_view Name = Row.Name;
    // The helper setting itself is left out, since turning the strafehelper off on purpose needs
    // no reminder.
    if (Row.Category != EZvkConsoleCategory::StrafeHelper || Name == "helper")
        return;
    // One note at most: when the helper is off, that matters more than the look. With it on,
    // helper_cutoff and the ticks look (classicStyle 1) give the second note.
    if (Changed.strafeHelperDesign == 0)
        AppendNote(Note, "The strafehelper is off; helper classic shows it.");
    else if (Name == "helper_cutoff" && Changed.classicStyle != 0)
        AppendNote(Note, "The cutoff applies to the fan look (helper_look fan).");
}

}

// Gives null for a null row, for a command that is not a setting and for a setting without an
// entry here, so callers have one test to make. A result other than null also proves that Row can
// be read.
const FZvkSettingInfo* ZvkFindSetting(const FZvkConsoleCommandInfo* Row)
{
    if (!Row || !Row->bSetting)
        return nullptr;
    const FRegistry& Settings = Registry();
    const auto Found = Settings.find(hv::ZvkLowerAscii(Row->Name));
    return Found == Settings.end() ? nullptr : &Found->second;
}

// Changes one setting from text. On success Preferences holds the new value and OutMessage tells
// it; on failure Preferences is untouched and OutError has a text.
bool ZvkSetSetting(const FZvkConsoleCommandInfo* Row, std::string_view Value, FZvkPreferences& Preferences, std::string& OutMessage,
                   std::string& OutError)
{
    OutMessage.clear();
    OutError.clear();
    const FZvkSettingInfo* Info = ZvkFindSetting(Row);
    if (!Info)
    {
        OutError = "That is not a setting.";
        return false;
    }
    // The setter works on a copy, so one that fails halfway leaves nothing behind in the caller's
    // preferences.
    FZvkPreferences Copy = Preferences;
    std::string Note;
    // The value is trimmed here, and the setters made below compare whole words, so a direct call
    // to one of them should pass trimmed text as well.
    if (!Info->Setter(ZvkTrimConsole(Value), Copy, OutError, Note))
    {
        if (OutError.empty())
            OutError = Info->Label + " cannot take that.";
        return false;
    }
    // Runs after the setter, so that the note is judged by the new values.
    AddStrafeHelperNote(*Row, Copy, Note);
    Preferences = std::move(Copy);
    // The name setting gives its own note as the whole message. The others read the value back
    // through the getter, so the player sees the stored form: speedo_color with "color" answers
    // "Speedometer colour set to coloured."
    if (std::string_view(Row->Name) == "name")
        OutMessage = Note;
    else
        OutMessage = Info->Label + " set to " + Info->Getter(Preferences) + "." + (Note.empty() ? "" : " ") + Note;
    return true;
}

// Steps to the next entry of Choices and sets it like typed text. Switches list on and off, so for
// them the step is a flip.
bool ZvkToggleSetting(const FZvkConsoleCommandInfo* Row, FZvkPreferences& Preferences, std::string& OutMessage, std::string& OutError)
{
    OutMessage.clear();
    OutError.clear();
    const FZvkSettingInfo* Info = ZvkFindSetting(Row);
    if (!Info)
    {
        OutError = "! flips a switch or steps a choice; that is not a setting.";
        return false;
    }
    // Numbers and free text have no next value, so the refusal names what the setting takes
    // instead.
    if (Info->Choices.empty())
    {
        OutError = "! flips a switch or steps a choice; " + hv::ZvkLowerAscii(Info->Label) + " takes " + Info->ArgumentHint + ".";
        return false;
    }
    // A current value that is not in the list leaves Next at 0, and the toggle goes to the first
    // choice.
    const std::string Current = Info->Getter(Preferences);
    size_t Next = 0;
    for (size_t Index = 0; Index < Info->Choices.size(); ++Index)
        if (hv::ZvkEqualsIgnoreCase(Info->Choices[Index], Current))
        {
            // The remainder wraps the last choice to the first: reflections "full" is 2, and (2 +
            // 1) % 3 = 0 is "off".
            Next = (Index + 1) % Info->Choices.size();
            break;
        }
    return ZvkSetSetting(Row, Info->Choices[Next], Preferences, OutMessage, OutError);
}

// Reads the default as text through the getter and sets it like a typed value, so a getter must
// give text that its own setter accepts. Number settings go through three decimals on the way, so
// a default with more would come back rounded.
bool ZvkResetSetting(const FZvkConsoleCommandInfo* Row, FZvkPreferences& Preferences, std::string& OutMessage, std::string& OutError)
{
    OutMessage.clear();
    OutError.clear();
    const FZvkSettingInfo* Info = ZvkFindSetting(Row);
    if (!Info)
    {
        OutError = "reset takes a setting: cvarlist lists them.";
        return false;
    }
    const std::string_view Name = Row->Name;
    // Name and suit are the player's identity; each is refused with the command that does change
    // it.
    if (Name == "name")
    {
        OutError = "Your name stays: name <new name> changes it.";
        return false;
    }
    if (Name == "suit")
    {
        OutError = "Your suit light stays: suit auto picks it from your name.";
        return false;
    }
    return ZvkSetSetting(Row, Info->Getter(ZvkDefaultPreferences()), Preferences, OutMessage, OutError);
}

// Returns a new set of preferences and leaves the given one alone. It starts from a copy, so
// whatever is not reset below keeps the player's value.
FZvkPreferences ZvkResetAllSettings(const FZvkPreferences& Preferences)
{
    FZvkPreferences Result = Preferences;
    const FZvkPreferences& Defaults = ZvkDefaultPreferences();
    std::string Message, Error;
    // Goes by the console's command rows, so a registry entry without a command row is not reset
    // here.
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
    {
        const std::string_view Name = Row.Name;
        const FZvkSettingInfo* Info = ZvkFindSetting(&Row);
        if (!Info || Name == "name" || Name == "suit")
            continue;
        // The result is not looked at: ZvkSetSetting writes on success alone, so a default that is
        // refused leaves the value as it was. Message and Error are overwritten by each round.
        ZvkSetSetting(&Row, Info->Getter(Defaults), Result, Message, Error);
    }
    // These two fields have no entry in the registry, so the loop cannot reach them.
    Result.translucentGun = Defaults.translucentGun;
    Result.raceTriggerMarkers = Defaults.raceTriggerMarkers;

    // Result began with these values, so the lines count where a setter in the loop changed one of
    // these fields along with its own. They must stay behind the loop.
    Result.movement = Preferences.movement;
    Result.lastCourse = Preferences.lastCourse;
    Result.q3Install = Preferences.q3Install;
    Result.movementWeapons = Preferences.movementWeapons;
    Result.ActionKeys = Preferences.ActionKeys;
    Result.q3Keys = Preferences.q3Keys;
    Result.chatKeys = Preferences.chatKeys;
    Result.scrollJump = Preferences.scrollJump;
    Result.wheelWeapon = Preferences.wheelWeapon;
    Result.keyTable = Preferences.keyTable;
    Result.UseKeyTable = Preferences.UseKeyTable;
    Result.SyncedActionKeys = Preferences.SyncedActionKeys;
    Result.weaponPosition = Preferences.weaponPosition;
    Result.player = Preferences.player;
    Result.suitColor = Preferences.suitColor;
    return Result;
}

// One line with the present value, the usage and the default; empty for a row that is not a
// setting.
std::string ZvkDescribeSetting(const FZvkConsoleCommandInfo* Row, const FZvkPreferences& Preferences)
{
    const FZvkSettingInfo* Info = ZvkFindSetting(Row);
    if (!Info)
        return {};
    // The name needs its colour codes and length limit explained, and shows the stored text with
    // its codes, so it does not use the common form.
    if (std::string_view(Row->Name) == "name")
        return "Type name <new name>. Use ^0 to ^7 or ^xRGB for colour, ^^ for a caret, and :egg: for an emoji. Up to " +
               std::to_string(ZvkNameMaxVisible) + " characters. Current name: " + Preferences.player;
    // DefaultText wins over the getter: for suit the line ends in "default auto".
    const std::string Default = !Info->DefaultText.empty() ? Info->DefaultText : Info->Getter(ZvkDefaultPreferences());
    return Info->Label + ": " + Info->Getter(Preferences) + Dot + Row->Name + " " + Info->ArgumentHint + ", default " + Default;
}

std::string ZvkGetSettingValue(const FZvkConsoleCommandInfo* Row, const FZvkPreferences& Preferences)
{
    const FZvkSettingInfo* Info = ZvkFindSetting(Row);
    return Info ? Info->Getter(Preferences) : std::string();
}

// An empty list means either no setting or one without choices; ZvkFindSetting tells the two
// apart.
std::vector<std::string> ZvkGetSettingChoices(const FZvkConsoleCommandInfo* Row)
{
    const FZvkSettingInfo* Info = ZvkFindSetting(Row);
    return Info ? Info->Choices : std::vector<std::string>();
}

// Returns 1 for on, 0 for off, 2 for toggle and -1 for any other word. Two of these are neither on
// nor off, so the result must not be used as a bool. Blanks are not removed here;
// ZvkParseSwitchWord does that first.
int ZvkSwitchWordValue(std::string_view Text)
{
    for (const char* On : {"1", "on", "true", "yes"})
        if (hv::ZvkEqualsIgnoreCase(Text, On))
            return 1;
    for (const char* Off : {"0", "off", "false", "no"})
        if (hv::ZvkEqualsIgnoreCase(Text, Off))
            return 0;
    return hv::ZvkEqualsIgnoreCase(Text, "toggle") ? 2 : -1;
}

int ZvkParseSwitchWord(std::string_view Text)
{
    return ZvkSwitchWordValue(ZvkTrimConsole(Text));
}

// Accepts plain decimals such as 5, -0.25, +3 or .5 and writes OutNumber on success alone. The
// scan settles the shape before the conversion, so exponents, "inf" and "nan" are refused.
bool ZvkParseSettingNumber(std::string_view Text, double& OutNumber)
{
    const std::string Trimmed = ZvkTrimConsole(Text);
    // The limit of 24 characters also keeps any accepted number below 1e24, well inside what a
    // float can hold.
    if (Trimmed.empty() || Trimmed.size() > 24)
        return false;
    bool bDigit = false, bPoint = false;
    // A sign counts in first place alone and a second point is refused: "1-2" and "1.2.3" both
    // fail.
    for (size_t Index = 0; Index < Trimmed.size(); ++Index)
    {
        const char C = Trimmed[Index];
        if (C >= '0' && C <= '9')
            bDigit = true;
        else if (C == '.' && !bPoint)
            bPoint = true;
        else if (!((C == '+' || C == '-') && Index == 0))
            return false;
    }
    // A lone sign or point gets through the scan but has no value.
    if (!bDigit)
        return false;
    // std::from_chars takes a leading minus but not a plus, so the plus is stepped over.
    const char* Begin = Trimmed.data() + (Trimmed[0] == '+' ? 1 : 0);
    const char* End = Trimmed.data() + Trimmed.size();
    double Number = 0;
    const auto [Stop, Error] = std::from_chars(Begin, End, Number, std::chars_format::fixed);
    // Stop must reach End, or a number with unread text behind it would count as valid.
    if (Error != std::errc() || Stop != End || !std::isfinite(Number))
        return false;
    OutNumber = Number;
    return true;
}

// Accepts 100 and 100.0 but not 99.5. Min and Max are inclusive and must fit an int32_t, as the
// range check is what keeps the cast in bounds. OutNumber stays as it was on failure.
bool ZvkParseWholeSettingNumber(std::string_view Text, double Min, double Max, int32_t& OutNumber)
{
    double Number = 0;
    if (!ZvkParseSettingNumber(Text, Number) || Number != std::floor(Number) || Number < Min || Number > Max)
        return false;
    OutNumber = static_cast<int32_t>(Number);
    return true;
}

// Rounds to three decimals and drops what says nothing: 1.500 becomes 1.5 and 100.000 becomes 100.
std::string ZvkFormatSettingNumber(double Number)
{
    std::string Text = hv::ZvkFormatNumberFixed(Number, 3);
    // Zeros are cut behind a point alone; without this test "100" would shrink to "1".
    if (Text.find('.') != std::string::npos)
    {
        while (Text.back() == '0')
            Text.pop_back();
        if (Text.back() == '.')
            Text.pop_back();
    }
    // A tiny negative such as -0.0001 rounds to "-0.000" and is cut to "-0", which would look odd
    // to a player.
    return Text == "-0" ? "0" : Text;
}

bool ZvkIsWordInList(std::string_view Word, const std::vector<std::string>& Words)
{
    for (const std::string& Candidate : Words)
        if (hv::ZvkEqualsIgnoreCase(Candidate, Word))
            return true;
    return false;
}

// Puts "or" before the last word and commas between the others: "low, medium, high or epic". One
// word stands alone and no words give an empty string.
std::string ZvkJoinChoiceWords(const std::vector<std::string>& Words)
{
    std::string Text;
    for (size_t Index = 0; Index < Words.size(); ++Index)
    {
        if (Index)
            Text += Index + 1 == Words.size() ? " or " : ", ";
        Text += Words[Index];
    }
    return Text;
}

// Ties a bool field to words through a member pointer, so the same getter and setter work on any
// preferences object. Label is copied because the setter keeps one for its error.
FZvkSettingInfo ZvkMakeSwitchSetting(std::string Label, bool FZvkPreferences::*Field)
{
    FZvkSettingInfo Info;
    Info.Label = Label;
    Info.ArgumentHint = "on|off";
    Info.Choices = {"on", "off"};
    Info.Getter = [Field](const FZvkPreferences& Preferences) { return std::string(Preferences.*Field ? "on" : "off"); };
    Info.Setter = [Field, Label](const std::string& Value, FZvkPreferences& Preferences, std::string& Error, std::string&) {
        switch (ZvkSwitchWordValue(Value))
        {
        case 1:
            Preferences.*Field = true;
            return true;
        case 0:
            Preferences.*Field = false;
            return true;
        case 2:
            // Flips the value in the object handed in, which under ZvkSetSetting is the copy of
            // the present preferences.
            Preferences.*Field = !(Preferences.*Field);
            return true;
        default:
            Error = Label + " takes on or off.";
            return false;
        }
    };
    return Info;
}

// Ties a whole-number field to an inclusive range. The hint, the check and the error are made from
// the same Min and Max.
FZvkSettingInfo ZvkMakeWholeNumberSetting(std::string Label, int32_t FZvkPreferences::*Field, int32_t Min, int32_t Max)
{
    FZvkSettingInfo Info;
    Info.Label = Label;
    Info.ArgumentHint = std::to_string(Min) + Dash + std::to_string(Max);
    Info.Getter = [Field](const FZvkPreferences& Preferences) { return std::to_string(Preferences.*Field); };
    Info.Setter = [Field, Label, Min, Max](const std::string& Value, FZvkPreferences& Preferences, std::string& Error, std::string&) {
        // The parser writes straight into the field, which works because it leaves its target
        // alone when it fails.
        if (!ZvkParseWholeSettingNumber(Value, Min, Max, Preferences.*Field))
        {
            Error = Label + " takes a whole number from " + std::to_string(Min) + " to " + std::to_string(Max) + ".";
            return false;
        }
        return true;
    };
    return Info;
}

// Like the whole-number form, but for float fields, with the bounds kept as floats too.
FZvkSettingInfo ZvkMakeNumberSetting(std::string Label, float FZvkPreferences::*Field, float Min, float Max)
{
    FZvkSettingInfo Info;
    Info.Label = Label;
    Info.ArgumentHint = ZvkFormatSettingNumber(Min) + Dash + ZvkFormatSettingNumber(Max);
    Info.Getter = [Field](const FZvkPreferences& Preferences) { return ZvkFormatSettingNumber(Preferences.*Field); };
    Info.Setter = [Field, Label, Min, Max](const std::string& Value, FZvkPreferences& Preferences, std::string& Error, std::string&) {
        double Number = 0;
        const bool bNumber = ZvkParseSettingNumber(Value, Number);
        // The comparison is made in float because the bounds are floats: 0.05f is slightly more
        // than 0.05, so a typed 0.05 compared as a double would fall below the minimum for
        // sensitivity.
        const float Single = static_cast<float>(Number);
        if (!bNumber || !(Single >= Min && Single <= Max))
        {
            Error = Label + " takes a number from " + ZvkFormatSettingNumber(Min) + " to " + ZvkFormatSettingNumber(Max) + ".";
            return false;
        }
        Preferences.*Field = Single;
        return true;
    };
    return Info;
}

// Ties a number field to a list of word groups and stores the position of the group that matches.
// The list and each group in it must hold at least one word, because the first word is read
// without a check.
FZvkSettingInfo ZvkMakeChoiceSetting(std::string Label, int32_t FZvkPreferences::*Field, std::vector<std::vector<std::string>> ChoiceWords)
{
    FZvkSettingInfo Info;
    Info.Label = Label;
    for (const std::vector<std::string>& Words : ChoiceWords)
        Info.Choices.push_back(Words.front());
    Info.ArgumentHint = ZvkJoinWords(Info.Choices, "|");
    Info.Getter = [Field, Names = Info.Choices](const FZvkPreferences& Preferences) {
        // A stored number outside the list is shown as the nearest end instead of reading past the
        // names: with four presets, 9 reads as "epic" and -1 as "low".
        const int32_t Last = static_cast<int32_t>(Names.size()) - 1;
        return Names[static_cast<size_t>(std::clamp(Preferences.*Field, 0, Last))];
    };
    Info.Setter = [Field, Label, ChoiceWords, Names = Info.Choices](const std::string& Value, FZvkPreferences& Preferences,
                                                                    std::string& Error, std::string&) {
        // The first group with the word wins, so a word must not stand in two groups. For the
        // colours, "white" is in the second group and stores 1.
        for (size_t Choice = 0; Choice < ChoiceWords.size(); ++Choice)
            if (ZvkIsWordInList(Value, ChoiceWords[Choice]))
            {
                Preferences.*Field = static_cast<int32_t>(Choice);
                return true;
            }
        // The error lists the first word of each group, not the synonyms.
        Error = Label + " takes " + ZvkJoinChoiceWords(Names) + ".";
        return false;
    };
    return Info;
}
