#include "Platform/Ui/Core/ZvkWeakPeek.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace hv;

namespace
{
struct FBase
{
    virtual ~FBase() = default;
    int Number = 1;
};
struct FOther
{
    virtual ~FOther() = default;
    int Other = 2;
};
// Two bases: a pointer to the second lies away from the object's start.
struct FBoth : FBase, FOther
{
};
}

// A peek leads where the weak pointer did, the cast included, for as long as
// the object lives; once it is gone it leads nowhere, also when another
// object takes its place in memory.
TEST(UiWeakPeek, LeadsToTheObjectWhileItLivesAndNowhereAfter)
{
    auto Both = std::make_shared<FBoth>();
    const WeakPeek<FBoth> Whole(Both);
    const WeakPeek<FOther> AsOther(std::static_pointer_cast<FOther>(Both));
    const WeakPeek<const FBase> AsBase{std::weak_ptr<const FBase>(Both)};
    EXPECT_EQ(Whole.Get(), Both.get());
    EXPECT_EQ(AsOther.Get(), static_cast<FOther*>(Both.get()));
    EXPECT_EQ(AsOther.Get()->Other, 2);
    EXPECT_EQ(AsBase.Get(), static_cast<const FBase*>(Both.get()));

    std::shared_ptr<FBoth> Keeper = Both;
    FBoth* const Was = Both.get();
    Both.reset();
    EXPECT_EQ(Whole.Get(), Was) << "another owner keeps it alive";

    const WeakPeek<FBoth> Copy = Whole;
    const std::weak_ptr<FBoth> Left = Keeper;
    Keeper.reset();
    std::vector<std::shared_ptr<FBoth>> Newcomers;
    for (int Each = 0; Each < 8; ++Each)
        Newcomers.push_back(std::make_shared<FBoth>());
    EXPECT_EQ(Whole.Get(), nullptr);
    EXPECT_EQ(Copy.Get(), nullptr);
    EXPECT_EQ(AsOther.Get(), nullptr);
    EXPECT_EQ(AsBase.Get(), nullptr);
    EXPECT_EQ(WeakPeek<FBoth>(Left).Get(), nullptr) << "made after it went";
    EXPECT_EQ(WeakPeek<FBoth>().Get(), nullptr) << "made from nothing";
}
