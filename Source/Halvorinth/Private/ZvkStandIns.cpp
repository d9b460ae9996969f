/*
 * Registers the figure, HUD and map classes with the class registry and gives some of them their
 * behaviour. Original maps are reported as unavailable, map events are left unhandled, and a ghost
 * figure builds its root and trail mesh. The rest saves and loads a ghost's character and gun as
 * JSON beside the replay, accepted again only while the replay's hash still matches.
 */
#include "ZvkStandIns.h"

#include "ZvkClassRegistry.h"
#include "ZvkContentHashes.h"
#include "ZvkFileSystem.h"
#include "ZvkGuid.h"
#include "ZvkJson.h"
#include "ZvkPawn.h"

#include <cmath>
#include <vector>

namespace
{
void BuildFigureRecord(hv::PackageBuilder& Package)
{
    Package.Class<AZvkRacerFigure>("ZvkRacerFigure");
    // TrailMesh is the only member described to the registry here, and it is flagged transient.
    Package.Class<AZvkGhostFigure>("ZvkGhostFigure").Property("TrailMesh", &AZvkGhostFigure::TrailMesh, hv::Transient);
}

void BuildHudRecord(hv::PackageBuilder& Package)
{
    Package.Class<AZvkHUD>("ZvkHUD").Flags(hv::ClassTransient | hv::ClassNotPlaceable);
}

void BuildMapGameplayRecord(hv::PackageBuilder& Package)
{
    Package.Class<UZvkMapGameplay>("ZvkMapGameplay");
}

void BuildOriginalMapRecord(hv::PackageBuilder& Package)
{
    Package.Class<UZvkOriginalMapComponent>("ZvkOriginalMapComponent");
}

// These objects are built during static initialisation. Each names the package and passes the
// builder that describes its classes, so a new class needs a line in a builder that one of the
// records points to.
const hv::CompiledInRecord GFigureRecord(13, "/Script/Halvorinth", &BuildFigureRecord);
const hv::CompiledInRecord GHudRecord(16, "/Script/Halvorinth", &BuildHudRecord);
const hv::CompiledInRecord GMapGameplayRecord(18, "/Script/Halvorinth", &BuildMapGameplayRecord);
const hv::CompiledInRecord GOriginalMapRecord(19, "/Script/Halvorinth", &BuildOriginalMapRecord);

constexpr int64_t MostAppearanceBytes = 1024;
constexpr size_t MostCharacterChars = 24;

std::string AppearancePathOf(const std::string& ReplayPath)
{
    return ReplayPath + ".appearance.json";
}

// Reads the whole file into memory to hash it. A file that cannot be read and one with no bytes
// both give an empty string.
std::string FileSha256(const std::string& Path)
{
    std::vector<uint8_t> Bytes;
    if (ZvkReadFile(Path, INT64_MAX, Bytes) != EZvkFileRead::Read || Bytes.empty())
        return {};
    return ZvkSha256Hex(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

// Applied on both saving and loading, so a gun outside -1, 0 and 4 to 11 turns into 0 whichever
// way it came.
int32_t CheckedGun(int32_t Gun)
{
    return Gun == -1 || Gun == 0 || (Gun >= 4 && Gun <= 11) ? Gun : 0;
}
}

// Fails for every path and leaves the component inactive, so callers must be ready to go on with
// the message in OutError.
bool UZvkOriginalMapComponent::LoadForMap(const std::string& Path, float, std::string& OutError)
{
    bActive = false;
    OutError = "The original presentation of " + Path + " is not available in this build.";
    return false;
}

void UZvkOriginalMapComponent::SetGammaMultiplier(float Gamma)
{
    // 3 becomes 2 and 0.1 becomes 0.5, while NaN and infinity give 1. Without the finite test NaN
    // would end up as 0.5, because fmax returns its other argument.
    GammaMultiplier = std::isfinite(Gamma) ? std::fmin(std::fmax(Gamma, 0.5f), 2.0f) : 1.0f;
}

void UZvkMapGameplay::Initialize(AZvkPawn* InPawn)
{
    Pawn = InPawn;
}

// Ignores the state and returns false each time.
bool UZvkMapGameplay::ProcessEvents(const zvk_player_state&)
{
    return false;
}

AZvkGhostFigure::AZvkGhostFigure()
{
    // The root has to be set before the trail mesh attaches to GetRootComponent().
    SetRootComponent(CreateDefaultSubobject<hv::SceneComponent>("Root"));
    TrailMesh = CreateDefaultSubobject<hv::ProceduralMeshComponent>("TrailMesh");
    TrailMesh->SetupAttachment(GetRootComponent());
}

bool FZvkGhostAppearance::Save(const std::string& ReplayPath) const
{
    // Hashing comes first so that an unreadable replay ends the save before anything is written.
    const std::string Digest = FileSha256(ReplayPath);
    if (Digest.empty())
        return false;
    FZvkJson Object = FZvkJson::object();
    Object["character"] = Character;
    Object["gun"] = CheckedGun(Gun);
    Object["version"] = 1;
    Object["sha256"] = Digest;
    std::string Text;
    if (!ZvkSerializeJson(Object, Text))
        return false;
    const std::string Target = AppearancePathOf(ReplayPath);
    const std::string Temporary = Target + ".tmp-" + FZvkGuid::NewGuid().ToDigits();
    // The existing side file is touched only once the new text is fully written under the
    // temporary name.
    if (ZvkWriteFileDurably(Temporary, Text.data(), Text.size()) && ZvkReplaceFile(Temporary, Target))
        return true;
    ZvkDeleteFile(Temporary);
    return false;
}

FZvkGhostAppearance ZvkLoadGhostAppearance(const std::string& ReplayPath)
{
    FZvkGhostAppearance Appearance;
    std::vector<uint8_t> Bytes;
    if (ZvkReadFile(AppearancePathOf(ReplayPath), MostAppearanceBytes, Bytes) != EZvkFileRead::Read || Bytes.empty())
        return Appearance;
    FZvkJson Object;
    if (!ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Object) || !Object.is_object())
        return Appearance;
    // A side file belongs to the bytes it was written for.
    const auto Digest = Object.find("sha256");
    // The type test guards get, which throws on a value that is not a string. A replay changed
    // since the save gives another digest, and the defaults are returned.
    if (Digest == Object.end() || !Digest->is_string() || Digest->get<std::string>() != FileSha256(ReplayPath))
        return Appearance;
    // The limit counts bytes, not characters. A name that is too long leaves the default, and the
    // gun is still read.
    if (const auto Character = Object.find("character");
        Character != Object.end() && Character->is_string() && Character->get<std::string>().size() <= MostCharacterChars)
        Appearance.Character = Character->get<std::string>();
    if (const auto Gun = Object.find("gun"); Gun != Object.end() && Gun->is_number())
    {
        const double Value = Gun->get<double>();
        // Only finite whole numbers below 100 in size reach the cast, so 4.5 leaves the default
        // gun.
        if (std::isfinite(Value) && Value == std::floor(Value) && std::fabs(Value) < 100.0)
            Appearance.Gun = CheckedGun(static_cast<int32_t>(Value));
    }
    return Appearance;
}
