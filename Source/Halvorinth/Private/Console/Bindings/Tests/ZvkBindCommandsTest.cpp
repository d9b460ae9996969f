/*
 * Runs console text through the bind and unbind commands against a preferences object and checks
 * three outcomes: whether a change is reported, which text comes back, and which binds are left.
 * Two small wrappers collect the command results into one value, while the later tests call the
 * key and action setters, the listing formatters and the text helpers directly. Several tests
 * carry one preferences object from step to step, so a step may rely on what the previous one
 * stored. The commands' texts are compared whole, so rewording a message in the commands means
 * changing it here as well.
 */
#include "Game/Console/Bindings/ZvkBindCommands.h"
#include "Game/Console/Settings/ZvkOtherGameNames.h"
#include "ZvkBindsTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Gives each direction that the no-key warning watches, jump included, one key. Tests that start
// from these pairs therefore get messages without a trailing warning unless they take one of these
// keys away.
const FZvkBindPairs MoveKeys = {{"W", "+forward"}, {"S", "+back"}, {"A", "+moveleft"}, {"D", "+moveright"}, {"SpaceBar", "+moveup"}};

// Appends the extra pairs after the movement keys, working on a copy. The order counts, because
// the results are compared as sequences: a bind that the command stores last must also stand last
// in the expected list.
FZvkBindPairs MoveKeysAnd(const FZvkBindPairs& More)
{
    FZvkBindPairs Pairs = MoveKeys;
    Pairs.insert(Pairs.end(), More.begin(), More.end());
    return Pairs;
}

// In these tests a reported change puts its text in Message, while a refusal or a description puts
// it in Reply.
struct FAnswer
{
    bool bChanged = false;
    std::string Message;
    std::string Reply;
};

// Starts from an empty answer on each call, so text from an earlier command cannot satisfy a later
// check. The preferences are changed in place, which is what lets a test chain several commands.
FAnswer Bind(FZvkPreferences& Preferences, std::string_view Arguments)
{
    FAnswer Answer;
    Answer.bChanged = ZvkBindCommand(Arguments, Preferences, Answer.Message, Answer.Reply);
    return Answer;
}

FAnswer Unbind(FZvkPreferences& Preferences, std::string_view Arguments)
{
    FAnswer Answer;
    Answer.bChanged = ZvkUnbindCommand(Arguments, Preferences, Answer.Message, Answer.Reply);
    return Answer;
}

// The action words as the unknown-word reply recites them, in order and without the closing full
// stop, which the checks add themselves. ZvkActionNamesText is expected to give the same words, so
// a new action has to be added in both tests.
const char* const ActionsText = "forward back left right jump crouch walk restart savepoint saveposition restoreposition noclip "
                                "tasslow taspause tasstep tasrewind camera zoom clipbrushes fire livewire machinegun grenade "
                                "rocket plasma bfg hook";
}

TEST(BindCommands, AKeyTakesAnActionsCommandInItsOwnSpelling)
{
    FZvkPreferences Value = ZvkTestWithBinds({});
    // Starting with no binds at all, this gives jump its key and leaves the other four directions
    // bare, which is why the warning names exactly those four.
    FAnswer Answer = Bind(Value, "space +moveup");
    EXPECT_TRUE(Answer.bChanged);
    EXPECT_EQ(Answer.Message, "space set to +moveup. Warning: forward, back, left and right have no key.");
    EXPECT_EQ(ZvkTestBindPairs(Value), (FZvkBindPairs{{"SpaceBar", "+moveup"}}));

    // In the defaults jump has space and both wheel directions. Taking space from it therefore
    // costs jump a key but brings no warning. The typed +backward is an accepted spelling that is
    // stored as +back.
    Value = FZvkPreferences::MakeDefault();
    Answer = Bind(Value, "space +backward");
    EXPECT_EQ(Answer.Message, "space set to +back. It was jump's.") << "the wheel still jumps";
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("SpaceBar"))->Command, "+back");

    // Repeating a bind still returns true although the key already holds that command, so the
    // return value alone does not prove that the binds differ. The message tells the two cases
    // apart.
    Answer = Bind(Value, "space +back");
    EXPECT_TRUE(Answer.bChanged);
    EXPECT_EQ(Answer.Message, "Space is +back already.");
}

