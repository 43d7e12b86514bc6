/*
 * Shows a script as a grid of steps, lets the user edit it through menus and prompts, and runs it
 * through ScriptRunner, which drives the drawing-parameters window (form4) and the main window
 * through the hooks installed here. The table widget shows grid_ one row lower: grid row 0 is the
 * header. grid_.Row, the current grid row, follows the table's current cell, except while syncing_
 * marks a change made by the code itself. Every command writes into grid_ and then calls
 * refreshGrid. A run starts one second after "Run script" through timer2_, draws each effect step
 * while the invisible wait window TForm15 holds a modal loop, and ends in endRun.
 */
#include "automation/ui/script_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>

#include "app/run_protocol.h"
#include "automation/script_file.h"
#include "automation/ui/wait_window.h"
#include "kit/ui/dialogs.h"
#include "kit/ui/escape_closes.h"
#include "kit/ui/guarded.h"
#include "kit/ui/pump.h"
#include "kit/ui/window_alpha.h"
#include "kit/ui/window_placement.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// For this many milliseconds after the load dialog closes, timer1_ runs, and grid releases and the
// step button do nothing.
constexpr int kLoadGuardMs = 500;
// Time between the run button and the start of the run, in milliseconds.
constexpr int kRunDelayMs = 1000;
// How long the wait window's modal loop lasts after each draw; kPollMs is the pause between checks
// of the Processing flag.
constexpr int kWaitMs = 1000;
constexpr int kPollMs = 250;
constexpr int kPreviewAfterRunMs = 500;
const QString kScriptFilter = QStringLiteral("Ombrelucidor script file (*.ols)|*.ols");

}  // namespace

