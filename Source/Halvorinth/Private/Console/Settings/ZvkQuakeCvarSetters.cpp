/*
 * Reads settings typed under another game's names and stores them in this game's terms. A setter
 * parses its words, refuses what does not fit with a usage sentence in OutError, converts units
 * where the two games differ, and then takes one of two ways. Most values are handed to this
 * game's own setting by name; others are written straight into the preferences or into the
 * context, which holds session flags and display changes waiting for vid_restart. The functions
 * that turn stored values back into text apply the reverse conversion, so both directions must be
 * changed together.
 */
#include "Game/Console/Settings/ZvkQuakeCvarSetters.h"

#include "Game/Console/Settings/ZvkSettingsRegistry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Starts with a space because it is appended to a finished sentence.
constexpr const char* NotReadBits = " Its EternalJK2MV bits are not read: helper_lines picks the lines, helper classic|cgaz the layout.";

// Halves go up: 106.26 becomes floor(1062.6 + 0.5) / 10 = 106.3. For negative values up means
// towards zero, so -0.25 gives -0.2.
double RoundTenth(double Value)
{
    return std::floor(Value * 10 + 0.5) / 10;
}

double Radians(double Degrees)
{
    return Degrees * std::numbers::pi / 180;
}

double Degrees(double Radians)
{
    return Radians * 180 / std::numbers::pi;
}

// A context without a usable aspect counts as a 16:9 screen.
double ScreenAspect(const FZvkQ3CvarContext& Context)
{
    // The result is used as a divisor in ZvkQ3FovToQuake, so zero, negative, infinite and NaN
    // ratios must all be caught here.
    return std::isfinite(Context.AspectRatio) && Context.AspectRatio > 0 ? Context.AspectRatio : 16.0 / 9.0;
}

bool ReadWholeArg(const FZvkQ3Words& Words, double Min, double Max, int32_t& OutValue)
{
    return Words.size() == 1 && ZvkParseWholeSettingNumber(Words[0], Min, Max, OutValue);
}
}

// Accepts a switch word or any number, and every number but 0 counts as on: "2" and "0.5" both
// give 1. This lets names whose value is a set of bits or a shape number work as plain switches.
// OutValue is left alone on failure.
bool ZvkParseSwitchArg(const FZvkQ3Words& Words, int& OutValue)
{
    if (Words.size() != 1)
        return false;
    const int Word = ZvkSwitchWordValue(Words[0]);
    if (Word == 0 || Word == 1)
    {
        OutValue = Word;
        return true;
    }
    double Number = 0;
    if (!ZvkParseSettingNumber(Words[0], Number))
        return false;
    OutValue = Number != 0 ? 1 : 0;
    return true;
}

bool ZvkParseNumberArg(const FZvkQ3Words& Words, double& OutNumber)
{
    return Words.size() == 1 && ZvkParseSettingNumber(Words[0], OutNumber);
}

// For settings where a number other than 0 and 1 must not quietly mean on: "2" is refused here but
// is 1 in ZvkParseSwitchArg. Switch words are not looked up either.
bool ZvkParseStrictSwitchArg(const FZvkQ3Words& Words, int& OutValue)
{
    double Number = -1;
    if (!ZvkParseNumberArg(Words, Number) || (Number != 0 && Number != 1))
        return false;
    OutValue = Number != 0 ? 1 : 0;
    return true;
}

const char* ZvkQ3Bit(bool bValue)
{
    return bValue ? "1" : "0";
}

// OwnSetting has to be a name the command table holds, since the lookup's result is passed on as
// it is. The range check and the messages are then those of that setting, so callers need only
// convert the value.
bool ZvkQ3PassTo(const char* OwnSetting, std::string_view Value, FZvkPreferences& Preferences, std::string& OutMessage,
                 std::string& OutError)
{
    return ZvkSetSetting(ZvkFindConsoleCommand(OwnSetting), Value, Preferences, OutMessage, OutError);
}