TEST(BindCommands, AQuotedCommandIsStoredWithoutItsQuotesAndShownInThem)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    // The quotes keep the semicolon inside one command. They are stripped before storing and put
    // back for display, because the text holds blanks and a semicolon.
    FAnswer Answer = Bind(Value, "f \"say hi; echo x\"");
    ASSERT_TRUE(Answer.bChanged) << Answer.Reply;
    EXPECT_EQ(Answer.Message, "F set to \"say hi; echo x\".");
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("F"))->Command, "say hi; echo x");

    Answer = Bind(Value, "f");
    EXPECT_FALSE(Answer.bChanged);
    EXPECT_EQ(Answer.Reply, "F: \"say hi; echo x\"  \u00B7  bind F <command> changes it; unbind F takes it off");

    Answer = Bind(Value, "g say  hi");
    EXPECT_EQ(Answer.Message, "G set to \"say hi\".") << "unquoted words are joined by single blanks";
}

TEST(BindCommands, AnActionTakesAKeyAndTheLoserTakesItsOldOne)
{
    // Here the action comes first and the key second. Jump starts on lalt and walk on space, so
    // jump taking space frees lalt, and walk receives it: the two keys change hands and neither
    // action ends up without one.
    FZvkPreferences Value = ZvkTestWithBinds({{"W", "+forward"}, {"S", "+back"}, {"A", "+moveleft"}, {"D", "+moveright"},
                                              {"LeftAlt", "+moveup"}, {"SpaceBar", "+speed"}});
    FAnswer Answer = Bind(Value, "jump space");
    ASSERT_TRUE(Answer.bChanged) << Answer.Reply;
    EXPECT_EQ(Answer.Message, "jump set to space; walk moved to lalt.");
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("SpaceBar"))->Command, "+moveup");
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("LeftAlt"))->Command, "+speed");

    // K carries a chat command, which belongs to no action. There is nobody to hand a key to, so
    // the command is dropped and the message says so.
    Value = ZvkTestWithBinds(MoveKeysAnd({{"K", "say k"}}));
    Answer = Bind(Value, "walk k");
    EXPECT_EQ(Answer.Message, "walk set to K. Its command bind went.");

    Value = ZvkTestWithBinds(MoveKeysAnd({{"E", "+hook"}, {"F", "+hook"}}));
    Answer = Bind(Value, "walk e");
    EXPECT_EQ(Answer.Message, "walk set to E; hook gave it up.") << "hook keeps F, so it takes no key in exchange";

    Value = FZvkPreferences::MakeDefault();
    // An action given by name is stored as the command that triggers it: rocket becomes "weapon 5"
    // on F, the same text a player could have bound by hand.
    Answer = Bind(Value, "rocket f");
    EXPECT_EQ(Answer.Message, "rocket set to F.");
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("F"))->Command, "weapon 5");
}

TEST(BindCommands, TheArrowsAreKeysOnlyAfterAnAction)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    const FZvkPreferences Before = Value;
    // With the key first, a bare left is not read as the arrow key, and the reply points to
    // leftarrow. The snapshot taken above proves that the refusal stored nothing.
    FAnswer Answer = Bind(Value, "left +moveleft");
    EXPECT_FALSE(Answer.bChanged);
    EXPECT_EQ(Answer.Reply,
              "No key by that name in a bind's Quake 3 order: leftarrow, rightarrow, uparrow and downarrow are the arrows.");
    EXPECT_EQ(Value, Before);

    // Once an action has been named, the second word can only be a key, so the same bare left now
    // means the arrow.
    Answer = Bind(Value, "moveleft left");
    ASSERT_TRUE(Answer.bChanged) << Answer.Reply;
    EXPECT_EQ(Answer.Message, "left set to leftarrow.");
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("Left"))->Command, "+moveleft");
}

