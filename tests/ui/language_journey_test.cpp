// A language chosen in the main window's menu while every tool window is
// open: each of them speaks it at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <typeinfo>

#include "app/ui/main_window.h"
#include "automation/ui/batch_window.h"
#include "automation/ui/script_window.h"
#include "dialogs/ui/print_preview_window.h"
#include "dialogs/ui/printer_service.h"
#include "dialogs/ui/source_modification_window.h"
#include "dialogs/ui/text_window.h"
#include "i18n/languages.h"
#include "kit/ui/dialogs.h"
#include "settings/ui/drawing_parameters_window.h"
#include "settings/ui/frames_window.h"
#include "tests/test_support.h"
#include "tests/ui/journey_support.h"

namespace ol::ui {
namespace {

QString Line(const LanguageTable& t, int line) { return QString::fromStdString(t.line(line)); }
std::string Text(const QString& s) { return s.toStdString(); }

// What a modal dialog of Qt showed, read once it is on screen; the user
// then leaves it by its Cancel button.
struct QtDialogTexts {
  QString cancel;
  QStringList labels;
  Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
};

template <typename Dialog>
QtDialogTexts CancelNextDialog(const std::function<void()>& open) {
  QtDialogTexts seen;
  bool shown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (shown || !dialog || !dialog->isVisible()) return;
    shown = true;
    seen.direction = dialog->layoutDirection();
    for (const QLabel* label : dialog->template findChildren<QLabel*>()) seen.labels << label->text();
    QPushButton* cancel = dialog->template findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
    seen.cancel = cancel->text();
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  poll.start(10);
  open();
  EXPECT_TRUE(shown) << typeid(Dialog).name();
  return seen;
}

// The first item of the context menu that a right click on the field opens.
QString FirstContextItem(QLineEdit* field) {
  QWindow* window = field->window()->windowHandle();
  const QPoint at = field->mapTo(field->window(), field->rect().center());
  QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return {};
  const QString first = menu->actions().value(0)->text().section(QLatin1Char('\t'), 0, 0);
  QTest::keyClick(menu, Qt::Key_Escape);
  return first;
}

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

// Qt's own dialogs and menus take the language chosen in the menu from the
// system's Qt translations, English where it has none, while the program's
// own buttons keep the texts of its tables.
TEST(LanguageJourney, QtsOwnDialogsSpeakTheLanguageChosenInTheMenu) {
  JourneyWindows w;
  Dialogs().openPicture = DefaultDialogs().openPicture;
  w.start();
  QMenuBar* bar = w.main->menuBar();
  ChooseMenu(bar, {"Edit", "Add text"});
  const struct {
    const char* language;
    const char* cancel;  // the buttons of the font and file dialogs
    const char* font;    // the font dialog's label of the families
    const char* undo;    // the first item of an edit field's context menu
  } cases[] = {
      {"German", "Abbrechen", "&Schriftart", "&Rückgängig"},
      {"Swedish", "Cancel", "&Font", "&Undo"},  // only an older, partial catalogue: all English
      {"Russian", "Отмена", "&Шрифт", "&Отменить действие"},
      {"Arab", "ألغِ", "ال&خطّ", "&تراجع"},
      {"Greek", "Cancel", "&Font", "&Undo"},
      {"Portuguese", "Cancelar", "&Fonte", "&Desfazer"},  // as spoken in Brazil
      {"English", "Cancel", "&Font", "&Undo"},
  };
  const LanguageTable* current = &EnglishTable();
  for (const auto& c : cases) {
    const Language& language = *FindLanguage(c.language);
    ChooseMenu(bar, {Line(*current, 7), Line(*current, 6), QString::fromUtf8(language.caption)});
    const LanguageTable& t = EmbeddedTable(language.table);
    current = &t;
    const QtDialogTexts font =
        CancelNextDialog<QFontDialog>([&] { ClickOn(ButtonNamed(w.text(), Line(t, 140))); });
    EXPECT_EQ(Text(font.cancel), c.cancel) << c.language;
    EXPECT_TRUE(font.labels.contains(QString::fromUtf8(c.font))) << c.language;
    EXPECT_EQ(font.direction, language.name == std::string("Arab") ? Qt::RightToLeft : Qt::LeftToRight);
    const QString open = w.menuAction(QKeySequence(Qt::CTRL | Qt::Key_O))->text();
    const QtDialogTexts file = CancelNextDialog<QFileDialog>([&] { ChooseMenu(bar, {Line(t, 0), open}); });
    EXPECT_EQ(Text(file.cancel), c.cancel) << c.language;
    EXPECT_EQ(Text(FirstContextItem(w.text().edit1())), c.undo) << c.language;
    EXPECT_TRUE(ButtonNamed(w.text(), Line(t, 137))) << c.language << ": the text window's own Cancel";
    EXPECT_TRUE(ButtonNamed(w.text(), Line(t, 140))) << c.language << ": its font button";
  }
  EXPECT_TRUE(w.errors.empty()) << w.errors.front().toStdString();
}

}  // namespace
}  // namespace ol::ui
