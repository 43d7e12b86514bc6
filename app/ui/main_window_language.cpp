// The interface language: the language menu, the choice at the first idle
// moment and handing the chosen table's texts to every window.
#include <QActionGroup>
#include <QApplication>
#include <QMenuBar>

#include "app/ui/main_window.h"
#include "app/ui/qt_translations.h"
#include "automation/ui/batch_window.h"
#include "automation/ui/script_window.h"
#include "dialogs/ui/print_preview_window.h"
#include "dialogs/ui/source_modification_window.h"
#include "dialogs/ui/text_window.h"
#include "kit/ui/guarded.h"
#include "kit/ui/pump.h"
#include "settings/effect_list_texts.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

namespace {

// The menu lists the languages by their own names' order.
constexpr const char* kMenuOrder[kLanguageCount] = {
    "Chinese",    "Afrikaans", "Arab",    "Czech",   "German",    "Greek",   "English",
    "Spanish",    "French",    "Italian", "Latvian", "Hungarian", "Dutch",   "Polish",
    "Portuguese", "Romanian",  "Russian", "Serbian", "Finnish",   "Swedish", "Turkish"};

}  // namespace

void TForm1::buildLanguageMenu(QMenu* languages) {
  auto* group = new QActionGroup(languages);
  for (const char* name : kMenuOrder) {
    const Language& language = *FindLanguage(name);
    QAction* item = languages->addAction(QString::fromUtf8(language.caption));
    item->setCheckable(true);
    item->setActionGroup(group);
    item->setChecked(program_.stored.LanguageName == language.name);
    connect(item, &QAction::triggered, this, [this, &language] { Guarded([&] { SetLanguage(language); }); });
  }
}

void TForm1::SetLanguage(const Language& language) {
  program_.stored.LanguageName = language.name;
  const LanguageTable& before = *table_;
  table_ = &EmbeddedTable(language.table);
  renameEffects(before);
  LoadQtTranslations(language.name);
  ApplyLanguageTexts();
}

// The effect names of the status line and of the history in the new language.
void TForm1::renameEffects(const LanguageTable& before) {
  const auto rename = [&](const std::string& name) { return RowInOtherLanguage(name, before, *table_); };
  program_.doc.EffectName = rename(program_.doc.EffectName);
  program_.history.renameEffects(rename);
  const std::string shown = label4_->text().toStdString(), gap = "   ";
  if (shown.size() > gap.size() && shown.ends_with(gap))
    label4_->setText(QString::fromStdString(rename(shown.substr(0, shown.size() - gap.size())) + gap));
}

void TForm1::ApplySavedLanguage() {
  if (const Language* language = FindLanguage(program_.stored.LanguageName)) SetLanguage(*language);
}

void TForm1::DetectLanguageFromLocale() {
  program_.stored.LanguageName = LanguageFromLcid(LcidOfLocale(UserLocaleName()));
}

void TForm1::ApplyLanguageTexts() {
  const Qt::LayoutDirection direction =
      program_.stored.LanguageName == "Arab" ? Qt::RightToLeft : Qt::LeftToRight;
  QApplication::setLayoutDirection(direction);  // every window, the dialogs of Qt included
  setLayoutDirection(direction);
  menuBar()->setLayoutDirection(direction);
  // The status line's name is left-to-right text; it still starts at the reading side.
  label1_->setAlignment((direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  rebuildMenus();
  applyTexts();
  if (form4_) form4_->setLanguage(*table_);
  if (form9_) form9_->setLanguage(*table_);
  if (form2_) form2_->applyTexts();
  if (form11_) form11_->applyTexts();
  if (form14_) form14_->setLanguage(*table_);
  // A hidden print preview is made anew, which also greys "Print..." again
  // on a machine without printers; an open one takes the texts.
  if (form6_ && form6_->isVisible()) {
    form6_->setLanguage(*table_);
  } else if (form6_) {
    form6_->deleteLater();
    form6_ = nullptr;
    printPreview();
  }
}

// The menus again in the current language, with the state they showed.
void TForm1::rebuildMenus() {
  QMenuBar* bar = menuBar();
  const QList<QAction*> old = bar->actions();
  bar->clear();
  for (QAction* action : old) {
    if (QMenu* menu = action->menu()) menu->deleteLater();
    if (action->parent() == bar) action->deleteLater();
  }
  buildMenus();
  fillPopupMenus();
  applyWindowStyle(style_);
  refreshUndoRedo();
  const bool running = runningMenu_;
  runningMenu_ = !running;
  showRunningMenu(running);
  if (form9_ && form9_->isVisible()) setTypingShortcuts(false);
}

}  // namespace ol::ui
