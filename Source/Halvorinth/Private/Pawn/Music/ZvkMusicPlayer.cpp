/*
 * Plays the soundtrack on two audio components and turns text commands into track changes. The
 * shuffle decides which track comes next and keeps its clock; PlaySelection passes each choice to
 * StartTrack and asks for another when a track can't be started. Tick, called each frame, moves on
 * when the clock passes the track's end and restarts audio that stopped early. Init has to run
 * first, since it makes the components and gives the shuffle its catalogue.
 */
#include "Game/Pawn/Music/ZvkMusicPlayer.h"

#include "Game/Pawn/Public/ZvkMusicCatalog.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{
// Added to the monotonic reading and to the frame reading alike, so that times taken in a command
// and times taken in Tick can be compared.
constexpr double PlatformClockBase = 16777216.0;
constexpr std::string_view SeekPrefix = "seek ";

float ClampVolume(float Value)
{
    // std::clamp would let NaN through, so a value that isn't finite becomes the middle volume.
    // 1.7 becomes 1 and -0.2 becomes 0.
    return std::isfinite(Value) ? std::clamp(Value, 0.0f, 1.0f) : 0.5f;
}

// The whole text as one number.
template <class T>
bool ReadWhole(std::string_view Text, T& OutValue)
{
    // from_chars stops quietly at the first character it can't use, so the end is compared as
    // well: "12" is a number, "12b" is not.
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), OutValue);
    return !Text.empty() && Error == std::errc() && End == Text.data() + Text.size();
}

std::string Trimmed(std::string_view Text)
{
    const size_t First = Text.find_first_not_of(" \t\r\n");
    if (First == std::string_view::npos)
        return {};
    return std::string(Text.substr(First, Text.find_last_not_of(" \t\r\n") - First + 1));
}
}

double ZvkPlatformSeconds()
{
    return hv::MonotonicSeconds() + PlatformClockBase;
}

void FZvkMusicPlayer::Init(float PreferredVolume, std::string InStatePath)
{
    // The upper half is folded into the lower before the cut to 32 bits, so that both halves of
    // the mixed clocks affect the seed.
    const uint64_t Mixed = ZvkMonotonicCounter() ^ static_cast<uint64_t>(ZvkLocalDateTimeTicks());
    InitWithSeed(static_cast<int32_t>(static_cast<uint32_t>(Mixed ^ (Mixed >> 32))), PreferredVolume, std::move(InStatePath));
}

void FZvkMusicPlayer::InitWithSeed(int32_t Seed, float PreferredVolume, std::string InStatePath)
{
    StatePath = std::move(InStatePath);
    Objects.ComponentA = MakeComponent("MusicAudioA");
    Objects.ComponentB = MakeComponent("MusicAudioB");
    ActiveSlot = 0;
    Objects.Waves.assign(static_cast<size_t>(ZvkMusicTrackCount), nullptr);
    Volume = ClampVolume(PreferredVolume);
    ApplyVolume();
    // SetCatalog comes before Load because Load compares the number of keys with the catalogue
    // size set here, and because SetCatalog would wipe a loaded order.
    Shuffle.SetCatalog(ZvkMusicTrackDurations(), Seed);
    // A missing, damaged or outdated file leaves the fresh shuffle.
    Shuffle.Load(StatePath, ZvkMusicTrackIds());
    bReady = true;
    PlaySelection(Shuffle.Start(ZvkPlatformSeconds()));
}

hv::AudioComponent* FZvkMusicPlayer::MakeComponent(const char* Name)
{
    hv::AudioComponent* Component = Objects.Owner.NewComponent<hv::AudioComponent>(Name);
    Component->AttachToComponent(Objects.Owner.GetRootComponent());
    Component->bAutoActivate = false;
    Component->bAllowSpatialization = false;
    Component->bIsUISound = true;
    Component->bOverridePriority = true;
    Component->Priority = MusicPriority;
    Component->RegisterComponent();
    return Component;
}

