/*
 * Computes the rules hash for a revision, style, loadout and set of course traits without loading
 * the course, and finds the revision at which given rules produce a known hash. ZvkCourseRulesHash
 * takes the traits from the catalogue and passes them to ZvkRulesHashFor. One shared empty course,
 * made on first use, serves wherever a course with its own weapons is needed.
 */
#include "Game/Pawn/Public/ZvkModule.h"

#include "Game/Profile/Public/ZvkCourseCatalog.h"

#include <memory>
#include <string>

namespace
{
struct FCourseDeleter
{
    void operator()(zvk_course* Course) const
    {
        // The course's contents go first, while the struct that points to them still exists.
        zvk_course_free(Course);
        delete Course;
    }
};

// An empty world with a zeroed weapon-course configuration: binding a
// loadout to it keeps what a course with its own weapons keeps.
const zvk_course* WeaponCourse()
{
    static const std::unique_ptr<zvk_course, FCourseDeleter> Course = [] {
        std::unique_ptr<zvk_course, FCourseDeleter> Made(new zvk_course{});
        Made->world = zvk_world_create();
        const zvk_weapon_course Zeroed{};
        zvk_course_set_weapon_rules(Made.get(), &Zeroed);
        return Made;
    }();
    return Course.get();
}
}

uint32_t ZvkRulesHashFor(int32_t Revision, std::string_view StyleName, std::string_view LoadoutName, bool bOwnWeapons, bool bGameplay,
                         bool bCurvedPatches, bool bWeaponsWithoutLoadout)
{
    uint32_t Style = 0;
    // An empty or unknown style gives 0 in place of a hash.
    if (StyleName.empty() || !zvk_style_parse(std::string(StyleName).c_str(), &Style))
        return 0;
    uint32_t Bits = 0;
    // An unknown loadout name counts as none, and so does every name when movement weapons are
    // unsupported.
    if (!LoadoutName.empty() && ZvkMovementWeaponsSupported() && !zvk_loadout_parse(std::string(LoadoutName).c_str(), &Bits))
        Bits = 0;
    const zvk_course* Course = WeaponCourse();

    zvk_tuning Tuning;
    zvk_tuning_defaults(&Tuning);
    Tuning.revision = Revision >= 1 && Revision <= 3 ? Revision : 1;
    zvk_rules Rules;
    zvk_rules_apply_tuning(&Rules, Style, &Tuning);
    const bool bArmedByLoadout = (Bits & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG)) != 0;
    // Weapons the map offers without a loadout count only if the loadout brings neither RL nor PG:
    // with bWeaponsWithoutLoadout alone, no bits select the weapon course and RL selects null.
    const bool bCourseWeapons = bOwnWeapons || (bWeaponsWithoutLoadout && !bArmedByLoadout);
    zvk_rules_set_loadout(&Rules, bCourseWeapons ? Course : nullptr, Bits, 3);
    zvk_rules_set_patches(&Rules, bCurvedPatches);
    zvk_rules_set_gameplay(&Rules, bGameplay);
    return zvk_rules_hash(&Rules);
}

uint32_t ZvkCourseRulesHash(std::string_view CourseId, std::string_view StyleName, std::string_view LoadoutName)
{
    const FZvkCourseInfo* Info = FZvkCourseCatalog::Get().Find(CourseId);
    // A course not in the catalogue is hashed with all four traits off.
    return Info ? ZvkRulesHashFor(ZvkGetRulesRevision(), StyleName, LoadoutName, Info->bWeapons, Info->bGameplay, Info->bPatches,
                                  Info->bMapWeapons)
                : ZvkRulesHashFor(ZvkGetRulesRevision(), StyleName, LoadoutName, false, false, false, false);
}

bool ZvkMatchRulesHash(const zvk_rules& Rules, uint32_t Hash, zvk_rules& OutMatchedRules)
{
    if (zvk_rules_hash(&Rules) == Hash)
    {
        OutMatchedRules = Rules;
        return true;
    }
    // Tries the newest revision first, each on a fresh copy; without a match OutMatchedRules stays
    // untouched.
    for (int32_t Revision = 3; Revision >= 1; --Revision)
    {
        zvk_rules Variant = Rules;
        zvk_rules_set_revision(&Variant, Revision);
        if (zvk_rules_hash(&Variant) == Hash)
        {
            OutMatchedRules = Variant;
            return true;
        }
    }
    return false;
}