TEST(BindCommands, OneWordDescribes)
{
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    const FZvkPreferences Before = Value;
    // A single word is a question, not a change. Reserved keys answer with what the game uses them
    // for, actions list all their keys, and ordinary keys show their command. A command containing
    // a blank, such as camera's, appears in quotes so that the suggested line can be typed as it
    // stands. The word up is neither an action nor accepted as a key here, so it gets the arrow
    // hint.
    const std::pair<const char*, const char*> Cases[] = {
        {"esc", "esc: the game's own (the menu); it takes no bind"},
        {"tab", "tab: the game's own (the board); it takes no bind"},
        {"~", "tilde: the game's own (this console); it takes no bind"},
        {"jump", "jump: space mwheelup mwheeldown  \u00B7  bind jump <key> sets its first key; bind <key> +moveup adds one"},
        {"moveleft", "left: A  \u00B7  bind left <key> sets its first key; bind <key> +moveleft adds one; the arrow key is leftarrow"},
        {"camera", "camera: P  \u00B7  bind camera <key> sets its first key; bind <key> \"cg_thirdperson !\" adds one"},
        {"f5", "F5: savepos  \u00B7  bind F5 <command> changes it; unbind F5 takes it off"},
        {"k", "K: unbound  \u00B7  bind K <command> puts one on it"},
        {"up", "No key by that name in a bind's Quake 3 order: leftarrow, rightarrow, uparrow and downarrow are the arrows."},
    };
    for (const auto& [Word, Reply] : Cases)
    {
        // All cases share one preferences object, since none of them may alter it; the comparison
        // with the snapshot after the loop confirms that.
        const FAnswer Answer = Bind(Value, Word);
        EXPECT_FALSE(Answer.bChanged) << Word;
        EXPECT_EQ(Answer.Reply, Reply) << Word;
    }
    EXPECT_EQ(Bind(Value, "reload").Reply, std::string("No key or action by that name. Actions: ") + ActionsText + ".");
    EXPECT_EQ(Value, Before);

    Value = ZvkTestWithBinds({});
    EXPECT_EQ(Bind(Value, "a").Reply, "A: unbound  \u00B7  bind A <command> puts one on it");
    // When shift itself has no bind, the description falls back to its two sides and reports each
    // one.
    Value = ZvkTestWithBinds({{"LeftShift", "+speed"}});
    EXPECT_EQ(Bind(Value, "shift").Reply, "shift: lshift +speed, rshift unbound  \u00B7  bind shift <command> binds both sides");
    // The reverse case: lshift has no bind of its own but is covered by shift, and the reply names
    // shift as the source.
    Value = ZvkTestWithBinds({{"Shift", "+speed"}});
    EXPECT_EQ(Bind(Value, "lshift").Reply, "lshift: +speed, by shift (both sides)  \u00B7  bind lshift <command> gives it its own");
}

