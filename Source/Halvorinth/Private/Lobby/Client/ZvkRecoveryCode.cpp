/*
 * Turns a 32-byte seed into text a person can save and back again, and puts that text on the
 * clipboard for a limited time. Encoding and parsing mirror each other: both run a bit buffer over
 * the seed and its check bytes, and both take those bytes from CheckBytes, which is how parsing
 * notices a mistyped code. The clipboard class remembers only a digest of what it copied, and its
 * Tick has to keep being called for the text to be removed.
 */
#include "Game/Lobby/Client/ZvkRecoveryCode.h"

#include "Game/Lobby/Client/ZvkIdentityKeys.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Ui/Core/ZvkClipboard.h"

#include <cstring>
#include <string_view>

namespace
{
constexpr char Alphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// 32 seed bytes and 3 check bytes are 280 bits, exactly 56 symbols of 5 bits, so neither direction
// has to deal with padding.
constexpr size_t SymbolCount = 56;
constexpr std::string_view CheckTag = "halvorinth-recovery-v1:";

// Seed must point at 32 readable bytes. The tag is hashed ahead of them, so changing CheckTag
// would make codes saved earlier fail their check.
std::vector<uint8_t> CheckBytes(const uint8_t* Seed)
{
    std::vector<uint8_t> Input(CheckTag.size() + 32);
    std::memcpy(Input.data(), CheckTag.data(), CheckTag.size());
    std::memcpy(Input.data() + CheckTag.size(), Seed, 32);
    std::vector<uint8_t> Digest = ZvkSha256OfBytes(Input);
    ZvkWipe(Input);
    Digest.resize(3);
    return Digest;
}

// Expects upper case. The alphabet leaves out I, L, O and U: the first three are read as the
// digits they resemble, while U gives -1.
int SymbolValue(char Letter)
{
    if (Letter == 'O')
        Letter = '0';
    if (Letter == 'I' || Letter == 'L')
        Letter = '1';
    for (int Index = 0; Index < 32; ++Index)
        if (Alphabet[Index] == Letter)
            return Index;
    return -1;
}

std::vector<uint8_t> DigestOf(const std::string& Text) { return ZvkSha256OfBytes(std::vector<uint8_t>(Text.begin(), Text.end())); }
}

std::string ZvkMakeRecoveryCode(const std::vector<uint8_t>& Seed)
{
    if (Seed.size() != 32)
        return {};
    std::vector<uint8_t> Bytes = Seed;
    const std::vector<uint8_t> Check = CheckBytes(Seed.data());
    Bytes.insert(Bytes.end(), Check.begin(), Check.end());
    std::string Symbols;
    uint32_t Buffer = 0;
    int Bits = 0;
    for (const uint8_t Byte : Bytes)
    {
        Buffer = (Buffer << 8) | Byte;
        Bits += 8;
        // At most 4 bits remain from the byte before, so Bits peaks at 12 and whatever is shifted
        // off the top of Buffer was already written. A first byte of 0xFF gives 0xFF >> 3 = 31,
        // the symbol Z, and leaves 3 bits.
        while (Bits >= 5)
        {
            Symbols += Alphabet[(Buffer >> (Bits - 5)) & 31];
            Bits -= 5;
        }
    }
    ZvkWipe(Bytes);
    Buffer = 0;
    std::string Code = "HV1";
    for (size_t Index = 0; Index < Symbols.size(); Index += 4)
        Code.append("-").append(Symbols, Index, 4);
    ZvkWipe(Symbols);
    return Code;
}

bool ZvkParseRecoveryCode(std::string_view Code, std::vector<uint8_t>& OutSeed, std::string& OutError)
{
    OutSeed.clear();
    OutError.clear();
    std::string Clean;
    for (char Letter : Code)
    {
        if (Letter == ' ' || (Letter >= '\t' && Letter <= '\r') || Letter == '-' || Letter == '.' || Letter == '_')
            continue;
        if (Letter >= 'a' && Letter <= 'z')
            Letter = static_cast<char>(Letter - 'a' + 'A');
        Clean += Letter;
    }
    if (Clean.empty())
    {
        OutError = "Paste or type your recovery code first.";
        return false;
    }
    // H, V and 1 are symbols too, so the prefix is told by the total of 59; a bare 56-symbol code
    // that happens to begin with HV1 keeps them. HVI and HVL also pass.
    if (Clean.size() == SymbolCount + 3 && Clean[0] == 'H' && Clean[1] == 'V' && SymbolValue(Clean[2]) == 1)
        Clean.erase(0, 3);
    if (Clean.size() != SymbolCount)
    {
        ZvkWipe(Clean);
        OutError = "A recovery code is HV1 followed by 56 letters and digits. Check you copied all of it.";
        return false;
    }
    std::vector<uint8_t> Bytes;
    uint32_t Buffer = 0;
    int Bits = 0;
    for (const char Letter : Clean)
    {
        const int Value = SymbolValue(Letter);
        if (Value < 0)
        {
            ZvkWipe(Clean);
            ZvkWipe(Bytes);
            // A byte of a multi-byte character is shown as it is.
            OutError = std::string("\"") + Letter + "\" is not used in recovery codes. Check the code against the one you saved.";
            return false;
        }
        Buffer = (Buffer << 5) | static_cast<uint32_t>(Value);
        Bits += 5;
        // No more than 7 bits wait here, so a symbol completes at most one byte and no loop is
        // needed.
        if (Bits >= 8)
        {
            Bytes.push_back(static_cast<uint8_t>((Buffer >> (Bits - 8)) & 0xFF));
            Bits -= 8;
        }
    }
    ZvkWipe(Clean);
    Buffer = 0;
    // The size test comes first because CheckBytes and the iterators rely on those bytes being
    // there.
    if (Bytes.size() != 35 || CheckBytes(Bytes.data()) != std::vector<uint8_t>(Bytes.begin() + 32, Bytes.end()))
    {
        ZvkWipe(Bytes);
        OutError = "This code has a typo: one or more characters do not match. Check it against the one you saved.";
        return false;
    }
    OutSeed.assign(Bytes.begin(), Bytes.begin() + 32);
    ZvkWipe(Bytes);
    return true;
}

FZvkRecoveryClipboard::~FZvkRecoveryClipboard() { ZvkWipe(CopiedDigest); }

bool FZvkRecoveryClipboard::CopyPrivately(const std::string& Code, std::string& OutError)
{
    // A failed copy leaves an earlier pending one with its digest and deadline; a successful one
    // replaces both and restarts the minute.
    if (!TargetClipboard.SetText(Code, OutError))
        return false;
    CopiedDigest = DigestOf(Code);
    ClearAt = hv::MonotonicSeconds() + HoldSeconds;
    bPending = true;
    return true;
}

void FZvkRecoveryClipboard::Tick()
{
    if (!bPending || hv::MonotonicSeconds() < ClearAt)
        return;
    // Reset before the clipboard is touched, so each copy gets one attempt at clearing and no
    // retry.
    bPending = false;
    std::string Held = TargetClipboard.GetText();
    const bool bStillOurs = DigestOf(Held) == CopiedDigest;
    ZvkWipe(Held);
    ZvkWipe(CopiedDigest);
    std::string Ignored;
    if (bStillOurs)
        TargetClipboard.SetText(std::string(), Ignored);
}
