/*
 * Packs three input bytes at a time into a 24-bit group and writes it as four characters, filling
 * up a short last group with '='.
 */
#include "LobbyGhosts/ZvkBase64Text.h"

std::string ZvkEncodeBase64(const uint8_t* Bytes, size_t Length)
{
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string Text;
    Text.reserve((Length + 2) / 3 * 4);
    for (size_t Index = 0; Index < Length; Index += 3)
    {
        const size_t Left = Length - Index;
        const uint32_t Group = static_cast<uint32_t>(Bytes[Index]) << 16 | (Left > 1 ? static_cast<uint32_t>(Bytes[Index + 1]) << 8 : 0u) |
                               (Left > 2 ? static_cast<uint32_t>(Bytes[Index + 2]) : 0u);
        Text += Alphabet[Group >> 18 & 63];
        Text += Alphabet[Group >> 12 & 63];
        // One leftover byte 0x4D gives "TQ==": two characters carry its eight bits.
        Text += Left > 1 ? Alphabet[Group >> 6 & 63] : '=';
        Text += Left > 2 ? Alphabet[Group & 63] : '=';
    }
    return Text;
}
