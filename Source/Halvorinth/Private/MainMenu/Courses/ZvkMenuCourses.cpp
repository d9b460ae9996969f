/*
 * Answers the main menu's questions about courses: which one to preselect, which leaderboard the
 * edited preferences lead to, which runs that board holds and which note explains it.
 * BoardCourseId picks the course, PendingModifierMask turns the edited weapons into bits for it,
 * and PendingBoardLabel and BoardAvailabilityNote put the result into words. Race and server state
 * is asked of the pawn on every call, while edits come from Pending and are compared with the
 * saved profile. Pictures are loaded by separate calls and simply looked up afterwards.
 */
#include "Game/MainMenu/Public/ZvkMenuCourses.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/MainMenu/Public/ZvkLaunchCards.h"
#include "Game/MainMenu/Public/ZvkMenuPending.h"
#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkMapHashCache.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Draw/ZvkUiBrush.h"

namespace
{
constexpr const char* MenuStartCourse = "hv_vector";
constexpr const char* PlainStyle = "CPM";

const FZvkPreferences& Saved()
{
    return FZvkLocalProfile::Get().GetPreferences();
}

std::string StyleOrPlain(const std::string& Style)
{
    return Style.empty() ? PlainStyle : Style;
}

// Replaces only the first "%s", and Pattern must contain one: without it find returns npos and
// replace throws std::out_of_range. Value goes in verbatim, so a percent sign inside it does no
// harm.
std::string Filled(std::string_view Pattern, std::string_view Value)
{
    std::string Text(Pattern);
    Text.replace(Text.find("%s"), 2, Value);
    return Text;
}

// The content texture decoded here, so that a damaged file never reaches
// the renderer: it gives no brush at all.
std::shared_ptr<const hv::UiBrush> PictureBrush(const std::string& Package, float Width, float Height)
{
    // The asset name is whatever follows the last slash, so "/Game/UI/Guns/T_gun_x" gives
    // "T_gun_x" and the path below becomes "/Game/UI/Guns/T_gun_x.T_gun_x". With no slash, npos +
    // 1 wraps to 0 and the whole string is the name.
    const std::string Name = Package.substr(Package.rfind('/') + 1);
    const std::string File = hv::AssetRegistry::ContentFileFor(Package);
    if (File.empty())
        return nullptr;
    hv::Image Decoded;
    std::string Error;
    if (!hv::ReadImageFile(File, Decoded, Error) || Decoded.Width <= 0 || Decoded.Height <= 0)
        return nullptr;
    const std::string Path = Package + "." + Name;
    std::shared_ptr<hv::Texture2D> Texture = hv::Texture2D::CreateTransient(Decoded.Width, Decoded.Height, nullptr, Path);
    if (!Texture || !Texture->WritePixels(std::move(Decoded.Rgba)))
        return nullptr;
    auto Brush = std::make_shared<hv::UiBrush>();
    Brush->Name = Path;
    Brush->Image = std::move(Texture);
    // The size the caller wants it drawn at, which need not match the decoded pixel size.
    Brush->ImageSize = {Width, Height};
    return Brush;
}

bool HasForceJump(uint32_t Bits)
{
    return (Bits & ZVK_LOADOUT_FJ) != 0;
}

bool HasHaste(uint32_t Bits)
{
    return (Bits & ZVK_LOADOUT_HS) != 0;
}
}

// CoursePictures starts as an empty set, not null, because CoursePicture dereferences it without a
// check and may be called before LoadCoursePictures.
FZvkMenuCourses::FZvkMenuCourses(const FZvkMenuPending& InPending, FZvkMenuCoursesHooks InHooks)
    : CoursePictures(std::make_shared<const FZvkCoursePictures>()), Pending(InPending), Hooks(std::move(InHooks))
{
}

AZvkPawn* FZvkMenuCourses::Pawn() const
{
    return Hooks.GetPawn ? Hooks.GetPawn() : nullptr;
}

// True only when there is a pawn, which is why callers dereference Pawn() straight after it. The
// hook must therefore give the same answer for both calls.
bool FZvkMenuCourses::IsInRace() const
{
    return Pawn() && Hooks.IsInRace && Hooks.IsInRace();
}

// Takes a pointer to member, so one check serves every feature flag. Offline, or with no lobby
// client, the answer is false: nothing is reported as lacking unless a server is there to lack it.
bool FZvkMenuCourses::ServerLacks(bool FZvkServerFeatures::*Feature) const
{
    const AZvkPawn* Racer = Pawn();
    const FZvkLobbyClient* Client = Racer ? Racer->GetLobbyClient() : nullptr;
    return Racer && Racer->IsOnline() && Client && !(Client->Features.*Feature);
}

