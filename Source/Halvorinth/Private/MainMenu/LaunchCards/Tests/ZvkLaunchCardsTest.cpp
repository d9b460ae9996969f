#include "Game/Kit/Public/ZvkUiSounds.h"
#include "Game/MainMenu/Public/Tests/ZvkMenuWidgetSearch.h"
#include "Game/MainMenu/Public/ZvkLaunchCards.h"
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Controls/ZvkImageWidget.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

// A launch card through the headless driver: its tags, what its clicks
// run, its hover ring and the course picture it follows.
namespace
{
hv::UiBrush PictureBrush(const std::string& Name)
{
    hv::UiBrush Brush;
    Brush.Name = Name;
    Brush.Image = hv::Texture2D::CreateTransient(4, 2, nullptr, Name);
    Brush.ImageSize = {4.0f, 2.0f};
    return Brush;
}

class LaunchCard : public testing::Test
{
protected:
    void SetUp() override
    {
        Previous = ZvkGetUiSoundHook();
        ZvkGetUiSoundHook() = [this](uint8_t Event) { Sounds.push_back(Event); };
    }
    void TearDown() override { ZvkGetUiSoundHook() = Previous; }

    void Build(const std::string& Tag, std::shared_ptr<const FZvkCoursePictures> Pictures)
    {
        SZvkLaunchCard::FArguments Arguments;
        Arguments.Tag = Tag;
        Arguments.Title = "Local";
        Arguments.CourseId = hv::Attribute<std::string>::Bind([this] { return CourseId; });
        Arguments.BadgeText = hv::Attribute<std::string>::Bind([this] { return Badge; });
        Arguments.BlurbText = hv::Attribute<std::string>::Bind([this] { return Blurb; });
        Arguments.Readout = hv::MakeWidget<hv::TextBlock>(std::string("12 courses"));
        Arguments.ActionTag = Tag + "Start";
        Arguments.ActionLabel = std::string("Race");
        Arguments.OnCard = [this] { ++CardClicks; };
        Arguments.OnAction = [this] { ++ActionClicks; };
        Arguments.Pictures = std::move(Pictures);
        Card = SZvkLaunchCard::Make(std::move(Arguments));
        auto Box = hv::MakeWidget<hv::SizeBox>(Card);
        Box->WidthOverride = 420.0f;
        Box->HeightOverride = 430.0f;
        auto Root = hv::MakeWidget<hv::Overlay>();
        Root->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({100.0f, 100.0f, 0.0f, 0.0f});
        Driver.AddLayer(Root);
        Driver.Frame();
    }

    std::shared_ptr<hv::ImageWidget> Picture() const { return ZvkFirstWidgetOf<hv::ImageWidget>(Card); }

    static std::shared_ptr<const FZvkCoursePictures> TwoPictures()
    {
        auto Pictures = std::make_shared<FZvkCoursePictures>();
        EXPECT_TRUE(Pictures->Add("hv_vector", PictureBrush("T_hv_vector")));
        EXPECT_TRUE(Pictures->Add("Q3DM1", PictureBrush("T_q3dm1")));
        return Pictures;
    }

    FZvkUiSoundHook Previous;
    std::vector<uint8_t> Sounds;
    mutable hv::UiDriver Driver;
    std::shared_ptr<SZvkLaunchCard> Card;
    std::string CourseId = "q3dm1";
    std::string Badge = "Offline";
    std::string Blurb = "Race the courses on this PC.";
    int CardClicks = 0;
    int ActionClicks = 0;
};
}

// The card's parts take its tag and a fixed suffix; the badge follows its
// attribute on the next frame, the title stays as built.
TEST_F(LaunchCard, InnerTagsFollowTheCardsTag)
{
    Build("PlayOnline", TwoPictures());
    for (const std::string Suffix : {"", "Badge", "Title", "Blurb", "Ro", "Start"})
        EXPECT_TRUE(Driver.IsShown("PlayOnline" + Suffix)) << Suffix;
    EXPECT_EQ(Driver.TextOf("PlayOnlineTitle"), "Local");
    EXPECT_EQ(Driver.TextOf("PlayOnlineBlurb"), "Race the courses on this PC.");
    EXPECT_EQ(ZvkFirstWidgetOf<hv::TextBlock>(Driver.Find("PlayOnlineBadge"))->GetReadableText(), "Offline");
    Badge = "3 online";
    Driver.Frame();
    EXPECT_EQ(ZvkFirstWidgetOf<hv::TextBlock>(Driver.Find("PlayOnlineBadge"))->GetReadableText(), "3 online");
    // The readout strip holds the page's readout.
    const auto Readout = ZvkFirstWidget(Driver.Find("PlayOnlineRo"), [](const hv::Widget& Each) { return !Each.GetReadableText().empty(); });
    ASSERT_TRUE(Readout);
    EXPECT_EQ(Readout->GetReadableText(), "12 courses");
    // The picture sits inside the card above the title.
    EXPECT_LT(Driver.GeometryOf("PlayOnlineBadge").Y, Driver.GeometryOf("PlayOnlineTitle").Y);
    EXPECT_LT(Driver.GeometryOf("PlayOnlineTitle").Y, Driver.GeometryOf("PlayOnlineRo").Y);
}

