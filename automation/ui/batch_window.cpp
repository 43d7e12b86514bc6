#include "automation/ui/batch_window.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include "app/ui/dialogs.h"
#include "app/ui/guarded.h"
#include "app/ui/main_window.h"
#include "app/ui/pump.h"
#include "i18n/language_table.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const QString kPictureFilter = QStringLiteral(
    "All Image Files (*.jpg *.jpeg *.png *.bmp);;PNG Image Files (*.png);;BMP Image Files (*.bmp);;"
    "JPEG Image Files (*.jpg *.jpeg)");
constexpr int kMaxDroppedName = 255;

// Runs a local loop until the window hides.
class HideWatcher : public QObject {
 public:
  explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) loop_.quit();
    return false;
  }

 private:
  QEventLoop& loop_;
};

void ShowModally(QWidget& window) {
  window.hide();
  window.setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  HideWatcher watcher(loop);
  window.installEventFilter(&watcher);
  window.show();
  if (window.isVisible()) loop.exec();
  window.removeEventFilter(&watcher);
  window.hide();
  window.setWindowModality(Qt::NonModal);
}

QString WithSeparator(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

TForm2::TForm2(TForm1& main) : QDialog(&main), runParametersModal(ShowModally), main_(main) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(394, 378);
  buildControls();
  applyTexts();
  timer1_ = std::make_unique<PlatformTimer>([this] { Timer1Timer(); });
  main_.program().flags.AbortRequested = false;
}

void TForm2::buildControls() {
  label1_ = new QLabel(this);
  label1_->setGeometry(8, 8, 241, 18);
  listBox1_ = new QListWidget(this);
  listBox1_->setGeometry(8, 27, 241, 262);
  listBox1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  listBox1_->setStyleSheet(QStringLiteral("QListWidget { background: white; color: black; }"));
  listBox1_->setAcceptDrops(true);
  listBox1_->viewport()->setAcceptDrops(true);
  listBox1_->setDragDropMode(QAbstractItemView::DropOnly);
  listBox1_->viewport()->installEventFilter(this);
  listBox1_->installEventFilter(this);
  button1_ = new QPushButton(this);
  button1_->setGeometry(264, 27, 120, 26);
  connect(button1_, &QPushButton::clicked, this, [this] { Guarded([&] { Button1Click(); }); });
  checkBox1_ = new QCheckBox(this);
  checkBox1_->setGeometry(8, 296, 376, 20);
  connect(checkBox1_, &QCheckBox::toggled, this, [this](bool on) { model_.Overwrite = on; });
  label2_ = new QLabel(this);
  label2_->setGeometry(8, 318, 300, 18);
  edit1_ = new QLineEdit(this);
  edit1_->setGeometry(8, 338, 340, 22);
  connect(edit1_, &QLineEdit::textChanged, this,
          [this](const QString& text) { model_.OutputDirectory = text.toStdString(); });
  connect(edit1_, &QLineEdit::editingFinished, this, [this] { Guarded([&] { Edit1Exit(); }); });
  button2_ = new QPushButton(QStringLiteral("..."), this);
  button2_->setGeometry(354, 338, 30, 22);
  connect(button2_, &QPushButton::clicked, this, [this] { Guarded([&] { Button2Click(); }); });
  button4_ = new QPushButton(this);
  button4_->setGeometry(264, 226, 120, 26);
  connect(button4_, &QPushButton::clicked, this, [this] { Guarded([&] { Button4Click(); }); });
  button5_ = new QPushButton(this);
  button5_->setGeometry(264, 260, 120, 29);
  QFont bold = button5_->font();
  bold.setBold(true);
  button5_->setFont(bold);
  button5_->setStyleSheet(QStringLiteral("QPushButton { color: maroon; }"));
  connect(button5_, &QPushButton::clicked, this, [this] { Guarded([&] { Button5Click(); }); });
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
  if (edit1_->text().isEmpty()) edit1_->setText(WithSeparator(QFileInfo(fileName).path()));
}

void TForm2::Button1Click() {
  if (main_.program().flags.Processing) return;
  QStringList chosen = Dialogs().openPictures(kPictureFilter);
  appendFiles(chosen);
  if (!chosen.isEmpty()) takeFolderOf(chosen.first());
}

void TForm2::FilesDrop(const QStringList& names) {
  QStringList kept;
  for (const QString& name : names) kept << name.left(kMaxDroppedName);
  appendFiles(kept);
  if (!model_.Files.empty()) takeFolderOf(Q(model_.Files.front()));
}

void TForm2::Button2Click() {
  if (main_.program().flags.Processing) return;
  if (auto folder = Dialogs().chooseFolder(QStringLiteral("Select a directory")))
    edit1_->setText(WithSeparator(*folder));
}

void TForm2::Edit1Exit() {
  if (!QFileInfo(edit1_->text()).isDir()) edit1_->clear();
}

void TForm2::deleteSelectedFiles() {
  for (int i = listBox1_->count() - 1; i >= 0; --i) {
    if (!listBox1_->item(i)->isSelected()) continue;
    delete listBox1_->takeItem(i);
    model_.Files.erase(model_.Files.begin() + i);
  }
}

void TForm2::Button4Click() {
  model_.Cancel(main_.program().flags);
  timer1_->setInterval(kBatchCloseDelayMs);
}

void TForm2::Timer1Timer() {
  timer1_->setInterval(0);
  model_.BatchCancelled = false;
  close();
}

void TForm2::chooseEffect() {
  TForm4* parameters = main_.parametersWindow();
  main_.Timer1().setInterval(0);
  if (parameters) runParametersModal(*parameters);
}

// The effect timer starts the run; the busy flag is set at once so that the
// wait cannot end before it has started.
void TForm2::renderCurrent() {
  RunFlags& flags = main_.program().flags;
  main_.Timer1().setInterval(kBatchRenderTimerMs);
  flags.Processing = true;
  while (flags.Processing && !model_.stopped()) {
    PumpMessages();
    if (flags.Processing) SleepMs(1);
  }
  if (!model_.stopped()) return;
  // Stopped before the effect started: no tick may start it later.
  main_.Timer1().setInterval(0);
  flags.Processing = false;
}

void TForm2::Button5Click() {
  BatchHooks hooks{[this] { chooseEffect(); }, [this] { renderCurrent(); },
                   [this](int i) { listBox1_->setCurrentRow(i, QItemSelectionModel::ClearAndSelect); },
                   [] { PumpMessages(); }, [this] { main_.showOpenedPictures(); }};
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
  refreshList();
  if (end == BatchEnd::Cancelled) {
    timer1_->setInterval(kBatchCloseDelayMs);
    return;
  }
  if (TForm4* parameters = main_.parametersWindow()) parameters->hide();
  close();
}

void TForm2::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  main_.program().flags.AbortRequested = false;
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
}

void TForm2::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  model_.BatchCancelled = false;
  main_.setRotateShortcuts(false);
}

// Esc does not act while the batch window is open.
void TForm2::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Escape) QDialog::keyPressEvent(e);
}

void TForm2::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  RunFlags& flags = main_.program().flags;
  flags.AbortRequested = false;
  flags.Processing = false;
  // A run in progress ends at its next check instead of going on unseen.
  if (running_) model_.RunStopped = true;
  main_.setRotateShortcuts(true);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == listBox1_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    deleteSelectedFiles();
    return true;
  }
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    auto* drag = static_cast<QDropEvent*>(event);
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
    drop->acceptProposedAction();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace ol::ui
