#pragma once

#include "Game/Profile/Public/ZvkSurfaceColors.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <span>
#include <string>

// One demo's metadata, as the archive's metadata JSON holds it.
struct FZvkDemoMeta
{
    // 64 lower-case hex digits of the recording identity; empty for none.
    std::string OwnerHash;
    // 32 lower-case hex digits.
    std::string Id;
    std::string Player;
    std::string Character = "relay";
    std::string Color;
    std::string CreatedAt;
    std::string Course;
    // CPM, LEGACY, FLUX or SLICK.
    std::string Mode;
    uint32_t MapHash = 0;
    uint32_t RulesHash = 0;
    std::string Loadout;
    FZvkSurfaceColors SurfaceColors;
    int32_t Gun = 0;
    int32_t TickMs = 8;
    int32_t StartFrame = 0;
    // -1 while unknown.
    int32_t FinishFrame = -1;
    double Seconds = 0.0;
    bool bSegmented = false;
    bool bQ3Weapons = false;
    bool bEligible = true;
    bool bPersonalBest = false;
    bool bRecord = false;

    // Condensed when serialised; the key order is part of the file.
    hv::FZvkJson ToJson() const;
    // Strict: every rule against the header's frame count and version
    // holds, or the whole metadata is refused and OutMeta left as it was.
    static bool FromJson(std::span<const uint8_t> Bytes, int32_t FrameCount, uint32_t Version, FZvkDemoMeta& OutMeta);
};

// The condensed UTF-8 text of the metadata as the archive stores it.
std::string ZvkDemoMetaText(const FZvkDemoMeta& Meta);

// Exactly 32 characters 0-9 and a-f.
bool ZvkIsDemoId(std::string_view Text);

// A time as whole milliseconds, halves up.
int64_t ZvkWholeMilliseconds(double Seconds);