// timer1_ does nothing but disarm itself, so it is a one-shot whose running state is the load
// guard; timer2_ starts the run.
TForm14::TForm14(AutomationHost& main)
    : QWidget(&main.widget(), Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      main_(main),
      texts_(ScriptTexts(main.texts())),
      runner_(main.program(), grid_),
      form15_(new TForm15(main.widget())),
      timer1_(std::make_unique<PlatformTimer>([this] { timer1_->setInterval(0); }, this)),
      timer2_(std::make_unique<PlatformTimer>([this] { Timer2Timer(); }, this)) {
  buildMenus();
  buildGrid();
  speedButton1_ = new QPushButton(this);
  speedButton1_->setMinimumSize(145, 37);
  connect(speedButton1_, &QPushButton::clicked, this, [this] { Guarded([&] { SpeedButton1Click(); }); });
  addStep_ = new QPushButton(this);
  addStep_->setMinimumHeight(37);
  connect(addStep_, &QPushButton::clicked, this, [this] { Guarded([&] { AddStepClick(); }); });
  // showTexts needs the menus, the grid and both buttons built above.
  showTexts();
  layOut();
  // Esc in the wait window counts as a stop only while AbortRequested is raised; drawAndWait then
  // fails the step once the drawing ends.
  form15_->onEscape = [this] {
    if (main_.program().flags.AbortRequested) stopAsked_ = true;
  };
  installRunHooks();
  // The lambda tells CloseOnEscape whether a script or a drawing is under way.
  CloseOnEscape(*this, [this] { return runner_.running() || main_.program().flags.Processing; });
  // Moves of the parameters window reach eventFilter, which docks this window to it.
  if (TForm4* form4 = main_.parametersWindow()) form4->installEventFilter(this);
}

TForm14::~TForm14() = default;

void TForm14::buildMenus() {
  using T = ScriptWindowTexts;
  mainMenu1_ = new QMenuBar(this);
  // Each item goes into captions_ with a pointer to its text member, so showTexts can retitle it
  // on a language change; every handler runs inside Guarded.
  auto add = [&](QWidget* menu, std::string T::*caption, std::function<void()> handler) {
    auto* item = new QAction(menu);
    menu->addAction(item);
    captions_.push_back({item, caption});
    connect(item, &QAction::triggered, this, [handler] { Guarded(handler); });
    return item;
  };
  // An operation reads its caption from texts_ when triggered, so the step is written in the
  // current language; it adds to popupMenu1_, which must be created before the first call.
  auto operation = [&](std::string T::*caption, int code) {
    return add(popupMenu1_, caption, [this, caption, code] { writeOperation(texts_.*caption, code); });
  };
  add(mainMenu1_, &T::Newscript1, [this] { Newscript1Click(); });
  add(mainMenu1_, &T::Loadscript1, [this] { Loadscript1Click(); });
  add(mainMenu1_, &T::Savescript1, [this] { Savescript1Click(); });

  popupMenu1_ = new QMenu(this);
  add(popupMenu1_, &T::Addcurrenteffect1, [this] { Addcurrenteffect1Click(); });
  operation(&T::Storeleftpanelimage1, kStoreLeftStep);
  operation(&T::Storerightpanelimage1, kStoreRightStep);
  operation(&T::Retrievestoredimagetoleftpanel1, kRetrieveLeftStep);
  operation(&T::Retrievestoredimagetorightpanel1, kRetrieveRightStep);
  operation(&T::Swapleftandrightimages1, kSwapStep);
  operation(&T::Restoresourceimage1, kRestoreSourceStep);
  add(popupMenu1_, &T::Resizesourceimage1, [this] { Resizesourceimage1Click(); });
  add(popupMenu1_, &T::Resizerightpanelimage1, [this] { Resizerightpanelimage1Click(); });
  // Rotation steps come only from script files.
  operation(&T::Rotateright1, kRotateRightStep)->setVisible(false);
  operation(&T::Rotateleft1, kRotateLeftStep)->setVisible(false);
  operation(&T::Automaticcontrast1, kAutomaticContrastStep);
  popupMenu1_->addSeparator();
  add(popupMenu1_, &T::Deleteline1, [this] { Deleteline1Click(); });
  add(popupMenu1_, &T::Insertline1, [this] { Insertline1Click(); });
}

void TForm14::setLanguage(const LanguageTable& table) {
  texts_ = ScriptTexts(table);
  showTexts();
}

// The captions, the run button, the grid's heading and the step button in
// the language of texts_.
void TForm14::showTexts() {
  setWindowTitle(Q(texts_.caption));
  for (const Caption& c : captions_) c.item->setText(Q(texts_.*c.text));
  speedButton1_->setText(Q(texts_.SpeedButton1));
  addStep_->setText(Q(texts_.Addcurrenteffect1) + QStringLiteral(" \u25BE"));
  // Cell (0, 0) is the heading of the step column.
  grid_.setCell(0, 0, texts_.action);
  refreshGrid();
}

void TForm14::layOut() {
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(addStep_);
  buttons->addStretch();
  buttons->addWidget(speedButton1_);
  auto* column = new QVBoxLayout(this);
  column->setMenuBar(mainMenu1_);
  column->setContentsMargins(8, 8, 8, 8);
  column->addWidget(stringGrid1_);
  column->addLayout(buttons);
  // With a fixed size constraint the window takes its size hint, so it follows the fixed size that
  // fitColumns gives the grid.
  column->setSizeConstraint(QLayout::SetFixedSize);
}

// The step menu under the button, for the current row.
void TForm14::AddStepClick() {
  // Does nothing during the load guard.
  if (timer1_->running()) return;
  // Table row r is grid row r + 1; with no current cell grid_.Row stays as it is.
  if (stringGrid1_->currentRow() >= 0) grid_.Row = stringGrid1_->currentRow() + 1;
  // exec blocks until the menu closes and its command has run.
  popupMenu1_->exec(addStep_->mapToGlobal(QPoint(0, addStep_->height())));
  // Puts the current cell back in column 0 at grid_.Row, which the command may have moved.
  goToRow(grid_.Row);
}

void TForm14::buildGrid() {
  stringGrid1_ = new QTableWidget(this);
  // Cells change only through the prompts opened from a mouse release.
  stringGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  stringGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
  stringGrid1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stringGrid1_->verticalHeader()->hide();
  stringGrid1_->verticalHeader()->setDefaultSectionSize(19);
  // Mouse releases on the cells go to eventFilter.
  stringGrid1_->viewport()->installEventFilter(this);
  connect(stringGrid1_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    // Only moves made by the user change grid_.Row; a row of -1, no current cell, leaves it alone.
    if (!syncing_ && row >= 0) grid_.Row = row + 1;
  });
}

