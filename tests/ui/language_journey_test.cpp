// A language chosen in the main window's menu while every tool window is
// open: each of them speaks it at once.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "app/ui/main_window.h"
#include "automation/ui/batch_window.h"
#include "automation/ui/script_window.h"
#include "dialogs/ui/print_preview_window.h"
#include "dialogs/ui/printer_service.h"
#include "dialogs/ui/source_modification_window.h"
#include "dialogs/ui/text_window.h"
#include "i18n/languages.h"
#include "settings/ui/drawing_parameters_window.h"
#include "settings/ui/frames_window.h"
#include "tests/test_support.h"
#include "tests/ui/journey_support.h"

namespace ol::ui {
namespace {

QString Line(const LanguageTable& t, int line) { return QString::fromStdString(t.line(line)); }
std::string Text(const QString& s) { return s.toStdString(); }

TEST(LanguageJourney, EveryOpenWindowSpeaksTheLanguageChosenInTheMenu) {
  QTemporaryDir folder;
  Printers().defaultPrinter = [&] {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(folder.filePath(QStringLiteral("page.pdf")));
    return printer;
  };
  JourneyWindows w;
  w.start(test::MakeTestPicture(320, 240));
  QMenuBar* bar = w.main->menuBar();
  ChooseMenu(bar, {"File", "Batch processing..."});
  ChooseMenu(bar, {"Edit", "Drawing parameters..."});
  ChooseMenu(bar, {"Edit", "Modify source image"});
  ChooseMenu(bar, {"Edit", "Script"});
  ChooseMenu(bar, {"File", "Print…"});
  ChooseMenu(bar, {"Edit", "Add text"});
  TForm14* script = w.main->scriptWindow();
  TForm11* modification = w.main->sourceModificationWindow();
  TForm6& print = w.main->printPreview();
  ASSERT_NE(script, nullptr);
  ASSERT_NE(modification, nullptr);
  const struct {
    QWidget* window;
    int caption;
  } windows[] = {{&w.parameters(), 42}, {&w.text(), 138}, {&w.batch(), 36},
                 {modification, 158},   {script, 208},    {&print, 126}};

  const LanguageTable* current = &EnglishTable();
  for (const char* name : {"German", "Arab", "French"}) {
    const Language& language = *FindLanguage(name);
    ChooseMenu(bar, {Line(*current, 7), Line(*current, 6), QString::fromUtf8(language.caption)});
    const LanguageTable& t = EmbeddedTable(language.table);
    current = &t;
    for (const auto& [window, caption] : windows) {
      EXPECT_TRUE(window->isVisible()) << name << " " << caption;
      EXPECT_EQ(Text(window->windowTitle()), t.line(caption)) << name;
    }
    EXPECT_EQ(Text(script->stringGrid()->horizontalHeaderItem(0)->text()), t.line(226)) << name;
    EXPECT_TRUE(ButtonNamed(*script, Line(t, 227))) << name << ": the run button";
    EXPECT_TRUE(ButtonNamed(w.text(), Line(t, 137))) << name << ": the text window's Cancel";
    EXPECT_EQ(Text(w.text().comboBox1()->itemText(9)), t.line(151)) << name;
    EXPECT_TRUE(ButtonNamed(print, Line(t, 137))) << name << ": the print preview's Cancel";
    EXPECT_EQ(w.main->layoutDirection(), std::string(name) == "Arab" ? Qt::RightToLeft : Qt::LeftToRight);
  }
  // The frames window is modal: opened now, it speaks the last language.
  TForm5* frames = w.parameters().framesWindow();
  QString framesCaption;
  QTimer::singleShot(100, frames, [&] {
    framesCaption = frames->windowTitle();
    frames->close();
  });
  ClickOn(w.parameters().frameButton());
  EXPECT_EQ(Text(framesCaption), current->line(115));
  EXPECT_TRUE(w.errors.empty()) << w.errors.front().toStdString();
  Printers() = DefaultPrinters();
}

}  // namespace
}  // namespace ol::ui