hv::AudioComponent* FZvkMusicPlayer::GetActiveComponent() const
{
    return ActiveSlot == 0 ? Objects.ComponentA : Objects.ComponentB;
}

hv::AudioComponent* FZvkMusicPlayer::GetIdleComponent() const
{
    return ActiveSlot == 0 ? Objects.ComponentB : Objects.ComponentA;
}

void FZvkMusicPlayer::PlaySelection(FZvkMusicSelection Selection)
{
    // A track that fails to start is marked unplayable by SkipCurrent, which then offers another,
    // so each round has fewer tracks left. The order is saved just after a successful start, so a
    // saved file names a track that did start as the last one.
    for (int32_t Attempt = 0; Attempt < MostStartAttempts && Selection.Mode != EZvkMusicStart::None; ++Attempt)
    {
        if (StartTrack(Selection.Track, Selection.Mode == EZvkMusicStart::Crossfade))
        {
            Shuffle.Save(StatePath, ZvkMusicTrackIds());
            break;
        }
        Selection = Shuffle.SkipCurrent(ZvkPlatformSeconds());
    }
    // With a current track still set, the audio is left alone, so a refused choice doesn't
    // interrupt the music. Without one, nothing playable is left and both components fall silent.
    if (Shuffle.Current != -1)
        return;
    for (hv::AudioComponent* Component : {Objects.ComponentA, Objects.ComponentB})
        if (Component && Component->IsPlaying())
            Component->Stop();
}

// Returns false before touching either component when the track can't be played, so the music
// already sounding goes on while PlaySelection tries another.
bool FZvkMusicPlayer::StartTrack(int32_t Track, bool bCrossfade)
{
    if (Track < 0 || Track >= ZvkMusicTrackCount || static_cast<size_t>(Track) >= Objects.Waves.size())
        return false;
    std::shared_ptr<hv::SoundWave>& Wave = Objects.Waves[static_cast<size_t>(Track)];
    // The loaded sound stays in its slot, so a later start of the same track needs no second load.
    if (!Wave)
        Wave = hv::LoadAsset<hv::SoundWave>(ZvkMusicTrackAssetPath(Track));
    if (!Wave)
        return false;
    // A row without a catalogue length runs as long as its sound, which is
    // read from its file; a sound of no length would end the
    // moment it starts, so it counts as unplayable.
    if (Shuffle.Durations[static_cast<size_t>(Track)] <= 0.0f)
    {
        std::string Error;
        const float Seconds = Wave->ReadDuration(Error);
        if (Seconds <= 0.0f)
            return false;
        // The length has to be known before the next Tick; with 0 the track's end would equal its
        // start and Tick would move on at once.
        Shuffle.SetDuration(Track, Seconds);
    }
    hv::AudioComponent* Active = GetActiveComponent();
    hv::AudioComponent* Idle = GetIdleComponent();
    if (!Active || !Idle)
        return false;
    if (Active->IsPlaying())
    {
        if (bCrossfade)
            Active->FadeOut(FadeOutSeconds, 0.0f);
        else
            Active->Stop();
    }
    // After a cross-fade this component may still be fading out the track before, if another skip
    // comes within 1.5 seconds. It has to stop before it takes the new sound.
    if (Idle->IsPlaying())
        Idle->Stop();
    // A pause stays on the component it was given to, so one that was paused and then skipped
    // would otherwise come back silent.
    Idle->SetPaused(false);
    Idle->SetSound(Wave);
    Idle->SetVolumeMultiplier(Volume * ComponentGain);
    RetryAt = 0.0;
    RetryCount = 0;
    if (bCrossfade)
        Idle->FadeIn(FadeInSeconds, 1.0f, 0.0f);
    else
        Idle->Play(0.0f);
    // The slots swap after the start, so from here on GetActiveComponent returns the component
    // that was idle above.
    ActiveSlot = 1 - ActiveSlot;
    bShouldPlay = Idle->IsPlaying();
    return true;
}

