/*
 * Runs the batch window. Files come from the open dialog or from dropping them on the list, and
 * there is an output folder field, an overwrite box, and buttons that add, cancel and process.
 * Edits go straight into model_, the BatchModel that RunBatch works on. Process hands RunBatch
 * hooks that open the parameters window modally and start the main window's effect timer, then
 * wait in a pumped loop for the busy flag to drop. Cancel and hiding set the model's stop flags,
 * and the window's own timer closes it after a delay.
 */
#include "automation/ui/batch_window.h"

#include <QBoxLayout>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include "kit/ui/dialogs.h"
#include "kit/ui/guarded.h"
#include "kit/ui/pump.h"
#include "kit/ui/window_placement.h"
#include "i18n/desktop_texts.h"
#include "i18n/language_table.h"
#include "settings/effect_list_texts.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const QString kPictureFilter = QStringLiteral(
    "All Image Files (*.jpg *.jpeg *.png *.bmp);;PNG Image Files (*.png);;BMP Image Files (*.bmp);;"
    "JPEG Image Files (*.jpg *.jpeg)");
// Dropped names are cut to this many characters before they are listed.
constexpr int kMaxDroppedName = 255;

// Runs a local loop until the window hides.
class HideWatcher : public QObject {
 public:
  explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) loop_.quit();
    // Returning false lets the hide event still reach the window.
    return false;
  }

 private:
  QEventLoop& loop_;
};

void ShowModally(QWidget& window) {
  // The window is hidden first, because a change of modality takes effect on the next show.
  window.hide();
  window.setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  HideWatcher watcher(loop);
  window.installEventFilter(&watcher);
  window.show();
  // A window that did not become visible would never send the hide that ends the loop, so the loop
  // is skipped then.
  if (window.isVisible()) loop.exec();
  window.removeEventFilter(&watcher);
  window.hide();
  // The window goes back to non-modal so that later shows are ordinary.
  window.setWindowModality(Qt::NonModal);
}

QString WithSeparator(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

// runParametersModal starts as ShowModally; chooseEffect calls it.
TForm2::TForm2(AutomationHost& main) : QDialog(&main.widget()), runParametersModal(ShowModally), main_(main) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowCloseButtonHint);
  buildControls();
  applyTexts();
  timer1_ = std::make_unique<PlatformTimer>([this] { Timer1Timer(); });
  main_.program().flags.AbortRequested = false;
}

void TForm2::buildControls() {
  label1_ = new QLabel(this);
  listBox1_ = new QListWidget(this);
  listBox1_->setMinimumSize(241, 262);
  listBox1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  listBox1_->setAcceptDrops(true);
  listBox1_->viewport()->setAcceptDrops(true);
  listBox1_->setDragDropMode(QAbstractItemView::DropOnly);
  // The filter is installed on both the list and its viewport. Key presses arrive at the list,
  // while drags and drops arrive at the viewport.
  listBox1_->viewport()->installEventFilter(this);
  listBox1_->installEventFilter(this);
  button1_ = new QPushButton(this);
  connect(button1_, &QPushButton::clicked, this, [this] { Guarded([&] { Button1Click(); }); });
  effectLine_ = new QLabel(this);
  formatLine_ = new QLabel(this);
  checkBox1_ = new QCheckBox(this);
  // The check box and the folder field write into the model as they change.
  connect(checkBox1_, &QCheckBox::toggled, this, [this](bool on) { model_.Overwrite = on; });
  label2_ = new QLabel(this);
  edit1_ = new QLineEdit(this);
  connect(edit1_, &QLineEdit::textChanged, this,
          [this](const QString& text) { model_.OutputDirectory = text.toStdString(); });
  connect(edit1_, &QLineEdit::editingFinished, this, [this] { Guarded([&] { Edit1Exit(); }); });
  button2_ = new QPushButton(QStringLiteral("..."), this);
  button2_->setFixedWidth(30);
  connect(button2_, &QPushButton::clicked, this, [this] { Guarded([&] { Button2Click(); }); });
  button4_ = new QPushButton(this);
  connect(button4_, &QPushButton::clicked, this, [this] { Guarded([&] { Button4Click(); }); });
  button5_ = new QPushButton(this);
  button5_->setMinimumHeight(29);
  QFont bold = button5_->font();
  bold.setBold(true);
  button5_->setFont(bold);
  button5_->setStyleSheet(QStringLiteral("QPushButton { color: maroon; }"));
  connect(button5_, &QPushButton::clicked, this, [this] { Guarded([&] { Button5Click(); }); });
  layOut();
}

