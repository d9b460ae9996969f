/*
 * Connects the music player to the game's pawn and opens it as a desktop window. An adapter
 * answers the player's questions from the pawn's current shuffle, the platform clock and the audio
 * output, and passes commands and volume back to the pawn. The opening function makes the adapter
 * first, builds the player on it, describes the window and returns the adapter, which the caller
 * has to keep.
 */
#include "Game/CoursePicker/Public/Slots/ZvkMusicPlayerMaker.h"

#include "Game/CoursePicker/MusicPlayer/ZvkMusicPlayer.h"
#include "Game/Desktop/Public/ZvkUiMotion.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Pawn/Public/ZvkGameplaySounds.h"
#include "Game/Pawn/Public/ZvkMusicCatalog.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/World/ZvkAudioOutput.h"

namespace
{
// The pawn's soundtrack as the music player reads it. Made and dropped
// with the front end, so the pawn outlives it.
class FPawnMusicSource final : public IZvkMusicSource
{
public:
    explicit FPawnMusicSource(AZvkPawn& InPawn) : Pawn(InPawn) {}

    int32_t GetCurrentTrack() const override { return Shuffle() ? Shuffle()->Current : -1; }
    int32_t GetTrackCount() const override { return ZvkMusicTrackCount; }
    // Without sounds the start and end times are both 0, so the track has no length and the clock
    // and seek readouts rest at 0.
    double GetStartTime() const override { return Shuffle() ? Shuffle()->StartTime : 0.0; }
    double GetPausedAt() const override { return Shuffle() ? Shuffle()->PausedAt : -1.0; }
    double GetTrackEndTime() const override { return Shuffle() ? Shuffle()->GetTrackEndTime() : 0.0; }
    double GetNow() const override { return ZvkPlatformSeconds(); }
    std::string GetTrackTitle() const override { return Pawn.GameplaySounds ? Pawn.GameplaySounds->GetMusic().GetTrackTitle() : std::string(); }
    std::string GetTrackName(int32_t Track) const override { return ZvkMusicTrackName(Track); }
    float GetVolume() const override { return Pawn.GameplaySounds ? Pawn.GameplaySounds->GetMusic().GetVolume() : 0.0f; }
    std::vector<int16_t> GetRecentOutput(int32_t Frames) const override
    {
        return hv::CopyRecentAudioOutput(Frames);
    }
    // Either the game's own setting or the system's is enough to still the bars and the ticker.
    bool IsMotionReduced() const override { return FZvkUiSettings::Get().Current().bReduceMotion || ZvkSystemReducesMotion(); }
    std::vector<std::string> GetSkippedTracks() const override
    {
        // Unplayable is indexed by track, so walking it upwards gives the names in catalogue
        // order.
        std::vector<std::string> Names;
        if (const FZvkMusicShuffle* Live = Shuffle())
            for (size_t Track = 0; Track < Live->Unplayable.size(); ++Track)
                if (Live->Unplayable[Track])
                    Names.push_back(ZvkMusicTrackName(int32_t(Track)));
        return Names;
    }
    void Command(const std::string& Arg) override { Pawn.music(Arg); }
    void SetVolume(float Volume) override { Pawn.SetMusicVolume(Volume); }
    void StoreVolume() override
    {
        // Starts from a copy of the whole set of preferences and changes one field, so the others
        // go back to the pawn as they were.
        FZvkPreferences Changed = FZvkLocalProfile::Get().GetPreferences();
        Changed.musicVolume = GetVolume();
        Pawn.ApplyPreferences(Changed);
    }

private:
    // Looked up anew on each call, since the pawn may have no sounds. The pointer leads into the
    // pawn's own object, so use it at once and don't keep it.
    const FZvkMusicShuffle* Shuffle() const { return Pawn.GameplaySounds ? &Pawn.GameplaySounds->GetMusic().GetShuffle() : nullptr; }
    AZvkPawn& Pawn;
};
}

// The returned pointer is the one strong owner of the source: player and title hold weak ones. If
// the caller drops it, the window stays but its readouts fall back and its controls do nothing.
std::shared_ptr<void> ZvkOpenMusicPlayerWindow(FZvkWindowManager& Manager, AZvkPawn& Pawn)
{
    auto Source = std::make_shared<FPawnMusicSource>(Pawn);
    const std::shared_ptr<SZvkMusicPlayer> Player = SZvkMusicPlayer::Make(Source);
    const std::weak_ptr<SZvkMusicPlayer> Weak = Player;
    const std::weak_ptr<IZvkMusicSource> WeakSource = Source;

    FZvkWindowSpec Spec;
    Spec.Id = "Win.Music";
    Spec.Title = hv::Attribute<std::string>::Bind([WeakSource] {
        const auto Live = WeakSource.lock();
        return "HalvAmp \xC2\xB7 " + (Live && Live->GetCurrentTrack() >= 0 ? Live->GetTrackTitle() : std::string());
    });
    Spec.TaskbarTitle = hv::Attribute<std::string>(std::string("HalvAmp"));
    Spec.Icon = "note";
    Spec.Position = {1460.0, 744.0};
    Spec.Size = {430.0, 224.0};
    // Follows the player's size, so opening the playlist takes the window from 224 to 404 px high.
    // The weak pointer keeps the window's description from owning the player a second time, beside
    // Content.
    Spec.LiveSize = hv::Attribute<FZvkDesktopPoint>::Bind([Weak] {
        const auto Live = Weak.lock();
        const hv::UiVec Size = Live ? Live->GetWindowSize() : hv::UiVec{430.0f, 224.0f};
        return FZvkDesktopPoint{Size.X, Size.Y};
    });
    Spec.VisibleInSession = true;
    Spec.ShowsTaskbarInSession = true;
    Spec.Content = Player;
    Manager.OpenWindow(Spec, EZvkWindowState::Closed);
    return Source;
}
