/*
 * Starts the game module and settles which rules revision, 1 to 3, the process uses. A static
 * registrar ties the module's name to its factory, and StartupModule sets the revision before it
 * registers the sound readers. The command line wins over RulesRevision.txt in the project folder,
 * and 1 stands when neither gives a number. The result is kept in one atomic and passed to the
 * rules library as its default revision.
 */
#include "Game/Pawn/Public/ZvkModule.h"

#include "Game/Pawn/Public/ZvkRiffSound.h"
#include "Game/Pawn/Public/ZvkSoundRecipeDecoder.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{
constexpr int64_t LargestRevisionFile = 64;

// Zero means not read yet; a stored revision is 1 to 3, so ZvkGetRulesRevision can test for it.
std::atomic<int32_t> GRulesRevision{0};

struct FProjectName
{
    FProjectName() { hv::SetProjectName("Halvorinth"); }
} GProjectName;

const hv::StaticModuleRegistrar GModule("Halvorinth", &ZvkInitializeGameModule);

int32_t RevisionOrFirst(long Value)
{
    // A value out of range becomes 1, not the nearest bound: 7 gives 1, not 3.
    return Value >= 1 && Value <= 3 ? static_cast<int32_t>(Value) : 1;
}

// An optional sign, then digits with at most one decimal point among them.
bool IsNumeric(std::string_view Text)
{
    if (!Text.empty() && (Text.front() == '+' || Text.front() == '-'))
        Text.remove_prefix(1);
    bool bDigit = false;
    bool bPoint = false;
    for (char C : Text)
    {
        if (C == '.' && !bPoint)
            bPoint = true;
        else if (std::isdigit(static_cast<unsigned char>(C)))
            bDigit = true;
        else
            return false;
    }
    // A lone sign or point holds no digit and is refused, while "2." passes.
    return bDigit;
}

// The switch's value when it begins with a whole number.
bool SwitchNumber(long& OutValue)
{
    std::string Value;
    if (!hv::FZvkCommandLine::Value("ZvkRulesRevision", Value))
        return false;
    const char* Begin = Value.c_str();
    char* End = nullptr;
    OutValue = std::strtol(Begin, &End, 10);
    // "2abc" counts as 2, but "abc" leaves End at Begin; that test comes first so that End[-1]
    // stays inside the string.
    return End != Begin && std::isdigit(static_cast<unsigned char>(End[-1]));
}

bool FileRevision(const std::string& Path, int32_t& OutRevision)
{
    const int64_t Size = hv::ZvkFileSize(Path);
    std::vector<uint8_t> Bytes;
    if (Size < 1 || Size > LargestRevisionFile || hv::ZvkReadFile(Path, LargestRevisionFile, Bytes) != hv::EZvkFileRead::Read)
        return false;
    const std::string Text = ZvkTrimmed(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()));
    if (!IsNumeric(Text))
        return false;
    // strtol stops at the point: "2.9" gives 2, and ".5" gives 0, which becomes 1.
    OutRevision = RevisionOrFirst(std::strtol(Text.c_str(), nullptr, 10));
    return true;
}
}

void FZvkGameModule::StartupModule()
{
    ZvkInitRulesRevision();
    // Content sounds decode through the game's own RIFF reader.
    hv::SoundWave::RegisterReader(".wav", &ZvkParseRiffSound);
    ZvkRegisterSoundRecipes();
}

hv::ModuleInterface* ZvkInitializeGameModule()
{
    return new (std::nothrow) FZvkGameModule();
}

int32_t ZvkReadRulesRevision(std::string& OutSource)
{
    long Number = 0;
    if (SwitchNumber(Number))
    {
        // A switch with an out-of-range number still wins: 9 yields revision 1 and the file is not
        // looked at.
        OutSource = "the command line";
        return RevisionOrFirst(Number);
    }
    const std::string Path = hv::ZvkJoinPath(hv::ZvkProjectDir(), "RulesRevision.txt");
    int32_t Revision = 1;
    if (FileRevision(Path, Revision))
    {
        OutSource = Path;
        return Revision;
    }
    OutSource = "the default";
    return 1;
}

void ZvkInitRulesRevision()
{
    std::string Source;
    const int32_t Revision = ZvkReadRulesRevision(Source);
    GRulesRevision.store(Revision);
    zvk_rules_set_default_revision(Revision);
}

int32_t ZvkGetRulesRevision()
{
    if (const int32_t Cached = GRulesRevision.load(); Cached != 0)
        return Cached;
    ZvkInitRulesRevision();
    return GRulesRevision.load();
}

bool ZvkMovementWeaponsSupported()
{
    // Probes the rules library once and keeps the answer: mode 3 must survive the call and must
    // change the hash against both the unarmed rules and mode 1.
    static const bool bSupported = [] {
        zvk_rules Defaults;
        zvk_rules_apply_tuning(&Defaults, ZVK_STYLE_CPM, nullptr);
        zvk_rules Armed = Defaults;
        zvk_rules Plain = Defaults;
        zvk_rules_set_loadout(&Armed, nullptr, ZVK_LOADOUT_RL, 3);
        zvk_rules_set_loadout(&Plain, nullptr, ZVK_LOADOUT_RL, 1);
        return Armed.loadout == ZVK_LOADOUT_RL && zvk_rules_weapon_mode(&Armed) == 3 && zvk_rules_hash(&Armed) != zvk_rules_hash(&Defaults) &&
               zvk_rules_hash(&Plain) != zvk_rules_hash(&Armed);
    }();
    return bSupported;
}

void ZvkBindRulesToCourse(zvk_rules& Rules, uint32_t Mask, const zvk_course* Course)
{
    // Course may be null; the rules are then bound to a null world and course.
    zvk_rules_set_loadout(&Rules, Course, Mask, 3);
    zvk_rules_bind_patches(&Rules, Course ? Course->world : nullptr);
    zvk_rules_bind_gameplay(&Rules, Course);
}
