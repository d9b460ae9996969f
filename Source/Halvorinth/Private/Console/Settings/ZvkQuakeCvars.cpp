/*
 * Answers for Quake III variable names in the console from one constant table, in which a row is a
 * variable, a fixed value or a command that stands for one of the game's own. A typed word goes
 * through ZvkFindQ3Cvar, which hands back a pointer to its row, and that row then goes to the
 * functions that read, describe, set or expand it. The changing values live in the preferences and
 * the context that the caller passes in, not here. Setting works on copies of both and writes them
 * back together once the row's setter has accepted the words.
 */
#include "Game/Console/Public/ZvkQuakeCvars.h"

#include "Game/Console/Settings/ZvkQuakeCvarSetters.h"
#include "Game/Console/Settings/ZvkSettingsRegistry.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>

namespace
{
using enum EZvkQ3CvarKind;
using P = FZvkPreferences;
using C = FZvkQ3CvarContext;
using W = FZvkQ3Words;
using S = std::string;

constexpr const char* NoBob = "The view never bobs (only the weapon sways a little).";
constexpr const char* NoSnapshots = "Halvorinth networking is not Q3 snapshots: nothing to tune.";

// The value goes in the slot that command rows use for their template. With no getter or setter,
// ZvkQ3CvarValue returns that text as it stands and Set compares typed words with it.
FZvkQ3CvarInfo FixedRow(const char* Name, const char* Value, const char* Help)
{
    return {Name, nullptr, Fixed, "", Help, nullptr, nullptr, Value, "R", ""};
}

// Template is the text ZvkExpandQ3Command fills in: each %s becomes the typed argument, and a
// template without one drops the argument. There is no getter, so such a row reads as empty text.
FZvkQ3CvarInfo CommandRow(const char* Name, const char* Own, const char* Hint, const char* Help, const char* Template)
{
    return {Name, Own, Command, Hint, Help, nullptr, nullptr, Template, "", ""};
}

// The columns are name, own setting, kind, argument hint, help, getter, setter, fixed text or
// template, flag letters and a list of values. Getters turn stored values into Quake III units: a
// crosshairSize of 55 percent is 55 * 0.24 = 13.2 pixels, and a timerSize of 150 reads 1.5. If a
// name stood here twice, ZvkFindQ3Cvar would take the earlier row, and it gives up on words over
// 32 characters, so a longer name could not be found.
const FZvkQ3CvarInfo Cvars[] = {
    {"cg_fov", "fov", Variable, "<degrees>",
     "Field of view, first and third person (fov and fov3), as Quake 3 counts it: with cg_fovAspectAdjust 1, a 4:3 view "
     "widened to your screen.",
     [](S& Out, const P& Pr, const C& Cx) { Out = ZvkQ3FovToQuake(false, Pr, Cx); },
     [](const W& Wd, P& Pr, C& Cx, S& M, S& E) { return ZvkQ3SetFov(false, Wd, Pr, Cx, M, E); }, nullptr, "A", ""},
    {"cg_fovAspectAdjust", "fov", Variable, "0|1",
     "1 (as EternalJK2MV): cg_fov and cg_zoomfov are 4:3 views widened to your screen; 0: degrees across it.",
     [](S& Out, const P&, const C& Cx) { Out = ZvkQ3Bit(Cx.bFovAspectAdjust); }, ZvkQ3SetFovAspectAdjust, nullptr, "U", "0 1"},
    {"cg_zoomfov", "zoomfov", Variable, "<degrees>",
     "Zoom field of view, counted as cg_fov is.",
     [](S& Out, const P& Pr, const C& Cx) { Out = ZvkQ3FovToQuake(true, Pr, Cx); },
     [](const W& Wd, P& Pr, C& Cx, S& M, S& E) { return ZvkQ3SetFov(true, Wd, Pr, Cx, M, E); }, nullptr, "A", ""},
    {"cg_thirdPerson", "camera", Variable, "0|1", "1 is the third-person camera, 0 first person.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkQ3Bit(Pr.camera == 1); }, ZvkQ3SetThirdPerson, nullptr, "A", "0 1"},
    {"cg_thirdPersonRange", "camdist", Variable, "60-300", "The third-person camera's distance.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkQ3OwnValue("camdist", Pr); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) {
         // This text answers a wrong number of words. The range itself is checked by the camdist
         // setting, so a new range has to be changed in both places.
         return ZvkQ3PassOneWord("camdist", "cg_thirdPersonRange takes a distance from 60 to 300.", Wd, Pr, M, E);
     },
     nullptr, "A", ""},
    {"cg_drawGun", "showgun", Variable, "0|1|2", "0 hides the held weapon, 1 shows it, 2 translucent.",
     [](S& Out, const P& Pr, const C&) { Out = !Pr.showGun ? "0" : Pr.translucentGun ? "2" : "1"; }, ZvkQ3SetDrawGun, nullptr,
     "A", "0 1 2"},
    {"cg_drawFPS", "showfps", Variable, "0|1", "1 shows your frame rate.", [](S& Out, const P& Pr, const C&) { Out = ZvkQ3Bit(Pr.showFPS); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) { return ZvkQ3SetSwitch("cg_drawFPS", "showfps", Wd, Pr, M, E); }, nullptr, "A", "0 1"},
    {"cg_lagometer", "lagometer", Variable, "0|1", "1 shows the lagometer.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkQ3Bit(Pr.lagometer); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) { return ZvkQ3SetSwitch("cg_lagometer", "lagometer", Wd, Pr, M, E); }, nullptr, "A",
     "0 1"},
    {"cg_draw2D", nullptr, Variable, "0|1", "0 hides the HUD for this session, for shots and video.",
     [](S& Out, const P&, const C& Cx) { Out = ZvkQ3Bit(Cx.bDraw2D); }, ZvkQ3SetDraw2D, nullptr, "S", "0 1"},
    {"cg_drawCrosshair", "crosshair", Variable, "<number>", "0 hides the crosshair; other numbers show it.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkQ3Bit(Pr.showCrosshair); }, ZvkQ3SetDrawCrosshair, nullptr, "A", "0 1"},
    {"cg_crosshairSize", "crosshair_size", Variable, "12-60", "Crosshair size in pixels; 24 is Halvorinth's 100 %.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkFormatSettingNumber(std::floor(Pr.crosshairSize * 0.24 * 10 + 0.5) / 10); },
     ZvkQ3SetCrosshairSize, nullptr, "A", ""},
    {"cg_raceTimerSize", "timer_size", Variable, "0.5-1.8", "The race timer's scale; 1 is normal.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkFormatSettingNumber(Pr.timerSize * 0.01); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) { return ZvkQ3SetScale("cg_raceTimerSize", "timer_size", Wd, Pr, M, E); }, nullptr,
     "A", ""},
    {"cg_speedometer", "speedo", Variable, "<number>", "The speedometer is always shown; speedo signal|focus|corner picks where.",
     [](S& Out, const P&, const C&) { Out = "1"; }, ZvkQ3SetSpeedometer, nullptr, "A", "1"},
    {"cg_speedometerSize", "speedo_size", Variable, "0.5-1.8", "The speedometer's scale; 1 is normal.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkFormatSettingNumber(Pr.speedometerSize * 0.01); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) { return ZvkQ3SetScale("cg_speedometerSize", "speedo_size", Wd, Pr, M, E); }, nullptr,
     "A", ""},
    {"cg_movementKeys", "movekeys", Variable, "0|1", "1 shows the movement keys you hold.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkQ3Bit(Pr.movementKeys); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) { return ZvkQ3SetSwitch("cg_movementKeys", "movekeys", Wd, Pr, M, E); }, nullptr, "A",
     "0 1"},
    {"cg_strafeHelper", "helper", Variable, "<number>", "0 turns the strafehelper off, other numbers on.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkQ3Bit(Pr.strafeHelperDesign != 0); }, ZvkQ3SetStrafeHelper, nullptr, "A", "0 1"},
    {"cg_strafeHelperCutoff", "helper_cutoff", Variable, "0-230", "Hides the lines' lower part, in 640x480 pixels; more than 230 is 230.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkQ3OwnValue("helper_cutoff", Pr); }, ZvkQ3SetStrafeHelperCutoff, nullptr, "A", ""},
    {"cg_strafeHelperLineWidth", "helper_width", Variable, "0.25-5", "The strafehelper's line width.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkQ3OwnValue("helper_width", Pr); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) {
         // The helper_width setting holds the same bounds of 0.25 and 5 and refuses what lies
         // outside them; this text covers a missing or an extra word.
         return ZvkQ3PassOneWord("helper_width", "cg_strafeHelperLineWidth takes a width from 0.25 to 5.", Wd, Pr, M, E);
     },
     nullptr, "A", ""},
    {"cg_strafeHelperInactiveAlpha", "helper_inactive", Variable, "0-255", "Alpha of the other lines.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkQ3OwnValue("helper_inactive", Pr); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) {
         // The helper_inactive setting takes whole numbers, so 100 and 100.0 pass while 100.5 is
         // refused there and not by this row.
         return ZvkQ3PassOneWord("helper_inactive", "cg_strafeHelperInactiveAlpha takes an alpha from 0 to 255.", Wd, Pr, M, E);
     },
     nullptr, "A", ""},
    {"cg_strafeHelperActiveColor", "helper_color", Variable, "\"R G B A\"", "Held keys' colour.",
     [](S& Out, const P& Pr, const C&) {
         const hv::Color& Color = Pr.classicActiveColor;
         // Four decimal numbers with single spaces, in the order of the row's hint: channels of
         // 255, 128, 0 and 255 read "255 128 0 255".
         Out = std::to_string(Color.R) + " " + std::to_string(Color.G) + " " + std::to_string(Color.B) + " " + std::to_string(Color.A);
     },
     ZvkQ3SetStrafeHelperActiveColor, nullptr, "A", ""},
    {"r_renderTriggerBrushes", nullptr, Variable, "0|1", "1 marks the race triggers.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkQ3Bit(Pr.raceTriggerMarkers); }, ZvkQ3SetTriggerBrushes, nullptr, "A", "0 1"},
    {"r_renderClipBrushes", "r_showclip", Variable, "0|1", "1 shows the clip brushes.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkQ3Bit(Pr.showClipBrushes); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) { return ZvkQ3SetSwitch("r_renderClipBrushes", "r_showclip", Wd, Pr, M, E); }, nullptr,
     "A", "0 1"},
    {"s_volume", "volume", Variable, "0-1", "Sound volume.", [](S& Out, const P& Pr, const C&) { Out = ZvkQ3OwnValue("volume", Pr); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) { return ZvkQ3PassOneWord("volume", "s_volume takes a volume from 0 to 1.", Wd, Pr, M, E); },
     nullptr, "A", ""},
    {"s_musicvolume", "music", Variable, "0-1", "Music volume.", [](S& Out, const P& Pr, const C&) { Out = ZvkQ3OwnValue("music", Pr); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) {
         // The music setting owns the bounds, and its own refusal text is what the player sees
         // when a single word is out of range.
         return ZvkQ3PassOneWord("music", "s_musicvolume takes a volume from 0 to 1.", Wd, Pr, M, E);
     },
     nullptr, "A", ""},
    {"cg_chatSounds", "chime", Variable, "0|1", "1 chimes when a chat message comes in.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkQ3Bit(Pr.chatChime); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) { return ZvkQ3SetSwitch("cg_chatSounds", "chime", Wd, Pr, M, E); }, nullptr, "A", "0 1"},
    {"s_muteWhenUnfocused", nullptr, Variable, "0|1", "1 silences the game while another window has the focus.",
     [](S& Out, const P&, const C& Cx) { Out = ZvkQ3Bit(Cx.MuteWhenUnfocused != 0); }, ZvkQ3SetMuteWhenUnfocused, nullptr, "U", "0 1"},
    {"com_maxfps", "maxfps", Variable, "0|30-1000", "Frame rate limit; drawing only, physics always steps at 8 ms.",
     [](S& Out, const P& Pr, const C&) { Out = std::to_string(Pr.frameLimit); }, ZvkQ3SetMaxFps, nullptr, "A", ""},
    {"r_swapInterval", "vsync", Variable, "0|1", "1 waits for your display's refresh.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkQ3Bit(Pr.vsync); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) { return ZvkQ3SetSwitch("r_swapInterval", "vsync", Wd, Pr, M, E); }, nullptr, "A", "0 1"},
    {"r_fullscreen", "fullscreen", Variable, "0|1", "1 is fullscreen, 0 a window, from the next vid_restart.",
     [](S& Out, const P& Pr, const C& Cx) { Out = ZvkQ3Bit(Cx.bHasPendingFullscreen ? Cx.bPendingFullscreen : Pr.fullscreen); },
     ZvkQ3SetFullscreen, nullptr, "AL", "0 1"},
    {"r_mode", "res", Variable, "-1", "Only -1 is used: r_customwidth and r_customheight, at vid_restart.",
     [](S& Out, const P&, const C&) { Out = "-1"; }, ZvkQ3SetMode, nullptr, "L", "-1"},
    {"r_customwidth", "res", Variable, "640-7680", "The display width that vid_restart applies.",
     [](S& Out, const P& Pr, const C& Cx) { Out = ZvkQ3DisplaySize(true, Pr, Cx); },
     [](const W& Wd, P&, C& Cx, S& M, S& E) { return ZvkQ3SetDisplaySize(true, Wd, Cx, M, E); }, nullptr, "AL", ""},
    {"r_customheight", "res", Variable, "480-4320", "The display height that vid_restart applies.",
     [](S& Out, const P& Pr, const C& Cx) { Out = ZvkQ3DisplaySize(false, Pr, Cx); },
     [](const W& Wd, P&, C& Cx, S& M, S& E) { return ZvkQ3SetDisplaySize(false, Wd, Cx, M, E); }, nullptr, "AL", ""},
    {"m_pitch", "invert", Variable, "0.022|-0.022", "Negative inverts the mouse; the size is always 0.022.",
     [](S& Out, const P& Pr, const C&) { Out = Pr.invertY ? "-0.022" : "0.022"; }, ZvkQ3SetPitch, nullptr, "A", "0.022 -0.022"},
    {"cl_yawspeed", nullptr, Variable, "0-3600", "How fast +left and +right turn you, in degrees a second.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkFormatSettingNumber(Pr.yawSpeed); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) { return ZvkQ3SetTurnSpeed(true, Wd, Pr, M, E); }, nullptr, "A", ""},
    {"cl_pitchspeed", nullptr, Variable, "0-3600", "How fast +lookup and +lookdown tilt your view, in degrees a second.",
     [](S& Out, const P& Pr, const C&) { Out = ZvkFormatSettingNumber(Pr.pitchSpeed); },
     [](const W& Wd, P& Pr, C&, S& M, S& E) { return ZvkQ3SetTurnSpeed(false, Wd, Pr, M, E); }, nullptr, "A", ""},
    FixedRow("cl_anglespeedkey", "1", "Turning keys keep their rate: walking (+speed) never changes it."),
    {"con_height", nullptr, Variable, "0.25-0.9", "This console's height, a fraction of the screen (its edge drags too).",
     [](S& Out, const P&, const C& Cx) { Out = ZvkFormatSettingNumber(std::floor(Cx.ConsoleHeight * 100.0 + 0.5) / 100); },
     ZvkQ3SetConsoleHeight, nullptr, "U", ""},
    {"con_timestamps", nullptr, Variable, "0|1", "1 shows the time of each console line.",
     [](S& Out, const P&, const C& Cx) { Out = ZvkQ3Bit(Cx.bConsoleTimestamps); }, ZvkQ3SetConsoleTimestamps, nullptr, "U", "0 1"},
    FixedRow("m_yaw", "0.022", "Turning is 0.022 degrees per mouse count times sensitivity."),
    FixedRow("cl_mouseAccel", "0", "No mouse acceleration: the same hand speed always turns the same."),
    FixedRow("m_filter", "0", "Mouse input is never smoothed."),
    FixedRow("cl_freelook", "1", "The mouse always looks around."),
    FixedRow("cl_run", "1", "You always run; walk (Left Shift) slows you."),
    FixedRow("cg_bobpitch", "0", NoBob),
    FixedRow("cg_bobroll", "0", NoBob),
    FixedRow("cg_bobup", "0", NoBob),
    FixedRow("cg_runpitch", "0", NoBob),
    FixedRow("cg_runroll", "0", NoBob),
    FixedRow("rate", "n/a", NoSnapshots),
    FixedRow("snaps", "n/a", NoSnapshots),
    FixedRow("cl_maxpackets", "n/a", NoSnapshots),
    FixedRow("cl_packetdup", "n/a", NoSnapshots),
    FixedRow("cl_timenudge", "n/a", NoSnapshots),
    CommandRow("savespawn", "savepoint", "", "Makes this spot your spawn (savepoint).", "savepoint set"),
    CommandRow("resetspawn", "savepoint", "", "Removes your save point (savepoint clear).", "savepoint clear"),
    CommandRow("sets", "set", "<setting> <value>", "Sets a setting (set).", "set %s"),
    CommandRow("setu", "set", "<setting> <value>", "Sets a setting (set).", "set %s"),
    CommandRow("screenshotJPEG", "screenshot", "[name]", "Saves a screenshot (as PNG, screenshot).", "screenshot %s"),
    CommandRow("reset", "cvar_reset", "<setting>", "Puts a setting back to its default (cvar_reset).", "cvar_reset %s"),
};

// ZvkQ3CvarCount is declared apart from the table, so adding or removing a row needs the same
// change there, or the build stops here.
static_assert(std::size(Cvars) == ZvkQ3CvarCount);
}

// Gives width divided by height from the first source that can supply it: the viewport, then the
// saved resolution, then 16:9.
double FZvkQ3CvarContext::AspectFor(double ViewportWidth, double ViewportHeight, const FZvkPreferences& Preferences)
{
    // Both sides must be above zero, since a viewport without a size would give 0 or a division by
    // zero.
    if (ViewportWidth > 0 && ViewportHeight > 0)
        return ViewportWidth / ViewportHeight;
    // A saved height of zero or less cannot give a usable shape, so 16:9 stands in for it.
    if (Preferences.resolutionHeight < 1)
        return 16.0 / 9.0;
    // The cast makes this a floating-point division: 1920 by 1080 gives about 1.78, where whole
    // numbers would give 1.
    return static_cast<double>(Preferences.resolutionWidth) / Preferences.resolutionHeight;
}

// Takes the words typed after a name and either changes Preferences and Context and returns true,
// or leaves both as they were and returns false with a text in OutError. Fixed rows are settled by
// comparing text, rows without a setter are refused, and the rest go to the row's setter.
bool FZvkQ3CvarInfo::Set(std::string_view ArgumentText, FZvkPreferences& Preferences, FZvkQ3CvarContext& Context,
                         std::string& OutMessage, std::string& OutError) const
{
    // Callers may pass the same strings again, so text from an earlier call must not survive into
    // this answer.
    OutMessage.clear();
    OutError.clear();
    const std::vector<std::string> Words = ZvkTokenizeArgs(ArgumentText);
    // Fixed rows are dealt with before the setter check below, because they have no setter and
    // would otherwise be told that they are not a setting.
    if (IsFixed())
    {
        // The match is on text, not on number: m_yaw 0.022 is accepted, while m_yaw 0.0220 is
        // refused. No word, or more than one, is refused as well.
        if (Words.size() == 1 && hv::ZvkEqualsIgnoreCase(Words[0], FixedOrCommand))
        {
            OutMessage = std::string(Name) + " is always " + FixedOrCommand + " here.";
            return true;
        }
        OutError = std::string(Name) + " is fixed at " + FixedOrCommand + ": " + HelpText;
        return false;
    }
    // Command rows end here, as they work through ZvkExpandQ3Command instead. The second test
    // keeps the call below from going through an empty setter.
    if (!IsVariable() || !Setter)
    {
        OutError = "That is not a setting.";
        return false;
    }
    // A setter could change one field and then fail on a later word, so it gets copies, and a
    // refusal leaves the caller's values whole.
    FZvkPreferences ChangedPreferences = Preferences;
    FZvkQ3CvarContext ChangedContext = Context;
    if (!Setter(Words, ChangedPreferences, ChangedContext, OutMessage, OutError))
    {
        // A setter may have written a message before it failed, and a refusal must come with an
        // error alone.
        OutMessage.clear();
        // A setter may fail without giving a reason; the row's name then supplies one, so a false
        // result comes with a text.
        if (OutError.empty())
            OutError = std::string(Name) + " cannot take that.";
        return false;
    }
    // Both are written back after success, since a setter is handed both and may have changed
    // either.
    Preferences = std::move(ChangedPreferences);
    Context = ChangedContext;
    return true;
}

// True for a variable with the letter A and without L: cg_fov (A) qualifies, r_customwidth (AL)
// does not, and cg_draw2D (S) and con_height (U) have no A. Flags is read as a string, so a row
// needs at least an empty text there, not null.
bool FZvkQ3CvarInfo::IsSavedAtOnce() const
{
    const std::string_view Letters = Flags;
    return IsVariable() && Letters.find('A') != std::string_view::npos && Letters.find('L') == std::string_view::npos;
}

// The view is built on the constant table itself, so the rows it gives stay valid for the whole
// run and come in table order.
TZvkRowView<FZvkQ3CvarInfo> ZvkQ3Cvars()
{
    return {Cvars, std::size(Cvars)};
}

// Collects what a typed word may mean. Command and Q3Cvar can both be filled, so a caller has to
// decide between them; ForeignName is tried when neither is.
FZvkConsoleWordLookup ZvkFindQ3Cvar(std::string_view Word)
{
    FZvkConsoleWordLookup Lookup;
    // Blanks go first, because a slash after a leading blank would not be at the start of the
    // text.
    const std::string Trimmed = ZvkTrimConsole(Word);
    const std::string Name(ZvkDropCommandSlash(Trimmed));
    const size_t Length = ZvkConsoleTextLength(Name);
    // Lengths from 1 to 32 are looked up; an empty or longer word comes back with nothing filled
    // in.
    if (Length < 1 || Length > 32)
        return Lookup;
    // A command of the game's own with exactly this name is kept in Command even if a Quake III
    // row has the same name.
    Lookup.Command = ZvkFindConsoleCommand(Name);
    // Letter case is ignored, so CG_FOV finds cg_fov.
    for (const FZvkQ3CvarInfo& Row : Cvars)
        if (hv::ZvkEqualsIgnoreCase(Row.Name, Name))
        {
            Lookup.Q3Cvar = &Row;
            break;
        }
    // With no command of the typed name, the row's own setting is looked up in its place:
    // cg_thirdPerson leads to camera. A row with a null own setting, such as cg_draw2D, leaves
    // Command as it was.
    if (!Lookup.Command && Lookup.Q3Cvar && Lookup.Q3Cvar->OwnSetting)
        Lookup.Command = ZvkFindConsoleCommand(Lookup.Q3Cvar->OwnSetting);
    if (!Lookup.Command && !Lookup.Q3Cvar)
        Lookup.ForeignName = ZvkFindForeignName(Name);
    return Lookup;
}

// Fixed rows give their constant text and variables ask their getter. Command rows have no getter
// and give an empty string.
std::string ZvkQ3CvarValue(const FZvkQ3CvarInfo& Row, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context)
{
    if (Row.IsFixed())
        return Row.FixedOrCommand;
    std::string Text;
    if (Row.Getter)
        Row.Getter(Text, Preferences, Context);
    return Text;
}

// Builds the one-line answer for a row typed without a value: the Quake III value first, then the
// usage, then the game's own setting with its value in its own units. For cg_thirdPerson this can
// put 1 next to "camera is third".
std::string ZvkQ3CvarDescribe(const FZvkQ3CvarInfo& Row, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context)
{
    const std::string Name = Row.Name;
    const std::string Dot = "  \xC2\xB7  ";
    const std::string Value = ZvkQ3CvarValue(Row, Preferences, Context);
    // Fixed rows have an empty hint and no own setting, so they leave with their help text before
    // the usage is added.
    if (Row.IsFixed())
        return Name + ": " + Value + " (fixed)" + Dot + Row.HelpText;
    std::string Line = Name + ": " + Value + Dot + Name + " " + Row.ArgumentHint;
    if (Row.OwnSetting)
    {
        // The own name may belong to a plain command or to no command row; its value is added for
        // a setting alone.
        const FZvkConsoleCommandInfo* Own = ZvkFindConsoleCommand(Row.OwnSetting);
        Line += std::string("; Halvorinth's ") + Row.OwnSetting;
        if (Own && Own->bSetting)
            Line += " is " + ZvkGetSettingValue(Own, Preferences);
    }
    // The same number means a different view under each cg_fovAspectAdjust value, so these two
    // rows say which one is in force.
    if (Name == "cg_fov" || Name == "cg_zoomfov")
        Line += Context.bFovAspectAdjust ? " (cg_fovAspectAdjust 1)" : " (cg_fovAspectAdjust 0)";
    return Line;
}

// Joins name, hint, help, own setting and present value. With the frame rate shown, cg_drawFPS
// gives "cg_drawFPS 0|1: 1 shows your frame rate. Halvorinth's showfps. Now 1."
std::string ZvkQ3CvarHelpLine(const FZvkQ3CvarInfo& Row, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context)
{
    std::string Line = Row.Name;
    // Reads the first character to skip the blank before an empty hint, so the hint must not be
    // null.
    if (*Row.ArgumentHint)
        Line += std::string(" ") + Row.ArgumentHint;
    Line += std::string(": ") + Row.HelpText;
    if (Row.OwnSetting && !Row.IsFixed())
        Line += std::string(" Halvorinth's ") + Row.OwnSetting + ".";
    // Commands hold no value, and without this test their line would end in an empty "Now".
    if (Row.Kind != Command)
        Line += " Now " + ZvkQ3CvarValue(Row, Preferences, Context) + ".";
    return Line;
}

// Turns a command row and its argument into the game's own command line: sets with "fov 100"
// becomes "set fov 100". Any other kind of row gives an empty string.
std::string ZvkExpandQ3Command(const FZvkQ3CvarInfo& Row, std::string_view ArgumentText)
{
    if (Row.Kind != Command || !Row.FixedOrCommand)
        return {};
    std::string Text = Row.FixedOrCommand;
    // Without a placeholder the argument is ignored, so savespawn with any words after it is still
    // "savepoint set".
    if (Text.find("%s") == std::string::npos)
        return Text;
    const std::string Argument = ZvkTrimConsole(ArgumentText);
    // The search goes on behind the inserted text. An argument that itself contains %s is
    // therefore left as typed, and cannot keep the loop replacing its own output forever.
    for (size_t At = Text.find("%s"); At != std::string::npos; At = Text.find("%s", At + Argument.size()))
        Text.replace(At, 2, Argument);
    // An empty argument leaves the template's blank behind: "screenshot %s" becomes "screenshot "
    // and is cut to "screenshot".
    while (!Text.empty() && Text.back() == ' ')
        Text.pop_back();
    return Text;
}

std::string ZvkQ3CvarName(const FZvkQ3CvarInfo& Row)
{
    return Row.Name;
}
