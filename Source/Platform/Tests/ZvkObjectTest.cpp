/*
 * Tests the object base: names and outers handed to constructors, weak handles, and assets shared
 * by reference count. NewObject makes name and outer known while the constructor runs, which is
 * what lets an object build its parts there. Handles only watch an object, whereas shared pointers
 * keep an asset alive until the last holder lets go.
 */
#include "Platform/Public/Objects/ZvkObject.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <gtest/gtest.h>

namespace
{
class FThing : public hv::Object
{
    HV_CLASS(FThing, hv::Object)

public:
    FThing()
    {
        // A subobject made in a constructor gets its own name and outer.
        Part = hv::NewObject<hv::Object>(this, "Part");
    }
    // Owned here; the part's outer is only a link back to the object that holds it.
    std::unique_ptr<hv::Object> Part;
};

TEST(Objects, NamesAndOutersReachTheConstructedObjects)
{
    hv::Object Outer;
    std::unique_ptr<FThing> Thing = hv::NewObject<FThing>(&Outer, "Thing");
    EXPECT_EQ(Thing->GetName(), "Thing");
    EXPECT_EQ(Thing->GetOuter(), &Outer);
    EXPECT_EQ(Thing->Part->GetName(), "Part");
    EXPECT_EQ(Thing->Part->GetOuter(), Thing.get());
    EXPECT_EQ(Thing->Part->GetTypedOuter<FThing>(), Thing.get());
    // The search starts at the outer, not at the object itself. Thing's outer is a plain Object,
    // so no FThing is found.
    EXPECT_EQ(Thing->GetTypedOuter<FThing>(), nullptr);
    EXPECT_EQ(Thing->GetClass(), FThing::StaticClass());
    EXPECT_TRUE(Thing->IsA<hv::Object>());
    EXPECT_FALSE(Thing->Part->IsA<FThing>());
    hv::Object Plain;
    EXPECT_EQ(Plain.GetName(), "") << "nothing leaks from one construction to the next";
}

TEST(Objects, HandlesReadNullOnceTheirObjectIsGone)
{
    hv::Handle<FThing> Empty;
    EXPECT_FALSE(Empty.IsValid());
    EXPECT_FALSE(Empty.IsExpired()) << "a handle never set is not expired";

    auto Thing = hv::NewObject<FThing>(nullptr, "Thing");
    hv::Handle<FThing> Typed(Thing.get());
    hv::Handle<hv::Object> Widened = Typed;
    hv::Handle<hv::Object> Copy = Widened;
    EXPECT_EQ(Typed.Get(), Thing.get());
    EXPECT_EQ(Widened.Get(), Thing.get());
    EXPECT_TRUE(Typed == Thing.get());
    // Ends the only owner. The handles hold no share in the object, so the original, the widened
    // one and its copy turn null together.
    Thing.reset();
    EXPECT_EQ(Typed.Get(), nullptr);
    EXPECT_EQ(Copy.Get(), nullptr);
    EXPECT_TRUE(Widened.IsExpired());
    EXPECT_FALSE(static_cast<bool>(Widened));
}

TEST(Objects, AssetsAreSharedByTheirUsers)
{
    hv::AssetRegistry::Get().Reset();
    auto Base = hv::NewSharedObject<hv::Material>(nullptr, "M_base");
    hv::AssetRegistry::Get().AddInMemory("/Game/Materials/M_base.M_base", Base);
    std::weak_ptr<hv::Material> Watch = Base;
    std::shared_ptr<hv::MaterialInterface> Loaded = hv::LoadAsset<hv::MaterialInterface>("/Game/Materials/M_base.M_base");
    EXPECT_EQ(Loaded, Base);
    EXPECT_EQ(hv::LoadAsset<hv::SoundBase>("/Game/Materials/M_base.M_base"), nullptr) << "an asset of another class is no match";

    std::shared_ptr<hv::MaterialInstanceDynamic> Instance = hv::MaterialInstanceDynamic::Create(Loaded, nullptr, "Mid");
    Instance->SetScalarParameterValue("Fade", 0.0f);
    // Starts at -1 so that reading 0 proves the stored value came back and not the variable's own
    // start value.
    float Fade = -1.0f;
    EXPECT_TRUE(Instance->GetScalarParameterValue("Fade", Fade));
    EXPECT_FLOAT_EQ(Fade, 0.0f);
    EXPECT_FALSE(Instance->GetScalarParameterValue("Glow", Fade));
    EXPECT_EQ(Instance->GetPath(), "/Game/Materials/M_base.M_base");

    // Drops the test's two pointers and the registry's share one after another, which leaves the
    // instance as the only holder of its parent.
    Base.reset();
    Loaded.reset();
    hv::AssetRegistry::Get().Reset();
    EXPECT_FALSE(Watch.expired()) << "the dynamic instance still holds its parent";
    Instance.reset();
    EXPECT_TRUE(Watch.expired());
}
}
