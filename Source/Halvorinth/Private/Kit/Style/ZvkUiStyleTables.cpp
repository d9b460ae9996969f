/*
 * Holds the constant tables from which FZvkUiStyle builds its colours, gradients and name tones,
 * along with the list of skin textures to load early. Colours stay as CSS text here and are parsed
 * once, while the style is constructed. Each function returns a reference to a static array, so
 * nothing is copied and the references remain good while the program runs. Names are matched
 * without regard to case, but a renamed row must also be renamed wherever the style code asks for
 * it, or the lookup falls back to magenta or null.
 */
#include "Game/Kit/Style/ZvkUiStyleTables.h"

// The interface palette, in registration order.
const std::array<FZvkNamedCss, 78>& ZvkUiPaletteTable()
{
    // The size is part of the type and is repeated in the signature. One row too many does not
    // compile, but one too few leaves a blank row at the end that BuildPalette would still walk,
    // so change both numbers along with the rows. Names are given without the "HV.Color." prefix,
    // which BuildPalette adds.
    static const std::array<FZvkNamedCss, 78> Table{{
        {"Ink", "#e8ecf2"},
        {"Muted", "#aab2c0"},
        {"Dim", "#7b8494"},
        {"Cyan", "#3ce8ff"},
        {"Magenta", "#ff2fb4"},
        {"Orange", "#ffa453"},
        {"NeonBlue", "#a4c9ff"},
        {"Gold", "#ffd04a"},
        {"Accent", "#5a7aa2"},
        {"AccentHi", "#8fa9c9"},
        {"AccentLo", "#34506f"},
        {"AccentInk", "#ffffff"},
        {"NameSurface", "#4e5964"},
        {"NameStripe", "#57636f"},
        {"NameSelection", "#6a7886"},
        {"NameHeader", "#64707e"},
        {"NameInk", "#ffffff"},
        {"NameMuted", "#14171d"},
        {"NameLine", "rgba(0,0,0,.16)"},
        {"Desk", "#0b0c10"},
        {"FrameRing", "#07080b"},
        {"ButtonRing", "#0a0b0e"},
        {"Field", "#101318"},
        {"Pane", "#14171d"},
        {"CaptionText", "#fff"},
        {"CaptionTextInactive", "#c3c8d1"},
        {"ButtonText", "#eef1f6"},
        {"ButtonTextDisabled", "#808897"},
        {"FieldText", "#fff"},
        {"MenuText", "#e8ecf2"},
        {"MenuTextDisabled", "#7b8494"},
        {"MenuBarText", "#e6eaf0"},
        {"StatusText", "#cdd3dd"},
        {"GroupText", "#e3e8ef"},
        {"TabText", "#c9cfd9"},
        {"SegmentText", "#cdd3dd"},
        {"HeaderText", "#e6eaf0"},
        {"RowText", "#e3e8f0"},
        {"RowStripe", "rgba(255,255,255,.025)"},
        {"RowHover", "rgba(143,169,201,.08)"},
        {"RowFocusDots", "rgba(255,255,255,.8)"},
        {"ReadoutText", "#e6eaf0"},
        {"TagFill", "#2c3f58"},
        {"TagText", "#e8eef6"},
        {"CheckMark", "#e8eef6"},
        {"SliderTrack", "#0c0e12"},
        {"KeyText", "#1b1e24"},
        {"KeyRing", "#0b0d13"},
        {"KeyShadow", "#5c6476"},
        {"ScrollChecker", "#2a2e36"},
        {"ScrollGround", "#3a3f49"},
        {"ScrollArrow", "#e8ecf2"},
        {"PressedChecker", "rgba(255,255,255,.13)"},
        {"TaskText", "#e3e7ee"},
        {"TaskHint", "#9aa3b2"},
        {"TrayText", "#e3e7ee"},
        {"DesktopLabelBack", "rgba(0,0,0,.35)"},
        {"LcdText", "#8fe7ee"},
        {"FocusDots", "#fff"},
        {"WindowShadow", "rgba(0,0,0,.6)"},
        {"CaptionScan", "rgba(255,255,255,.035)"},
        {"MenuBarEdge", "rgba(0,0,0,.45)"},
        {"MenuBarLight", "rgba(255,255,255,.07)"},
        {"MenuBarOpen", "rgba(0,0,0,.12)"},
        {"LcdScan", "rgba(0,0,0,.22)"},
        {"TaskbarEdge", "#07080b"},
        {"TaskbarLight", "rgba(255,255,255,.3)"},
        {"TaskbarShadow", "rgba(0,0,0,.45)"},
        {"StartMenuShadow", "rgba(0,0,0,.6)"},
        {"UnreadFill", "#a8403a"},
        {"UnreadLight", "rgba(255,255,255,.3)"},
        {"GhostBorder", "rgba(200,212,228,.85)"},
        {"GhostRing", "rgba(0,0,0,.6)"},
        {"SettingTitle", "#eef2f9"},
        {"SettingHint", "#9ba5b6"},
        {"CommandTag", "#9fb6cf"},
        {"SettingLine", "rgba(0,0,0,.45)"},
        {"SettingLight", "rgba(255,255,255,.05)"},
    }};
    return Table;
}

