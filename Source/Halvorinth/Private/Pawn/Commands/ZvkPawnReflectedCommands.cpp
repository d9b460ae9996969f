// The pawn's words by the names scripts and the engine console call them,
// and the console's way into them: each forwards to the part that runs it,
// the tuning words through the same rows the player console's words run.

#include "Game/Pawn/Commands/ZvkPawnCommands.h"
#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"
#include "Game/Pawn/Public/ZvkPawn.h"

bool AZvkPawn::RunPawnCommand(const std::string& Word, const std::string& Rest, EZvkCommandSource Source)
{
    return CommandPart->Run(Word, Rest, Source);
}

void AZvkPawn::aircontrol(float Value)
{
    CommandPart->Exec("aircontrol", {Value});
}

// Exec takes its values as a list of floats, so whole-number switches are converted here: 1 goes
// in as 1.0.
void AZvkPawn::autohop(int32_t bOn)
{
    CommandPart->Exec("autohop", {static_cast<float>(bOn)});
}

void AZvkPawn::basespeed(float Value)
{
    CommandPart->Exec("basespeed", {Value});
}

void AZvkPawn::boostfull()
{
    // The empty list means the word is run with no values.
    CommandPart->Exec("boostfull", {});
}

void AZvkPawn::boostmeter(float CooldownMs, float ExcessCap)
{
    CommandPart->Exec("boostmeter", {CooldownMs, ExcessCap});
}

void AZvkPawn::clipplane(int32_t bOn)
{
    CommandPart->Exec("clipplane", {static_cast<float>(bOn)});
}

void AZvkPawn::invertY(int32_t bOn)
{
    // The console word is all lower case, unlike the function's name.
    CommandPart->Exec("inverty", {static_cast<float>(bOn)});
}

void AZvkPawn::mirror(int32_t bOn)
{
    CommandPart->Exec("mirror", {static_cast<float>(bOn)});
}

void AZvkPawn::overclock(int32_t bOn)
{
    CommandPart->Exec("overclock", {static_cast<float>(bOn)});
}

void AZvkPawn::reflstrength(float Value)
{
    CommandPart->Exec("reflstrength", {Value});
}

void AZvkPawn::snap(int32_t bOn)
{
    CommandPart->Exec("snap", {static_cast<float>(bOn)});
}

void AZvkPawn::surf(float Accel, float Cap)
{
    CommandPart->Exec("surf", {Accel, Cap});
}

// The parameter hides the pawn's Mode() inside this body, so the pawn's mode cannot be asked for
// here by that name.
void AZvkPawn::thirdperson(int32_t Mode)
{
    CommandPart->Exec("thirdperson", {static_cast<float>(Mode)});
}

// From here on most words call a method of their own on the command part instead of going through
// Exec.
void AZvkPawn::sens(float Value)
{
    CommandPart->Sensitivity(Value);
}

void AZvkPawn::ghost(int32_t bOn)
{
    CommandPart->Ghost(bOn);
}

void AZvkPawn::kill()
{
    // A shotcam call leaves the pawn in Posed mode; that mode is left first, so the reset does not
    // run on a pawn that is still posed.
    PawnMode.Leave(EZvkPawnMode::Posed);
    ResetToStart();
}

void AZvkPawn::edit(const std::string& Name)
{
    CommandPart->Edit(Name);
}

void AZvkPawn::edithelp()
{
    CommandPart->EditHelp();
}

void AZvkPawn::piece(const std::string& Name)
{
    CommandPart->Piece(Name);
}

void AZvkPawn::grid(float Size)
{
    CommandPart->Grid(Size);
}

void AZvkPawn::lift(float Height)
{
    CommandPart->Lift(Height);
}

void AZvkPawn::pheight(float Value)
{
    CommandPart->PieceHeight(Value);
}

void AZvkPawn::cancel()
{
    CommandPart->CancelCorner();
}

void AZvkPawn::undo()
{
    CommandPart->Undo();
}

