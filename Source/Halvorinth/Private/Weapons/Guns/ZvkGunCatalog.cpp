/*
 * Holds a fixed table of eight guns and turns ids, typed words and numbers into row indices, which
 * other functions here turn back into rows, accent colours and list text. Row order is the shared
 * contract: an index is a zero-based row, while players type and read the same row plus one.
 * Lookups report "none" and an unknown gun through two separate constants, so callers must check
 * an index before using it as a row.
 */
#include "Game/Weapons/Public/ZvkGunCatalog.h"

#include "Game/Weapons/Public/ZvkWeaponFinishes.h"

#include "Platform/Public/Text/ZvkAsciiText.h"
#include "zvk.h"

#include <array>
#include <cctype>

namespace
{
// Reordering rows changes both the indices and the numbers players type; rifle_hammer is row 2 and
// is typed as 3.
constexpr std::array<FZvkGunInfo, 8> Guns = {{
    {"rifle_auto", "Assault rifle", "AR", 4, "S_gun_rifle_auto", "S_gun_ready",
     0.22f, 1.0f, 0.34f, 0.9f, 2.2f, 3.2f, 1.2f, 12.0f, 1.0f, 0.05f, 0.35f, 0.9f, 1.0f, 1.1f, 0.125f, 0.72f},
    {"rifle_ak", "Battle rifle", "BR", 5, "S_gun_rifle_ak", "S_gun_ready",
     0.24f, 1.0f, 0.42f, 1.0f, 2.6f, 3.8f, 1.6f, 10.0f, 1.15f, 0.055f, 0.45f, 1.0f, 1.15f, 1.0f, 0.145f, 0.7f},
    {"rifle_hammer", "Hammer rifle", "HR", 6, "S_gun_rifle_hammer", "S_gun_ready",
     0.26f, 1.0f, 0.8f, 1.1f, 3.4f, 5.0f, 1.0f, 9.0f, 1.3f, 0.06f, 0.0f, 1.2f, 1.3f, 1.3f, 0.145f, 0.7f},
    {"pistol_heavy", "Hand cannon", "HC", 7, "S_gun_pistol_heavy", "S_gun_ready",
     0.28f, 1.0f, 1.1f, 1.3f, 2.6f, 6.5f, 2.5f, 8.0f, 1.6f, 0.07f, 0.0f, 1.1f, 0.95f, 0.78f, 0.16f, 0.94f},
    {"pistol_9mm", "Service pistol", "SP", 8, "S_gun_pistol_9mm", "S_gun_ready",
     0.2f, 1.0f, 0.5f, 1.0f, 2.0f, 5.0f, 1.5f, 13.0f, 1.1f, 0.045f, 0.2f, 0.8f, 0.7f, 0.52f, 0.125f, 0.95f},
    {"pistol_burst", "Burst pistol", "BP", 9, "S_gun_pistol_burst", "S_gun_ready",
     0.18f, 1.0f, 0.36f, 0.9f, 1.8f, 4.0f, 1.2f, 14.0f, 1.0f, 0.04f, 0.3f, 0.8f, 0.7f, 0.52f, 0.125f, 0.95f},
    {"sniper_semi", "Marksman rifle", "MR", 10, "S_gun_sniper_semi", "S_gun_ready",
     0.28f, 1.0f, 0.9f, 1.2f, 3.2f, 4.0f, 0.8f, 8.0f, 1.5f, 0.06f, 0.0f, 1.3f, 1.3f, 1.55f, 0.145f, 0.66f},
    {"sniper_heavy", "Heavy sniper", "HS", 11, "S_gun_sniper_heavy", "S_gun_bolt",
     0.32f, 1.0f, 1.4f, 1.4f, 3.4f, 3.6f, 1.5f, 5.0f, 2.2f, 0.09f, 0.0f, 1.8f, 1.8f, 2.45f, 0.23f, 0.62f},
}};

// Exact, case-sensitive match; constexpr so that the pistol's row below is found at compile time.
constexpr int32_t RowOfId(std::string_view Id)
{
    for (size_t Row = 0; Row < Guns.size(); ++Row)
        if (Id == Guns[Row].Id)
            return static_cast<int32_t>(Row);
    return ZvkGunNotFound;
}

constexpr int32_t ServicePistolRow = RowOfId("pistol_9mm");
// Renaming or dropping the pistol's id stops the build here instead of handing out a not-found
// index at run time.
static_assert(ServicePistolRow >= 0, "the catalogue holds the service pistol");

std::string_view TrimSpace(std::string_view Text)
{
    // The cast matters: isspace is undefined for negative char values other than EOF, which
    // non-ASCII bytes can produce.
    while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.front())))
        Text.remove_prefix(1);
    while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.back())))
        Text.remove_suffix(1);
    return Text;
}

