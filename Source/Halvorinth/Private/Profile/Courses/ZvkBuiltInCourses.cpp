/*
 * Holds the fixed table of courses that are listed without any file being read. Row packs one line
 * of arguments into an entry, and BuiltInCourses builds the table once and hands out the same
 * vector on each call. The catalogue adds these entries before it scans the folders, so a map file
 * found later for one of these ids gives the entry a path but leaves its title, credit,
 * description and kind as written here. City palettes are tied to the ids as well: hv_kestrel_run
 * finds the palette whose key is kestrel_run.
 */
#include "Game/Profile/Public/ZvkCourseCatalog.h"

namespace
{
FZvkBuiltInCourse Row(const char* Id, const char* Title, const char* Description, const char* Kind, bool bWeapons, const char* Credit,
                      bool bOwnCourse)
{
    FZvkBuiltInCourse Course;
    Course.Info.Id = Id;
    Course.Info.Title = Title;
    Course.Info.Description = Description;
    Course.Info.Kind = Kind;
    Course.Info.bWeapons = bWeapons;
    Course.Info.Credit = Credit;
    // Own courses are looked for in the project's Maps folder, as in Maps/hv_vector.map, and both
    // folder scans pass over files that bear their ids. The other rows start without a map path
    // and get one when the maps folder holds their file.
    Course.bOwnCourse = bOwnCourse;
    return Course;
}
}

const std::vector<FZvkBuiltInCourse>& FZvkCourseCatalog::BuiltInCourses()
{
    // Built on the first call and then kept until the program ends, so references to the rows stay
    // valid. Ids have to differ by more than case, because the catalogue skips a row whose id is
    // already listed.
    static const std::vector<FZvkBuiltInCourse> Table = {
        Row("hv_vector", "Vector", "Flow through the city on wide turns and open transfers.", "City / strafe course", false, "", true),
        Row("hv_aperture", "Aperture", "Link launch decks, changing elevations, and sweeping corners.", "City / district relay", false, "", true),
        Row("hv_undercurrent", "Undercurrent", "Dive through reactor orbits, descending shelves and an optional edge-clip lane.",
            "City / after Mira Sandell's reactor routes", false, "", true),
        Row("hv_skysplice", "Skysplice", "Stitch floating districts together through two launches and wide airborne transfers.",
            "City / after Oskar Veld's air lines", false, "", true),
        Row("hv_slipstream", "Slipstream", "Carry speed down a canal of banked turns into a sprint finish.", "City adaptation", false,
            "map by Orla Venn (original: slipstream.pk3)", false),
        Row("hv_kestrel_run", "Kestrel-Run", "Hop a chain of rooftop gaps that narrows with every checkpoint.", "City adaptation", false,
            "map by kestrel (original: kestrel-run.pk3)", false),
        Row("hv_halcyon", "Halcyon", "Glide across still plazas and thread two tight window gaps.", "City adaptation", false,
            "map by Tamsin Roe (original: halcyon_b2.pk3)", false),
        Row("hv_driftgate", "Driftgate", "Slide the long ramps between gates without losing the line.", "City adaptation", false,
            "map by drift (original: driftgate.pk3)", false),
        Row("hv_monsoon_mile", "Monsoon-Mile", "Race a flooded boulevard broken by low walls for one straight mile.", "City adaptation",
            false, "map by Ilse Marrow (original: monsoon-mile.pk3)", false),
        Row("hv_cinderpath", "Cinderpath", "Climb a smelter's stair of ledges, then drop through the chimney.", "City adaptation", false,
            "map by Cole Ashby (original: cinderpath_final.pk3)", false),
        Row("hv_quartz_ladder", "Quartz-Ladder", "Scale a crystal spire one wall jump at a time.", "City adaptation", false,
            "map by prism (original: quartz-ladder.pk3)", false),
        Row("hv_longwake", "Longwake", "Follow a ferry's wake across open water on floating pads.", "City adaptation", false,
            "map by Juniper Hale (original: longwake.pk3)", false),
        Row("hv_ferrous", "Ferrous", "Weave through a rail yard of cranes and stacked containers.", "City adaptation", false,
            "map by Anders Voll (original: ferrous_r1.pk3)", false),
        Row("hv_boomway", "Boomway", "Rocket-jump up the citadel's terraces to the signal tower.", "Rocket course / city adaptation", true,
            "map by blastcap (original: boomway.pk3)", false),
        Row("hv_arcwell", "Arcwell", "Plasma-climb the well's walls and rocket across its open top.", "Weapon course / city adaptation",
            true, "map by Ness Kirby (original: arcwell_v3.pk3)", false),
    };
    return Table;
}