// The vertical gradients as CSS stop lists, in storing order.
const std::array<FZvkNamedCss, 21>& ZvkUiGradientTable()
{
    // A stop is a colour with an optional position, as in "#717887 0" or the plain "#4a505c". The
    // second stop of Metal and of MetalButton also serves as a flat brush colour, so inserting a
    // stop before it changes "HV.Brush.Metal" or "HV.Brush.MetalButton" as well.
    static const std::array<FZvkNamedCss, 21> Table{{
        {"Metal", "#464c58 0,#383d48 30%,#2d313b 100%"},
        {"MetalButton", "#717887 0,#555c69 46%,#484e5a 54%,#525865 100%"},
        {"MetalButtonDown", "#363b45 0,#40454f 100%"},
        {"CaptionOnGloss", "rgba(255,255,255,.34) 0,rgba(255,255,255,.08) 46%,rgba(255,255,255,0) 52%,rgba(0,0,0,.14) 100%"},
        {"CaptionOnBase", "#6c8bb2 0,#4e6d94 52%,#3e5b80 100%"},
        {"CaptionOffGloss", "rgba(255,255,255,.22) 0,rgba(255,255,255,.05) 46%,rgba(255,255,255,0) 52%,rgba(0,0,0,.14) 100%"},
        {"CaptionOffBase", "#666c78 0,#525762 52%,#474c56 100%"},
        {"ButtonDefault", "#7d9bc1 0,#57779e 48%,#4a698f 54%,#52729a 100%"},
        {"CloseHover", "#b5605c 0,#93403d 50%,#7f3330 100%"},
        {"GroupLabel", "#4a505c,#3a3f4a"},
        {"Tab", "#4d535f,#3b404a"},
        {"TabOn", "#59606d,#41464f"},
        {"TabPane", "rgba(255,255,255,.035),rgba(0,0,0,.1)"},
        {"Card", "rgba(255,255,255,.05),rgba(0,0,0,.18)"},
        {"SegmentOn", "#3d5878,#4e6d93"},
        {"SliderFill", "#7f9cc1,#4a698f"},
        {"Taskbar", "#575d6a 0,#3c414c 12%,#2d313a 100%"},
        {"TaskDown", "#2a2e36,#353a44"},
        {"StartBanner", "#2c3f58,#5a7aa2"},
        {"KeyCap", "#f2f4f7 0,#cfd4dc 70%,#a5acb8 100%"},
        {"Lcd", "#071216,#0b1b20"},
    }};
    return Table;
}

// Colour sets for player-name lists: Base, Stripe, Selection, Header, Muted.
const std::array<FZvkNameToneRow, 2>& ZvkUiNameToneTable()
{
    // The first row is the fallback for an unknown Id, so its place matters. The Id becomes part
    // of style keys such as "HV.Row.Name.night". The night colours repeat the palette's
    // NameSurface, NameStripe, NameSelection, NameHeader and NameMuted but are stored separately,
    // so an edit to one does not reach the other.
    static const std::array<FZvkNameToneRow, 2> Table{{
        {"night", "Night slate (default)", {"#4e5964", "#57636f", "#6a7886", "#64707e", "#14171d"}},
        {"graphite", "Graphite (classic)", {"#697684", "#6a7886", "#6a7886", "#64707e", "#14171d"}},
    }};
    return Table;
}

// Loaded ahead of the first frames that show the desktop.
const std::array<const char*, 22>& ZvkUiSkinPreloadList()
{
    // Bare texture names, from which SkinTexture makes the full path. The count must match the
    // entries: a missing one would leave a null pointer, which PreloadSkins would turn into a
    // string_view. T_Grain is already cached when the style has been built, so its entry costs
    // just a lookup.
    static const std::array<const char*, 22> Names{
        "T_Grain",      "T_Dial16_16",   "T_Dial16_18",   "T_Dial16_20",   "T_Dial16_22",  "T_Dial16_24",
        "T_Dial64_256", "T_Dial64_512",  "T_CapClose_12", "T_CapClose_16", "T_CapClose_24", "T_Ping_1",
        "T_Ping_2",     "T_Ping_3",      "T_Ping_4",      "T_Led_cyan",    "T_Led_red",    "T_Led_green",
        "T_Led_off",    "T_SizeGrip",    "T_Shadow_B36",  "T_Shadow_B20",
    };
    return Names;
}
