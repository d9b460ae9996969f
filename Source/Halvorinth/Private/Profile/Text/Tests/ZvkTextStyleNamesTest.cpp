/*
 * Feeds a table of texts to ZvkReplaceStyleNamesForDisplay and expects a style name to change only
 * where no word character touches it.
 */
#include "Game/Profile/Public/ZvkText.h"

#include <gtest/gtest.h>

TEST(ZvkText, StyleNamesAreShownAsThePlayerKnowsThemInWholeWordsOnly)
{
    // É is a letter and keeps FLUX joined, while em dashes leave it free.
    const std::pair<const char*, const char*> Cases[] = {
        {"LEGACY", "VQ3"},
        {"FLUX · LEGACY+RL", "HALV · VQ3+RL"},
        {"LEGACY_2 FLUXED XFLUX flux", "LEGACY_2 FLUXED XFLUX flux"},
        {"(FLUX)", "(HALV)"},
        {"FLUXFLUX FLUX", "FLUXFLUX HALV"},
        {"\xC3\xA9""FLUX", "\xC3\xA9""FLUX"},
        {"\xE2\x80\x94""FLUX""\xE2\x80\x94", "\xE2\x80\x94""HALV""\xE2\x80\x94"},
        {"", ""},
    };
    for (const auto& [Text, Shown] : Cases)
        EXPECT_EQ(ZvkReplaceStyleNamesForDisplay(Text), Shown) << Text;
}