// Table row r shows grid row r + 1; the grid's row 0 is the header.
void TForm14::refreshGrid() {
  // Resizing the table and setting cells fire currentCellChanged; syncing_ keeps those from
  // rewriting grid_.Row.
  syncing_ = true;
  stringGrid1_->setColumnCount(grid_.ColCount());
  // Example: a grid of 20 rows with its header gives 19 table rows.
  stringGrid1_->setRowCount(grid_.RowCount() - 1);
  QStringList header;
  for (int col = 0; col < grid_.ColCount(); ++col) header << Q(grid_.cell(col, 0));
  stringGrid1_->setHorizontalHeaderLabels(header);
  fitColumns();
  for (int row = 1; row < grid_.RowCount(); ++row)
    for (int col = 0; col < grid_.ColCount(); ++col) {
      QTableWidgetItem* item = stringGrid1_->item(row - 1, col);
      // Items are made only for cells that have none yet; existing ones are reused.
      if (!item) stringGrid1_->setItem(row - 1, col, item = new QTableWidgetItem);
      item->setText(Q(grid_.cell(col, row)));
    }
  // Keeps the current column, or column 0 when none is current.
  stringGrid1_->setCurrentCell(grid_.Row - 1,
                               stringGrid1_->currentColumn() < 0 ? 0 : stringGrid1_->currentColumn());
  syncing_ = false;
}

// The value columns take five digits or their heading, the step column
// forty capital As; the grid is as wide as its columns. A heading widens a
// value column at most twofold and the step column not at all (a loaded
// file's header row may be long), so the window stays on the screen.
void TForm14::fitColumns() {
  const QFontMetrics cells(stringGrid1_->font()), heads(stringGrid1_->horizontalHeader()->font());
  constexpr int kPadding = 14;
  int total = 0;
  for (int col = 0; col < grid_.ColCount(); ++col) {
    const int text = col == 0 ? cells.horizontalAdvance(QString(40, QLatin1Char('A')))
                              : cells.horizontalAdvance(QStringLiteral("99999"));
    // Example: if "99999" is 40 pixels wide, a value column's heading counts for at most 80, so
    // that column is at most 94 pixels; column 0 is always its forty As plus 14.
    const int heading = std::min(heads.horizontalAdvance(Q(grid_.cell(col, 0))), col == 0 ? text : 2 * text);
    const int width = std::max(text, heading) + kPadding;
    stringGrid1_->setColumnWidth(col, width);
    // The hidden action column adds nothing to the grid's width.
    if (col != kActionColumn) total += width;
  }
  if (grid_.ColCount() > kActionColumn) stringGrid1_->setColumnHidden(kActionColumn, true);
  const int frame = 2 * stringGrid1_->frameWidth();
  // Height: the header plus shownRows_ rows of kRowHeight pixels; the width leaves room for the
  // vertical scroll bar.
  stringGrid1_->setFixedSize(
      total + stringGrid1_->verticalScrollBar()->sizeHint().width() + frame,
      stringGrid1_->horizontalHeader()->sizeHint().height() + kRowHeight * shownRows_ + frame);
}

// On a screen too short for the window with its 19 rows (1000 pixels at
// scale 2), the grid shows fewer rows, so that the buttons under it stay in sight.
void TForm14::fitRowsToScreen() {
  constexpr int kTitleBarAndRoom = 60;
  // Activating the layout first makes sizeHint match the grid's current fixed size.
  if (QLayout* l = layout()) l->activate();
  const int over = sizeHint().height() + kTitleBarAndRoom - AvailableHeight(main_.widget());
  // Drops whole rows enough to cover the overshoot, rounded up, keeping 5 to kGridRows rows.
  // Example: 50 pixels over with 19 rows gives (50 + 22) / 23 = 3 fewer, so 16 rows; a window that
  // fits keeps shownRows_.
  const int rows = std::clamp(shownRows_ - (std::max(over, 0) + kRowHeight - 1) / kRowHeight, 5, kGridRows);
  if (rows == shownRows_) return;
  shownRows_ = rows;
  // fitColumns gives the grid its new height from shownRows_.
  fitColumns();
}

void TForm14::goToRow(int row) {
  grid_.Row = row;
  // The move of the current cell made here stays out of the currentCellChanged handler.
  syncing_ = true;
  stringGrid1_->setCurrentCell(row - 1, 0);
  syncing_ = false;
}

