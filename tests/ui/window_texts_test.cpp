// Every window in every language: no label, button, check box or menu text
// wider than the room it is given, every window as wide as its title, and
// right-to-left in Arabic, mirrored.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <set>
#include <typeinfo>

#include "app/ui/about_window.h"
#include "kit/ui/dialogs.h"
#include "app/ui/main_window.h"
#include "app/ui/notice_window.h"
#include "kit/ui/title_room.h"
#include "automation/ui/batch_window.h"
#include "automation/ui/script_window.h"
#include "automation/ui/wait_window.h"
#include "dialogs/ui/print_preview_window.h"
#include "dialogs/ui/source_modification_window.h"
#include "dialogs/ui/text_window.h"
#include "i18n/languages.h"
#include "settings/effect_list.h"
#include "settings/ui/drawing_parameters_window.h"
#include "settings/ui/frames_window.h"
#include "settings/ui/retouch_brush_window.h"
#include "tests/test_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

QString Plain(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// The widest line of a text in the widget's font.
int TextWidth(const QWidget* w, const QString& text) {
  int widest = 0;
  for (const QString& line : Plain(text).split(QLatin1Char('\n')))
    widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
  return widest;
}

bool InsideScrollArea(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
  return false;
}

// The part of the widget that its window shows: its parents clip it.
bool CutByParents(const QWidget* w) {
  if (InsideScrollArea(w)) return false;
  QRect visible = w->rect();
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    visible &= p->rect().translated(-w->mapTo(p, QPoint(0, 0)));
    if (p->isWindow()) break;
  }
  return visible != w->rect();
}

bool LabelClipped(const QLabel* label) {
  if (label->text().isEmpty() || label->pixmap().isNull() == false) return false;
  const QRect room =
      label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
  if (label->wordWrap()) return label->heightForWidth(label->width()) > label->height();
  if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
    return label->sizeHint().width() > label->width();
  return TextWidth(label, label->text()) > room.width();
}

bool ButtonClipped(const QAbstractButton* button) {
  if (button->text().isEmpty()) return false;
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(button)) contents = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(button)) contents = QStyle::SE_RadioButtonContents;
  const QRect room = button->style()->subElementRect(contents, &option, button);
  int need = TextWidth(button, button->text());
  if (!button->icon().isNull()) need += button->iconSize().width() + 4;
  return need > room.width();
}

bool GroupTitleClipped(const QGroupBox* box) {
  return !box->title().isEmpty() && TextWidth(box, box->title()) + 12 > box->width();
}

// The menu bar's entries that it cannot show, pushed behind its chevron.
QStringList HiddenMenuEntries(const QMenuBar* bar) {
  QStringList hidden;
  for (QAction* a : bar->actions())
    if (a->isVisible() && !a->text().isEmpty() && !bar->rect().contains(bar->actionGeometry(a)))
      hidden << Plain(a->text());
  return hidden;
}

// What the window does not show whole, one line each.
QStringList ClippedTexts(const QWidget* window) {
  QStringList clipped;
  auto note = [&](const QWidget* w, const QString& text, const char* why) {
    clipped << QStringLiteral("%1 \"%2\" (%3)")
                   .arg(QLatin1String(w->metaObject()->className()), text, QLatin1String(why));
  };
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->window() != window) continue;
    QString text;
    bool tooNarrow = false;
    if (auto* label = qobject_cast<const QLabel*>(w)) {
      text = label->text();
      tooNarrow = LabelClipped(label);
    } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
      text = button->text();
      tooNarrow = ButtonClipped(button);
    } else if (auto* box = qobject_cast<const QGroupBox*>(w)) {
      text = box->title();
      tooNarrow = GroupTitleClipped(box);
    } else if (auto* bar = qobject_cast<const QMenuBar*>(w)) {
      for (const QString& entry : HiddenMenuEntries(bar)) note(w, entry, "behind the menu's chevron");
      continue;
    } else {
      continue;
    }
    if (text.isEmpty()) continue;
    if (tooNarrow) note(w, text, "too narrow");
    if (CutByParents(w)) note(w, text, "cut by the window's edge");
  }
  return clipped;
}

// A widget's place in its window, the same in every language.
QString PathOf(const QWidget* w, const QWidget* window) {
  QString path;
  for (; w != window; w = w->parentWidget())
    path.prepend(QStringLiteral("/%1:%2")
                     .arg(QLatin1String(w->metaObject()->className()))
                     .arg(w->parentWidget()->children().indexOf(const_cast<QWidget*>(w))));
  return path;
}

// Pairs of siblings that stand side by side in the window, the left one
// first. Only the children of plain containers: controls mirror their parts.
using SideBySide = std::set<std::pair<QString, QString>>;

