#include "Game/CoursePicker/MusicPlayer/Tests/ZvkMusicStandIn.h"
#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

// Expected colours: the display panels' #060a0c, the bars' #8acfd7 below
// seven tenths of the visualiser's height and #a2c0d6 from there to nine
// tenths, the clock's #8abed0.
namespace
{
class MusicPicture : public FZvkDesktopStagePicture
{
};
}

TEST_F(MusicPicture, AFullScaleToneFillsTheBarsInTheirTwoShades)
{
    Open(430, 224);
    if (IsSkipped() || HasFatalFailure())
        return;
    auto Music = std::make_shared<FZvkMusicStandIn>();
    Music->Current = 0;
    Music->Now = 100.0 + 75.0;
    // Peak 32767: each bar reads 254, 254 / 255 x 72 = 71.7 px high, so
    // segments stand at m = 0, 4, ... 68, each 2 px at y = 80 - m - 4.
    Music->Output = ZvkStereoTone(32767.0, 3000);
    auto Box = hv::MakeWidget<hv::SizeBox>(SZvkMusicPlayer::Make(Music));
    Box->WidthOverride = 430.0f;
    Box->HeightOverride = 224.0f;
    auto Stage = hv::MakeWidget<hv::VerticalBox>();
    Stage->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top);
    App->AddLayer(Stage);
    Draw("music_player", 3);

    // The visualiser spans x 152 to 430: bars 278 / 48 = 5.79 px apart,
    // 3.79 px wide from 1 px in. Bar 10 covers x 209 to 212.7.
    const int32_t X = 152 + 59;
    Expect(X, 76, {0x8a, 0xcf, 0xd7}, "the lowest segment (m 0)");
    Expect(X, 24, {0x8a, 0xcf, 0xd7}, "m 52, below seven tenths");
    Expect(X, 20, {0xa2, 0xc0, 0xd6}, "m 56, seven tenths up");
    Expect(X, 8, {0xa2, 0xc0, 0xd6}, "m 68, the top segment");
    Expect(X, 74, {0x06, 0x0a, 0x0c}, "the gap between two segments");
    Expect(X, 4, {0x06, 0x0a, 0x0c}, "above the top segment");
    Expect(152 + 5, 40, {0x06, 0x0a, 0x0c}, "between bars 0 and 1");
    Expect(3, 3, {0x06, 0x0a, 0x0c}, "the clock's panel");
    EXPECT_GT(CountOf(5, 5, 141, 50, {0x8a, 0xbe, 0xd0}), 60) << "the clock 1:15 in its colour";
}
