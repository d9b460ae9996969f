/*
 * Reads finite numbers from JSON members, stored as numbers or as text, and counts code points in
 * UTF-8. The output is written only on success, so a caller's default survives a failure.
 */
#include "Game/Profile/Public/ZvkLobbyNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

bool ZvkLobbyNumber(const hv::FZvkJson& Message, const char* Key, double& OutValue)
{
    const auto Found = Message.find(Key);
    if (Found == Message.end())
        return false;
    double Value = 0.0;
    if (Found->is_number())
        Value = Found->get<double>();
    else if (Found->is_string())
    {
        const std::string& Text = Found->get_ref<const std::string&>();
        const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
        // The whole string must be the number: "12" passes, "12a" and "" do not.
        if (Error != std::errc() || End != Text.data() + Text.size() || Text.empty())
            return false;
    }
    else
        return false;
    // from_chars also accepts "inf" and "nan", which end here.
    if (!std::isfinite(Value))
        return false;
    OutValue = Value;
    return true;
}

bool ZvkLobbyNumberWithin(const hv::FZvkJson& Message, const char* Key, double Low, double High, double& OutValue)
{
    double Value = 0.0;
    if (!ZvkLobbyNumber(Message, Key, Value) || Value < Low || Value > High)
        return false;
    OutValue = Value;
    return true;
}


size_t ZvkCodePointCount(std::string_view Text)
{
    // Continuation bytes have the form 10xxxxxx; counting the others counts sequences.
    return static_cast<size_t>(std::count_if(Text.begin(), Text.end(), [](char C) { return (static_cast<unsigned char>(C) & 0xC0) != 0x80; }));
}
