/*
 * Keeps flight sounds matched to the nearest audible rockets, with one voice for each loop entry
 * under the same index. An update drops rockets too faint to hear, sorts the rest by distance,
 * stops loops whose rocket is gone, then refreshes or starts a loop for the rockets left. Entries
 * are freed by setting Slot to -1 rather than erased, so an index keeps naming the same voice.
 */
#include "Game/Weapons/Public/Slots/ZvkRocketLoops.h"

#include "Game/Weapons/Public/ZvkWeaponEventSounds.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float PitchSteps[5] = {0.0f, 1.0f, -1.0f, 0.5f, -0.5f};

bool SameRocket(const FZvkRocketLoop& Loop, const FZvkRocketCandidate& Candidate)
{
    return Loop.Slot == Candidate.Slot && Loop.Source == Candidate.Source;
}
}

void FZvkRocketLoops::Stop(int32_t Index, IZvkRocketLoopVoices& Voices)
{
    for (size_t i = 0; i < Loops.size(); ++i)
    {
        // A negative Index stops every held loop; free entries are skipped, so their voices are
        // not faded again.
        if ((Index >= 0 && static_cast<size_t>(Index) != i) || Loops[i].Slot < 0)
            continue;
        Loops[i].Slot = -1;
        Loops[i].Source = 0;
        Loops[i].Volume = 0.0f;
        Voices.FadeOut(i);
    }
}

void FZvkRocketLoops::Update(std::vector<FZvkRocketCandidate> Candidates, float SoundVolume, IZvkRocketLoopVoices& Voices)
{
    // A gain above 0.01 means a distance below about 1485. The negated test also drops a NaN gain,
    // which keeps NaN distances out of the sort.
    std::erase_if(Candidates, [](const FZvkRocketCandidate& C) { return !(ZvkWeaponSoundGain(C.LibraryDistance) > 0.01f); });
    std::sort(Candidates.begin(), Candidates.end(), [](const FZvkRocketCandidate& A, const FZvkRocketCandidate& B) {
        if (A.LibraryDistance != B.LibraryDistance)
            return A.LibraryDistance < B.LibraryDistance;
        // Equal distances fall back to Source and Slot, so the cut to MaxLoops does not hang on
        // the order the rockets came in.
        if (A.Source != B.Source)
            return static_cast<uint32_t>(A.Source) < static_cast<uint32_t>(B.Source);
        return A.Slot < B.Slot;
    });
    if (Candidates.size() > MaxLoops)
        Candidates.resize(MaxLoops);

    for (size_t i = 0; i < Loops.size(); ++i)
    {
        if (Loops[i].Slot < 0)
            continue;
        const auto Match = std::find_if(Candidates.begin(), Candidates.end(),
                                        [&](const FZvkRocketCandidate& C) { return SameRocket(Loops[i], C); });
        // A Life higher than the stored one counts as a new rocket in the same slot: the old loop
        // is freed here and a fresh start follows below.
        if (Match == Candidates.end() || Match->Life > Loops[i].Life)
            Stop(static_cast<int32_t>(i), Voices);
    }

    for (const FZvkRocketCandidate& Candidate : Candidates)
    {
        auto Held = std::find_if(Loops.begin(), Loops.end(), [&](const FZvkRocketLoop& L) { return SameRocket(L, Candidate); });
        const bool bStarts = Held == Loops.end();
        if (bStarts)
            Held = std::find_if(Loops.begin(), Loops.end(), [](const FZvkRocketLoop& L) { return L.Slot < 0; });
        if (Held == Loops.end())
        {
            // A voice is added only when no freed entry can be reused. One failed AddVoice sets
            // the flag that blocks further attempts, while the loops already made go on.
            if (Loops.size() >= MaxLoops || bFlightSoundFailed)
                continue;
            if (!Voices.AddVoice())
            {
                bFlightSoundFailed = true;
                continue;
            }
            Loops.emplace_back();
            Held = Loops.end() - 1;
        }
        const size_t Voice = static_cast<size_t>(Held - Loops.begin());
        Held->Source = Candidate.Source;
        Held->Slot = Candidate.Slot;
        Held->Life = Candidate.Life;
        Held->Position = Candidate.Position;
        Held->Volume = SoundVolume * 0.15f * ZvkWeaponSoundGain(Candidate.LibraryDistance);
        Voices.Place(Voice, Held->Position, Held->Volume);
        if (bStarts)
        {
            // Pitch and offset are set only at a start, and consecutive serials spread them out. A
            // Serial of 1 gives pitch 1.03 and an offset of 2 x 0.618034, about 1.236, within 0 to
            // 2.
            Held->Serial = Serial++;
            Held->Pitch = 1.0f + 0.03f * PitchSteps[Held->Serial % 5];
            const double Offset = 0.618034 * static_cast<double>(Held->Serial % 1000);
            Voices.Start(Voice, Held->Pitch, static_cast<float>(2.0 * (Offset - std::floor(Offset))));
        }
    }
}
