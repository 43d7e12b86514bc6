/*
 * Tests the help side of the program. It covers the online-help command of the main window, the
 * donation window TForm8 in several languages, and the about window TForm3 with its notice. The
 * fixture records each opened URL instead of opening it, answers every question with `answer`, and
 * restores both services in TearDown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

#include "app/ui/about_window.h"
#include "app/ui/main_window.h"
#include "app/ui/notice_window.h"
#include "dialogs/ui/donation_window.h"
#include "i18n/languages.h"
#include "kit/ui/clickable_label.h"
#include "kit/ui/desktop_services.h"
#include "kit/ui/dialogs.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

struct HelpWindowsTest : ::testing::Test {
  std::vector<std::string> opened;
  std::vector<QString> questions;
  bool answer = true;
  // The desktop service is copied before SetUp replaces it, so TearDown can put it back. Dialogs
  // are reset to the defaults instead.
  DesktopServices savedDesktop = Desktop();

  void SetUp() override {
    Desktop().openUrl = [this](const std::string& url) { opened.push_back(url); };
    Dialogs().ask = [this](const QString& text, const QString&, QMessageBox::Icon) {
      questions.push_back(text);
      return answer;
    };
  }
  void TearDown() override {
    Desktop() = savedDesktop;
    Dialogs() = DefaultDialogs();
  }
};

// Trace: the first call asks (1 question) and opens (1 URL). With answer false, the second call
// asks (2) but opens nothing. While Processing is set, the third call neither asks nor opens, so
// the counts stay 2 and 1.
TEST_F(HelpWindowsTest, OnlineHelpAsksFirstAndDoesNothingWhileBusy) {
  TForm1 main;
  main.Aideenligne1Click();
  ASSERT_EQ(questions.size(), 1u);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].ends_with("/ombrelucidor-help/"));
  answer = false;
  main.Aideenligne1Click();
  EXPECT_EQ(opened.size(), 1u) << "Cancel opens nothing";
  main.program().flags.Processing = true;
  main.Aideenligne1Click();
  EXPECT_EQ(questions.size(), 2u);
  // The flag is cleared before the window is destroyed at the end of the scope.
  main.program().flags.Processing = false;
}

TEST_F(HelpWindowsTest, TheDonationPageFollowsTheLanguage) {
  struct Case {
    const char* language;
    bool euros;
    const char* sent;
  } cases[] = {
      {"French", true, "&amount=1%2e50&no_shipping=1&no_note=1&tax=0&currency_code=EUR&lc=FR"},
      {"German", false, "&amount=2%2e00&no_shipping=1&no_note=1&tax=0&currency_code=USD&lc=US"},
  };
  for (const Case& c : cases) {
    opened.clear();
    // Every window uses the English table; only the language name passed in changes the currency
    // and the letter.
    TForm8 window(EnglishTable(), c.language);
    EXPECT_EQ(window.amounts()->count(), 7);
    EXPECT_EQ(window.euroButton()->isVisibleTo(&window), c.euros) << c.language;
    EXPECT_EQ(window.dollarButton()->isVisibleTo(&window), !c.euros) << c.language;
    (c.euros ? window.euroButton() : window.dollarButton())->onClick();
    ASSERT_EQ(opened.size(), 1u);
    // The opened URL must contain the expected query fragment somewhere, not necessarily at its
    // end.
    EXPECT_NE(opened[0].find(c.sent), std::string::npos) << opened[0];
  }
  struct Letter {
    const char* language;
    const char* greeting;
    int lines;
  } letters[] = {{"German", "Dear friend,", 17},      {"French", "Cher ami,", 16},
                 {"Polish", "Drogi przyjacielu,", 16}, {"Italian", "Caro amico,", 17},
                 {"Spanish", "Querido amigo:", 15},    {"Hungarian", "Kedves Barátom!", 15}};
  for (const Letter& l : letters) {
    TForm8 window(EnglishTable(), l.language);
    // Splitting on '\n' keeps the empty lines, so `lines` counts blank lines too.
    const QStringList lines = window.letter()->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), l.lines) << l.language;
    EXPECT_EQ(lines.value(0), QString::fromUtf8(l.greeting)) << l.language;
    // count(QString()) counts the empty lines, that is, the paragraph gaps.
    EXPECT_GE(lines.count(QString()), 4) << "blank lines between the paragraphs";
  }
  TForm8 english(EnglishTable(), "English");
  const QString text = english.letter()->toPlainText();
  // Some fragments contain '\n', so the letter must break its lines at exactly those places.
  for (const char* part : {"free software", "private and\nbusiness", "without any restriction", "cup of coffee",
                           "completely secure", "do not need an\naccount", "Thank you", "The author of Ombrelucidor"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

// Every amount is read whole and in sight, at any scale: the longest go on
// over a second line.
TEST_F(HelpWindowsTest, EveryAmountIsShownWhole) {
  for (const char* language : {"English", "Russian", "German", "French", "Arab"}) {
    // Each language's own table is used here, so the amounts appear in that language.
    TForm8 window(EmbeddedTable(FindLanguage(language)->table), language);
    window.show();
    // A short run of the loop so the list lays out its rows.
    RunUntil([] { return false; }, 20);
    QListWidget* list = window.amounts();
    const QRect room = list->viewport()->rect();
    for (int row = 0; row < list->count(); ++row) {
      const QRect item = list->visualItemRect(list->item(row));
      // The text is wrapped to the viewport width less 4 px on each side. A row at least that tall
      // shows every wrapped line.
      const QRect text = list->fontMetrics().boundingRect(room.adjusted(4, 0, -4, 0), Qt::TextWordWrap,
                                                          list->item(row)->text());
      EXPECT_GE(item.height(), text.height()) << language << " amount " << row;
      // The whole row must lie inside the viewport, so no amount needs scrolling to be read.
      EXPECT_TRUE(room.contains(item)) << language << " amount " << row;
    }
  }
}

TEST_F(HelpWindowsTest, ClosingTheAboutWindowEndsTheAnimationAndThenTheWindow) {
  // Closing is tried twice: first with close(), then with the Escape key.
  for (bool byEscape : {false, true}) {
    TForm3 about(EnglishTable(), "English");
    int framesAtClose = -1;
    // The timer has the window as its context, so it runs within the window's exec() loop 150 ms
    // after it starts.
    QTimer::singleShot(150, &about, [&] {
      framesAtClose = about.frames();
      if (byEscape) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&about, &esc);
      } else {
        about.close();
      }
    });
    EXPECT_EQ(about.exec(), QDialog::Accepted) << byEscape;
    EXPECT_GT(framesAtClose, 0) << "the banner turned";
    // At most one more frame may finish after the close. If 12 frames had run at the close, 13 is
    // still accepted.
    EXPECT_LE(about.frames(), framesAtClose + 1) << "at most the current frame ends";
    EXPECT_FALSE(about.isVisible());
    const int frames = about.frames();
    // Another 100 ms with no new frame shows the animation has stopped.
    RunUntil([] { return false; }, 100);
    EXPECT_EQ(about.frames(), frames);
  }
}

TEST_F(HelpWindowsTest, TheAboutWindowsLinkAndNoticeFollowTheLanguage) {
  TForm3 english(EnglishTable(), "English");
  EXPECT_EQ(english.noticeLabel()->text(), QStringLiteral("COPYRIGHT NOTICE AND DISCLAIMER"));
  TForm3 french(EnglishTable(), "French");
  EXPECT_EQ(french.noticeLabel()->text(), QStringLiteral("NOTE LEGALE ET COPYRIGHT"));
  // TCopyright(true) shows the French notice and TCopyright(false) the English one.
  EXPECT_TRUE(TCopyright(true).shownMemo()->toPlainText().startsWith(QStringLiteral("NOTE LEGALE")));
  EXPECT_TRUE(TCopyright(false).shownMemo()->toPlainText().startsWith(QStringLiteral("COPYRIGHT NOTICE")));

  // The click happens while exec() runs. The link opens one URL and the window is expected to
  // close.
  QTimer::singleShot(50, &english, [&] { english.webLabel()->onClick(); });
  english.exec();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].ends_with("/"));
  EXPECT_FALSE(english.isVisible());
}

}  // namespace
}  // namespace ol::ui