void TForm14::showEvent(QShowEvent* e) {
  // Placement happens only at the first showing; later showings keep the place the window was left
  // at.
  if (!placed_) {
    placed_ = true;
    fitRowsToScreen();
    TForm4* form4 = main_.parametersWindow();
    if (form4 && form4->isVisible())
      DockPair(*this, *form4, *form4);
    else
      PlaceOver(*this, main_.widget());
  }
  QWidget::showEvent(e);
  raise();
}

void TForm14::Addcurrenteffect1Click() {
  TForm4* form4 = main_.parametersWindow();
  const EffectSettings& s = main_.program().settings;
  // The step's label is the selected entry of the parameters window's effect list; it is empty
  // without that window or a selected row.
  std::string label = form4 && s.selectedRow() != kNoRow ? form4->effectList().items[s.selectedRow()] : "";
  std::array<int, kSlotCount> params{};
  for (int slot = 0; slot < kSlotCount; ++slot) params[slot] = s.param(slot);
  // Stores all kSlotCount slot values of the current settings together with the effect index.
  grid_.addEffect(label, params, s.EffectIndex);
  refreshGrid();
}

void TForm14::writeOperation(const std::string& caption, int code) {
  grid_.writeOperation(WithoutHotKey(caption), code);
  refreshGrid();
}

void TForm14::Resizesourceimage1Click() { writeResize(texts_.Resizesourceimage1, kResizeSourceStep); }
void TForm14::Resizerightpanelimage1Click() {
  writeResize(texts_.Resizerightpanelimage1, kResizeDrawingStep);
}

void TForm14::writeResize(const std::string& caption, int code) {
  const Raster& source = main_.program().doc.source;
  const QString title = QStringLiteral("Resize image");
  // Both prompts default to the source image's size, also for the right-panel resize; a cancel at
  // either leaves the script unchanged.
  std::optional<QString> x =
      Dialogs().askText(title, QStringLiteral("x = "), QString::number(source.width()));
  if (!x) return;
  std::optional<QString> y =
      Dialogs().askText(title, QStringLiteral("y = "), QString::number(source.height()));
  if (!y) return;
  // The typed texts are read by ScriptNumber with grid_.Row; a zero or negative size writes
  // nothing.
  int width = ScriptNumber(x->toStdString(), grid_.Row), height = ScriptNumber(y->toStdString(), grid_.Row);
  if (width <= 0 || height <= 0) return;
  grid_.writeResize(WithoutHotKey(caption), code, width, height);
  refreshGrid();
}

void TForm14::Deleteline1Click() {
  grid_.deleteLine();
  refreshGrid();
}

void TForm14::Insertline1Click() {
  grid_.insertLine();
  refreshGrid();
}

void TForm14::Newscript1Click() {
  // Only a confirmed prompt clears the script.
  if (!Dialogs().ask(Q(texts_.NewScriptPrompt), QString(), QMessageBox::Question)) return;
  grid_.newScript();
  refreshGrid();
}

void TForm14::Savescript1Click() {
  std::optional<QString> path = Dialogs().saveFile(QString(), kScriptFilter);
  if (!path) return;
  std::string name = path->toStdString();
  // Example: "walk" is saved as "walk.ols"; "walk.txt" keeps its extension.
  if (!std::filesystem::path(name).has_extension()) name += ".ols";
  SaveStringGrid(grid_, name);
}

void TForm14::Loadscript1Click() {
  // The destructor arms the load guard on every way out: after a load, after a cancel, and when
  // loading throws.
  struct Guard {
    PlatformTimer& t;
    ~Guard() { t.setInterval(kLoadGuardMs); }
  } guard{*timer1_};
  std::optional<QString> path = Dialogs().openFile(kScriptFilter);
  if (!path) return;
  LoadStringGrid(grid_, path->toStdString());
  refreshGrid();
}

void TForm14::openScript(const std::string& path) {
  // A script opened this way arms no load guard.
  LoadStringGrid(grid_, path);
  refreshGrid();
}