void AZvkPawn::play()
{
    CommandPart->Play();
}

void AZvkPawn::ghostpose(int32_t bOn)
{
    CommandPart->GhostPose(bOn);
}

// The three numbers end up as one command text after the race view is refreshed: 8, 1 and 0 become
// "8 1 0".
void AZvkPawn::figurecrowd(int32_t Count, int32_t Layout, int32_t bPark)
{
    CommandPart->FigureCrowd(Count, Layout, bPark);
}

void AZvkPawn::figurepose(int32_t Mode, int32_t View)
{
    CommandPart->FigurePose(Mode, View);
}

void AZvkPawn::suitlineup(int32_t View, const std::string& Colors)
{
    CommandPart->SuitLineup(View, Colors);
}

void AZvkPawn::shotcam(float X, float Y, float Z, float Pitch, float Yaw)
{
    CommandPart->ShotCamera(X, Y, Z, Pitch, Yaw);
}

void AZvkPawn::autoshot(float Delay, const std::string& Name)
{
    CommandPart->AutoShot(Delay, Name);
}

// The value is more than a switch: it is passed on as a driving pattern. 0 stops, 1 drives
// plainly, and 2 to 5 select variants, so 3 zigzags without jumping.
void AZvkPawn::drive(int32_t bOn, float DelaySec)
{
    CommandPart->Drive(bOn, DelaySec);
}

// Ends in the photo tools' runbot word, which is accepted and does nothing.
void AZvkPawn::runbot()
{
    CommandPart->RunBot();
}

// Takes the console's path as one typed command, so the name in Which becomes part of that
// command's text.
void AZvkPawn::gun(const std::string& Which)
{
    CommandPart->Gun(Which);
}

void AZvkPawn::chat(const std::string& Message)
{
    CommandPart->Chat(Message);
}

void AZvkPawn::later(float Seconds, const std::string& Command)
{
    CommandPart->Later(Seconds, Command);
}

void AZvkPawn::times()
{
    CommandPart->Times();
}

void AZvkPawn::frontendpage(const std::string& Page)
{
    CommandPart->FrontEndPage(Page);
}

void AZvkPawn::quickpage(const std::string& Page)
{
    CommandPart->QuickPage(Page);
}

// Goes straight to the pawn's own lobby functions, as disconnectlobby does, without the command
// part.
void AZvkPawn::connectlobby(const std::string& Host, int32_t Port)
{
    ConnectLobby(Host, Port);
}

void AZvkPawn::disconnectlobby()
{
    DisconnectLobby();
}

void AZvkPawn::spectate(int32_t bOn)
{
    // Any nonzero value starts spectating, not just 1.
    bOn != 0 ? Spectating->StartSpectating() : Spectating->StopSpectating();
}

void AZvkPawn::follow()
{
    // Outside spectating the word is ignored, so a racing pawn is not sent to follow someone.
    if (Mode().Is(EZvkPawnMode::Spectate))
        Spectating->FollowNextRacer();
}

void AZvkPawn::rogue(const std::string& Arg)
{
    RogueRun->Command(Arg);
}

void AZvkPawn::gpworld(int32_t Who)
{
    // Without map gameplay there is no view source to set, and the call does nothing.
    if (MapGameplay)
        MapGameplay->SetViewSource(Who);
}

// Accepted from scripts written for other builds: they change nothing.
void AZvkPawn::feel()
{
}

// The unnamed parameters keep the signature, so calls that pass these arguments still match.
void AZvkPawn::fjshow(const std::string&, float, float, float, float, float, float, const std::string&)
{
}

void AZvkPawn::helperpose(const std::string&, float, float, int32_t, int32_t)
{
}

void AZvkPawn::mirrorinfo()
{
}

void AZvkPawn::recordghostpose(int32_t, const std::string&)
{
}

void AZvkPawn::runinfo()
{
}

void AZvkPawn::savepointpose(int32_t, float, float)
{
}