// Reads the value back in the own setting's wording, so messages built after a change show what
// was really stored.
std::string ZvkQ3OwnValue(const char* OwnSetting, const FZvkPreferences& Preferences)
{
    return ZvkGetSettingValue(ZvkFindConsoleCommand(OwnSetting), Preferences);
}

// The range of 1 to 179 degrees keeps half the angle below 90, where the tangent has no finite
// value. cg_fov writes both the first-person and the third-person view; cg_zoomfov writes only the
// zoom.
bool ZvkQ3SetFov(bool bZoom, const FZvkQ3Words& Words, FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context,
                 std::string& OutMessage, std::string& OutError)
{
    const std::string Name = bZoom ? "cg_zoomfov" : "cg_fov";
    double Typed = 0;
    if (!ZvkParseNumberArg(Words, Typed) || Typed < 1 || Typed > 179)
    {
        OutError = Name + " takes a number of degrees, " + (bZoom ? "30" : "110") + " for example.";
        return false;
    }
    // Treats the typed angle as the width of a 4:3 view, keeps its height and widens it to the
    // screen; 0.75 is the height of a 4:3 picture over its width. For 90 on 16:9: tan 45 = 1,
    // times 16/9 times 0.75 = 1.333, whose arctangent is 53.13, doubled 106.26, stored as 106.3.
    // On a 4:3 screen the factor is 1 and the angle stays as typed.
    const double Across = Context.bFovAspectAdjust
                              ? Degrees(2 * std::atan(std::tan(Radians(std::clamp(Typed, 1.0, 179.0)) / 2) * ScreenAspect(Context) * 0.75))
                              : Typed;
    const double Rounded = RoundTenth(Across);
    // The limits apply to the converted angle, not to the typed one: cg_zoomfov 90 on 16:9 becomes
    // 106.3 and is then held at 70.
    const double Low = bZoom ? 10 : 70, High = bZoom ? 70 : 140;
    const double Result = std::clamp(Rounded, Low, High);
    const std::string Text = ZvkFormatSettingNumber(Result);
    std::string Dropped;
    // The own settings' messages go to Dropped, because one sentence written below covers both
    // views. fov3 is tried only after fov has been accepted.
    if (bZoom ? !ZvkQ3PassTo("zoomfov", Text, Preferences, Dropped, OutError)
              : !ZvkQ3PassTo("fov", Text, Preferences, Dropped, OutError) || !ZvkQ3PassTo("fov3", Text, Preferences, Dropped, OutError))
        return false;
    OutMessage = std::string(bZoom ? "Zoom field of view" : "Field of view, first and third person,") + " set to " + Text +
                 " degrees across your screen (" + Name + " " + ZvkFormatSettingNumber(Typed) +
                 (Context.bFovAspectAdjust ? ": a 4:3 view widened, cg_fovAspectAdjust 1" : ", cg_fovAspectAdjust 0") + ").";
    // An exact comparison is enough, as clamp returns a value within the limits unchanged. The
    // extra sentence thus appears only when a limit took effect.
    if (Result != Rounded)
        OutMessage += " " + ZvkFormatSettingNumber(Rounded) + " is outside " + ZvkFormatSettingNumber(Low) + " to " +
                      ZvkFormatSettingNumber(High) + ", so it is " + Text + ".";
    return true;
}

// The inverse of ZvkQ3SetFov: 106.3 on 16:9 comes back as 90.04 and is shown as 90. The last tenth
// can differ from what was typed, since the stored angle was already rounded.
std::string ZvkQ3FovToQuake(bool bZoom, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context)
{
    // The two camera views can differ when they were set by their own names, so the one for the
    // current camera is reported.
    const double View = bZoom ? Preferences.zoomFov : Preferences.camera == 1 ? Preferences.thirdPersonFov : Preferences.fov;
    const double Quake =
        Context.bFovAspectAdjust
            ? Degrees(2 * std::atan(std::tan(Radians(std::clamp(View, 1.0, 179.0)) / 2) * (4.0 / 3.0) / ScreenAspect(Context)))
            : View;
    return ZvkFormatSettingNumber(RoundTenth(Quake));
}

