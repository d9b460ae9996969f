#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the music player reads of the soundtrack and tells it.
class IZvkMusicSource
{
public:
    virtual ~IZvkMusicSource() = default;

    // -1 without a current track.
    virtual int32_t GetCurrentTrack() const = 0;
    virtual int32_t GetTrackCount() const = 0;
    virtual double GetStartTime() const = 0;
    // Below zero while playing.
    virtual double GetPausedAt() const = 0;
    virtual double GetTrackEndTime() const = 0;
    virtual double GetNow() const = 0;
    virtual std::string GetTrackTitle() const = 0;
    virtual std::string GetTrackName(int32_t Track) const = 0;
    virtual float GetVolume() const = 0;
    // The newest mixed output, stereo interleaved, oldest first.
    virtual std::vector<int16_t> GetRecentOutput(int32_t Frames) const = 0;
    virtual bool IsMotionReduced() const = 0;
    // The names of tracks whose sound could not be started, catalogue order.
    virtual std::vector<std::string> GetSkippedTracks() const = 0;

    // The music command: previous, resume, pause, next, seek <s>, a number.
    virtual void Command(const std::string& Arg) = 0;
    virtual void SetVolume(float Volume) = 0;
    // The volume as it now is, into the stored preferences.
    virtual void StoreVolume() = 0;
};

inline constexpr int32_t ZvkMusicBarCount = 48;
// The visualiser shows this much of the output: one bar per 48 frames,
// one period of a 1 kHz tone at 48 kHz.
inline constexpr int32_t ZvkMusicBarFrames = 48;
inline constexpr int32_t ZvkMusicShownFrames = ZvkMusicBarCount * ZvkMusicBarFrames;

using FZvkMusicBars = std::array<uint8_t, ZvkMusicBarCount>;

// Seconds into the current track, held while paused, within the track.
double ZvkMusicPlayedSeconds(const IZvkMusicSource& Source);
double ZvkMusicDuration(const IZvkMusicSource& Source);
// "m:ss" of the played seconds, truncated.
std::string ZvkMusicClockText(double PlayedSeconds);
std::string ZvkMusicCounterText(int32_t Current, int32_t Count);
// The loudness of each of the 48 slices of the newest frames, newest on
// the right: the slice's RMS of the mid signal as the peak of a sine of
// that RMS, 255 at full scale. Slices without frames read 0.
FZvkMusicBars ZvkMusicBarLevels(const std::vector<int16_t>& Stereo);
// Why tracks are missing from the rotation; empty when none is.
std::string ZvkMusicSkippedSentence(const std::vector<std::string>& Names);
// A bar's height in a visualiser H high: at least 2.
float ZvkMusicBarHeight(uint8_t Level, float H);

// The loudness bars over the newest mixed output; a paused track keeps the
// picture it had.
class SZvkMusicHalv : public hv::Widget
{
public:
    explicit SZvkMusicHalv(std::weak_ptr<IZvkMusicSource> InSource) : Source(std::move(InSource)) {}
    const FZvkMusicBars& GetShownBars() const { return Bars; }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {240.0f, 80.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    std::weak_ptr<IZvkMusicSource> Source;
    FZvkMusicBars Bars{};
};

// The title running right to left, 22 px per played second.
class SZvkMusicTicker : public hv::Widget
{
public:
    explicit SZvkMusicTicker(std::weak_ptr<IZvkMusicSource> InSource) : Source(std::move(InSource)) { bClipToBounds = true; }
    std::string GetText() const;
    std::string GetReadableText() const override { return GetText(); }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {200.0f, 20.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    std::weak_ptr<IZvkMusicSource> Source;
};

// HalvAmp: the clock, counter, visualiser, ticker, transport, volume, seek
// and playlist of the soundtrack. It plays nothing: it reads the source
// and sends it commands.
class SZvkMusicPlayer : public hv::SingleChildWidget
{
public:
    explicit SZvkMusicPlayer(std::weak_ptr<IZvkMusicSource> InSource) : Source(std::move(InSource)) { Tag = "Music.Player"; }
    static std::shared_ptr<SZvkMusicPlayer> Make(std::weak_ptr<IZvkMusicSource> Source);

    bool IsPlaylistShown() const { return bShowPlaylist; }
    void TogglePlaylist() { bShowPlaylist = !bShowPlaylist; }
    // 430 x 224, or 430 x 404 with the playlist.
    hv::UiVec GetWindowSize() const { return {430.0f, bShowPlaylist ? 404.0f : 224.0f}; }
    std::string GetClockText() const;
    std::string GetCounterText() const;
    float GetSeekValue() const;
    void Send(const std::string& Command) const;

private:
    void Construct();

    std::weak_ptr<IZvkMusicSource> Source;
    bool bShowPlaylist = false;
};