TEST(BindCommands, BothSidesBindsSayWhatTheySideKeysLost)
{
    // Binding shift replaces the binds of its side keys as well. LeftShift held fire's one key
    // here, so the message reports both the loss and that fire is now without a key, and the
    // stored pairs no longer contain LeftShift.
    FZvkPreferences Value = ZvkTestWithBinds(MoveKeysAnd({{"LeftShift", "+attack"}}));
    FAnswer Answer = Bind(Value, "shift +speed");
    ASSERT_TRUE(Answer.bChanged) << Answer.Reply;
    EXPECT_EQ(Answer.Message, "shift set to +speed (both sides). Lshift was fire's; fire has no key now.");
    EXPECT_EQ(ZvkTestBindPairs(Value), MoveKeysAnd({{"Shift", "+speed"}}));

    // Three outcomes in one message: shift's old chat command goes, and RightShift is taken from
    // fire. Fire still has the left mouse button, so the sentence about having no key is left out.
    Value = ZvkTestWithBinds(MoveKeysAnd({{"Shift", "say s"}, {"RightShift", "+attack"}, {"LeftMouseButton", "+attack"}}));
    Answer = Bind(Value, "shift +speed");
    EXPECT_EQ(Answer.Message, "shift set to +speed (both sides). Its command bind went. Rshift was fire's.");

    // Binding one side of a shared bind splits it. The Shift entry disappears, its +speed moves to
    // RightShift, and LeftShift gets kill, so the untouched side keeps working as before. The
    // expected pairs show the moved bind ahead of the new one.
    Value = ZvkTestWithBinds(MoveKeysAnd({{"Shift", "+speed"}}));
    Answer = Bind(Value, "lshift kill");
    EXPECT_EQ(Answer.Message, "lshift set to kill. It was walk's. Rshift keeps shift's bind.");
    EXPECT_EQ(ZvkTestBindPairs(Value), MoveKeysAnd({{"RightShift", "+speed"}, {"LeftShift", "kill"}}));
}

TEST(BindCommands, UnbindNamesWhatWent)
{
    // Unbinding one side splits a shared bind in the same way: lshift goes quiet, and rshift
    // inherits +speed as a bind of its own.
    FZvkPreferences Value = ZvkTestWithBinds(MoveKeysAnd({{"Shift", "+speed"}}));
    FAnswer Answer = Unbind(Value, "lshift");
    ASSERT_TRUE(Answer.bChanged) << Answer.Reply;
    EXPECT_EQ(Answer.Message, "lshift unbound (it was walk). Rshift keeps shift's bind.");
    EXPECT_EQ(Value.FindCommandBind(hv::FZvkKey("RightShift"))->Command, "+speed");

    // Unbinding shift clears the shared bind and any bind on a side key. Both lost items are
    // named, walk for +speed and "a command bind" for the chat line, and the movement keys are
    // left exactly as they were.
    Value = ZvkTestWithBinds(MoveKeysAnd({{"Shift", "+speed"}, {"RightShift", "say r"}}));
    Answer = Unbind(Value, "shift");
    EXPECT_EQ(Answer.Message, "shift unbound, both sides (it was walk and a command bind).");
    EXPECT_EQ(ZvkTestBindPairs(Value), MoveKeys);

    Answer = Unbind(Value, "w");
    EXPECT_EQ(Answer.Message, "W unbound (it was forward). Warning: forward has no key.");
    // W is already gone from the previous step. The warning covers every direction that lacks a
    // key at this point, not just the one this command took, so it now names forward and back.
    Answer = Unbind(Value, "s");
    EXPECT_EQ(Answer.Message, "S unbound (it was back). Warning: forward and back have no key.");

    // Taken after the unbinds above, so the refusals are measured against binds that already lack
    // W and S.
    const FZvkPreferences Before = Value;
    // Two words are refused even when both are bound keys, as A and D are here. Words that name an
    // action, such as left, get the advice that unbind takes a key, while down is no action word
    // and gets the arrow hint instead. A two-sided key such as alt counts as unbound when neither
    // side has a bind.
    const std::pair<const char*, const char*> Refusals[] = {
        {"", "Type unbind <key>, for example unbind f1; bindlist lists every key."},
        {"a d", "Type unbind <key>, for example unbind f1; bindlist lists every key."},
        {"jump", "unbind takes a key: unbind <key>. bind <action> shows an action's keys; leftarrow and rightarrow are the arrows."},
        {"left", "unbind takes a key: unbind <key>. bind <action> shows an action's keys; leftarrow and rightarrow are the arrows."},
        {"down", "No key by that name in a bind's Quake 3 order: leftarrow, rightarrow, uparrow and downarrow are the arrows."},
        {"xyzzy", "No key by that name. Try a letter or digit, space, shift, ctrl, mouse1 to mouse5, f1 to f12, uparrow or kp_5."},
        {"k", "K has no bind."},
        {"alt", "alt has no bind on either side."},
    };
    for (const auto& [Arguments, Reply] : Refusals)
    {
        const FAnswer Refused = Unbind(Value, Arguments);
        EXPECT_FALSE(Refused.bChanged) << Arguments;
        EXPECT_EQ(Refused.Reply, Reply) << Arguments;
    }
    EXPECT_EQ(Value, Before);
}