// Usage covers only a wrong number of words. A single word with a bad value gets its error from
// the own setting.
bool ZvkQ3PassOneWord(const char* OwnSetting, const char* Usage, const FZvkQ3Words& Words, FZvkPreferences& Preferences,
                      std::string& OutMessage, std::string& OutError)
{
    if (Words.size() != 1)
    {
        OutError = Usage;
        return false;
    }
    return ZvkQ3PassTo(OwnSetting, Words[0], Preferences, OutMessage, OutError);
}

bool ZvkQ3SetSwitch(const char* Name, const char* OwnSetting, const FZvkQ3Words& Words, FZvkPreferences& Preferences,
                    std::string& OutMessage, std::string& OutError)
{
    int Value = 0;
    if (!ZvkParseSwitchArg(Words, Value))
    {
        OutError = std::string(Name) + " takes 0 or 1.";
        return false;
    }
    return ZvkQ3PassTo(OwnSetting, Value ? "on" : "off", Preferences, OutMessage, OutError);
}

// Writes through the reference, so it serves context flags and preferences alike and bypasses the
// own settings. Flag keeps its value when the word is refused.
bool ZvkQ3SetFlag(const char* Name, const FZvkQ3Words& Words, bool& Flag, const char* OnMessage, const char* OffMessage,
                  std::string& OutMessage, std::string& OutError)
{
    int Value = 0;
    if (!ZvkParseSwitchArg(Words, Value))
    {
        OutError = std::string(Name) + " takes 0 or 1.";
        return false;
    }
    Flag = Value != 0;
    OutMessage = Flag ? OnMessage : OffMessage;
    return true;
}

bool ZvkQ3SetScale(const char* Name, const char* OwnSetting, const FZvkQ3Words& Words, FZvkPreferences& Preferences,
                   std::string& OutMessage, std::string& OutError)
{
    double Scale = 0;
    if (!ZvkParseNumberArg(Words, Scale) || Scale < 0.5 || Scale > 1.8)
    {
        OutError = std::string(Name) + " takes a scale from 0.5 to 1.8 (1 is normal).";
        return false;
    }
    // Rounds instead of cutting off, because 1.15 * 100 comes out just below 115 in binary and a
    // plain cast would give 114. The accepted scales give 50 to 180 percent.
    const int Percent = static_cast<int>(std::floor(Scale * 100 + 0.5));
    return ZvkQ3PassTo(OwnSetting, std::to_string(Percent), Preferences, OutMessage, OutError);
}

// Changes only the context: the size waits there, and the preferences keep the resolution in use.
// Width and height have separate flags, so either can be set without the other.
bool ZvkQ3SetDisplaySize(bool bWidth, const FZvkQ3Words& Words, FZvkQ3CvarContext& Context, std::string& OutMessage,
                         std::string& OutError)
{
    const std::string Name = bWidth ? "r_customwidth" : "r_customheight";
    const int32_t Min = bWidth ? 640 : 480, Max = bWidth ? 7680 : 4320;
    int32_t Size = 0;
    if (!ReadWholeArg(Words, Min, Max, Size))
    {
        OutError = Name + " takes a whole number from " + std::to_string(Min) + " to " + std::to_string(Max) + ".";
        return false;
    }
    (bWidth ? Context.PendingWidth : Context.PendingHeight) = Size;
    (bWidth ? Context.bHasPendingWidth : Context.bHasPendingHeight) = true;
    OutMessage = Name + " " + std::to_string(Size) + " waits for vid_restart.";
    return true;
}

// A waiting size goes before the stored one, so a player who reads the setting back sees what was
// just typed even before vid_restart.
std::string ZvkQ3DisplaySize(bool bWidth, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context)
{
    if (bWidth)
        return std::to_string(Context.bHasPendingWidth ? Context.PendingWidth : Preferences.resolutionWidth);
    return std::to_string(Context.bHasPendingHeight ? Context.PendingHeight : Preferences.resolutionHeight);
}