void TForm2::layOut() {
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {button1_, button4_, button5_}) b->setMinimumWidth(120);
  buttons->addWidget(button1_);
  buttons->addStretch();
  buttons->addWidget(button4_);
  buttons->addWidget(button5_);
  auto* folder = new QHBoxLayout;
  folder->addWidget(edit1_, 1);
  folder->addWidget(button2_);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 8, 10, 12);
  grid->setHorizontalSpacing(15);
  grid->setVerticalSpacing(4);
  grid->addWidget(label1_, 0, 0);
  grid->addWidget(listBox1_, 1, 0);
  grid->addLayout(buttons, 1, 1);
  grid->addWidget(effectLine_, 2, 0, 1, 2);
  grid->addWidget(formatLine_, 3, 0, 1, 2);
  grid->addWidget(checkBox1_, 4, 0, 1, 2);
  grid->addWidget(label2_, 5, 0, 1, 2);
  grid->addLayout(folder, 6, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  // The window takes its layout's size and cannot be resized.
  grid->setSizeConstraint(QLayout::SetFixedSize);
}

// The effect that "Process" will apply and the format of what it saves.
void TForm2::showRunSettings() {
  const LanguageTable& t = main_.texts();
  const EffectSettings& s = main_.program().settings;
  const int row = EffectSettings::RowOfCode(s.EffectIndex);
  // An effect index whose row falls outside the list shows an empty effect name.
  const QString effect = row >= 0 && row < kEffectRows ? Q(EffectListItems(t)[row]).trimmed() : QString();
  effectLine_->setText(Q(t.line(75)).trimmed() + QStringLiteral(": ") + effect);
  formatLine_->setText(
      QString::fromUtf8(DesktopTextsFor(main_.program().stored.LanguageName).batchOutputFormat) +
      QStringLiteral(" (JPEG, PNG, BMP)"));
}

void TForm2::applyTexts() {
  const LanguageTable& t = main_.texts();
  label1_->setText(Q(t.line(33)));
  label2_->setText(Q(t.line(34)));
  setWindowTitle(Q(t.line(36)));
  checkBox1_->setText(Q(t.line(35)));
  button1_->setText(Q(t.line(37)));
  button4_->setText(Q(t.line(38)));
  button5_->setText(Q(t.line(39)));
  showRunSettings();
}

void TForm2::refreshList() {
  listBox1_->clear();
  for (const std::string& name : model_.Files) listBox1_->addItem(Q(name));
}

void TForm2::appendFiles(const QStringList& names) {
  for (const QString& name : names) {
    model_.Files.push_back(name.toStdString());
    listBox1_->addItem(name);
  }
}

void TForm2::takeFolderOf(const QString& fileName) {
  // Only an empty folder field is filled. For example, "/pics/a.jpg" gives "/pics/".
  if (edit1_->text().isEmpty()) edit1_->setText(WithSeparator(QFileInfo(fileName).path()));
}

void TForm2::Button1Click() {
  // Adding files is refused while an effect is processing.
  if (main_.program().flags.Processing) return;
  QStringList chosen = Dialogs().openPictures(kPictureFilter);
  appendFiles(chosen);
  if (!chosen.isEmpty()) takeFolderOf(chosen.first());
}

void TForm2::FilesDrop(const QStringList& names) {
  QStringList kept;
  for (const QString& name : names) kept << name.left(kMaxDroppedName);
  appendFiles(kept);
  // The folder comes from the list's first file, which may be a file added earlier rather than a
  // dropped one.
  if (!model_.Files.empty()) takeFolderOf(Q(model_.Files.front()));
}

void TForm2::Button2Click() {
  if (main_.program().flags.Processing) return;
  if (auto folder = Dialogs().chooseFolder(QStringLiteral("Select a directory")))
    edit1_->setText(WithSeparator(*folder));
}

void TForm2::Edit1Exit() {
  // Text that is not an existing folder is cleared. Through textChanged the model then gets an
  // empty folder, meaning the current one.
  if (!QFileInfo(edit1_->text()).isDir()) edit1_->clear();
}

void TForm2::deleteSelectedFiles() {
  // The walk goes back to front, so removing an item keeps the lower indices valid in both the
  // list and the model, whose orders match.
  for (int i = listBox1_->count() - 1; i >= 0; --i) {
    if (!listBox1_->item(i)->isSelected()) continue;
    delete listBox1_->takeItem(i);
    model_.Files.erase(model_.Files.begin() + i);
  }
}

void TForm2::Button4Click() {
  model_.Cancel(main_.program().flags);
  // The window timer is armed to close the window after the delay.
  timer1_->setInterval(kBatchCloseDelayMs);
}

