#pragma once

// An actor with a root in a world of its own, for the effect components to hang from.

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

#include <memory>

class FZvkEffectOwnerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Owner = Universe.AddActor(std::make_unique<hv::Actor>(), {}, {});
        auto* Root = Owner->NewComponent<hv::SceneComponent>("Root");
        Owner->SetRootComponent(Root);
        Root->RegisterComponent();
        Universe.BeginPlay();
    }

    void TearDown() override { Universe.EndPlay(hv::EndPlayReason::Quit); }

    hv::World Universe;
    hv::Actor* Owner = nullptr;
};
