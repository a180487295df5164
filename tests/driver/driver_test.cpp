// The automation driver in-process over the fixture scene: every command, its output and exit status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "driver/driver_fixture.h"
#include "platform/backend/headless/driver/driver_command.h"
#include "platform/backend/headless/driver/script_driver.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "scenes/fixture_scene.h"

namespace {

// line may hold a whole script with several lines. printed is the expected output without its
// final newline, or in the error table just the start of the message without its line number.
struct LineCase {
  const char* line;
  const char* printed;
};

// The scene is loaded once per test, not once per table row, so what one row changes is still
// there for the next unless the script loads the scene again.
class DriverCommandsTest : public DriverTest {};

TEST_F(DriverCommandsTest, GetPrintsEveryKindOfValue) {
  // A class name stands for its live component, a slash steps to a child, and a dot reads a value.
  // In /0/Panel.count the first root is Canvas, Panel is its child, and count is the number of
  // children, 4. An object prints as its name in angle brackets and a null reference as <absent>.
  const LineCase cases[] = {
      {"get FixtureCounter.count", "FixtureCounter.count = 0"},
      {"get FixtureCounter.speed", "FixtureCounter.speed = 0.75"},
      {"get FixtureCounter.ratio", "FixtureCounter.ratio = 0.1"},
      {"get FixtureCounter.ready", "FixtureCounter.ready = false"},
      {"get FixtureCounter.label", "FixtureCounter.label = fixture"},
      {"get FixtureCounter.tint", "FixtureCounter.tint = (1, 0.5, 0.25, 1)"},
      {"get FixtureCounter.offset", "FixtureCounter.offset = (3, -4.5)"},
      {"get FixtureCounter.position", "FixtureCounter.position = (1, 2, 3)"},
      {"get FixtureCounter.values[1]", "FixtureCounter.values[1] = 20"},
      {"get FixtureCounter.values.count", "FixtureCounter.values.count = 3"},
      {"get FixtureCounter.pairs[0].PairList[3]", "FixtureCounter.pairs[0].PairList[3] = 4"},
      {"get FixtureCounter.pairs[1].name", "FixtureCounter.pairs[1].name = second"},
      {"get FixtureCounter.pairs[1].PairList.count", "FixtureCounter.pairs[1].PairList.count = 2"},
      {"get FixtureCounter.pairs[0]", "FixtureCounter.pairs[0] = <FixturePair>"},
      {"get FixtureCounter.values", "FixtureCounter.values = <list of 3>"},
      {"get FixtureCounter.Doubled", "FixtureCounter.Doubled = 0"},
      {"get FixtureCounter.panel", "FixtureCounter.panel = <object Panel>"},
      {"get FixtureCounter.star", "FixtureCounter.star = <object Star>"},
      {"get FixtureCounter.missing", "FixtureCounter.missing = <absent>"},
      {"get FixtureCounter.Instance", "FixtureCounter.Instance = <object Canvas>"},
      {"get FixtureCounter", "FixtureCounter = <object Canvas>"},
      // Children by position and by name; a component stands for its object.
      {"get FixtureCounter/0", "FixtureCounter/0 = <object Panel>"},
      {"get FixtureCounter/0/0.text", "FixtureCounter/0/0.text = Velvetine"},
      {"get FixtureCounter/Panel/Title.text", "FixtureCounter/Panel/Title.text = Velvetine"},
      {"get FixtureCounter.panel/Star.shown", "FixtureCounter.panel/Star.shown = true"},
      {"get /Canvas/PlusButton/Label.text", "/Canvas/PlusButton/Label.text = +1"},
      {"get /0/Panel.count", "/0/Panel.count = 4"},
      // Object values.
      {"get FixtureCounter.panel.text", "FixtureCounter.panel.text = Velvetine"},
      {"get FixtureCounter/Panel/Hidden.shown", "FixtureCounter/Panel/Hidden.shown = false"},
      {"get FixtureCounter/Panel/Hidden.text", "FixtureCounter/Panel/Hidden.text = Secret"},
      {"get FixtureCounter.star.fill", "FixtureCounter.star.fill = 0.5"},
      {"get FixtureCounter.star.sprite", "FixtureCounter.star.sprite = star"},
      {"get FixtureCounter/Scrollbar.sprite", "FixtureCounter/Scrollbar.sprite = <absent>"},
      {"get FixtureCounter.star.color", "FixtureCounter.star.color = (1, 0.75, 0, 1)"},
      {"get FixtureCounter/Panel/Title.color", "FixtureCounter/Panel/Title.color = (0.2, 0.1, 0.3, 1)"},
      {"get FixtureCounter/Scrollbar.value", "FixtureCounter/Scrollbar.value = 0.25"},
      {"get FixtureCounter/PlusButton.enabled", "FixtureCounter/PlusButton.enabled = true"},
      // A registered field wins over the object value of the same name (the Canvas has four children).
      {"get FixtureCounter.count", "FixtureCounter.count = 0"},
      {"get /Canvas.count", "/Canvas.count = 4"},
      // A component of an object by its class name.
      {"get FixtureCounter/DragPad.FixtureDragPad.drags", "FixtureCounter/DragPad.FixtureDragPad.drags = 0"},
      {"get FixtureCounter/Panel.RectTransform.sizeDelta",
       "FixtureCounter/Panel.RectTransform.sizeDelta = (800, 600)"},
  };
  // The comparison is exact, so a get prints one line and nothing else; the summary line that the
  // real binary adds does not appear in-process.
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(RunScript(c.line), 0) << Output();
    EXPECT_EQ(Output(), std::string(c.printed) + "\n");
  }
}