void TForm2::Timer1Timer() {
  // Interval 0 stops the timer, so it fires only once.
  timer1_->setInterval(0);
  // BatchCancelled is cleared for a later run, while RunStopped still stops any run in progress.
  model_.BatchCancelled = false;
  close();
}

void TForm2::chooseEffect() {
  TForm4* parameters = main_.parametersWindow();
  // The effect timer is stopped before the parameters window opens.
  main_.Timer1().setInterval(0);
  if (parameters) runParametersModal(*parameters);
}

// The effect timer starts the run; the busy flag is set at once so that the
// wait cannot end before it has started.
void TForm2::renderCurrent() {
  RunFlags& flags = main_.program().flags;
  main_.Timer1().setInterval(kBatchRenderTimerMs);
  // Processing is set at once, so the wait below cannot end before the effect has started. The
  // effect's end clears Processing, which ends the loop.
  flags.Processing = true;
  while (flags.Processing && !model_.stopped()) {
    PumpMessages();
    // Sleeping a millisecond between pumps keeps the wait from spinning.
    if (flags.Processing) SleepMs(1);
  }
  // After a normal end the effect's own state is left as it is.
  if (!model_.stopped()) return;
  // Stopped before the effect started: no tick may start it later.
  main_.Timer1().setInterval(0);
  flags.Processing = false;
}

void TForm2::Button5Click() {
  // The empty-list message only appears when nothing is processing; while busy, RunBatch returns
  // Busy instead.
  if (!main_.program().flags.Processing && model_.Files.empty()) {
    Dialogs().inform(
        QString::fromUtf8(DesktopTextsFor(main_.program().stored.LanguageName).noFilesToProcess));
    return;
  }
  BatchHooks hooks{[this] { chooseEffect(); }, [this] { renderCurrent(); },
                   [this](int i) { listBox1_->setCurrentRow(i, QItemSelectionModel::ClearAndSelect); },
                   [] { PumpMessages(); }, [this] { main_.showOpenedPictures(); }};
  // running_ tells hideEvent and Esc that a run is on. The catch resets it before the error passes
  // on.
  running_ = true;
  BatchEnd end;
  try {
    end = RunBatch(main_.program(), model_, hooks);
  } catch (...) {
    running_ = false;
    throw;
  }
  running_ = false;
  if (end == BatchEnd::Busy) return;
  // The list shows the model again, which RunBatch empties on both a finish and a cancel.
  refreshList();
  if (end == BatchEnd::Cancelled) {
    // A cancelled run closes the window only after the delay.
    timer1_->setInterval(kBatchCloseDelayMs);
    return;
  }
  // A finished run hides the parameters window and closes at once.
  if (TForm4* parameters = main_.parametersWindow()) parameters->hide();
  close();
}

void TForm2::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Each show clears the abort flag, refreshes the run settings and places the window over the
  // main window.
  main_.program().flags.AbortRequested = false;
  showRunSettings();
  PlaceOver(*this, main_.widget());
}

void TForm2::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  // Becoming active clears BatchCancelled and turns off the main window's rotate shortcuts;
  // hideEvent turns them back on.
  model_.BatchCancelled = false;
  main_.setRotateShortcuts(false);
  showRunSettings();
}

// Esc closes the window, as the other tool windows, but never stops a run:
// Cancel does that.
void TForm2::keyPressEvent(QKeyEvent* e) {
  // Esc is ignored while a run or an effect is going.
  if (e->key() == Qt::Key_Escape && (running_ || main_.program().flags.Processing)) return;
  QDialog::keyPressEvent(e);
}

void TForm2::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  RunFlags& flags = main_.program().flags;
  // Hiding clears both the busy and the abort flags, which also ends the wait in renderCurrent.
  flags.AbortRequested = false;
  flags.Processing = false;
  // A run in progress ends at its next check instead of going on unseen.
  if (running_) model_.RunStopped = true;
  main_.setRotateShortcuts(true);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  // Delete on the list removes every selected file from both the list and the model.
  if (watched == listBox1_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    deleteSelectedFiles();
    return true;
  }
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    auto* drag = static_cast<QDropEvent*>(event);
    // Only drags that carry URLs are accepted.
    if (!drag->mimeData()->hasUrls()) return false;
    drag->acceptProposedAction();
    return true;
  }
  if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    QStringList names;
    for (const QUrl& url : drop->mimeData()->urls())
      if (url.isLocalFile()) names << url.toLocalFile();
    Guarded([&] { FilesDrop(names); });
    // The drop is accepted even when no names were kept.
    drop->acceptProposedAction();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace ol::ui