TEST(BindCommands, RefusalsLeaveThePreferencesAsTheyWere)
{
    // K is given quick chat so that "jump k" below meets a chat key. Such a key is not swapped or
    // overwritten when an action asks for it.
    FZvkPreferences Value = ZvkTestWithBinds(MoveKeysAnd({{"K", "messagemode"}}));
    const FZvkPreferences Before = Value;
    // Each pair is an argument line and its expected refusal. The same key can be refused for
    // different reasons depending on word order: with the key first, f1 still accepts plain
    // commands, but with an action first, f2 counts as reserved. A null reply marks the
    // unknown-word answer, which is put together in the loop from the action list.
    const std::pair<const char*, const char*> Cases[] = {
        {"", "Type bind <key> <command> (bind space +moveup) or bind <action> <key> (bind jump space); bindlist lists every key."},
        {"tab kill", "That key is reserved (Esc the menu, ~ this console, Tab the board). Choose another key."},
        {"f11 kill", "F11 switches fullscreen, as Alt+Enter does. Choose another key."},
        {"enter kill", "Enter and Y open chat only: bind enter chatwindow, or bind y messagemode."},
        {"y +attack", "Enter and Y open chat only: bind enter chatwindow, or bind y messagemode."},
        {"j rcon secret", "That cannot go on a key: an unknown command, or one that may hold a password or a private message, is never kept."},
        {"j launchmissiles", "That cannot go on a key: an unknown command, or one that may hold a password or a private message, is never kept."},
        {"j \"+attack; say x\"", "Movement, fire and weapons go on a key alone (bind space +moveup), never with other commands."},
        {"j +strafe", "No key action by that name: +forward +back +moveleft +moveright +moveup +movedown +speed +attack +hook +zoom +left "
                      "+right, weapon 1 2 4 5 8 9."},
        {"j weapon 3", "No key action by that name: +forward +back +moveleft +moveright +moveup +movedown +speed +attack +hook +zoom "
                       "+left +right, weapon 1 2 4 5 8 9."},
        {"mwheelup +attack", "The wheel takes +moveup, weapnext, weapprev or a command."},
        {"f1 +attack", "F1 and F2 vote while a vote runs: they take commands, not movement, fire or weapons."},
        {"jump mwheelup", "The wheel: bind mwheelup +moveup (or weapnext), or wheel jump|weapons|off."},
        {"jump f11", "F11 switches fullscreen, as Alt+Enter does. Choose another key."},
        {"jump esc", "That key is reserved (Esc, Tab, Enter, Y, ~, F1, F2). Choose another key."},
        {"jump f2", "That key is reserved (Esc, Tab, Enter, Y, ~, F1, F2). Choose another key."},
        {"jump mousex", "That key cannot be bound. Choose another key."},
        {"jump xyzzy", "No key by that name. Try a letter or digit, space, shift, ctrl, mouse1 to mouse5, f1 to f12, uparrow or kp_5."},
        {"jump space w", "Type bind <action> <key>, one key, for example bind jump space; bind <key> \"<command>\" puts a command on a key."},
        {"jump k", "K opens quick chat. Choose another key, or change it in Settings > Controls > Chat first."},
        {"xyzzy kill", nullptr},
    };
    for (const auto& [Arguments, Reply] : Cases)
    {
        const FAnswer Answer = Bind(Value, Arguments);
        EXPECT_FALSE(Answer.bChanged) << Arguments;
        EXPECT_EQ(Answer.Reply, Reply ? std::string(Reply) : std::string("No key or action by that name. Actions: ") + ActionsText + ".")
            << Arguments;
        // A refusal must leave Message empty, so that a caller cannot show a success text beside
        // the reason for refusing.
        EXPECT_TRUE(Answer.Message.empty()) << Arguments;
    }
    EXPECT_EQ(Value, Before);

    // Another game's name answers with that game's reason.
    const FAnswer Foreign = Bind(Value, "j cg_strafebot 1");
    EXPECT_EQ(Foreign.Reply, "Nothing in Halvorinth steers your view or presses keys for you.");
    // The counterpart of the refusals: restricted keys still accept the commands meant for them.
    // These lines do change the preferences, so they have to come after the comparison with the
    // snapshot.
    EXPECT_TRUE(Bind(Value, "f1 say vote").bChanged);
    EXPECT_TRUE(Bind(Value, "mwheelup weapnext").bChanged);
    EXPECT_TRUE(Bind(Value, "enter chatwindow").bChanged);
}

