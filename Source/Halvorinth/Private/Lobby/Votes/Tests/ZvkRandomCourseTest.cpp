#include "Game/Lobby/Votes/ZvkRandomCourse.h"

#include <gtest/gtest.h>

// Three courses are left of six: a repeat, an empty id and the current
// course in another case go. A draw in [0, 1) picks the third it falls in.
TEST(ZvkRandomCourse, ADrawPicksAmongTheOtherCoursesOnceEach)
{
    const std::vector<std::string> Candidates = {"hv_a", "HV_HERE", "hv_b", "hv_a", "", "hv_c"};
    const struct
    {
        double Fraction;
        const char* Picked;
    } Cases[] = {{0.0, "hv_a"}, {0.3333, "hv_a"}, {0.34, "hv_b"}, {0.6666, "hv_b"}, {0.67, "hv_c"}, {0.9999, "hv_c"}};
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkPickRandomCourse(Candidates, "hv_here", Case.Fraction), Case.Picked) << Case.Fraction;
}

TEST(ZvkRandomCourse, NothingIsPickedWhenOnlyTheCurrentCourseIsLeft)
{
    EXPECT_EQ(ZvkPickRandomCourse({}, "hv_here", 0.5), "");
    EXPECT_EQ(ZvkPickRandomCourse({"hv_here", "", "Hv_Here"}, "hv_here", 0.5), "");
    EXPECT_EQ(ZvkPickRandomCourse({"hv_here", "hv_a"}, "", 0.9), "hv_a") << "with no current course every one counts";
}
