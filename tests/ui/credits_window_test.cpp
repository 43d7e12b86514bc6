/*
 * Tests the credits window (TForm12) built from the English table: its 19 labels, their positions
 * in both layout directions, and which labels open a page. Desktop().openUrl is replaced to record
 * URLs instead of opening them. The fixture copies the desktop service when it is built and puts
 * it back in TearDown with the default dialogs. The last test swaps runModal to count how often
 * the Help menu shows the window.
 */
#include "dialogs/ui/credits_window.h"

#include <gtest/gtest.h>

#include "kit/ui/desktop_services.h"
#include "kit/ui/dialogs.h"
#include "app/ui/main_window.h"
#include "kit/ui/clickable_label.h"

namespace ol::ui {
namespace {

struct CreditsWindowTest : ::testing::Test {
  std::vector<std::string> opened;
  // Copied before SetUp replaces openUrl, so TearDown can restore the original.
  DesktopServices savedDesktop = Desktop();
  void SetUp() override {
    Desktop().openUrl = [this](const std::string& url) { opened.push_back(url); };
  }
  void TearDown() override {
    Desktop() = savedDesktop;
    Dialogs() = DefaultDialogs();
  }
};

TEST_F(CreditsWindowTest, LabelsNameTheTranslationAndLinkTheirPages) {
  TForm12 credits(EnglishTable());
  EXPECT_EQ(credits.windowTitle(), QStringLiteral("Credits"));
  // ASSERT rather than EXPECT, because the lookups below dereference these labels.
  for (int n = 1; n <= 19; ++n) ASSERT_NE(credits.label(QStringLiteral("Label%1").arg(n)), nullptr) << n;
  EXPECT_TRUE(
      credits.label(QStringLiteral("Label4"))->text().startsWith(QStringLiteral("German translation: ")));
  EXPECT_EQ(credits.label(QStringLiteral("Label11"))->y(), 22);
  EXPECT_EQ(credits.label(QStringLiteral("Label16"))->y(), 420);

  // hand tells whether the label should show a pointing-hand cursor and its URL as tooltip; Label9
  // opens a page but has neither.
  struct Link {
    const char* label;
    bool hand;
  } links[] = {{"Label5", true}, {"Label6", true},  {"Label19", true},
               {"Label8", true}, {"Label15", true}, {"Label9", false}};
  for (const Link& link : links) {
    ClickableLabel* label = credits.label(QString::fromLatin1(link.label));
    // Cleared so each click is counted alone, and exactly one URL is expected per click.
    opened.clear();
    ASSERT_TRUE(label->onClick) << link.label;
    label->onClick();
    ASSERT_EQ(opened.size(), 1u) << link.label;
    EXPECT_NE(opened[0].find(".example/"), std::string::npos) << opened[0];
    EXPECT_EQ(label->cursor().shape() == Qt::PointingHandCursor, link.hand) << link.label;
    EXPECT_EQ(label->toolTip(), link.hand ? QString::fromStdString(opened[0]) : QString()) << link.label;
  }
  opened.clear();
  ClickableLabel* german = credits.label(QStringLiteral("Label4"));
  // The handler may be unset, so it is tested before the call.
  if (german->onClick) german->onClick();
  EXPECT_TRUE(opened.empty()) << "no page for the German translation";
}

TEST_F(CreditsWindowTest, RightToLeftTheLabelsStandAtTheRightEdge) {
  TForm12 credits(EnglishTable());
  credits.setLayoutDirection(Qt::RightToLeft);
  for (int n = 1; n <= 19; ++n) {
    const ClickableLabel* label = credits.label(QStringLiteral("Label%1").arg(n));
    // QRect::right() is left + width - 1, hence the extra 1: in a 500-wide window, a label ending
    // at x 475 is 500 - 475 - 1 = 24 from the edge.
    EXPECT_EQ(credits.width() - label->geometry().right() - 1, 24) << n;
  }
  credits.setLayoutDirection(Qt::LeftToRight);
  EXPECT_EQ(credits.label(QStringLiteral("Label1"))->x(), 24);
}

TEST_F(CreditsWindowTest, TheHelpMenuShowsItModallyUnlessBusy) {
  int shown = 0;
  // The window is not shown; the call counts it, checks its type and answers Accepted.
  Dialogs().runModal = [&](QDialog& window) {
    EXPECT_NE(dynamic_cast<TForm12*>(&window), nullptr);
    ++shown;
    return int(QDialog::Accepted);
  };
  TForm1 main;
  // While Processing is set the menu command is expected to show nothing.
  main.program().flags.Processing = true;
  main.Remerciements1Click();
  EXPECT_EQ(shown, 0);
  main.program().flags.Processing = false;
  main.Remerciements1Click();
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace ol::ui
