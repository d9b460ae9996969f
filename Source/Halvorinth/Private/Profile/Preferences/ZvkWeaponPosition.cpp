/*
 * Reads, limits and writes the weapon's on-screen offsets: one for all weapons and optional
 * overrides for single slots. Reading and writing both clamp every axis. Writing merges into the
 * JSON already there, so members this code does not know are kept.
 */
#include "Game/Profile/Public/ZvkWeaponPosition.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
// These lower-case names are also the JSON keys of the overrides, and lookups by them expect that
// spelling.
constexpr const char* SlotNames[] = {"gauntlet", "machinegun", "rocket", "plasma", "grenade", "bfg"};
constexpr double Reach = 20;

// Limits to -20 through 20, so 35 becomes 20 and -21.5 becomes -20. The finite test comes first,
// so NaN and both infinities become 0 and not a limit.
double ClampComponent(double Value)
{
    return std::isfinite(Value) ? std::max(std::min(Value, Reach), -Reach) : 0;
}

// All three axes must be present and finite. They are gathered in Values first, so OutOffset is
// untouched on failure.
bool ReadOffset(const hv::FZvkJson& Object, const char* Name, FZvkWeaponOffset& OutOffset)
{
    const auto Member = Object.find(Name);
    if (Member == Object.end() || !Member->is_object())
        return false;
    double Values[3];
    const char* Axes[] = {"x", "y", "z"};
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        const auto Value = Member->find(Axes[Axis]);
        if (Value == Member->end() || !Value->is_number())
            return false;
        Values[Axis] = Value->get<double>();
        if (!std::isfinite(Values[Axis]))
            return false;
    }
    OutOffset = ZvkClampWeaponOffset({Values[0], Values[1], Values[2]});
    return true;
}

void WriteOffset(hv::FZvkJson& Object, const char* Name, const FZvkWeaponOffset& Offset)
{
    const auto Existing = Object.find(Name);
    hv::FZvkJson Member = Existing != Object.end() && Existing->is_object() ? *Existing : hv::FZvkJson::object();
    Member["x"] = Offset.X;
    Member["y"] = Offset.Y;
    Member["z"] = Offset.Z;
    Object[Name] = std::move(Member);
}

hv::FZvkJson ObjectMemberOrEmpty(const hv::FZvkJson& Object, const char* Name)
{
    const auto Member = Object.find(Name);
    return Member != Object.end() && Member->is_object() ? *Member : hv::FZvkJson::object();
}
}

bool ZvkIsWeaponPositionSlot(std::string_view Name)
{
    return std::any_of(std::begin(SlotNames), std::end(SlotNames), [&](const char* Slot) { return hv::ZvkEqualsIgnoreCase(Name, Slot); });
}

FZvkWeaponOffset ZvkClampWeaponOffset(const FZvkWeaponOffset& Offset)
{
    return {ClampComponent(Offset.X), ClampComponent(Offset.Y), ClampComponent(Offset.Z)};
}

// Unknown slots are dropped and known ones stored in lower case. Names that differ only in case
// fall on one entry, where the last one visited wins.
FZvkWeaponPositions ZvkSanitizeWeaponPosition(const FZvkWeaponPositions& Positions)
{
    FZvkWeaponPositions Clean;
    Clean.All = ZvkClampWeaponOffset(Positions.All);
    for (const auto& [Slot, Offset] : Positions.Overrides)
        if (ZvkIsWeaponPositionSlot(Slot))
            Clean.Overrides[hv::ZvkLowerAscii(Slot)] = ZvkClampWeaponOffset(Offset);
    return Clean;
}

FZvkWeaponPositions ZvkReadWeaponPosition(const hv::FZvkJson& Root)
{
    FZvkWeaponPositions Positions;
    const auto Block = Root.find("weaponPosition");
    if (Block == Root.end() || !Block->is_object())
        return Positions;
    // The result is ignored on purpose of the flow: without a usable "all" the default offset
    // stays, and the overrides are still read.
    ReadOffset(*Block, "all", Positions.All);
    const auto Overrides = Block->find("overrides");
    if (Overrides == Block->end() || !Overrides->is_object())
        return Positions;
    // Walks the known slots and not the file's members, so unknown names are skipped and one bad
    // slot does not affect the others.
    for (const char* Slot : SlotNames)
    {
        FZvkWeaponOffset Offset;
        if (ReadOffset(*Overrides, Slot, Offset))
            Positions.Overrides[Slot] = Offset;
    }
    return Positions;
}

void ZvkWriteWeaponPosition(hv::FZvkJson& Root, const FZvkWeaponPositions& Positions)
{
    // Sanitising first gives the lower-case names that the find in the loop below depends on.
    const FZvkWeaponPositions Clean = ZvkSanitizeWeaponPosition(Positions);
    hv::FZvkJson Block = ObjectMemberOrEmpty(Root, "weaponPosition");
    WriteOffset(Block, "all", Clean.All);
    hv::FZvkJson Overrides = ObjectMemberOrEmpty(Block, "overrides");
    for (const char* Slot : SlotNames)
    {
        const auto Offset = Clean.Overrides.find(Slot);
        if (Offset != Clean.Overrides.end())
            WriteOffset(Overrides, Slot, Offset->second);
        else
            Overrides.erase(Slot);
    }
    // The inner object goes into the block before the block goes into Root, since each move hands
    // over the finished content.
    Block["overrides"] = std::move(Overrides);
    Root["weaponPosition"] = std::move(Block);
}