// Stores straight into the preferences, so the test on 0 to 3600 here is the only range check on
// this path.
bool ZvkQ3SetTurnSpeed(bool bYaw, const FZvkQ3Words& Words, FZvkPreferences& Preferences, std::string& OutMessage,
                       std::string& OutError)
{
    double Speed = 0;
    if (!ZvkParseNumberArg(Words, Speed) || Speed < 0 || Speed > 3600)
    {
        OutError = std::string(bYaw ? "cl_yawspeed" : "cl_pitchspeed") + " takes 0 to 3600 degrees a second (Quake 3's is 140).";
        return false;
    }
    float& Stored = bYaw ? Preferences.yawSpeed : Preferences.pitchSpeed;
    Stored = static_cast<float>(Speed);
    OutMessage = std::string(bYaw ? "Turning (+left, +right)" : "Looking (+lookup, +lookdown)") + " set to " +
                 ZvkFormatSettingNumber(Stored) + " degrees a second.";
    return true;
}

// Changes how later cg_fov and cg_zoomfov values are read and shown, but leaves the stored angles
// alone. A stored 106.3 on 16:9 reads as 90 with the flag on and as 106.3 with it off.
bool ZvkQ3SetFovAspectAdjust(const FZvkQ3Words& Words, FZvkPreferences&, FZvkQ3CvarContext& Context, std::string& OutMessage,
                             std::string& OutError)
{
    return ZvkQ3SetFlag("cg_fovAspectAdjust", Words, Context.bFovAspectAdjust,
                        "cg_fovAspectAdjust set to 1: cg_fov and cg_zoomfov are 4:3 views, widened to your screen.",
                        "cg_fovAspectAdjust set to 0: cg_fov and cg_zoomfov are degrees across your screen.", OutMessage, OutError);
}

bool ZvkQ3SetThirdPerson(const FZvkQ3Words& Words, FZvkPreferences& Preferences, FZvkQ3CvarContext&, std::string& OutMessage,
                         std::string& OutError)
{
    int Value = 0;
    if (!ZvkParseSwitchArg(Words, Value))
    {
        OutError = "cg_thirdPerson takes 0 or 1.";
        return false;
    }
    return ZvkQ3PassTo("camera", Value ? "third" : "first", Preferences, OutMessage, OutError);
}

// One number drives two preferences: 0 clears both, 1 sets showGun only, 2 sets both. It is read
// as a number because a switch would turn 2 into 1 and lose the translucent case.
bool ZvkQ3SetDrawGun(const FZvkQ3Words& Words, FZvkPreferences& Preferences, FZvkQ3CvarContext&, std::string& OutMessage,
                     std::string& OutError)
{
    double Value = -1;
    if (!ZvkParseNumberArg(Words, Value) || (Value != 0 && Value != 1 && Value != 2))
    {
        OutError = "cg_drawGun takes 0 (hidden), 1 (shown) or 2 (translucent).";
        return false;
    }
    Preferences.showGun = Value != 0;
    Preferences.translucentGun = Value == 2;
    OutMessage = Value == 0   ? "Show held weapon set to off."
                 : Value == 1 ? "Show held weapon set to on."
                              : "Show held weapon set to on, translucent.";
    return true;
}

// The flag sits in the context and not in the preferences, in keeping with the message that hiding
// lasts for this session.
bool ZvkQ3SetDraw2D(const FZvkQ3Words& Words, FZvkPreferences&, FZvkQ3CvarContext& Context, std::string& OutMessage,
                    std::string& OutError)
{
    return ZvkQ3SetFlag("cg_draw2D", Words, Context.bDraw2D, "HUD shown.",
                        "HUD hidden for this session, for shots and video: cg_draw2D 1 shows it.", OutMessage, OutError);
}