void FZvkMenuCourses::LoadCoursePictures()
{
    std::vector<std::string> Ids;
    for (const FZvkCourseInfo& Course : FZvkCourseCatalog::Get().GetCourses())
        if (ZvkIsValidCourseId(Course.Id))
            Ids.push_back(Course.Id);
    // Swaps in a whole new set instead of adding to the current one; whoever still shares the
    // former set keeps it unchanged.
    CoursePictures = std::make_shared<const FZvkCoursePictures>(FZvkCoursePictures::Load(Ids));
}

void FZvkMenuCourses::LoadGunPictures()
{
    if (ZvkQuakeArsenalOnly())
        return;
    for (int32_t Index = 0; Index < ZvkGunCount(); ++Index)
    {
        const std::string Id = ZvkGunInfoAt(Index).Id;
        // A gun whose picture can't be read gets no entry here, so one bad file doesn't stop the
        // rest from loading.
        if (std::shared_ptr<const hv::UiBrush> Brush = PictureBrush("/Game/UI/Guns/T_gun_" + Id, ZvkGunPictureWidth, ZvkGunPictureHeight))
            GunPictures[Id] = std::move(Brush);
    }
}

const hv::UiBrush* FZvkMenuCourses::CoursePicture(const std::string& CourseId) const
{
    return CoursePictures->Find(CourseId);
}

// Tries the server's course, then the pawn's own, then the last course saved, then "hv_vector".
// The first two count only while online, and an online pawn with neither falls through to the
// saved course.
std::string FZvkMenuCourses::DefaultCourseId() const
{
    if (const AZvkPawn* Racer = Pawn(); Racer && Racer->IsOnline())
    {
        const std::string Course = !Racer->CourseState().GetServerCourseId().empty() ? Racer->CourseState().GetServerCourseId() : Racer->GetCourseId();
        if (!Course.empty())
            return ZvkNormalizeCourseId(Course);
    }
    const std::string Last = ZvkNormalizeCourseId(Saved().lastCourse);
    return Last.empty() ? MenuStartCourse : Last;
}

std::string FZvkMenuCourses::BoardCourseId() const
{
    // A roguelite run doesn't count as racing a course here, so the board then follows the menu's
    // selection.
    if (IsInRace() && !Pawn()->RogueRun->IsActive())
        return ZvkNormalizeCourseId(Pawn()->GetCourseId());
    return Pending.SelectedCourseId;
}

// Zero also covers the cases where movement weapons can't apply. Otherwise the edited weapons pass
// through the board course's effective loadout first, so the mask can differ from the raw bits
// that BoardAvailabilityNote tests.
uint32_t FZvkMenuCourses::PendingModifierMask() const
{
    if (!ZvkMovementWeaponsSupported() || (Pawn() && Pawn()->RogueRun->IsActive()))
        return 0;
    return ZvkModifierBitsOf(ZvkCourseEffectiveLoadout(BoardCourseId(), Pending.PendingPreferences.movementWeapons));
}

std::string FZvkMenuCourses::PendingBoardLabel() const
{
    return ZvkReplaceStyleNamesForDisplay(
        ZvkAppendLoadoutTag(StyleOrPlain(Pending.PendingPreferences.movement), zvk_loadout_name(PendingModifierMask()), true));
}

// Gives the first reason that applies, from the widest (the build) to the narrowest (the course
// being raced). An empty string means there is nothing to explain.
std::string FZvkMenuCourses::MovementWeaponsNote() const
{
    if (!ZvkMovementWeaponsSupported())
        return "Movement weapons are unavailable: this build's physics library is out of date.";
    if (Pawn() && Pawn()->RogueRun->IsActive())
        return "A roguelite run keeps its own rules. Movement weapons apply on the courses.";
    if (IsInRace() && Pawn()->CourseHasMapWeapons())
        return CourseWeaponsNote(Pawn()->GetCourseId());
    return {};
}

std::string FZvkMenuCourses::CourseWeaponsNote(const std::string& CourseId) const
{
    const std::string Id = ZvkNormalizeCourseId(CourseId);
    const std::string Name = Id.empty() ? std::string() : ZvkCourseDisplayName(Id);
    return Filled("%s hands out its own weapons, so it keeps its own leaderboards. Your choice applies on every other course.", Name);
}

