/*
 * Tests the run protocol. This covers which main-window key acts in a given processing and held
 * state, the stop confirmation, clearing the run flags at idle, and taking the reshow request. It
 * also covers the tail of a run, which must give back the zoom and popup menus, close the progress
 * display and stop the timer even when the effect throws. The startup window creation order, the
 * menu font size for each screen dpi and the command-line road choice are tested as well.
 */
#include "app/run_protocol.h"

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/program.h"
#include "app/startup_order.h"
#include "tests/test_support.h"

namespace ol {
namespace {

TEST(RunProtocol, KeysInTheirOrderOfTests) {
  struct Case {
    KeyKind key;
    bool processing, held;
    KeyAction action;
  };
  // Escape stops only while processing and not held; keypad minus and Insert act only while not
  // processing.
  for (const Case& c : {Case{KeyKind::Escape, true, false, KeyAction::Stop},
                        Case{KeyKind::Escape, false, false, KeyAction::None},
                        Case{KeyKind::Escape, true, true, KeyAction::None},
                        Case{KeyKind::KeypadPlus, false, false, KeyAction::ZoomIn},
                        Case{KeyKind::KeypadMinus, true, false, KeyAction::None},
                        Case{KeyKind::Insert, false, false, KeyAction::NextStyle},
                        Case{KeyKind::Insert, true, false, KeyAction::None}})
    EXPECT_EQ(MainWindowKey(c.key, c.processing, c.held), c.action);
}

TEST(RunProtocol, StopConfirmationAndIdle) {
  RunFlags flags;
  // ConfirmStop returns true and sets the abort flag only when its second argument is false and
  // the prompt agrees.
  EXPECT_FALSE(ConfirmStop(flags, false, [] { return false; }));
  EXPECT_FALSE(ConfirmStop(flags, true, [] { return true; }));
  EXPECT_FALSE(flags.AbortRequested);
  EXPECT_TRUE(ConfirmStop(flags, false, [] { return true; }));
  EXPECT_TRUE(flags.AbortRequested);
  // The braced values fill the RunFlags fields in their declared order. At idle four of them are
  // cleared but ManualBrushMode is kept.
  flags = {true, true, 22, true, true};
  ClearRunFlagsAtIdle(flags);
  EXPECT_FALSE(flags.Processing || flags.AbortRequested || flags.RunningEffect || flags.PaintingBrushFrame);
  EXPECT_TRUE(flags.ManualBrushMode);
  Document doc;
  doc.ReshowParameters = true;
  EXPECT_FALSE(TakeReshowRequest(doc, false, false));
  EXPECT_FALSE(TakeReshowRequest(doc, true, true));
  // The request is taken only when the first state is true and the second false, and taking it
  // clears the flag.
  EXPECT_TRUE(TakeReshowRequest(doc, true, false));
  EXPECT_FALSE(doc.ReshowParameters);
}

// Records what a run asks of the panes.
struct RecordingView : PaneView {
  // Starting at zoom 250 with popups on makes any change left by a run visible.
  int zoomValue = 250;
  bool popups = true;
  int zoom() const override { return zoomValue; }
  void setZoom(int z) override { zoomValue = z; }
  void setPopupMenusEnabled(bool on) override { popups = on; }
};

struct RunTail : ::testing::Test {
  RecordingView view;
  Program program{&view};
  int timerStops = 0;
  void SetUp() override {
    // Each call to stop the effect timer is counted, and Processing is set as it would be during a
    // run.
    program.pipeline.stopEffectTimer = [this] { ++timerStops; };
    program.flags.Processing = true;
  }
};

TEST_F(RunTail, ARunThatRaisesGetsItsZoomPopupsAndMenuBack) {
  // The tick throws, yet the zoom and popups are given back, the progress display is closed and
  // the timer is stopped exactly once.
  program.doc.source = test::MakeTestPicture(2, 15002);  // more rows than the row tables hold
  program.doc.drawing = program.doc.source;
  program.settings.EffectIndex = 1;
  EXPECT_THROW(program.pipeline.EffectTimerTick(), PlatformError);
  EXPECT_EQ(view.zoomValue, 250);
  EXPECT_TRUE(view.popups);
  EXPECT_FALSE(program.progress.running());
  EXPECT_EQ(timerStops, 1);
}

TEST_F(RunTail, ARunNeverLeavesTheProgressDisplayOpen) {
  // Pencil sketch 2's last progress step stays below its total at this height.
  program.doc.source = test::MakeTestPicture(50, 150);
  program.doc.drawing = program.doc.source;
  program.settings.EffectIndex = 1;
  // Even when the last progress step stays below the total, the progress display must close and
  // Processing be cleared.
  ASSERT_TRUE(program.pipeline.EffectTimerTick());
  EXPECT_FALSE(program.progress.running());
  EXPECT_EQ(view.zoomValue, 250);
  EXPECT_FALSE(program.flags.Processing);
}

TEST(Startup, AWindowThatFailsIsReportedAndTheNextIsStillCreated) {
  std::vector<std::string> labels, messages, created;
  auto order = CreationOrder();
  ASSERT_EQ(order.size(), 16u);
  order[0].create = [&] { created.push_back("Form1"); };
  // The window at position 1 raises a range error. Its failure is reported in three messages
  // naming the window, the exception class and the message. Creation then goes on, and the window
  // at position 12 is still created.
  order[1].create = [&] { raiseRange(); };
  order[12].create = [&] { created.push_back("Form7"); };
  CreateWindowsInOrder(
      order, [&](const std::string& l) { labels.push_back(l); },
      [&](const std::string& m) { messages.push_back(m); });
  EXPECT_EQ(created, (std::vector<std::string>{"Form1", "Form7"}));
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "Error creating Form12");
  EXPECT_EQ(messages[1], "Exception class name = ol::PlatformError");
  EXPECT_EQ(messages[2], "Exception message = Range check error");
  EXPECT_EQ(labels.front(), "0 %");
  EXPECT_EQ(labels.back(), "100 %");
  // Progress is reported in 11 labels, from "0 %" to "100 %".
  EXPECT_EQ(labels.size(), 11u);
  // An exception that is not a PlatformError is not reported and goes through to the caller.
  order[2].create = [] { throw std::logic_error("not the platform's"); };
  EXPECT_THROW(CreateWindowsInOrder(order, [](const std::string&) {}, [](const std::string&) {}),
               std::logic_error);
  EXPECT_EQ(MenuFontPoints(96), 10);
  EXPECT_EQ(MenuFontPoints(120), 8);
  // A higher screen dpi gives a smaller menu font: 96 gives 10 points, 120 gives 8 and 144 gives
  // 7.
  EXPECT_EQ(MenuFontPoints(144), 7);
}

TEST(CommandLine, TheFirstArgumentChoosesTheRoad) {
  struct Case {
    const char* arg;
    CommandRoad road;
  };
  // "-silent" counts only in lower case, while the URL scheme and the file extensions are matched
  // in any case. An unknown extension chooses no road.
  for (Case c : {Case{"", CommandRoad::None}, Case{"-silent", CommandRoad::Silent},
                 Case{"-SILENT", CommandRoad::None}, Case{"HTTP://host/a.png", CommandRoad::Download},
                 Case{"/p/photo.JPEG", CommandRoad::Picture}, Case{"look.olr", CommandRoad::Preset},
                 Case{"steps.OLS", CommandRoad::Script}, Case{"notes.txt", CommandRoad::None}})
    EXPECT_EQ(ChooseRoad(c.arg), c.road) << c.arg;
}

}  // namespace
}  // namespace ol