bool ZvkQ3SetDrawCrosshair(const FZvkQ3Words& Words, FZvkPreferences& Preferences, FZvkQ3CvarContext&, std::string& OutMessage,
                           std::string& OutError)
{
    int Value = 0;
    if (!ZvkParseSwitchArg(Words, Value))
    {
        OutError = "cg_drawCrosshair takes a number: 0 hides the crosshair, any other shows it.";
        return false;
    }
    if (!ZvkQ3PassTo("crosshair", Value ? "on" : "off", Preferences, OutMessage, OutError))
        return false;
    // A number such as 5 only shows the crosshair and picks no shape, so the message names the
    // shape in use. With 0 there is nothing to explain.
    if (Value)
        OutMessage += " Its shape stays the " + ZvkQ3OwnValue("crosshair_style", Preferences) +
                      ": crosshair_style plus|dot|line changes it.";
    return true;
}

bool ZvkQ3SetCrosshairSize(const FZvkQ3Words& Words, FZvkPreferences& Preferences, FZvkQ3CvarContext&, std::string& OutMessage,
                           std::string& OutError)
{
    double Pixels = 0;
    if (!ZvkParseNumberArg(Words, Pixels) || Pixels < 12 || Pixels > 60)
    {
        OutError = "cg_crosshairSize takes 12 to 60 pixels (24 is Halvorinth's 100 %).";
        return false;
    }
    // Turns pixels into percent with 24 as 100: 12 gives 50, 20 gives 83.3 and 60 gives 250.
    return ZvkQ3PassTo("crosshair_size", ZvkFormatSettingNumber(RoundTenth(Pixels / 24 * 100)), Preferences, OutMessage, OutError);
}

// Stores nothing. A value that asks for the speedometer succeeds because it is already there, and
// 0 is an error because it cannot be hidden.
bool ZvkQ3SetSpeedometer(const FZvkQ3Words& Words, FZvkPreferences&, FZvkQ3CvarContext&, std::string& OutMessage,
                         std::string& OutError)
{
    int Value = 0;
    if (!ZvkParseSwitchArg(Words, Value))
    {
        OutError = "cg_speedometer takes a number: speedo signal|focus|corner picks where it sits.";
        return false;
    }
    if (!Value)
    {
        OutError = "The speedometer is always shown here: speedo signal|focus|corner moves it.";
        return false;
    }
    OutMessage = "The speedometer is on (it always is). Its EternalJK2MV layout bits are not read: speedo signal|focus|corner "
                 "picks where it sits.";
    return true;
}

bool ZvkQ3SetStrafeHelper(const FZvkQ3Words& Words, FZvkPreferences& Preferences, FZvkQ3CvarContext&, std::string& OutMessage,
                          std::string& OutError)
{
    int Value = 0;
    if (!ZvkParseSwitchArg(Words, Value))
    {
        OutError = "cg_strafeHelper takes a number: 0 turns the strafehelper off, any other turns it on.";
        return false;
    }
    if (!Value)
        return ZvkQ3PassTo("helper", "off", Preferences, OutMessage, OutError);
    // Switching on must not replace a layout the player chose, so classic is set only when the
    // design is 0. Any other design stays.
    if (Preferences.strafeHelperDesign == 0 && !ZvkQ3PassTo("helper", "classic", Preferences, OutMessage, OutError))
        return false;
    // Relies on OutMessage being empty on entry: it is still empty here when no own setting was
    // called, which means the helper was on already.
    if (OutMessage.empty())
        OutMessage = "Strafehelper on, " + ZvkQ3OwnValue("helper", Preferences) + " as it was.";
    OutMessage += NotReadBits;
    return true;
}

// The two ends are treated differently: a negative number is refused, while one above 230 is
// accepted and lowered, so 300 stores 230 and the message says so.
bool ZvkQ3SetStrafeHelperCutoff(const FZvkQ3Words& Words, FZvkPreferences& Preferences, FZvkQ3CvarContext&, std::string& OutMessage,
                                std::string& OutError)
{
    double Cutoff = 0;
    if (!ZvkParseNumberArg(Words, Cutoff) || Cutoff < 0)
    {
        OutError = "cg_strafeHelperCutoff takes a number from 0 to 230 (640x480 pixels).";
        return false;
    }
    if (!ZvkQ3PassTo("helper_cutoff", ZvkFormatSettingNumber(std::min(Cutoff, 230.0)), Preferences, OutMessage, OutError))
        return false;
    if (Cutoff > 230)
        OutMessage += " " + ZvkFormatSettingNumber(Cutoff) + " -> 230: Halvorinth's cutoff stops at 230, in the same 640x480 pixels.";
    return true;
}

