#pragma once

#include "Platform/Public/Objects/ZvkModules.h"
#include "zvk.h"

#include <cstdint>
#include <string>
#include <string_view>

// The game module: it settles the rules revision before any map loads.
class FZvkGameModule : public hv::ModuleInterface
{
public:
    void StartupModule() override;
    bool SupportsDynamicReloading() const override { return true; }
    bool SupportsAutomaticShutdown() const override { return true; }
    bool IsGameModule() const override { return true; }
};

hv::ModuleInterface* ZvkInitializeGameModule();

// Reads the revision, keeps it and makes it the library's default.
void ZvkInitRulesRevision();
// The revision in force, 1 to 3; read once, on first use.
int32_t ZvkGetRulesRevision();
// -ZvkRulesRevision=N, else RulesRevision.txt in the project folder, else 1.
// OutSource names where it came from: "the command line", the file's path
// or "the default".
int32_t ZvkReadRulesRevision(std::string& OutSource);

// Every non-empty set is refused when this build's library cannot tell
// movement weapons apart in the rules hash. Checked once per process.
bool ZvkMovementWeaponsSupported();
// The loadout for the course with weapon mode 3, then the patch and gameplay
// flags of the course (which may be null).
void ZvkBindRulesToCourse(zvk_rules& Rules, uint32_t Mask, const zvk_course* Course);

// The rules hash of a board described by names and course flags; 0 for an
// unknown style.
uint32_t ZvkRulesHashFor(int32_t Revision, std::string_view StyleName, std::string_view LoadoutName, bool bOwnWeapons, bool bGameplay,
                         bool bCurvedPatches, bool bWeaponsWithoutLoadout);
// The same for a course the catalogue describes (one it does not know has
// none of the flags), under the rules revision in force.
uint32_t ZvkCourseRulesHash(std::string_view CourseId, std::string_view StyleName, std::string_view LoadoutName);
// Rules itself or its variant under revision 3, 2 or 1 whose hash is Hash.
bool ZvkMatchRulesHash(const zvk_rules& Rules, uint32_t Hash, zvk_rules& OutMatchedRules);