TEST(BindCommands, TheCommandsLengthLimit)
{
    std::string Stored, Reply;
    // "say " is 4 characters and the filler 252, which makes exactly 256, the longest command
    // accepted. One more x makes 257 and is refused.
    const std::string Longest = "say " + std::string(252, 'x');
    EXPECT_TRUE(ZvkBindKeyCommand(hv::FZvkKey("K"), Longest, Stored, Reply, {}));
    EXPECT_EQ(Stored, Longest);
    EXPECT_FALSE(ZvkBindKeyCommand(hv::FZvkKey("K"), Longest + "x", Stored, Reply, {}));
    EXPECT_EQ(Reply, "A key's command takes at most 256 characters.");
    // Stored held the accepted command from the first call, so this shows that a refusal clears it
    // rather than leaving old text behind.
    EXPECT_TRUE(Stored.empty());

    EXPECT_TRUE(ZvkBindKeyCommand(hv::FZvkKey("K"), "flip", Stored, Reply, FZvkNameSet{"flip"})) << "an alias counts as a command";
    // The same word with an empty name set is refused, so its acceptance above rests entirely on
    // the names passed in.
    EXPECT_FALSE(ZvkBindKeyCommand(hv::FZvkKey("K"), "flip", Stored, Reply, {}));
    // Surrounding blanks, a leading slash, capitals and the longer spelling are all reduced to the
    // one stored form, +back.
    EXPECT_TRUE(ZvkBindKeyCommand(hv::FZvkKey("K"), " /+BACKWARD ", Stored, Reply, {}));
    EXPECT_EQ(Stored, "+back");
}

TEST(BindCommands, MapOnlyActionsSwapKeys)
{
    // These actions keep their keys in ActionKeys rather than in the command binds, and one key
    // serves one action. By default gun is on 1 and rocket on 2, so giving gun 2 sends rocket to
    // 1.
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    std::string Message;
    EXPECT_TRUE(ZvkSetActionKey("Gun", hv::FZvkKey("Two"), Value, Message));
    EXPECT_EQ(Message, "gun set to 2; rocket moved to 1.");
    EXPECT_EQ(Value.ActionKeys.KeyOf("Rocket").GetName(), "One");
    EXPECT_EQ(Value.ActionKeys.KeyOf("Gun").GetName(), "Two");

    // Reload is emptied first so that it has no key to offer in the swap. Taking 2 from gun then
    // leaves gun with an empty key, which the message prints as none.
    Value.ActionKeys.Set("Reload", hv::FZvkKey());
    EXPECT_TRUE(ZvkSetActionKey("Reload", hv::FZvkKey("Two"), Value, Message));
    EXPECT_EQ(Message, "reload set to 2; gun moved to none.");
    EXPECT_TRUE(Value.ActionKeys.KeyOf("Gun").IsEmpty());

    // No other named action uses G, so nothing is swapped and the message has a single part.
    EXPECT_TRUE(ZvkSetActionKey("Plasma", hv::FZvkKey("G"), Value, Message));
    EXPECT_EQ(Message, "plasma set to G.");
    EXPECT_EQ(ZvkDescribeActionBinds("Plasma", Value), "plasma: G  \u00B7  bind plasma <key>; a key already used swaps the two");
    EXPECT_EQ(ZvkDescribeActionBinds("Gun", Value), "gun: none  \u00B7  bind gun <key>; a key already used swaps the two");
}