bool ZvkQ3SetStrafeHelperActiveColor(const FZvkQ3Words& Words, FZvkPreferences& Preferences, FZvkQ3CvarContext&,
                                     std::string& OutMessage, std::string& OutError)
{
    // Joining and splitting again makes a quoted "255 128 0 200" and four separate words the same
    // input.
    const std::vector<std::string> Parts = ZvkSplitAtSpace(ZvkJoinWords(Words, " "));
    std::vector<int32_t> Values;
    for (const std::string& Piece : Parts)
    {
        int32_t Value = 0;
        // Stopping early leaves fewer values than parts, and the size test below turns that into
        // the error. "255 x 0" gives one value for three parts.
        if (!ZvkParseWholeSettingNumber(Piece, 0, 255, Value))
            break;
        Values.push_back(Value);
    }
    if (Values.size() != Parts.size() || (Values.size() != 3 && Values.size() != 4))
    {
        OutError = "cg_strafeHelperActiveColor takes \"R G B A\", each 0 to 255.";
        return false;
    }
    hv::Color& Color = Preferences.classicActiveColor;
    Color.R = static_cast<uint8_t>(Values[0]);
    Color.G = static_cast<uint8_t>(Values[1]);
    Color.B = static_cast<uint8_t>(Values[2]);
    // With three numbers the alpha is not touched and keeps its earlier value. With four it is
    // raised to at least 25, so 10 is stored as 25 and the message mentions the limit.
    const bool bLimited = Values.size() == 4 && (Values[3] < 25);
    if (Values.size() == 4)
        Color.A = static_cast<uint8_t>(std::clamp(Values[3], 25, 255));
    OutMessage = "Strafehelper active colour set to " + ZvkQ3OwnValue("helper_color", Preferences) + ", alpha " +
                 std::to_string(Color.A) + ".";
    if (bLimited)
        OutMessage += " The alpha is kept from 25 to 255.";
    return true;
}

bool ZvkQ3SetTriggerBrushes(const FZvkQ3Words& Words, FZvkPreferences& Preferences, FZvkQ3CvarContext&, std::string& OutMessage,
                            std::string& OutError)
{
    return ZvkQ3SetFlag("r_renderTriggerBrushes", Words, Preferences.raceTriggerMarkers, "Race trigger markers set to on.",
                        "Race trigger markers set to off.", OutMessage, OutError);
}

// Uses the strict reader, so 2 is refused here, unlike in most switches of this kind. The choice
// is kept in the context.
bool ZvkQ3SetMuteWhenUnfocused(const FZvkQ3Words& Words, FZvkPreferences&, FZvkQ3CvarContext& Context, std::string& OutMessage,
                               std::string& OutError)
{
    int Value = 0;
    if (!ZvkParseStrictSwitchArg(Words, Value))
    {
        OutError = "s_muteWhenUnfocused takes 0 or 1.";
        return false;
    }
    Context.MuteWhenUnfocused = Value;
    OutMessage = Value ? "The game is silent while another window has the focus."
                       : "The game keeps playing sound while another window has the focus.";
    return true;
}

bool ZvkQ3SetMaxFps(const FZvkQ3Words& Words, FZvkPreferences& Preferences, FZvkQ3CvarContext&, std::string& OutMessage,
                    std::string& OutError)
{
    if (!ZvkQ3PassOneWord("maxfps", "com_maxfps takes 0 (unlimited) or a frame rate from 30 to 1000.", Words, Preferences,
                          OutMessage, OutError))
        return false;
    // The limit is read back after the own setting has stored it. 0 means unlimited and must not
    // bring the warning, hence the lower bound of 1; at 124 fps a frame lasts 1000 / 124 = 8.06
    // ms, already longer than one physics step.
    if (Preferences.frameLimit >= 1 && Preferences.frameLimit <= 124)
        OutMessage += " Below 125 fps several 8 ms physics steps share one input sample.";
    OutMessage += " It limits drawing only: physics always steps at 8 ms.";
    return true;
}

