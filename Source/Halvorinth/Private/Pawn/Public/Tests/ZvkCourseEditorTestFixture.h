#pragma once

// The course editor driven through the pawn, headless: a flat test course
// (a floor from -2048 to 2048 with its top at 0), the camera placed and
// aimed by hand, pieces placed with the mouse button.
#include "Game/Pawn/Public/ZvkPawnCourseEditor.h"
#include "ZvkPawnTestFixture.h"

#include <memory>
#include <string>
#include <vector>

class FZvkHeardEditorLines final : public IZvkDebugScreen
{
public:
    void AddMessage(const std::string& Text, float, const hv::LinearColor&) override { Lines.push_back(Text); }
    std::vector<std::string> Lines;
};

using FLines = std::vector<std::string>;

class FZvkPawnCourseEditorTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        const std::string Map = ZvkTestEntity({{"classname", "worldspawn"}}, ZvkTestBox(-2048, -2048, -16, 2048, 2048, 0)) +
                                ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}});
        FloorMap = Profile("editor_floor.map");
        ZvkTestWriteFile(FloorMap, Map);
        StartGame(ZvkStartupMapJson(FloorMap));
        LeaveMenu();
        Screen = std::make_shared<FZvkHeardEditorLines>();
        Pawn->DebugScreen.Set(Screen);
    }

    FZvkPawnCourseEditor& Editor() { return dynamic_cast<FZvkPawnCourseEditor&>(Pawn->CourseEditor.Get()); }
    const zvk_course_doc& Course() { return *Editor().EditCourse; }
    std::string CourseFile(const std::string& Name) const { return ProfileDir + "/maps/" + Name + ".map"; }

    FLines Type(const std::string& Line)
    {
        Screen->Lines.clear();
        Pawn->SubmitConsoleInput(Line);
        return Screen->Lines;
    }

    // The camera at a library point, yaw 0, looking PitchDown degrees below
    // the horizon, for one frame.
    void LookFrom(float X, float Y, float Z, float PitchDown)
    {
        Editor().EditCameraOrigin = {X, -Y, Z};
        Pawn->View().SetPitch(PitchDown);
        Pawn->View().SetYaw(0.0f);
        Game->Step(1, 0.0f);
    }

    FLines Click()
    {
        Screen->Lines.clear();
        EXPECT_TRUE(Game->PressKey("LeftMouseButton"));
        Game->Step(1, 0.0f);
        EXPECT_TRUE(Game->ReleaseKey("LeftMouseButton"));
        Game->Step(1, 0.0f);
        return Screen->Lines;
    }

    // The document the course file holds.
    std::unique_ptr<zvk_course_doc> Saved(const std::string& Name)
    {
        auto Read = std::make_unique<zvk_course_doc>();
        zvk_course_doc_init(Read.get(), "");
        char Error[256] = {0};
        EXPECT_EQ(zvk_course_doc_read(Read.get(), ZvkTestReadFile(CourseFile(Name)).c_str(), Error, sizeof Error), 1) << Error;
        return Read;
    }

    std::string FloorMap;
    std::shared_ptr<FZvkHeardEditorLines> Screen;
};