SideBySide LeftOfRight(const QWidget* window) {
  SideBySide pairs;
  const QRect inside = window->rect();
  // Not placed yet: the print preview's page picture while no printer is installed.
  auto placed = [&](const QWidget* w) { return w->pos() != QPoint(0, 0) || w->parentWidget() != window; };
  auto shown = [&](const QWidget* w) {
    return w->isVisibleTo(window) && placed(w) &&
           QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersects(inside);
  };
  QList<const QWidget*> parents{window};
  for (const QWidget* w : window->findChildren<QWidget*>())
    if (w->window() == window &&
        (w->metaObject() == &QWidget::staticMetaObject || qobject_cast<const QGroupBox*>(w)))
      parents << w;
  for (const QWidget* parent : parents) {
    QList<const QWidget*> children;
    for (const QObject* o : parent->children())
      if (auto* w = qobject_cast<const QWidget*>(o); w && !w->isWindow() && shown(w)) children << w;
    for (const QWidget* a : children)
      for (const QWidget* b : children)
        if (a->geometry().right() < b->geometry().left()) pairs.emplace(PathOf(a, window), PathOf(b, window));
  }
  return pairs;
}

struct WindowTextsTest : ::testing::Test {
  std::unique_ptr<TForm1> main;
  TForm4* form4 = nullptr;
  std::map<std::string, QStringList> faults;  // window -> clipped texts
  std::map<std::string, SideBySide> english;  // window -> its side-by-side pairs in English
  bool first = true;
  bool arabic = false;

  void SetUp() override {
    DialogService& d = Dialogs();
    d.showError = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    d.inform = d.showError;
    d.runModal = [this](QDialog& window) {
      look(window);
      return int(QDialog::Rejected);
    };
  }
  void TearDown() override {
    main.reset();
    Dialogs() = DefaultDialogs();
  }

  void openMain(const Language& language) {
    main = std::make_unique<TForm1>();
    main->setTextWindow(new TForm9(*main));
    main->setBatchWindow(new TForm2(*main));
    form4 = new TForm4(*main);
    main->setParametersWindow(form4);
    main->program().doc.source = test::MakeTestPicture(320, 240);
    main->program().doc.drawing = main->program().doc.source;
    main->show();
    main->SetLanguage(language);
    arabic = std::string(language.name) == "Arab";
  }

  // Shows the window, notes what it cuts, and hides it again.
  void look(QWidget& window, const std::string& state = {}) {
    const bool wasShown = window.isVisible();
    window.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const std::string kind = typeid(window).name() + state;
    const std::string name = window.windowTitle().toStdString() + " (" + kind + ")";
    for (const QString& fault : ClippedTexts(&window)) faults[name] << fault;
    if (first) english[kind] = LeftOfRight(&window);
    const int titleRoom = TitleRoom(window);
    if (window.width() < titleRoom)
      faults[name] << QStringLiteral("title: %1 wide, needs %2").arg(window.width()).arg(titleRoom);
    if (arabic && window.layoutDirection() != Qt::RightToLeft)
      faults[name] << QStringLiteral("left to right");
    if (arabic)
      for (const auto& [left, right] : LeftOfRight(&window))
        if (english[kind].count({left, right}))
          faults[name] << QStringLiteral("%1 still stands left of %2").arg(left, right);
    if (!wasShown) window.hide();
  }

  // The effect list draws its rows itself: each must end before the scroll bar.
  void lookAtEffectRows() {
    EffectListBox& box = *form4->listBox1();
    const QScrollBar* bar = box.findChild<QScrollBar*>();
    const int room = box.width() - (bar && !bar->isHidden() ? bar->width() : 0);
    QFont bold = box.font();
    bold.setBold(true);
    const EffectList& list = form4->effectList();
    for (int row = 0; row < kEffectRows; ++row) {
      const RowLook look = LookOfRow(row, list.items[row], false, true, true);
      QString text = QString::fromStdString(look.text);
      while (text.endsWith(QLatin1Char(' '))) text.chop(1);
      const int needs = QFontMetrics(look.bold ? bold : box.font()).horizontalAdvance(text) + 4;
      if (needs > room) faults["effect list"] << QStringLiteral("%1: %2 of %3").arg(text).arg(needs).arg(room);
    }
  }

  void lookAtEveryWindow() {
    look(*main);
    look(*form4);
    lookAtEffectRows();
    TForm5& frames = *form4->framesWindow();
    for (int style = 0; style < frames.comboBox1()->count(); ++style) {
      frames.comboBox1()->setCurrentIndex(style);
      frames.ComboBox1Change(style);
      look(frames, " style " + std::to_string(style));
    }
    look(*main->batchWindow());
    look(*main->textWindow());
    main->Script1Click();
    look(*main->scriptWindow());
    main->scriptWindow()->hide();
    main->ModifySourceImage1Click();
    look(*main->sourceModificationWindow());
    main->sourceModificationWindow()->hide();
    look(main->retouchWindow());
    look(main->printPreview());
    main->Redimensionnerlimagesource1Click();
    main->Remerciements1Click();
    main->Unpetitcaf1Click();
    main->About2Click();
    TCopyright notice(main->program().stored.LanguageName == "French", main.get());
    look(notice);
    TForm15 wait(*main);
    look(wait);
  }
};

TEST_F(WindowTextsTest, EveryWindowShowsEveryTextWholeInEveryLanguage) {
  for (const Language& language : kLanguages) {
    openMain(language);
    lookAtEveryWindow();
    for (const auto& [window, texts] : faults)
      ADD_FAILURE() << language.name << ", " << window << ":\n  "
                    << texts.join(QStringLiteral("\n  ")).toStdString();
    faults.clear();
    main.reset();
    first = false;
  }
}

}  // namespace
}  // namespace ol::ui