// Only notes the wish in the context. The separate flag is needed because a waiting 0 would
// otherwise look the same as nothing waiting.
bool ZvkQ3SetFullscreen(const FZvkQ3Words& Words, FZvkPreferences&, FZvkQ3CvarContext& Context, std::string& OutMessage,
                        std::string& OutError)
{
    int Value = 0;
    if (!ZvkParseSwitchArg(Words, Value))
    {
        OutError = "r_fullscreen takes 0 or 1.";
        return false;
    }
    Context.bPendingFullscreen = Value != 0;
    Context.bHasPendingFullscreen = true;
    OutMessage = "r_fullscreen " + std::to_string(Value) + " waits for vid_restart.";
    return true;
}

// -1 is the mode that takes its size from r_customwidth and r_customheight. Numbered modes are
// refused, and bModeSet records that the mode was given.
bool ZvkQ3SetMode(const FZvkQ3Words& Words, FZvkPreferences&, FZvkQ3CvarContext& Context, std::string& OutMessage, std::string& OutError)
{
    double Mode = 0;
    if (!ZvkParseNumberArg(Words, Mode) || Mode != -1)
    {
        OutError = "Only r_mode -1 is used: set r_customwidth and r_customheight, then vid_restart.";
        return false;
    }
    Context.bModeSet = true;
    OutMessage = "r_mode -1: r_customwidth and r_customheight apply at vid_restart.";
    return true;
}

bool ZvkQ3SetPitch(const FZvkQ3Words& Words, FZvkPreferences& Preferences, FZvkQ3CvarContext&, std::string& OutMessage,
                   std::string& OutError)
{
    double Pitch = 0;
    // Accepts sizes from about 0.0215 to 0.0225 with either sign. Zero fails the test, so the sign
    // read below always has a meaning. Writing it as a negated <= also refuses NaN, for which
    // every such comparison is false.
    if (!ZvkParseNumberArg(Words, Pitch) || !(std::fabs(std::fabs(Pitch) - 0.022) <= 0.0005))
    {
        OutError = "m_pitch takes 0.022, or -0.022 to invert: sensitivity sets the speed.";
        return false;
    }
    // Only the sign is used; the size of the number is not stored.
    return ZvkQ3PassTo("invert", Pitch < 0 ? "on" : "off", Preferences, OutMessage, OutError);
}

bool ZvkQ3SetConsoleHeight(const FZvkQ3Words& Words, FZvkPreferences&, FZvkQ3CvarContext& Context, std::string& OutMessage,
                           std::string& OutError)
{
    double Height = 0;
    // The limits lie a hair outside 0.25 and 0.9, so a value that is slightly off through rounding
    // is not refused. The clamp below brings it back in: 0.2499995 is stored as 0.25.
    if (!ZvkParseNumberArg(Words, Height) || Height < 0.249999 || Height > 0.9000009761581421)
    {
        OutError = "con_height takes a fraction of the screen from 0.25 to 0.9.";
        return false;
    }
    Context.ConsoleHeight = static_cast<float>(std::clamp(Height, 0.25, 0.9));
    OutMessage = "Console height set to " + ZvkFormatSettingNumber(Height) + " of the screen.";
    return true;
}

bool ZvkQ3SetConsoleTimestamps(const FZvkQ3Words& Words, FZvkPreferences&, FZvkQ3CvarContext& Context, std::string& OutMessage,
                               std::string& OutError)
{
    return ZvkQ3SetFlag("con_timestamps", Words, Context.bConsoleTimestamps, "Console times shown.", "Console times hidden.",
                        OutMessage, OutError);
}
