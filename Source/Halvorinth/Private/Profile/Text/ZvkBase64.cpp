/*
 * Converts between Base64 text and bytes with OpenSSL's EVP block functions. Decoding checks
 * length, padding and characters before the library sees the text, then drops the bytes that
 * padding stood for. Encoding works piece by piece into one string.
 */
#include "Game/Profile/Public/ZvkBase64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace
{
bool IsAlphabet(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '+' || C == '/'; }
}

bool ZvkDecodeBase64(std::string_view Text, std::vector<uint8_t>& OutBytes)
{
    OutBytes.clear();
    if (Text.size() % 4 != 0)
        return false;
    // Two signs at most count as padding; a third, or one further in, meets the alphabet check and
    // fails.
    size_t Padding = 0;
    while (Padding < 2 && Padding < Text.size() && Text[Text.size() - 1 - Padding] == '=')
        ++Padding;
    for (size_t Index = 0; Index < Text.size() - Padding; ++Index)
        if (!IsAlphabet(Text[Index]))
            return false;
    if (Text.empty())
        return true;
    // The library decodes whole quads and counts padding as bytes.
    OutBytes.resize(Text.size() / 4 * 3);
    const int Decoded = EVP_DecodeBlock(OutBytes.data(), reinterpret_cast<const unsigned char*>(Text.data()),
                                        static_cast<int>(Text.size()));
    if (Decoded < 0 || static_cast<size_t>(Decoded) < Padding)
    {
        OutBytes.clear();
        return false;
    }
    // "TQ==" decodes to three bytes with two of padding, which leaves one.
    OutBytes.resize(static_cast<size_t>(Decoded) - Padding);
    return true;
}

std::string ZvkEncodeBase64(const uint8_t* Bytes, size_t Length)
{
    std::string Text;
    // The library writes whole quads and a closing zero; its count is an
    // int, so longer input goes in pieces of whole triples.
    constexpr size_t Piece = 3 * (1 << 20);
    for (size_t Done = 0; Done < Length; Done += Piece)
    {
        const size_t Count = std::min(Piece, Length - Done);
        const size_t Start = Text.size();
        // Four bytes need (4 + 2) / 3 * 4 = 8 characters, plus one for the zero that the resize
        // below cuts off.
        Text.resize(Start + (Count + 2) / 3 * 4 + 1);
        const int Written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(Text.data() + Start), Bytes + Done, static_cast<int>(Count));
        Text.resize(Start + static_cast<size_t>(Written));
    }
    return Text;
}
