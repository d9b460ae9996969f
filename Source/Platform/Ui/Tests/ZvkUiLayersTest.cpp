#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "ZvkUiTestWidgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace hv;
using namespace hv::test;

namespace
{
// Counts its paints and, on the first, does what it was given to the
// application: a change of the layers made while they are painted.
class FLayerTicker : public Widget
{
public:
    int Ticks = 0;
    std::function<void(UiApp&)> OnFirstTick;
    void Tick(const UiGeometry&, double, float) override
    {
        if (Ticks++ == 0 && OnFirstTick)
            OnFirstTick(*GetApp());
    }

protected:
    UiVec ComputeDesiredSize(const LayoutContext&) const override { return {10.0f, 10.0f}; }
};
}

// Layers added or removed while a frame paints its layers leave that
// frame's paint as it began: every layer there at its start paints once, in
// its order, and one added waits for the next frame, whichever side of the
// painting layer it goes.
TEST(UiLayers, ALayerChangeWhilePaintingTakesEffectFromTheNextFrame)
{
    struct Case
    {
        std::string Name;
        std::function<void(UiApp&, const std::vector<std::shared_ptr<FLayerTicker>>&)> Change;
        // Paints of low, middle, high and added, frame by frame.
        std::vector<int> FirstFrame;
        std::vector<int> SecondFrame;
    };
    using FLayers = std::vector<std::shared_ptr<FLayerTicker>>;
    const std::vector<Case> Cases{
        {"added below", [](UiApp& App, const FLayers& Made) { App.AddLayer(Made[3], -1); }, {1, 1, 1, 0}, {2, 2, 2, 1}},
        {"added above", [](UiApp& App, const FLayers& Made) { App.AddLayer(Made[3], 5); }, {1, 1, 1, 0}, {2, 2, 2, 1}},
        {"added level", [](UiApp& App, const FLayers& Made) { App.AddLayer(Made[3], 1); }, {1, 1, 1, 0}, {2, 2, 2, 1}},
        {"painted one removed", [](UiApp& App, const FLayers& Made) { App.RemoveLayer(Made[0]); }, {1, 1, 1, 0}, {1, 2, 2, 0}},
        {"itself removed", [](UiApp& App, const FLayers& Made) { App.RemoveLayer(Made[1]); }, {1, 1, 1, 0}, {2, 1, 2, 0}},
        {"later one removed", [](UiApp& App, const FLayers& Made) { App.RemoveLayer(Made[2]); }, {1, 1, 1, 0}, {2, 2, 1, 0}},
        {"removed and added",
         [](UiApp& App, const FLayers& Made) {
             App.RemoveLayer(Made[0]);
             App.AddLayer(Made[3], -1);
         },
         {1, 1, 1, 0},
         {1, 2, 2, 1}},
    };
    for (const Case& Each : Cases)
    {
        UiDriver Driver;
        const FLayers Made{MakeWidget<FLayerTicker>(), MakeWidget<FLayerTicker>(), MakeWidget<FLayerTicker>(), MakeWidget<FLayerTicker>()};
        Driver.AddLayer(Made[2], 2);
        Driver.AddLayer(Made[0], 0);
        Driver.AddLayer(Made[1], 1);
        Made[1]->OnFirstTick = [&](UiApp& App) { Each.Change(App, Made); };
        const auto Paints = [&Made] {
            std::vector<int> Counted;
            for (const auto& Layer : Made)
                Counted.push_back(Layer->Ticks);
            return Counted;
        };
        Driver.Frame();
        EXPECT_EQ(Paints(), Each.FirstFrame) << Each.Name;
        Driver.Frame();
        EXPECT_EQ(Paints(), Each.SecondFrame) << Each.Name;
    }
}

// A layer that removes itself while it paints, held by nothing else, lives
// to the end of the frame: the rest of it paints, and it goes after.
TEST(UiLayers, ALayerRemovingItselfWhilePaintingFinishesItsPaint)
{
    UiDriver Driver;
    auto Remover = MakeWidget<FLayerTicker>();
    auto After = Block("after", 20, 20);
    std::weak_ptr<Widget> Root;
    {
        auto Column = MakeWidget<VerticalBox>();
        Column->AddSlot(Remover);
        Column->AddSlot(After);
        const std::shared_ptr<Widget> Made = AtTopLeft(Column);
        Root = Made;
        Driver.AddLayer(Made);
    }
    Remover->OnFirstTick = [&Root](UiApp& App) { App.RemoveLayer(Root.lock()); };
    auto Above = Block("above", 20, 20);
    Driver.AddLayer(AtTopLeft(Above), 1);
    Driver.Frame();
    EXPECT_TRUE(After->WasPainted());
    EXPECT_TRUE(Above->WasPainted());
    EXPECT_TRUE(Root.expired());
    Driver.Frame();
    EXPECT_FALSE(After->WasPainted());
    EXPECT_TRUE(Above->WasPainted());
}