// An optional sign, digits and at most one decimal point; the leading
// integer part, or false.
bool LeadingIntegerOfNumber(std::string_view Text, long long& OutValue)
{
    size_t At = 0;
    bool bNegative = false;
    if (At < Text.size() && (Text[At] == '+' || Text[At] == '-'))
        bNegative = Text[At++] == '-';
    bool bDigits = false;
    bool bPoint = false;
    long long Whole = 0;
    for (; At < Text.size(); ++At)
    {
        const char C = Text[At];
        if (C == '.' && !bPoint)
            bPoint = true;
        else if (std::isdigit(static_cast<unsigned char>(C)))
        {
            bDigits = true;
            // Digits stop accumulating once Whole reaches a million, so long input cannot overflow
            // yet stays far above any gun number. Digits after the point are checked but dropped:
            // "3.7" gives 3.
            if (!bPoint && Whole < 1000000)
                Whole = Whole * 10 + (C - '0');
        }
        else
            return false;
    }
    OutValue = bNegative ? -Whole : Whole;
    // Rejects empty text, a lone sign and a lone point.
    return bDigits;
}
}

int32_t ZvkGunCount()
{
    return static_cast<int32_t>(Guns.size());
}

const FZvkGunInfo& ZvkGunInfoAt(int32_t Index)
{
    // Out-of-range indices clamp to the end rows: -1 reads row 0 and 12 reads row 7. The 7 must
    // follow the table's size.
    return Guns[static_cast<size_t>(Index < 0 ? 0 : Index > 7 ? 7 : Index)];
}

hv::LinearColor ZvkGunAccentColor(int32_t Index)
{
    return ZvkWeaponStyleForKind(ZvkGunInfoAt(Index).ModelKind).Accent;
}

int32_t ZvkGunIndexFromId(std::string_view Id)
{
    return Id == "none" ? ZvkNoGunIndex : RowOfId(Id);
}

int32_t ZvkServicePistolIndex()
{
    return ServicePistolRow;
}

// Ignores case and outer spaces, trying the off words first, then ids and short names, then
// numbers: " hr " and "3" both give row 2.
int32_t ZvkGunIndexFromArg(std::string_view Arg)
{
    const std::string_view Text = TrimSpace(Arg);
    if (hv::ZvkEqualsIgnoreCase(Text, "none") || hv::ZvkEqualsIgnoreCase(Text, "off"))
        return ZvkNoGunIndex;
    for (int32_t i = 0; i < ZvkGunCount(); ++i)
    {
        const FZvkGunInfo& Row = Guns[static_cast<size_t>(i)];
        if (hv::ZvkEqualsIgnoreCase(Text, Row.Id) || hv::ZvkEqualsIgnoreCase(Text, Row.ShortName))
            return i;
    }
    long long Number = 0;
    if (LeadingIntegerOfNumber(Text, Number) && Number >= 1 && Number <= 8)
        return static_cast<int32_t>(Number - 1);
    return ZvkGunNotFound;
}

int32_t ZvkDefaultGunIndex()
{
    const zvk_gun* First = zvk_gun_table();
    // A missing table or name yields not found, as does a name that differs from the ids here even
    // in case.
    return First && First->name ? ZvkGunIndexFromId(First->name) : ZvkGunNotFound;
}

std::string ZvkGunListText()
{
    std::string Text = "none No Weapon";
    for (int32_t i = 0; i < ZvkGunCount(); ++i)
    {
        const FZvkGunInfo& Row = Guns[static_cast<size_t>(i)];
        // Builds "none No Weapon, 1 AR Assault rifle, 2 BR Battle rifle" and so on.
        Text += ", " + std::to_string(i + 1) + " " + Row.ShortName + " " + Row.Name;
    }
    return Text;
}
