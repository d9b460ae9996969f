#include "Pawn/ZvkPawn.h"

#include "Preferences/ZvkQuakeArsenal.h"
#include "Profile/ZvkLocalProfile.h"
#include "Sounds/ZvkGameplaySounds.h"
#include "WeaponEffects/ZvkRocketLoopAudio.h"
#include "WeaponEffects/ZvkWeaponSoundPlayer.h"
#include "Weapons/ZvkGameWeapons.h"

std::shared_ptr<IZvkWeapons> AZvkPawn::MakeWeapons()
{
    class FPawnHost final : public IZvkWeaponsHost
    {
    public:
        explicit FPawnHost(AZvkPawn& InPawn) : Pawn(InPawn) {}

        double GetWorldScale() const override { return Pawn.WorldScale > 0.0001f ? Pawn.WorldScale : 0.0001; }

        std::optional<FZvkWeaponsView> GetView() const override
        {
            if (!Pawn.Camera)
                return std::nullopt;
            const hv::Transform Where = Pawn.Camera->GetComponentTransform();
            const hv::Rotator Angles = Where.Rotation.ToRotator();
            return FZvkWeaponsView{Where.Location, Where.Rotation.Rotate({1.0, 0.0, 0.0}), Where.Rotation.Rotate({0.0, 1.0, 0.0}),
                                   Where.Rotation.Rotate({0.0, 0.0, 1.0}), Angles.Yaw, Angles.Pitch};
        }

        const zvk_world* GetCollisionWorld() const override { return Pawn.GetCollisionWorld(); }

        std::string GetProfileGunId() const override { return FZvkLocalProfile::Get().GetPreferences().gun; }

        FZvkGunInputs GetGunInputs() const override
        {
            FZvkGunInputs Inputs;
            Inputs.bOpen = !Pawn.bFrontEndOpen && !Pawn.bChatOpen && !Pawn.bConsoleOpen && !Pawn.bCourseEditor &&
                           !Pawn.bSpectating && !Pawn.bNoclip;
            Inputs.bFireHeld = Pawn.bFireHeld;
            // Force Jump's flag 8 holds the gun's trigger back.
            Inputs.bForceJumpHeld = (Pawn.Sim.current.forcejump.flags & 8u) != 0;
            return Inputs;
        }

        bool IsGunSelected() const override { return Pawn.bGunSelected; }
        void SetGunSelected(bool bSelected) override { Pawn.bGunSelected = bSelected; }

        bool MayPlayEventSounds() const override { return !Pawn.bSpectating && !Pawn.bCourseEditor && !Pawn.bNoclip; }
        float GetSoundVolume() const override { return Pawn.GameplaySounds ? Pawn.GameplaySounds->GetScale() : 0.0f; }

        void PlaySound(const std::string& Path, float Volume, float Pitch, const hv::Vector3* Position) override
        {
            hv::World* Where = Pawn.GetWorld();
            if (!Where || !Pawn.GameplaySounds || Pawn.GameplaySounds->IsMuted())
                return;
            const std::optional<FZvkWeaponsView> View = GetView();
            const FZvkSoundListener Listener = View ? FZvkSoundListener{View->Location, View->Right} : FZvkSoundListener{};
            SoundPlayer.Play(*Where, Path, Volume * GetSoundVolume(), Pitch, Position, Listener);
        }

        hv::Actor* GetEffectsOwner() const override { return &Pawn; }

    private:
        AZvkPawn& Pawn;
        FZvkWeaponSoundPlayer SoundPlayer;
    };

    struct FBundle
    {
        explicit FBundle(AZvkPawn& Pawn)
            : Host(Pawn), Weapons(Host, std::make_shared<FZvkRocketLoopAudio>(Pawn, [this] { return Host.GetWorldScale(); }), !ZvkQuakeArsenalOnly())
        {
        }
        FPawnHost Host;
        FZvkGameWeapons Weapons;
    };
    auto Bundle = std::make_shared<FBundle>(*this);
    GameWeapons = std::shared_ptr<FZvkGameWeapons>(Bundle, &Bundle->Weapons);
    return GameWeapons;
}