TEST_F(DriverCommandsTest, GetReadsStaticFields) {
  ASSERT_EQ(RunScript("get FixtureCounter.builds"), 0) << Output();
  // Compared with the static itself instead of a fixed number, because a static is not renewed
  // with the scene's objects.
  EXPECT_EQ(Output(), "FixtureCounter.builds = " + std::to_string(FixtureCounter::builds) + "\n");
}

TEST_F(DriverCommandsTest, SetThenGet) {
  // Each row writes and then reads back through the driver, so both directions must agree. Setting
  // fill to 2 reads back 1, as the image limits it, while 1.50 keeps its last zero because label
  // is text and the value is not turned into a number.
  const LineCase cases[] = {
      {"set FixtureCounter.count 5\nget FixtureCounter.count", "FixtureCounter.count = 5"},
      {"set FixtureCounter.speed 1.5\nget FixtureCounter.speed", "FixtureCounter.speed = 1.5"},
      {"set FixtureCounter.ratio 3\nget FixtureCounter.ratio", "FixtureCounter.ratio = 3"},
      {"set FixtureCounter.ready true\nget FixtureCounter.ready", "FixtureCounter.ready = true"},
      {"set FixtureCounter.label \"two \\\"words\\\"\"\nget FixtureCounter.label",
       "FixtureCounter.label = two \"words\""},
      {"set FixtureCounter.label 1.50\nget FixtureCounter.label", "FixtureCounter.label = 1.50"},
      {"set FixtureCounter.values[2] 7\nget FixtureCounter.values[2]", "FixtureCounter.values[2] = 7"},
      {"set FixtureCounter.pairs[0].PairList[0] 9\nget FixtureCounter.pairs[0].PairList[0]",
       "FixtureCounter.pairs[0].PairList[0] = 9"},
      {"set FixtureCounter/Panel/Title.text \"Hello there\"\nget FixtureCounter.panel.text",
       "FixtureCounter.panel.text = Hello there"},
      {"set FixtureCounter.star.fill 2\nget FixtureCounter.star.fill", "FixtureCounter.star.fill = 1"},
      {"set FixtureCounter/Scrollbar.value 0.5\nget FixtureCounter/Scrollbar.value",
       "FixtureCounter/Scrollbar.value = 0.5"},
      {"set FixtureCounter/PlusButton.enabled false\nget FixtureCounter/PlusButton.enabled",
       "FixtureCounter/PlusButton.enabled = false"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    // A set that succeeds prints nothing, so the output is the get line alone.
    ASSERT_EQ(RunScript(c.line), 0) << Output();
    EXPECT_EQ(Output(), std::string(c.printed) + "\n");
  }
}

TEST_F(DriverCommandsTest, SetShownRunsTheLifecycle) {
  // Fetched before the script runs, because the object is hidden; the pointer holds as long as no
  // script in this test loads the scene again.
  GameObject* hidden = FixtureCounter::Instance->panel->FindChild("Hidden");
  ASSERT_EQ(RunScript("set FixtureCounter/Panel/Hidden.shown true"), 0) << Output();
  EXPECT_TRUE(hidden->IsActiveInHierarchy());
  // Hides the parent, not the object itself. Hidden keeps its own shown setting from the script
  // before, yet it is no longer active because its parent is not.
  ASSERT_EQ(RunScript("set FixtureCounter.panel.shown false\nexpect FixtureCounter.panel.shown == false"), 0);
  EXPECT_FALSE(hidden->IsActiveInHierarchy());
}

TEST_F(DriverCommandsTest, ExpectComparesNumbersAsNumbersAndTheRestAsText) {
  // 0 equals 0.0 because both sides read as numbers, while fixture against 0 falls back to text
  // and so differs. The quotes around a wanted value are not part of it, and the unquoted colour
  // shows that a value may contain spaces.
  const char* holds =
      "# every line here holds\n"
      "\n"
      "expect FixtureCounter.count == 0\n"
      "expect FixtureCounter.count == 0.0\n"
      "expect FixtureCounter.speed == 0.75\n"
      "expect FixtureCounter.ratio == 0.1\n"
      "expect FixtureCounter.label == fixture\n"
      "expect FixtureCounter.label == \"fixture\"\n"
      "expect FixtureCounter.label != 0\n"
      "expect FixtureCounter.tint == (1, 0.5, 0.25, 1)\n"
      "expect FixtureCounter.missing == <absent>\n"
      "expect FixtureCounter/Panel/Hidden.shown == false\n"
      "expect FixtureCounter.panel == \"<object Panel>\"\n";
  EXPECT_EQ(RunScript(holds), 0) << Output();
  // Expectations that hold are silent, as are comments and blank lines.
  EXPECT_EQ(Output(), "");

  const LineCase failures[] = {
      {"expect FixtureCounter.count == 2", "line 1: expect failed: FixtureCounter.count: got 0, wanted 2"},
      {"expect FixtureCounter.count != 0.0",
       "line 1: expect failed: FixtureCounter.count: got 0, wanted not 0.0"},
      {"expect FixtureCounter.label == Fixture",
       "line 1: expect failed: FixtureCounter.label: got fixture, wanted Fixture"},
      {"# a comment\nexpect FixtureCounter.panel/Title.text == \"Velvet ine\"",
       "line 2: expect failed: FixtureCounter.panel/Title.text: got Velvetine, wanted Velvet ine"},
  };
  for (const LineCase& c : failures) {
    SCOPED_TRACE(c.line);
    // Status 1 means the line was understood but the value differed; a line that cannot be carried
    // out gives 2.
    EXPECT_EQ(RunScript(c.line), 1);
    EXPECT_EQ(Output(), std::string(c.printed) + "\n");
  }
}

TEST_F(DriverCommandsTest, ScriptStopsAtTheFirstFailure) {
  EXPECT_EQ(
      RunScript(
          "call FixtureCounter.Increment\nexpect FixtureCounter.count == 5\ncall FixtureCounter.Increment"),
      1);
  // One increment ran before the failed expectation and the one after it did not, so count is 1
  // and not 2.
  EXPECT_EQ(FixtureCounter::Instance->count, 1);
  EXPECT_EQ(RunScript("call FixtureCounter.Increment\nget Nothing.here\ncall FixtureCounter.Increment"), 2);
  // This script works on the same scene: its first call takes count from 1 to 2, then the unknown
  // class ends it before the last call.
  EXPECT_EQ(FixtureCounter::Instance->count, 2);
}

TEST_F(DriverCommandsTest, LinesThatCannotBeCarriedOutExitWithTwoAndTheirNumber) {
  // Covers three kinds of mistake: names that lead nowhere, wrong numbers of arguments, and values
  // of the wrong type. Quoting matters to the type: Add takes 4 as an integer but refuses "4",
  // because quoted text is never read as a number there.
  const LineCase cases[] = {
      {"bogus", "unknown command 'bogus'"},
      {"get Nope.x", "unknown class Nope"},
      {"get FixtureCounter.nope", "FixtureCounter has no field nope"},
      {"get FixtureCounter.values[7]", "FixtureCounter.values[7] is out of range (3 elements)"},
      {"get FixtureCounter.values[x]", "bad list index [x]"},
      {"get FixtureCounter.count[0]", "FixtureCounter.count is not a list"},
      {"get FixtureCounter/Nope", "'Canvas' has no child named 'Nope'"},
      {"get FixtureCounter/9", "'Canvas' has no child 9 (4 children)"},
      {"get FixtureCounter.missing.shown", "FixtureCounter.missing is absent"},
      {"get FixtureCounter.label.shown", "FixtureCounter.label has no field shown"},
      {"get FixtureCounter/Panel/Title.fill", "'Title' has no Image"},
      {"get /Nope", "no root object 'Nope'"},
      {"get FixtureCounter.count extra", "usage: get EXPR"},
      {"get \"unterminated", "unterminated quoted text"},
      {"get FixtureDragPad.FixtureCounter", "FixtureDragPad has no field FixtureCounter"},
      {"call FixtureCounter", "usage: call CLASS.OPERATION [ARG ...]"},
      {"call FixtureCounter.Nope", "FixtureCounter has no operation Nope"},
      {"call FixturePair.Nope", "FixturePair has no operation Nope"},
      {"call FixtureCounter.Add", "FixtureCounter.Add: takes 1 argument(s), got 0"},
      {"call FixtureCounter.Add \"4\"", "FixtureCounter.Add: argument 1: expected an integer, got 4"},
      {"set FixtureCounter.Doubled 3", "FixtureCounter.Doubled cannot be set"},
      {"set FixtureCounter.count \"abc\"", "set FixtureCounter.count: expected an integer, got abc"},
      {"set FixtureCounter.ready 1", "set FixtureCounter.ready: expected true or false, got 1"},
      {"set FixtureCounter.count", "usage: set EXPR VALUE"},
      {"expect FixtureCounter.count 3", "usage: expect QUERY == VALUE  or  expect QUERY != VALUE"},
      {"expect FixtureCounter.count ==", "usage: expect QUERY == VALUE  or  expect QUERY != VALUE"},
      {"expect pref bad key == 1", "unknown preference query 'bad' (text, int or has)"},
      {"tap FixtureCounter/Panel/Title", "'Title' has no Button on it or its parents"},
      {"tap FixtureCounter.missing", "FixtureCounter.missing is absent"},
      {"drag FixtureCounter/DragPad 1 2", "usage: drag EXPR DX DY SECONDS"},
      {"drag FixtureCounter/DragPad up 2 0.5", "drag needs numbers for DX DY SECONDS, got up"},
      {"wait -1", "wait needs 0 to 86400 seconds"},
      {"wait soon", "wait needs a number of seconds, got soon"},
      {"frames 1.5", "frames N must be an integer, got 1.5"},
      {"network maybe", "usage: network on|off"},
      {"clock \"yesterday\"", "clock needs a date and time like \"12/17/2024 5:35:07 PM\", got yesterday"},
      {"random next 1 x", "random next V1 V2 ... must be an integer, got x"},
      {"random shuffle 1", "usage: random seed N  or  random next V1 V2 ..."},
      {"pref set-int coins 1.5", "pref set-int needs a 32-bit integer, got 1.5"},
      {"pref dump now", "usage: pref dump"},
      {"log now", "usage: log"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    // The comment and the blank line push the tested line to number 3, so the prefix below proves
    // that skipped lines are counted too.
    EXPECT_EQ(RunScript(std::string("# header\n\n") + c.line), 2);
    // Compares the start only, so a message may go on after the part given in the table.
    EXPECT_THAT(Output(), testing::StartsWith(std::string("line 3: ") + c.printed)) << Output();
  }
}

TEST_F(DriverCommandsTest, CallRunsOperationsWithArgumentsOfEveryKind) {
  // Increment and Add 4 bring count from 0 to 5, and Configure then replaces it with 7. The last
  // line is escaped twice, once for C++ and once for the script: the script holds \"hi\" and a
  // doubled backslash, and the log must show plain quotes and a single backslash.
  ASSERT_EQ(RunScript("call FixtureCounter.Increment\n"
                      "call FixtureCounter.Add 4\n"
                      "expect FixtureCounter.count == 5\n"
                      "call FixtureCounter.Configure 7 2.5 true \"two words\"\n"
                      "call FixtureCounter.Announce \"said \\\"hi\\\" \\\\ twice\"\n"),
            0)
      << Output();
  FixtureCounter* c = FixtureCounter::Instance;
  EXPECT_EQ(c->count, 7);
  EXPECT_FLOAT_EQ(c->speed, 2.5f);
  EXPECT_TRUE(c->ready);
  EXPECT_EQ(c->label, "two words");
  EXPECT_TRUE(LogContains("FixtureCounter: said \"hi\" \\ twice"));
}

TEST_F(DriverCommandsTest, CallOfAnInstanceOperationWithoutAnInstanceSaysWhy) {
  // The object has to be gone before the script's first line looks for it, hence the immediate
  // form.
  Engine::Get().DestroyImmediate(FixtureCounter::Instance->GetGameObject());
  // The class is still known, so the message is about the missing instance and not about an
  // unknown class; the status is 2 because the call could not be made.
  EXPECT_EQ(RunScript("call FixtureCounter.Increment"), 2);
  EXPECT_EQ(Output(), "line 1: FixtureCounter.Increment: no live FixtureCounter\n");
  // A static operation needs no instance.
  EXPECT_EQ(RunScript("call FixtureCounter.Announce alone"), 0) << Output();
}

TEST_F(DriverCommandsTest, TapRunsTheBoundCallOfTheNearestButton) {
  // Label has no button of its own, so the second tap climbs to its parent PlusButton. Both taps
  // therefore reach the same bound call and count ends at 2.
  ASSERT_EQ(RunScript("tap FixtureCounter/PlusButton\n"
                      "tap FixtureCounter/PlusButton/Label\n"
                      "expect FixtureCounter.count == 2\n"
                      "expect-log \"count is 2\"\n"),
            0)
      << Output();
}

// A control the player could not use fails the script as an expectation does, naming the line and why.
TEST_F(DriverCommandsTest, TapOnAControlThatDoesNotAnswerFailsTheScript) {
  // setUp is the script line that changes the scene before the tap. why is the reason expected in
  // the failure, or null where the tap must work.
  const struct {
    const char* setUp;
    const char* why;
  } cases[] = {
      {"set FixtureCounter/PlusButton.enabled false", "'PlusButton' is disabled"},
      {"set FixtureCounter/PlusButton.Button.interactable false", "'PlusButton' is disabled"},
      {"set FixtureCounter/PlusButton.shown false", "'PlusButton' is hidden"},
      {"set FixtureCounter.panel.shown false", nullptr},  // another object hidden: the tap still counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setUp);
    const int status =
        RunScript("load-scene\n" + std::string(c.setUp) + "\ntap FixtureCounter/PlusButton/Label\n");
    if (!c.why) {
      EXPECT_EQ(status, 0) << Output();
      continue;
    }
    // The control was found but did not answer, so this counts as a failed expectation with status
    // 1; a target without any button gives 2.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Output(), std::string("line 3: tap FixtureCounter/PlusButton/Label failed: ") + c.why + "\n");
  }
  // This button is shown and enabled but has no call bound to it. The tap fails rather than
  // passing without effect.
  EXPECT_EQ(RunScript("load-scene\ntap FixtureCounter/Panel/Unbound\n"), 1);
  EXPECT_EQ(Output(), "line 2: tap FixtureCounter/Panel/Unbound failed: 'Unbound' has nothing bound to it\n");
}

// A second load of the scene builds it anew; what lives in statics or survives loads is what remains.
TEST_F(DriverCommandsTest, LoadSceneBuildsTheSceneAgain) {
  // Tries load-scene without a name and then with one. The tap in between makes count 1 again, so
  // the last expectation cannot hold unless the second load really rebuilt the scene.
  ASSERT_EQ(RunScript("tap FixtureCounter/PlusButton\n"
                      "expect FixtureCounter.count == 1\n"
                      "load-scene\n"
                      "expect FixtureCounter.count == 0\n"
                      "tap FixtureCounter/PlusButton\n"
                      "load-scene FixtureScene\n"
                      "expect FixtureCounter.count == 0\n"),
            0)
      << Output();
  // An unknown scene is a bad line, status 2, and the message lists the names that would work.
  EXPECT_EQ(RunScript("load-scene Nowhere\n"), 2);
  EXPECT_EQ(Output(), "line 1: no scene 'Nowhere' (scenes: FixtureScene)\n");
}

TEST_F(DriverCommandsTest, DragMovesARealPointerToTheDragHandler) {
  // Moves by 0 across and 200 up over half a second. At 60 frames a second that makes 30 moves,
  // with one press before and one release after.
  ASSERT_EQ(RunScript("drag FixtureCounter/DragPad 0 200 0.5"), 0) << Output();
  auto* pad = FixtureCounter::Instance->GetGameObject()->FindChild("DragPad")->GetComponent<FixtureDragPad>();
  // One press-to-release gesture must reach the handler as one begin and one end, however many
  // drag events come between.
  EXPECT_EQ(pad->begins, 1);
  EXPECT_EQ(pad->ends, 1);
  EXPECT_GE(pad->drags, 1);
  EXPECT_NEAR(pad->travel.x, 0, 0.5);
  // The handler may miss part of the 200 but must not be given more, apart from half a unit of
  // tolerance.
  EXPECT_GT(pad->travel.y, 150);
  EXPECT_LE(pad->travel.y, 200.5);
  // The press, 30 moves and the release are frames of their own.
  EXPECT_EQ(Time::FrameCount(), 32u);
  // A tap target under the drag did not count it as a tap.
  EXPECT_EQ(FixtureCounter::Instance->count, 0);
}

TEST_F(DriverCommandsTest, WaitAndFramesAdvanceVirtualTime) {
  ASSERT_EQ(RunScript("wait 1"), 0) << Output();
  // Virtual time runs at 60 frames a second, so one second is exactly 60 frames, and the scene's
  // own counter must have seen every one of them.
  EXPECT_EQ(Time::FrameCount(), 60u);
  EXPECT_NEAR(Time::Now(), 1.0, 1e-5);
  EXPECT_EQ(FixtureCounter::Instance->frames, 60);
  // Adds 3 frames, then 0.05 x 60 = 3 more, then none for a wait of 0, which is allowed: 60 + 3 +
  // 3 = 66.
  ASSERT_EQ(RunScript("frames 3\nwait 0.05\nwait 0"), 0) << Output();
  EXPECT_EQ(Time::FrameCount(), 66u);
  EXPECT_NEAR(Time::Now(), 66.0 / 60, 1e-5);
  // Starting another script and checking a value take no frame, so the count is still 66.
  ASSERT_EQ(RunScript("expect FixtureCounter.frames == 66"), 0) << Output();
}

TEST_F(DriverCommandsTest, ClockSetsTheDeviceTimeWhichRunsOnWithVirtualTime) {
  ASSERT_EQ(RunScript("clock \"12/17/2024 5:35:07 PM\""), 0) << Output();
  EXPECT_EQ(Device::Current().Now().FormatUs(), "12/17/2024 5:35:07 PM");
  ASSERT_EQ(RunScript("wait 2.5"), 0);
  // 5:35:07 plus 2.5 seconds is 5:35:09.5; the format shows whole seconds and drops the half
  // instead of rounding up.
  EXPECT_EQ(Device::Current().Now().FormatUs(), "12/17/2024 5:35:09 PM");
}

TEST_F(DriverCommandsTest, RandomQueuesForcedValuesAndSeeds) {
  // Forced values come back in the order given and are not fitted to the range asked for: -2 is
  // returned although the range starts at 0.
  ASSERT_EQ(RunScript("random next 4 -2 9"), 0) << Output();
  EXPECT_EQ(Device::Current().RandomRange(0, 10), 4);
  EXPECT_EQ(Device::Current().RandomRange(0, 10), -2);
  EXPECT_EQ(Device::Current().RandomRange(0, 10), 9);
  // The queue must be empty before the seed is tested, since a forced value left in it would be
  // returned in place of a seeded one.
  EXPECT_EQ(device_.QueuedRandomCount(), 0u);

  ASSERT_EQ(RunScript("random seed 7"), 0) << Output();
  // A second fake with the same seed supplies the expected values, so the test depends on no
  // particular number sequence. Both must be asked for the same ranges in the same order.
  FakeDevice reference;
  reference.Seed(7);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Device::Current().RandomRange(0, 1000), reference.RandomRange(0, 1000));
}

TEST_F(DriverCommandsTest, NetworkSwitchesReachability) {
  // The switch acts on the installed device, so the game code that asks Device::Current() sees the
  // change as soon as the script returns.
  ASSERT_EQ(RunScript("network off"), 0);
  EXPECT_FALSE(Device::Current().IsReachable());
  ASSERT_EQ(RunScript("network on"), 0);
  EXPECT_TRUE(Device::Current().IsReachable());
}

TEST_F(DriverCommandsTest, PrefCommandsReadWriteAndDumpTheStore) {
  // Written straight to the store, not by the script, so its line in the dump shows that the
  // driver reads the same store the game uses.
  prefs_.SetInt("level", 3);
  ASSERT_EQ(RunScript("pref set-text name \"Ann Lee\"\n"
                      "pref set-int coins -120\n"
                      "pref text name\n"
                      "pref int coins\n"
                      "pref int name\n"
                      "pref text missing\n"
                      "pref has coins\n"
                      "pref has missing\n"
                      "expect pref int coins == -120\n"
                      "expect pref text name == \"Ann Lee\"\n"
                      "expect pref has missing == false\n"
                      "expect pref int name == <missing>\n"
                      "pref dump\n"),
            0)
      << Output();
  // Asking for the number of a text entry gives <missing>, just like a key that is not there. The
  // dump names the type of each entry and sorts by key: level was stored first but comes after
  // coins.
  EXPECT_EQ(Output(),
            "pref text name = Ann Lee\n"
            "pref int coins = -120\n"
            "pref int name = <missing>\n"
            "pref text missing = <missing>\n"
            "pref has coins = true\n"
            "pref has missing = false\n"
            "pref int coins = -120\n"
            "pref int level = 3\n"
            "pref text name = Ann Lee\n");
  EXPECT_EQ(prefs_.GetString("name"), "Ann Lee");
  EXPECT_EQ(RunScript("expect pref int level == 4"), 1);
  EXPECT_EQ(Output(), "line 1: expect failed: pref int level: got 3, wanted 4\n");
}

TEST_F(DriverCommandsTest, LogPrintsNewLinesAndExpectLogLooksSinceTheLastLook) {
  // Both log and expect-log move the mark on to the newest line. The second log therefore prints
  // nothing, and the last one prints third but not second, which expect-log had already passed.
  ASSERT_EQ(RunScript("call FixtureCounter.Announce first\n"
                      "log\n"
                      "log\n"
                      "call FixtureCounter.Announce second\n"
                      "expect-log \"second\"\n"
                      "call FixtureCounter.Announce third\n"
                      "log\n"),
            0)
      << Output();
  EXPECT_EQ(Output(), "FixtureCounter: first\nFixtureCounter: third\n");

  EXPECT_EQ(RunScript("call FixtureCounter.Announce first\nlog\nexpect-log first"), 1);
  // Compares the end only, because the log command has printed its own lines ahead of the failure.
  EXPECT_THAT(Output(), testing::EndsWith("line 3: expect failed: log: got no new lines, wanted a line "
                                          "containing \"first\"\n"));
}

TEST_F(DriverCommandsTest, LaterPartsAddCommands) {
  // A registered command receives the driver for its output and the parsed line with its arguments
  // and number. RequireArgs must come before args[0] is read: it allows between 1 and 1 arguments
  // and otherwise ends the line with the usage text.
  RegisterDriverCommand("fixture-echo", [](ScriptDriver& d, const DriverLine& line) {
    RequireArgs(line, 1, 1, "fixture-echo TEXT");
    d.Out() << "echo " << line.args[0].text << " at " << line.number << "\n";
  });
  EXPECT_EQ(RunScript("\nfixture-echo \"a b\""), 0);
  EXPECT_EQ(Output(), "echo a b at 2\n");
  // Without its argument the added command fails like a built-in one, with status 2, the line
  // number and the usage.
  EXPECT_EQ(RunScript("fixture-echo"), 2);
  EXPECT_EQ(Output(), "line 1: usage: fixture-echo TEXT\n");
}

}  // namespace
