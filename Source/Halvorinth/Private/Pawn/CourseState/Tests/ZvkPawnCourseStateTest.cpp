// The mark of the pawn's own course changes is scoped: a demo that loads a
// room's course inside its own change must not leave the outer change
// looking like the player's once the inner one ends.
#include "Game/Pawn/CourseState/ZvkPawnCourseState.h"

#include <gtest/gtest.h>

TEST(FZvkPawnCourseState, NestedInternalChangesRestoreTheOuterMark)
{
    FZvkPawnCourseState State;
    EXPECT_FALSE(State.IsInternalChange());
    {
        const FZvkInternalCourseChange Outer(State);
        EXPECT_TRUE(State.IsInternalChange());
        {
            const FZvkInternalCourseChange Inner(State);
            EXPECT_TRUE(State.IsInternalChange());
        }
        EXPECT_TRUE(State.IsInternalChange()) << "the inner change ended the outer one";
    }
    EXPECT_FALSE(State.IsInternalChange());
}