// The first matching case wins, so the order is the priority: a missing server board for Force
// Jump or haste comes before anything about the course, and what Apply would do comes before the
// general descriptions.
std::string FZvkMenuCourses::BoardAvailabilityNote() const
{
    const FZvkPreferences& Edited = Pending.PendingPreferences;
    const uint32_t Bits = ZvkModifierBitsOf(Edited.movementWeapons);
    if (HasForceJump(Bits) && ServerLacks(&FZvkServerFeatures::bForceJump))
        return "This server has not enabled Force Jump boards yet. These runs are saved on this PC.";
    if (HasHaste(Bits) && ServerLacks(&FZvkServerFeatures::bHasteBoards))
        return "This server has not enabled haste boards yet. These runs are saved on this PC.";
    // With Force Jump or haste chosen this note is passed over, so that the course note further
    // down can still add its sentence about the FJ1 leaderboard.
    if (const std::string Note = MovementWeaponsNote(); !Note.empty() && !HasForceJump(Bits) && !HasHaste(Bits))
        return Note;
    const std::string Board = BoardCourseId();
    if (ZvkCourseHandsOutWeapons(Board))
        return CourseWeaponsNote(Board) + (HasForceJump(Bits) ? " Force Jump uses a separate FJ1 leaderboard." : "");
    const std::string Label = PendingBoardLabel();
    // Compares modifier bits, not the saved text, so two spellings of the same set are no change.
    // Outside a race it is false, since there is no run to restart.
    const bool bApplyMattersNow =
        IsInRace() && (Bits != ZvkModifierBitsOf(Saved().movementWeapons) || !ZvkSameBoardStyle(Edited.movement, Saved().movement));
    // Pawn() needs no null check here: bApplyMattersNow implies IsInRace, which implies a pawn.
    // Spectators and demo viewers have no run to restart, so their wording speaks of joining.
    if (bApplyMattersNow && (Pawn()->Mode().Is(EZvkPawnMode::Spectate) || Pawn()->IsDemoActive()))
        return Filled("Apply, and you race %s when you join.", Label);
    if (bApplyMattersNow)
        return Filled("Apply restarts your run at the spawn on %s, as a style change does.", Label);
    // Reached outside a race, or when the edits match what is saved.
    if (Bits == 0)
        return Filled("No modifiers: the standard %s leaderboards.", Label);
    if (ServerLacks(&FZvkServerFeatures::bLoadouts))
        return "This server keeps standard leaderboards only, so these runs are saved on this PC.";
    return Filled("Leaderboards of their own, apart from %s's. Changing the set restarts your run at the spawn.",
                  ZvkReplaceStyleNamesForDisplay(StyleOrPlain(Edited.movement)));
}

std::vector<FZvkCourseInfo> FZvkMenuCourses::MenuCourseList() const
{
    const AZvkPawn* Racer = Pawn();
    const FZvkLobbyClient* Client = Racer ? Racer->GetLobbyClient() : nullptr;
    // A server that runs map sessions offers courses this PC has yet to fetch.
    if (Racer && Racer->IsOnline() && Client && Client->Features.bMapSessions)
        return FZvkCourseCatalog::Get().GetCourses();
    // Despite its name, GetCourseIds returns full course records, as GetCourses does.
    return FZvkCourseCatalog::Get().GetCourseIds();
}

// A board is identified by course, style, map file, rules and loadout together. Runs set on
// another version of the map hash differently and so don't appear.
std::vector<FZvkRunRecord> FZvkMenuCourses::PendingBoardRuns(const std::string& CourseId) const
{
    const FZvkPreferences& Edited = Pending.PendingPreferences;
    const std::string Loadout = ZvkMovementWeaponsSupported() ? Edited.movementWeapons : std::string();
    // The same effective loadout must feed both the rules hash and the lookup, or the two would
    // describe different boards.
    const std::string Effective = ZvkCourseEffectiveLoadout(CourseId, Loadout);
    const std::string MapFile = ZvkCourseVariantPath(CourseId, 0, {});
    const std::string FullPath = hv::ZvkIsAbsolutePath(MapFile) ? MapFile : hv::ZvkMakeAbsolutePath(MapFile, hv::ZvkProjectDir());
    const uint32_t MapHash = MapFile.empty() ? 0 : ZvkGetMapFileHash(FullPath);
    // Zero stands for no map file or no usable hash; the board is then empty, without asking the
    // profile.
    if (MapHash == 0)
        return {};
    const uint32_t RulesHash = ZvkCourseRulesHash(CourseId, Edited.movement, Effective);
    return ZvkBestRunPerRacer(FZvkLocalProfile::Get().GetBoardRuns(CourseId, Edited.movement, MapHash, RulesHash, Effective, false));
}

bool ZvkCourseHandsOutWeapons(const std::string& CourseId)
{
    const std::string Id = ZvkNormalizeCourseId(CourseId);
    // The first match decides. An empty id matches only a catalogue entry whose own id is empty,
    // other ids match regardless of case, and an unlisted course counts as handing out nothing.
    for (const FZvkCourseInfo& Course : FZvkCourseCatalog::Get().GetCourseIds())
        if ((Id.empty() && Course.Id.empty()) || (!Id.empty() && hv::ZvkEqualsIgnoreCase(Course.Id, Id)))
            return Course.bWeapons;
    return false;
}