TEST(BindCommands, TheBindsListing)
{
    const FZvkPreferences Defaults = FZvkPreferences::MakeDefault();
    // Although the defaults also bind jump to both wheel directions, its entry shows space alone:
    // wheel keys add neither a name nor a count to this listing.
    EXPECT_EQ(ZvkFormatBindsList(Defaults), (std::vector<std::string>{
                                                "MOVEMENT  forward W \u00B7 back S \u00B7 left A \u00B7 right D \u00B7 jump space \u00B7 "
                                                "crouch lctrl \u00B7 walk lshift",
                                                "RUN  restart Z \u00B7 savepoint X \u00B7 saveposition F5 \u00B7 restoreposition F6 \u00B7 noclip N",
                                                "TAS  tasslow F7 \u00B7 taspause F8 \u00B7 tasstep F9 \u00B7 tasrewind F10",
                                                "VIEW  camera P \u00B7 zoom mouse3 \u00B7 clipbrushes H",
                                                "WEAPONS  fire mouse1 \u00B7 livewire 1 \u00B7 machinegun 2 \u00B7 grenade 4 \u00B7 rocket 5 "
                                                "\u00B7 plasma 8 \u00B7 bfg 9 \u00B7 hook E",
                                            }));

    // Two keys and a count; one key each when two do not fit; cut when one does not.
    FZvkPreferences Value = ZvkTestWithBinds({{"W", "+forward"}, {"T", "+forward"}, {"G", "+forward"}, {"V", "+forward"}});
    // Forward has four keys. With room for two names, the first two bound are shown and the other
    // two become +2.
    EXPECT_EQ(ZvkFormatActionEntry("Forward", Value, 2), "forward W T +2");
    EXPECT_EQ(ZvkFormatActionEntry("Back", Value, 2), "back unbound");

    // Each action has three keys, and the row is too wide with two names apiece, so all of them
    // drop to one name and +2. Index 3 is the VIEW row.
    Value = ZvkTestWithBinds({{"NumPadEight", "cg_thirdperson !"}, {"NumPadTwo", "cg_thirdperson !"}, {"NumPadZero", "cg_thirdperson !"},
                              {"NumPadFour", "+zoom"}, {"NumPadSix", "+zoom"}, {"Decimal", "+zoom"},
                              {"NumPadSeven", "r_showclip !"}, {"NumPadNine", "r_showclip !"}, {"NumPadOne", "r_showclip !"}});
    EXPECT_EQ(ZvkFormatBindsList(Value)[3], "VIEW  camera kp_uparrow +2 \u00B7 zoom kp_leftarrow +2 \u00B7 clipbrushes kp_home +2");

    // Builds a movement row that is too wide even with one name per action. Forward gets seven
    // keys and shows the first plus +6, and back gets three and shows +2. The first key pushed for
    // an action is the one named.
    FZvkBindPairs Many;
    for (const char* Key : {"NumPadEight", "NumPadTwo", "NumPadZero", "NumPadFour", "NumPadSix", "Decimal", "NumPadSeven"})
        Many.push_back({Key, "+forward"});
    for (const char* Key : {"NumPadNine", "NumPadOne", "NumPadThree"})
        Many.push_back({Key, "+back"});
    for (const char* Key : {"RightControl", "RightAlt"})
        Many.push_back({Key, "+moveleft"});
    for (const char* Key : {"RightShift", "CapsLock"})
        Many.push_back({Key, "+moveright"});
    for (const char* Key : {"BackSpace", "PageDown"})
        Many.push_back({Key, "+movedown"});
    Value = ZvkTestWithBinds(Many);
    const std::string Cut = ZvkFormatBindsList(Value)[0];
    // The limit of 106 includes the ellipsis, so the text before it is shorter by that mark.
    EXPECT_EQ(ZvkConsoleTextLength(Cut), 106u);
    EXPECT_TRUE(Cut.ends_with("\u2026"));
    EXPECT_TRUE(Cut.starts_with("MOVEMENT  forward kp_uparrow +6 \u00B7 back kp_pgup +2 \u00B7 left rctrl +1")) << Cut;
}