// A description too long for the card's one line ends in an ellipsis
// inside the card (420 wide less 14 either side).
TEST_F(LaunchCard, ALongDescriptionEndsInAnEllipsis)
{
    Blurb = std::string(200, 'w');
    Build("PlayLocal", TwoPictures());
    Driver.Frame();
    const auto Text = std::static_pointer_cast<hv::TextBlock>(Driver.Find("PlayLocalBlurb"));
    ASSERT_EQ(Text->GetLastLayout().Lines.size(), 1u);
    EXPECT_TRUE(Text->GetLastLayout().Lines[0].Text.ends_with("\u2026"));
    EXPECT_LE(Text->GetLastLayout().Lines[0].Width, 420.0f - 28.0f);
}

// The action button runs only the action; the picture runs the card's
// action after asking for the click sound (event 10).
TEST_F(LaunchCard, TheActionButtonAndTheRestOfTheCardRunTheirOwnActions)
{
    Build("PlayLocal", TwoPictures());
    ASSERT_TRUE(Driver.Click("PlayLocalStart"));
    EXPECT_EQ(ActionClicks, 1);
    EXPECT_EQ(CardClicks, 0);
    Sounds.clear();
    const hv::UiRect Card = Driver.GeometryOf("PlayLocal");
    ASSERT_TRUE(Driver.ClickAt({Card.X + Card.W * 0.5f, Card.Y + 150.0f}));
    EXPECT_EQ(CardClicks, 1);
    EXPECT_EQ(ActionClicks, 1);
    EXPECT_EQ(Sounds, std::vector<uint8_t>{10});
}

// The ring lights while the pointer is anywhere over the card, its action
// button included, and goes out when it leaves.
TEST_F(LaunchCard, HoveringAnywhereOnTheCardLightsTheRing)
{
    Build("PlayLocal", TwoPictures());
    const auto Face = ZvkFirstWidgetOf<SZvkLaunchCardFace>(Card);
    ASSERT_TRUE(Face);
    EXPECT_FALSE(Face->Hovered.Get());
    ASSERT_TRUE(Driver.Hover("PlayLocalTitle"));
    EXPECT_TRUE(Face->Hovered.Get());
    ASSERT_TRUE(Driver.Hover("PlayLocalStart"));
    EXPECT_TRUE(Face->Hovered.Get());
    Driver.MoveTo({1800.0f, 1000.0f});
    EXPECT_FALSE(Face->Hovered.Get());
}

// The picture follows the course id within half a second; the same id in
// other letters keeps the picture as it is; an id without a picture shows
// "hv_vector"'s.
TEST_F(LaunchCard, ThePictureFollowsTheCourseId)
{
    Build("PlayLocal", TwoPictures());
    ASSERT_TRUE(Picture());
    EXPECT_EQ(Picture()->Brush.Get().Name, "T_q3dm1");
    CourseId = "no_such_course";
    Driver.Advance(0.2);
    EXPECT_EQ(Picture()->Brush.Get().Name, "T_q3dm1") << "not before the timer runs";
    Driver.Advance(0.4);
    EXPECT_EQ(Picture()->Brush.Get().Name, "T_hv_vector");
    CourseId = "hv_vector";
    Driver.Advance(0.6);
    const std::shared_ptr<hv::ImageWidget> Shown = Picture();
    CourseId = "HV_VECTOR";
    Driver.Advance(1.1);
    EXPECT_EQ(Picture(), Shown) << "a change of letter case only does not rebuild the picture";
}