bool TForm14::eventFilter(QObject* watched, QEvent* event) {
  // A release on the cells is handled here and consumed, so the table never processes it.
  if (watched == stringGrid1_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* e = static_cast<QMouseEvent*>(event);
    Qt::MouseButton button = e->button();
    QPoint at = e->globalPosition().toPoint();
    Guarded([&] { StringGrid1MouseUp(button, at); });
    return true;
  }
  // dockToParameters acts only while the parameters window is active.
  if (watched == main_.parametersWindow() && event->type() == QEvent::Move)
    Guarded([&] { dockToParameters(); });
  return QWidget::eventFilter(watched, event);
}

void TForm14::StringGrid1MouseUp(Qt::MouseButton button, QPoint globalPos) {
  // Does nothing during the load guard.
  if (timer1_->running()) return;
  // With no current column, the release counts as one in column 0.
  int col = std::max(0, stringGrid1_->currentColumn());
  if (stringGrid1_->currentRow() >= 0) grid_.Row = stringGrid1_->currentRow() + 1;
  // A left release on the step column opens the step menu at the pointer without blocking and
  // returns; other buttons there only reselect the row.
  if (col == 0 && button == Qt::LeftButton) {
    popupMenu1_->popup(globalPos);
    return;
  }
  if (col >= 1) editValueCell(col);
  goToRow(grid_.Row);
}

void TForm14::editValueCell(int col) {
  int row = grid_.Row;
  std::optional<QString> typed =
      Dialogs().askText(QString(), QStringLiteral("# = "), Q(grid_.cell(col, row)));
  // A cancel, or a value that editValue refuses, leaves the grid as it was.
  if (!typed || !grid_.editValue(col, row, typed->toStdString())) return;
  refreshGrid();
  // Only rows with an action code update the parameters window.
  if (std::optional<int> code = grid_.actionCode(row)) showStepInParameters(*code);
}

// Editing a value of an effect step shows that step's effect and values.
void TForm14::showStepInParameters(int code) {
  Program& p = main_.program();
  // Maps the step's code to a row of the parameter list, given the selected row; a step without
  // one changes nothing.
  std::optional<int> listRow = ParameterRowOfStep(code, p.settings.selectedRow());
  if (!listRow) return;
  p.settings.selectRow(*listRow);
  runner_.hooks.switchEffect();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const std::string& value = grid_.cell(slot + 1, grid_.Row);
    // Column slot + 1 holds the value of slot; an empty cell leaves that slider as it is.
    if (!value.empty()) runner_.hooks.setSlider(slot, grid_.number(slot + 1, grid_.Row));
  }
}

void TForm14::keyPressEvent(QKeyEvent* e) {
  // Return and Enter start a run like the run button.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    Guarded([&] { SpeedButton1Click(); });
  else
    QWidget::keyPressEvent(e);
}

void TForm14::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  // Only while this window is active, so a move that docking makes while the parameters window is
  // active doesn't send it back; dockToParameters has the mirror check.
  if (isActiveWindow()) dockParametersRight();
}

void TForm14::dockParametersRight() {
  if (TForm4* form4 = main_.parametersWindow()) DockBeside(*form4, *this, false);
}

void TForm14::dockToParameters() {
  TForm4* form4 = main_.parametersWindow();
  if (form4 && form4->isActiveWindow()) DockBeside(*this, *form4, true);
}

void TForm14::Delay(int ms) {
  QElapsedTimer clock;
  clock.start();
  // Sleeps 1 ms between pumps; zero or a negative ms returns at once.
  while (clock.elapsed() < ms) {
    PumpMessages();
    SleepMs(1);
  }
}

// A second start while a script runs is ignored.
void TForm14::SpeedButton1Click() {
  if (runner_.running()) return;
  // Raises AbortRequested and pumps once; the run itself starts only when timer2_ fires
  // kRunDelayMs later.
  main_.program().flags.AbortRequested = true;
  PumpMessages();
  timer2_->setInterval(kRunDelayMs);
}

void TForm14::Timer2Timer() {
  // Disarmed first, so each arming starts one run.
  timer2_->setInterval(0);
  runner_.run();
}

