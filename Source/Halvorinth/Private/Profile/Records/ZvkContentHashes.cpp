#include "Game/Profile/Public/ZvkContentHashes.h"

#include <cstring>

namespace
{
constexpr uint32_t RoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr uint32_t InitialState[8] = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

uint32_t RotateRight(uint32_t Value, int Bits)
{
    return (Value >> Bits) | (Value << (32 - Bits));
}
}

FZvkSha256::FZvkSha256()
{
    std::memcpy(State, InitialState, sizeof State);
    std::memset(Block, 0, sizeof Block);
}

void FZvkSha256::Update(const void* Bytes, int64_t Length)
{
    if (Length <= 0)
        return;
    Total += Length;
    const auto* Input = static_cast<const uint8_t*>(Bytes);
    while (Length > 0)
    {
        const int64_t Take = Length < 64 - Fill ? Length : 64 - Fill;
        std::memcpy(Block + Fill, Input, static_cast<size_t>(Take));
        Fill += static_cast<int32_t>(Take);
        Input += Take;
        Length -= Take;
        if (Fill == 64)
        {
            Compress();
            Fill = 0;
        }
    }
}

std::string FZvkSha256::FinalHex()
{
    const uint64_t Bits = static_cast<uint64_t>(Total) * 8;
    const uint8_t Marker = 0x80;
    const uint8_t Zero = 0;
    Update(&Marker, 1);
    while (Fill != 56)
        Update(&Zero, 1);
    uint8_t Length[8];
    for (int Index = 0; Index < 8; ++Index)
        Length[Index] = static_cast<uint8_t>(Bits >> (56 - 8 * Index));
    Update(Length, 8);

    static const char Digits[] = "0123456789abcdef";
    std::string Hex;
    Hex.reserve(64);
    for (uint32_t Word : State)
        for (int Shift = 28; Shift >= 0; Shift -= 4)
            Hex += Digits[(Word >> Shift) & 15];
    return Hex;
}

void FZvkSha256::Compress()
{
    uint32_t Schedule[64];
    for (int Index = 0; Index < 16; ++Index)
        Schedule[Index] = uint32_t{Block[Index * 4]} << 24 | uint32_t{Block[Index * 4 + 1]} << 16 |
                          uint32_t{Block[Index * 4 + 2]} << 8 | uint32_t{Block[Index * 4 + 3]};
    for (int Index = 16; Index < 64; ++Index)
    {
        const uint32_t W15 = Schedule[Index - 15], W2 = Schedule[Index - 2];
        const uint32_t Sigma0 = RotateRight(W15, 7) ^ RotateRight(W15, 18) ^ (W15 >> 3);
        const uint32_t Sigma1 = RotateRight(W2, 17) ^ RotateRight(W2, 19) ^ (W2 >> 10);
        Schedule[Index] = Schedule[Index - 16] + Sigma0 + Schedule[Index - 7] + Sigma1;
    }

    uint32_t A = State[0], B = State[1], C = State[2], D = State[3];
    uint32_t E = State[4], F = State[5], G = State[6], H = State[7];
    for (int Index = 0; Index < 64; ++Index)
    {
        const uint32_t Sum1 = RotateRight(E, 6) ^ RotateRight(E, 11) ^ RotateRight(E, 25);
        const uint32_t Choose = (E & F) ^ (~E & G);
        const uint32_t Temp1 = H + Sum1 + Choose + RoundConstants[Index] + Schedule[Index];
        const uint32_t Sum0 = RotateRight(A, 2) ^ RotateRight(A, 13) ^ RotateRight(A, 22);
        const uint32_t Majority = (A & B) ^ (A & C) ^ (B & C);
        const uint32_t Temp2 = Sum0 + Majority;
        H = G;
        G = F;
        F = E;
        E = D + Temp1;
        D = C;
        C = B;
        B = A;
        A = Temp1 + Temp2;
    }
    State[0] += A;
    State[1] += B;
    State[2] += C;
    State[3] += D;
    State[4] += E;
    State[5] += F;
    State[6] += G;
    State[7] += H;
}

std::string ZvkSha256Hex(const void* Bytes, int64_t Length)
{
    FZvkSha256 Sha;
    Sha.Update(Bytes, Length);
    return Sha.FinalHex();
}

bool ZvkIsSha256Hex(std::string_view Text)
{
    if (Text.size() != 64)
        return false;
    for (char C : Text)
        if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f')))
            return false;
    return true;
}

uint32_t ZvkFnv1a32(const void* Bytes, int64_t Length)
{
    uint32_t Hash = 0x811c9dc5u;
    const auto* Input = static_cast<const uint8_t*>(Bytes);
    for (int64_t Index = 0; Index < Length; ++Index)
    {
        Hash ^= Input[Index];
        Hash *= 16777619u;
    }
    return Hash;
}

bool ZvkIsValidCourseId(std::string_view Text)
{
    if (Text.size() < 4 || Text.size() > 32 || Text.substr(0, 3) != "hv_")
        return false;
    for (char C : Text.substr(3))
        if (!((C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_'))
            return false;
    return true;
}