TEST(BindCommands, TheBindList)
{
    const std::vector<std::string> Lines = ZvkBindListLines(FZvkPreferences::MakeDefault());
    // There are 31 bind lines and one closing line with the count, hence 32 entries with the count
    // at index 31. Unlike the quoting helper, this list puts quotes around single-word commands
    // too.
    ASSERT_EQ(Lines.size(), 32u);
    EXPECT_EQ(Lines[0], "bind W \"+forward\"");
    EXPECT_EQ(Lines[4], "bind space \"+moveup\"");
    EXPECT_EQ(Lines[8], "bind P \"cg_thirdperson !\"");
    EXPECT_EQ(Lines[30], "bind mwheeldown \"+moveup\"");
    EXPECT_EQ(Lines[31], "31 keys bound  \u00B7  binds lists them by action; unbind <key> takes one off.");

    // Without any binds the closing line still appears, so the list is not empty.
    EXPECT_EQ(ZvkBindListLines(ZvkTestWithBinds({})),
              std::vector<std::string>{"0 keys bound  \u00B7  binds lists them by action; unbind <key> takes one off."});
    // The full line would be 213 characters: 204 for the command and 9 for the key, blanks and
    // quotes around it. It is cut to 106, so the closing quote is lost along with the tail.
    const std::vector<std::string> Long = ZvkBindListLines(ZvkTestWithBinds({{"K", "say " + std::string(200, 'x')}}));
    EXPECT_EQ(ZvkConsoleTextLength(Long[0]), 106u);
    EXPECT_TRUE(Long[0].ends_with("\u2026"));
}

TEST(BindCommands, QuotingAndCapitals)
{
    EXPECT_EQ(ZvkQuoteCommandText("+moveup"), "+moveup");
    EXPECT_EQ(ZvkQuoteCommandText("weapon 5"), "\"weapon 5\"");
    EXPECT_EQ(ZvkQuoteCommandText("kill;kill"), "\"kill;kill\"");
    EXPECT_EQ(ZvkCapitalizeFirst("lshift"), "Lshift");
    EXPECT_EQ(ZvkCapitalizeFirst("F5"), "F5");
    // A first letter outside ASCII is left alone. It takes several bytes in UTF-8, and changing
    // just one of them would spoil the text.
    EXPECT_EQ(ZvkCapitalizeFirst("\u00E9t\u00E9"), "\u00E9t\u00E9");
    EXPECT_EQ(ZvkCapitalizeFirst(""), "");
    EXPECT_EQ(ZvkUnboundMoveWarning(FZvkPreferences::MakeDefault()), "");
    // The warning starts with a blank so that it can be appended straight to a message, and it is
    // empty when there is nothing to report. Crouch has no key here either but is not mentioned.
    EXPECT_EQ(ZvkUnboundMoveWarning(ZvkTestWithBinds({{"W", "+forward"}, {"A", "+moveleft"}, {"D", "+moveright"}})),
              " Warning: back and jump have no key.");
}