void FZvkMusicPlayer::Tick()
{
    if (!bReady || Shuffle.Current == -1 || Shuffle.IsPaused())
        return;
    // Paced by frames: the frame's reading of the clock.
    const double Now = hv::FrameSeconds() + PlatformClockBase;
    // The end is judged by the clock before the audio is looked at, so a track whose audio has
    // failed still gives way to the next one on time.
    if (Shuffle.GetTrackEndTime() <= Now)
        return PlaySelection(Shuffle.Advance(Now));
    hv::AudioComponent* Active = GetActiveComponent();
    if (!Active)
        return;
    if (Active->IsPlaying())
    {
        RetryCount = 0;
        return;
    }
    if (!bShouldPlay || Now < RetryAt)
        return;
    // Audio that stopped early is restarted at once, then after 1 and 2 seconds. If it is still
    // silent at 3 seconds, the count reaches 4, passes MostRestarts, and Tick stops trying until
    // another track starts.
    ++RetryCount;
    RetryAt = Now + 1.0;
    if (RetryCount > MostRestarts)
    {
        bShouldPlay = false;
        return;
    }
    Active->SetPaused(false);
    // Picks up where the clock says the track should be, not where the audio broke off.
    Active->Play(static_cast<float>(Shuffle.GetPlayedSeconds(Now)));
}

void FZvkMusicPlayer::Command(const std::string& Arg)
{
    if (!bReady)
        return;
    const std::string Text = hv::ZvkLowerAscii(Trimmed(Arg));
    const double Now = ZvkPlatformSeconds();
    hv::AudioComponent* Active = GetActiveComponent();
    if (Text == "pause")
    {
        Shuffle.Pause(Now);
        if (Active)
            Active->SetPaused(true);
    }
    else if (Text == "resume")
    {
        Shuffle.Resume(Now);
        if (Active)
            Active->SetPaused(false);
    }
    else if (Text == "previous")
        PlaySelection(Shuffle.Previous(Now));
    else if (Text == "next")
        PlaySelection(Shuffle.Next(Now));
    else if (Text.starts_with(SeekPrefix))
    {
        double Seconds = 0.0;
        // from_chars also accepts "inf" and "nan", which must not reach the track's start time.
        // Negative or overlong values pass, since Seek clamps them.
        if (!ReadWhole(std::string_view(Text).substr(SeekPrefix.size()), Seconds) || !std::isfinite(Seconds))
            return;
        Shuffle.Seek(Seconds, Now);
        if (!Active)
            return;
        Active->Play(static_cast<float>(Shuffle.GetPlayedSeconds(Now)));
        // Play comes first and the pause state is put back after it, so seeking in a paused track
        // moves its position and leaves it paused.
        Active->SetPaused(Shuffle.IsPaused());
    }
    else if (!Text.empty())
    {
        int32_t Number = 0;
        // Users count from 1: "3" selects index 2, and "0" becomes -1 and is ignored, as is an
        // unknown id.
        const int32_t Track = ReadWhole(Text, Number) ? Number - 1 : ZvkFindMusicTrack(Text);
        if (Track >= 0 && Track < ZvkMusicTrackCount)
            PlaySelection(Shuffle.PlayTrack(Track, Now));
    }
}

void FZvkMusicPlayer::SetVolume(float NewVolume)
{
    Volume = ClampVolume(NewVolume);
    ApplyVolume();
}

void FZvkMusicPlayer::ApplyVolume()
{
    // Both components are set, since the idle one may still be fading out.
    for (hv::AudioComponent* Component : {Objects.ComponentA, Objects.ComponentB})
        if (Component)
            Component->SetVolumeMultiplier(Volume * ComponentGain);
}

std::string FZvkMusicPlayer::GetTrackTitle() const
{
    if (Shuffle.Current < 0)
        return {};
    const std::string Credit = ZvkMusicTrackCredit(Shuffle.Current);
    return ZvkMusicTrackName(Shuffle.Current) + (Credit.empty() ? "" : " \xE2\x80\x94 " + Credit);
}