void TForm14::installRunHooks() {
  ScriptHooks& h = runner_.hooks;
  Program& p = main_.program();
  h.pump = PumpMessages;
  h.showStep = [this](int row) { goToRow(row); };
  // Without the parameters window the settings switch on their own; with it the effect list is
  // clicked, and if neither its text nor EffectIndex changed, Edit1Change is called directly.
  h.switchEffect = [this, &p] {
    TForm4* form4 = main_.parametersWindow();
    if (!form4) return p.settings.switchEffect();
    EffectList& list = form4->effectList();
    std::string before = list.text();
    int code = p.settings.EffectIndex;
    list.click();
    if (list.text() == before && p.settings.EffectIndex == code) form4->Edit1Change();
  };
  h.setSlider = [this, &p](int slot, int value) {
    TForm4* form4 = main_.parametersWindow();
    // The slider shows the value the settings hold after setParam, not the value passed.
    p.settings.setParam(slot, value);
    if (form4) form4->slider(slot)->setValue(p.settings.param(slot));
  };
  h.drawAndWait = [this](bool poll) { return drawAndWait(poll); };
  // Positive angles rotate right, zero and negative ones left.
  h.rotate = [this](int angle) { angle > 0 ? main_.Rotateright1Click() : main_.Rotateleft1Click(); };
  h.setOption = [this, &p](SuspendedOption option, bool on) {
    TForm4* form4 = main_.parametersWindow();
    // Without the parameters window the settings flag is written; with it the matching check box
    // is set.
    if (!form4) {
      (option == SuspendedOption::Frame  ? p.settings.AddFrame
       : option == SuspendedOption::Text ? p.settings.AddText
                                         : p.settings.Texture) = on;
      return;
    }
    QCheckBox* box = option == SuspendedOption::Frame  ? form4->addFrame()
                     : option == SuspendedOption::Text ? form4->addText()
                                                       : form4->texture();
    box->setChecked(on);
  };
  h.setPreviewOrigin = [this](int x, int y) {
    if (TForm4* form4 = main_.parametersWindow()) form4->preview().X = x, form4->preview().Y = y;
  };
  h.picturesChanged = [this] { main_.refreshPictures(); };
  // A run starts with no stop asked, both windows at alpha 1, the busy animation on and saving in
  // progress disabled; endRun undoes these.
  h.beginRun = [this] {
    stopAsked_ = false;
    SetWindowAlpha(this, 1);
    if (TForm4* form4 = main_.parametersWindow()) SetWindowAlpha(form4, 1);
    main_.showBusyAnimation(true);
    main_.setSaveInProgressEnabled(false);
  };
  h.endRun = [this](bool complete) { endRun(complete); };
}

bool TForm14::drawAndWait(bool poll) {
  Program& p = main_.program();
  // With the parameters window its Draw starts the effect; otherwise AbortRequested is raised and
  // the main window's Timer1 is armed with kDrawTimerMs.
  if (TForm4* form4 = main_.parametersWindow()) {
    form4->Draw();
  } else {
    p.flags.AbortRequested = true;
    main_.Timer1().setInterval(kDrawTimerMs);
  }
  // Returns after kWaitMs, however far the drawing has come.
  form15_->waitFor(kWaitMs);
  // Without polling the step counts as done after the wait.
  if (!poll) return true;
  // Checks every kPollMs while drawing; a raised AbortRequested fails the step at once, and after
  // the drawing an Esc caught by onEscape fails it too.
  while (p.flags.Processing) {
    Delay(kPollMs);
    if (p.flags.AbortRequested) return false;
  }
  return !stopAsked_;
}

void TForm14::endRun(bool complete) {
  TForm4* form4 = main_.parametersWindow();
  // Undoes beginRun whether or not the run completed.
  main_.showBusyAnimation(false);
  SetWindowAlpha(this, 255);
  if (form4) SetWindowAlpha(form4, 255);
  main_.setSaveInProgressEnabled(true);
  // A preview rendered on the way may show a step's source, not the one the
  // run leaves (or gives back).
  if (form4) form4->restartPreview(kPreviewAfterRunMs);
  // An incomplete run stops here, without raising, activating or docking windows.
  if (!complete) return;
  PumpMessages();
  if (form4) form4->raise();
  raise();
  main_.widget().activateWindow();
  main_.widget().raise();
  if (form4 && form4->thumbnailShown()) form4->Image8MouseEnter();
  PumpMessages();
  // At the end the two windows are docked together again.
  if (form4) DockPair(*this, *form4, *this);
}

}  // namespace ol::ui
