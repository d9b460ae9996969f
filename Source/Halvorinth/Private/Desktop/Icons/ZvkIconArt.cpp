/*
 * Turns an icon's name and size into a skin texture and paints it on whole screen pixels. A name
 * is a pixel icon, the logo or a modifier icon; other names resolve to an empty texture and paint
 * nothing. Painting settles the pixel size first, because the texture may depend on it, then finds
 * the brush and centres the picture in its room. The scope object at the end keeps the art
 * installed for its own lifetime.
 */
#include "Game/Desktop/Public/ZvkIconArt.h"

#include "Game/Kit/Public/ZvkUiStyle.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string_view>

namespace
{
// Halves go up: 1.5 gives 2, and -1.5 gives -1.
int32_t Round(float Value)
{
    return static_cast<int32_t>(std::floor(Value + 0.5f));
}

bool IsModifierIcon(const std::string& Name)
{
    return Name.size() >= 2 && (Name[0] == 'm' || Name[0] == 'M') && Name[1] == ':';
}

// Keys may come from a server's modifier list: only a plain word names a
// picture, never a path into the content folder.
bool IsPlainKey(std::string_view Key)
{
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold.
    return !Key.empty() && Key.size() <= 32 &&
           std::all_of(Key.begin(), Key.end(), [](char C) { return std::isalnum(static_cast<unsigned char>(C)) || C == '_'; });
}

std::string DialTexture(int32_t Pixels)
{
    if (Pixels > 24)
        return Pixels > 256 ? "T_Dial64_512" : "T_Dial64_256";
    // The strict comparison below keeps the earlier, smaller size on a tie: for 19, 18 replaces
    // 16, and 20 is equally near and does not replace 18. Anything under 16 stays at 16.
    int32_t Best = 16;
    for (const int32_t Candidate : {18, 20, 22, 24})
        if (std::abs(Candidate - Pixels) < std::abs(Best - Pixels))
            Best = Candidate;
    return "T_Dial16_" + std::to_string(Best);
}
}

bool ZvkIsPixelIcon(const std::string& Name)
{
    static const std::set<std::string> Names{
        "chat",     "help",    "trophy",     "term",     "door1",    "door0",     "film",      "person",    "map",
        "flag",     "eye",     "note",       "pencil",   "gear",     "globe",     "quit",      "search",    "refresh",
        "speaker",  "bell",    "ghost",      "medal3",   "sdb_db",   "sdb_root",  "sdb_srv",   "sdb_srvoff", "sdb_fold",
        "sdb_fopen", "sdb_board", "sdb_clock", "sdb_query", "sdb_run", "sdb_stop", "sdb_save",
    };
    return Names.contains(Name);
}

float ZvkIconDesiredSize(const std::string& Name, float Size)
{
    if (!ZvkIsPixelIcon(Name))
        return Size;
    return std::max(Size, 12.0f * static_cast<float>(std::max(1, Round(Size / 12.0f))));
}

std::string ResolveIconTexture(const std::string& Name, int32_t Pixels)
{
    if (ZvkIsPixelIcon(Name))
        return "T_Px_" + Name;
    if (Name == "logo")
        return DialTexture(Pixels);
    if (IsModifierIcon(Name))
    {
        // IsModifierIcon has ensured two characters, so substr cannot throw. A bare "m:" leaves an
        // empty key, which is refused next.
        const std::string Key = Name.substr(2);
        if (!IsPlainKey(Key))
            return {};
        if (Pixels == 16 || Pixels == 24 || Pixels == 32)
            return "T_Mod_" + Key + "_" + std::to_string(Pixels);
        return "T_Mod_" + Key + "_32_Smooth";
    }
    return {};
}

// Returns the next free layer: Layer itself when nothing was painted, else one more.
int32_t ZvkPaintIcon(const std::string& Name, float Size, const FZvkPaintTarget& Target, int32_t Layer, const hv::LinearColor& Tint)
{
    const FZvkPixelRect R = ZvkSnapGeometryRect(Target.Geometry);
    const int32_t W = R.Width();
    const int32_t H = R.Height();
    if (W < 1 || H < 1 || Tint.A <= 0.0f)
        return Layer;
    // Size is in widget units and the rest in screen pixels: 18 units at a scale of 1.5 want 27.
    const float Wanted = std::max(Target.Geometry.ToScreen.ScaleX(), 0.0001f) * Size;
    const int32_t Room = std::min(W, H);
    int32_t Pixels = 0;
    if (ZvkIsPixelIcon(Name))
    {
        const int32_t Snapped = 12 * std::max(1, Round(Wanted / 12.0f));
        // The small addend absorbs float error just below a whole multiple. At least one twelve is
        // kept, so the icon may overflow a smaller room.
        const int32_t Fitting = std::max(12, 12 * static_cast<int32_t>(std::floor(static_cast<float>(Room) / 12.0f + 0.01f)));
        Pixels = std::min(Snapped, Fitting);
    }
    else
        Pixels = std::max(1, Round(std::min(Wanted, static_cast<float>(Room))));
    const std::string Texture = ResolveIconTexture(Name, Pixels);
    const FZvkUiBrush* Brush = Texture.empty() ? nullptr : FZvkUiStyle::SkinImageBrush(Texture, false);
    if (!Brush)
        return Layer;
    // The small dials are drawn pixel for pixel.
    if (Name == "logo" && Pixels <= 24)
        if (const std::shared_ptr<hv::Texture2D> Found = FZvkUiStyle::FindSkinTexture(Texture))
            Pixels = std::min(Found->SizeX, Room);
    // floor on the float half keeps negative gaps consistent: a gap of -3 gives -2, where integer
    // division would give -1.
    const int32_t Left = R.Left + static_cast<int32_t>(std::floor((W - Pixels) / 2.0f));
    const int32_t Top = R.Top + static_cast<int32_t>(std::floor((H - Pixels) / 2.0f));
    ZvkPaintRect(Target, Layer, {Left, Top, Left + Pixels, Top + Pixels}, Tint, Brush);
    return Layer + 1;
}

FZvkScopedDesktopIconArt::FZvkScopedDesktopIconArt()
{
    ZvkIconArt().Set(std::make_shared<FZvkDesktopIconArt>());
}

FZvkScopedDesktopIconArt::~FZvkScopedDesktopIconArt()
{
    // Clears the art rather than restoring what was set before, so two such scopes should not
    // overlap.
    ZvkIconArt().Set(nullptr);
}