// No pictures at all: a flat #383D48 panel, opaque.
TEST_F(LaunchCard, WithoutPicturesTheCardShowsAFlatPanel)
{
    for (const auto& Pictures : {std::shared_ptr<const FZvkCoursePictures>(), std::make_shared<const FZvkCoursePictures>()})
    {
        Build("PlayLocal", Pictures);
        ASSERT_TRUE(Picture());
        EXPECT_EQ(Picture()->Brush.Get().Image, nullptr);
        const hv::LinearColor Panel = Picture()->ColorAndOpacity.Get();
        EXPECT_NEAR(Panel.R * 255.0f, 0x38, 0.5f);
        EXPECT_NEAR(Panel.G * 255.0f, 0x3D, 0.5f);
        EXPECT_NEAR(Panel.B * 255.0f, 0x48, 0.5f);
        EXPECT_FLOAT_EQ(Panel.A, 1.0f);
    }
}

// An empty id at build leaves the picture host empty until an id comes.
TEST_F(LaunchCard, AnEmptyCourseIdShowsNoPictureUntilOneComes)
{
    CourseId.clear();
    Build("PlayLocal", TwoPictures());
    EXPECT_EQ(Picture(), nullptr);
    CourseId = "Q3dm1";
    Driver.Advance(0.6);
    ASSERT_TRUE(Picture());
    EXPECT_EQ(Picture()->Brush.Get().Name, "T_q3dm1");
}

// The course pictures of a content folder: a good PNG loads, a file that is
// not a picture, a cut-off PNG and a missing file are left out with a
// reason, and an id that is not a plain name never reaches the disk.
TEST(CoursePictures, LoadKeepsOnlyPicturesThatDecode)
{
    const std::filesystem::path Project = std::filesystem::temp_directory_path() / ("zvk_course_pictures_" + std::to_string(::getpid()));
    const std::filesystem::path Courses = Project / "Content" / "UI" / "Courses";
    std::filesystem::create_directories(Courses);
    std::string Error;
    const hv::Image Good{2, 2, std::vector<uint8_t>(16, 200)};
    ASSERT_TRUE(hv::WritePngFile((Courses / "T_good.png").string(), Good, Error)) << Error;
    std::ofstream((Courses / "T_broken.png").string()) << "not a picture at all";
    {
        std::ifstream Whole((Courses / "T_good.png").string(), std::ios::binary);
        std::string Bytes((std::istreambuf_iterator<char>(Whole)), std::istreambuf_iterator<char>());
        std::ofstream((Courses / "T_cut.png").string(), std::ios::binary) << Bytes.substr(0, Bytes.size() / 2);
    }
    std::ofstream((Project / "Content" / "UI" / "T_outside.png").string()) << "x";
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.string()});
    hv::AssetRegistry::Get().Reset();

    const FZvkCoursePictures Loaded = FZvkCoursePictures::Load({"good", "broken", "cut", "missing", "../T_outside", "a/b", ""});
    ASSERT_NE(Loaded.Find("GOOD"), nullptr);
    EXPECT_EQ(Loaded.Find("good")->ImageSize.X, 2.0f);
    for (const std::string Id : {"broken", "cut", "missing", "../T_outside", "a/b"})
    {
        EXPECT_EQ(Loaded.Find(Id), nullptr) << Id;
        std::string Why;
        EXPECT_FALSE(FZvkCoursePictures::LoadPicture(Id, Why)) << Id;
        EXPECT_FALSE(Why.empty()) << Id;
    }
    // A broken picture shows the fallback, never an empty brush.
    const auto Art = ZvkBuildCourseArt(std::make_shared<const FZvkCoursePictures>(Loaded), "broken");
    EXPECT_EQ(ZvkFirstWidgetOf<hv::ImageWidget>(Art)->Brush.Get().Image, nullptr);

    hv::FZvkCommandLine::SetArguments({});
    hv::AssetRegistry::Get().Reset();
    std::filesystem::remove_all(Project);
}

// A brush without an image of some size is refused.
TEST(CoursePictures, AddRefusesBrushesWithoutAPicture)
{
    FZvkCoursePictures Pictures;
    EXPECT_FALSE(Pictures.Add("flat", hv::UiBrush::Color({1.0f, 0.0f, 0.0f, 1.0f})));
    hv::UiBrush Empty = PictureBrush("T_empty");
    Empty.Image = hv::Texture2D::CreateTransient(0, 0);
    EXPECT_FALSE(Pictures.Add("empty", Empty));
    EXPECT_FALSE(Pictures.Add("", PictureBrush("T_none")));
    EXPECT_TRUE(Pictures.IsEmpty());
}
