/*
 * Builds and lays out the main window: a FrameCanvas client area holding the toolbar, two picture
 * panes with a splitter handle between them, and the status panel. layoutWindow() positions all of
 * these by explicit rectangles through FixedPlacement rather than through Qt layouts. The
 * constructor's order matters: the widgets must exist before the canvas lists them for framing,
 * and applyWindowStyle() needs the style items that buildMenus() creates. Menu and toolbar
 * commands run inside Guarded. Windows created later in start-up arrive through the set...Window
 * methods, which wire their hooks.
 */
#include "app/ui/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

#include "app/drivers.h"
#include "app/ui/full_screen_window.h"
#include "app/ui/splash_window.h"
#include "app/ui/splitter_handle.h"
#include "app/ui/window_styles.h"
#include "app/window_layout.h"
#include "dialogs/ui/text_window.h"
#include "kit/ui/fixed_placement.h"
#include "kit/ui/guarded.h"
#include "kit/ui/idle_handler.h"
#include "kit/ui/pump.h"
#include "kit/ui/window_alpha.h"
#include "settings/effect_list_texts.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A list row as a menu entry: without its blanks, its "&" shown, not a hot key.
QString LiteralMenuText(const std::string& row) {
  // Example: '  Ink & wash ' becomes 'Ink && wash', which the menu shows as 'Ink & wash' with no
  // underlined key.
  return Q(row).trimmed().replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Also subtracted from the height of the panes and the splitter in layoutWindow().
constexpr int kStatusHeight = 26;

// The client area: paints the thin frames around the toolbar, the panes
// and the status panel.
class FrameCanvas : public QWidget {
 public:
  // Auto-fill paints the palette's Window colour, which applyWindowStyle() sets.
  explicit FrameCanvas(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }
  // Set once in TForm1's constructor, and outlined on every paint.
  QList<QWidget*> framed;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QColor(0xC8, 0xC4, 0xC4, 90));
    // The adjusted rectangle starts one pixel before the widget, and drawRect spans width + 1, so
    // the outline lies just outside the widget: a widget at x 4 with width 100 gets lines at x 3
    // and x 104.
    for (QWidget* w : framed) p.drawRect(w->geometry().adjusted(-1, -1, 0, 0));
  }
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), program_(this) {
  setWindowTitle(QStringLiteral("Ombrelucidor 2.70"));
  setMinimumSize(770, 110);
  SetWindowAlpha(this, 1);  // faded in at the first idle moment
  auto* canvas = new FrameCanvas(this);
  setCentralWidget(canvas);
  panel1_ = new ToolbarPanel(canvas);
  buildPanes();
  buildStatusPanel();
  // All four widgets exist by now, because buildPanes() and buildStatusPanel() have run.
  canvas->framed = {panel1_, scrollBox1_, scrollBox2_, panel2_};
  buildMenus();
  buildPopupMenus();
  addZoomKeys();
  buildTimers();
  installProgressDisplay();
  installCropMouse();
  program_.pipeline.pumpMessages = PumpMessages;
  program_.pipeline.stopEffectTimer = [this] { timer1_->setInterval(0); };
  applyTexts();
  applyWindowStyle(WindowStyle::Charcoal);
  // An application-wide filter lets eventFilter() see events bound for any object in the program,
  // not only for this window.
  qApp->installEventFilter(this);
  idle_ = std::make_unique<IdleHandler>([this] { AppIdle(); });
  // Each dimension is capped by the screen's available area: with 1366x728 available, the window
  // opens at 1180x728.
  resize(QSize(1180, 760).boundedTo(screen()->availableGeometry().size()));
  // This runs only while a splash window currently exists.
  if (TSplashForm* splash = TSplashForm::current()) splash->fadeInVersion();
  refreshPictures();
  refreshUndoRedo();
}

void TForm1::setFullScreenWindow(TForm7* window) {
  form7_ = window;
  // With a null window, no close hook is installed.
  if (!form7_) return;
  form7_->onClosed = [this] {
    Panning = false;
    timer2_->setInterval(300);
  };
}

void TForm1::setTextWindow(TForm9* window) {
  form9_ = window;
  // Toolbar icon 10 is active only when a text window was supplied.
  panel1_->setIconActive(10, form9_ != nullptr);
  program_.pipeline.closeTextWindow = [this] {
    // Only this pipeline hook tests form9_ for null; the three toolWindows hooks below require a
    // text window to have been set.
    if (form9_ && form9_->isVisible()) form9_->close();
  };
  toolWindows.textWindowVisible = [this] { return form9_->isVisible(); };
  toolWindows.closeTextWindow = [this] {
    const bool open = form9_->isVisible();
    if (open) form9_->close();
    return open;
  };
  toolWindows.reopenTextWindow = [this](int width, int height) {
    form9_->show();
    // Each scroll bar is reset to 0 and gets a new maximum: scrollBar1 takes width and scrollBar2
    // takes height.
    for (auto [bar, maximum] :
         {std::pair{form9_->scrollBar1(), width}, std::pair{form9_->scrollBar2(), height}}) {
      bar->setValue(0);
      bar->setMaximum(maximum);
    }
  };
}

void TForm1::buildPanes() {
  scrollBox1_ = new PaneWidget(centralWidget());
  scrollBox2_ = new PaneWidget(centralWidget());
  resizeImage_ = new SplitterHandle(centralWidget());
  // FixedPlacement holds the explicit rectangles given in layoutWindow() and reports positions
  // back through where().
  panes_ = new FixedPlacement(*centralWidget());
  for (PaneWidget* pane : {scrollBox1_, scrollBox2_}) {
    pane->setCursor(Qt::OpenHandCursor);
    pane->onPress = [this](QMouseEvent* e) { paneMousePress(e); };
    pane->onMove = [this](QMouseEvent* e) { paneMouseMove(e); };
    // Entering either pane closes the toolbar's zoom box and highlight, and rewrites the zoom
    // value.
    pane->onEnter = [this] {
      panel1_->hideZoomBox();
      panel1_->hideHighlight();
      writeZoomValue();
    };
  }
  // The glide threshold differs per pane: 10 for the source pane and 7 for the drawing pane.
  scrollBox1_->onRelease = [this](QMouseEvent* e) { paneMouseRelease(e, 10); };
  scrollBox2_->onRelease = [this](QMouseEvent* e) { paneMouseRelease(e, 7); };
  scrollBox1_->onDoubleClick = [this](QMouseEvent*) { showFullScreen(program_.doc.source); };
  scrollBox2_->onDoubleClick = [this](QMouseEvent*) { showFullScreen(program_.doc.drawing); };
  // Only the source pane accepts dropped files.
  scrollBox1_->onDropFile = [this](const QString& file) { DropFiles(file); };
  scrollBox1_->setAcceptDrops(true);
  resizeImage_->onRelease = [this](int x) {
    int cw = centralWidget()->width();
    // x is the release point inside the handle; in right-to-left layouts it is mirrored across the
    // handle's width.
    if (isRightToLeft()) x = SplitterHandle::kWidth - 1 - x;
    // The new offset makes cw/2 - SplitterOffset equal the pointer's x on the canvas. Example: cw
    // 1000, handle at x 496 and a release at x 3 put the pointer at 499, which gives an offset of
    // 1, and the handle is then placed at 495. After a double-click, the marker is set instead and
    // this release turns it into 0, which centres the split.
    SplitterOffset =
        SplitterOffset == kSplitterDoubleClick ? 0 : cw / 2 - panes_->where(*resizeImage_).x() - x;
    layoutWindow();
  };
  // Qt delivers the double-click before the matching release, so the release handler above sees
  // this marker.
  resizeImage_->onDoubleClick = [this] { SplitterOffset = kSplitterDoubleClick; };
  // Toolbar presses and releases run inside Guarded, as menu commands do.
  panel1_->onPress = [this](int icon, Qt::MouseButton b) { Guarded([&] { toolbarPress(icon, b); }); };
  panel1_->onRelease = [this](int icon, Qt::MouseButton b) { Guarded([&] { toolbarRelease(icon, b); }); };
  panel1_->onZoomBoxEnter = [this](const QString& text) { zoomBoxEnter(text); };
  wireDrawingPane();
}

void TForm1::buildStatusPanel() {
  panel2_ = new QWidget(centralWidget());
  panel2_->setObjectName(QStringLiteral("StatusPanel"));
  // Without this attribute, a style sheet addressed through the object name would not paint a
  // plain QWidget's background.
  panel2_->setAttribute(Qt::WA_StyledBackground);
  auto* row = new QHBoxLayout(panel2_);
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(10);
  label1_ = new QLabel(panel2_);
  progressBar1_ = new QProgressBar(panel2_);
  progressBar1_->setRange(0, 100);
  progressBar1_->setTextVisible(false);
  progressBar1_->setFixedHeight(12);
  label3_ = new QLabel(panel2_);
  label3_->setMinimumWidth(44);
  label4_ = new QLabel(panel2_);
  label4_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // With stretch factors 1:3, the status text and the progress bar share the spare width, while
  // the percentage and effect labels keep their natural width.
  row->addWidget(label1_, 1);
  row->addWidget(progressBar1_, 3);
  row->addWidget(label3_);
  row->addWidget(label4_);
  // The bar and the percentage start hidden.
  progressBar1_->hide();
  label3_->hide();
}

QAction* TForm1::command(QMenu* menu, const std::string& caption, void (TForm1::*handler)(),
                         const QKeySequence& keys) {
  QAction* action = menu->addAction(Q(caption));
  if (!keys.isEmpty()) action->setShortcut(keys);
  // The handler is called through the member pointer on this window, inside Guarded.
  if (handler) {
    connect(action, &QAction::triggered, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
  } else {
    action->setEnabled(false);  // its window comes with a later version
  }
  return action;
}

void TForm1::buildMenus() {
  // texts_ must be filled here, before the first command() reads a caption; fillPopupMenus()
  // reuses it later.
  const MainWindowTexts& t = texts_ = MainWindowTextsFrom(*table_);
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(Q(t.File1));
  command(file, t.Openpicture1, &TForm1::Openpicture1Click, QKeySequence(Qt::CTRL | Qt::Key_O));
  savepicture1_ =
      command(file, t.Savepicture1, &TForm1::Savepicture1Click, QKeySequence(Qt::CTRL | Qt::Key_S));
  command(file, t.Wallpaper1, &TForm1::EnregistrerenfonddcranWindows1Click,
          QKeySequence(Qt::CTRL | Qt::Key_W));
  imprimer1_ = command(file, t.Imprimer1, &TForm1::Imprimer1Click, QKeySequence(Qt::CTRL | Qt::Key_P));
  file->addSeparator();
  command(file, t.Batchprocessing1, &TForm1::Batchprocessing1Click, QKeySequence(Qt::CTRL | Qt::Key_B));
  file->addSeparator();
  QAction* quit = file->addAction(Q(t.Quit1));
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // Quit goes through close() and therefore through closeEvent(), not through Guarded.
  connect(quit, &QAction::triggered, this, &QWidget::close);

  QMenu* edit = bar->addMenu(Q(t.Edit1));
  annuler1_ = command(edit, t.Annuler1, &TForm1::Annuler1Click, QKeySequence(Qt::CTRL | Qt::Key_Z));
  rtablir1_ = command(edit, t.Rtablir1, &TForm1::Rtablir1Click, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
  // setShortcuts replaces the single shortcut that command() set, giving redo three keys.
  rtablir1_->setShortcuts({QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                           QKeySequence(Qt::CTRL | Qt::Key_Y)});
  edit->addSeparator();
  copy1_ = command(edit, t.Copy1, &TForm1::Copierledessindanslepressepapier1Click,
                   QKeySequence(Qt::CTRL | Qt::Key_C));
  paste1_ = command(edit, t.Paste1, &TForm1::Colleruneimagedepuislepressepapier1Click,
                    QKeySequence(Qt::CTRL | Qt::Key_V));
  edit->addSeparator();
  QMenu* effects = edit->addMenu(Q(table_->line(75)));
  auto* effectGroup = new QActionGroup(effects);
  auto rows = EffectListItems(*table_);
  // A row whose code maps back to a different row becomes a family heading rather than an effect.
  // Example: if row 4 yields code c and RowOfCode(c) is not 4, row 4 is a heading.
  for (int row = 0; row < kEffectRows; ++row) {
    int code = EffectSettings::CodeOfRow(row);
    if (EffectSettings::RowOfCode(code) != row) {
      addEffectFamily(effects, LiteralMenuText(rows[row]));
      continue;
    }
    QAction* item = effects->addAction(LiteralMenuText(rows[row]));
    item->setCheckable(true);
    item->setActionGroup(effectGroup);
    // The current effect starts checked, and a code with no driver is greyed out.
    item->setChecked(code == program_.settings.EffectIndex);
    item->setEnabled(DriverFor(code) != nullptr);
    connect(item, &QAction::triggered, this, [this, code] { Guarded([&] { DrawEffect(code); }); });
  }
  QAction* draw = edit->addAction(Q(t.Draw));
  draw->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  // Once the parameters window exists, Draw goes through its Draw(); before that, it draws the
  // current effect directly.
  connect(draw, &QAction::triggered, this,
          [this] { Guarded([&] { form4_ ? form4_->Draw() : DrawEffect(program_.settings.EffectIndex); }); });
  command(edit, t.Sketchit1, &TForm1::Sketchit1Click, QKeySequence(Qt::Key_F10));
  command(edit, t.Script1, &TForm1::scriptCommand, QKeySequence(Qt::Key_F5));
  edit->addSeparator();
  rotateright1_ = command(edit, t.Rotateright1, &TForm1::Rotateright1Click);
  rotateleft1_ = command(edit, t.Rotateleft1, &TForm1::Rotateleft1Click);
  command(edit, t.Swap1, &TForm1::Swap1Click, QKeySequence(Qt::Key_F12));
  command(edit, t.Automaticcontrast1, &TForm1::Automaticcontrast1Click, QKeySequence(Qt::CTRL | Qt::Key_A));
  command(edit, t.Resize1, &TForm1::Redimensionnerlimagesource1Click, QKeySequence(Qt::CTRL | Qt::Key_R));
  command(edit, t.ModifySourceImage1, &TForm1::ModifySourceImage1Click, QKeySequence(Qt::Key_F9));
  command(edit, t.Ajoutdetexte1, &TForm1::Ajoutdetexte1Click, QKeySequence(Qt::CTRL | Qt::Key_T));
  edit->addSeparator();
  QMenu* languages = edit->addMenu(Q(t.Changelangage1));
  buildLanguageMenu(languages);
  QMenu* styles = edit->addMenu(Q(t.Changewindowstyle1));
  auto* styleGroup = new QActionGroup(styles);
  const std::pair<const char*, WindowStyle> styleItems[] = {{"Charcoal", WindowStyle::Charcoal},
                                                            {"Obsidian", WindowStyle::Obsidian},
                                                            {"Slate", WindowStyle::Slate}};
  // The order fills styleItems_ in the index order that applyWindowStyle() uses: Charcoal 0,
  // Obsidian 1 and Slate 2.
  for (int i = 0; i < 3; ++i) {
    WindowStyle style = styleItems[i].second;
    styleItems_[i] = styles->addAction(QString::fromLatin1(styleItems[i].first));
    styleItems_[i]->setCheckable(true);
    styleItems_[i]->setActionGroup(styleGroup);
    connect(styleItems_[i], &QAction::triggered, this,
            [this, style] { Guarded([&] { applyWindowStyle(style); }); });
  }

  QMenu* help = bar->addMenu(Q(t.About1));
  command(help, t.Aideenligne1, &TForm1::Aideenligne1Click, QKeySequence(Qt::Key_F1));
  command(help, t.Checkforupdate, &TForm1::Check4Update);
  help->addSeparator();
  command(help, t.Unpetitcaf1, &TForm1::Unpetitcaf1Click);
  command(help, t.Remerciements1, &TForm1::Remerciements1Click);
  command(help, t.About2, &TForm1::About2Click);
  // At this point the bar holds only the File, Edit and About menus; the two running-menu actions
  // added next go to mainMenu2_ instead.
  mainMenu1_ = bar->actions();

  QAction* cancel = bar->addAction(Q(t.Canceloperation1));
  connect(cancel, &QAction::triggered, this, [this] { Guarded([&] { Canceloperation1Click(); }); });
  saveinprogress1_ = bar->addAction(Q(t.Saveinprogress1));
  // Shares Ctrl+S with Save picture; this action starts hidden and disabled.
  saveinprogress1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(saveinprogress1_, &QAction::triggered, this, [this] { Guarded([&] { Saveinprogress1Click(); }); });
  mainMenu2_ = {cancel, saveinprogress1_};
  for (QAction* a : mainMenu2_) a->setVisible(false);
  saveinprogress1_->setEnabled(false);
}

// A family's heading in the effect menu: a greyed bold entry, set off from
// the family above it.
void TForm1::addEffectFamily(QMenu* effects, const QString& name) {
  // No separator goes before the first heading, so the menu never starts with one.
  if (!effects->isEmpty()) effects->addSeparator();
  QAction* heading = effects->addAction(name);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  heading->setEnabled(false);
}

void TForm1::fillPopupMenus() {
  const MainWindowTexts& t = texts_;
  // Each menu is cleared first, so a later refill replaces the entries rather than adding to them.
  popupMenu1_->clear();
  command(popupMenu1_, t.Openpicture1, &TForm1::Openpicture1Click);
  command(popupMenu1_, t.Paste1, &TForm1::Colleruneimagedepuislepressepapier1Click);
  popupMenu2_->clear();
  command(popupMenu2_, t.Savepicture1, &TForm1::Savepicture1Click);
  command(popupMenu2_, t.Copy1, &TForm1::Copierledessindanslepressepapier1Click);
  command(popupMenu2_, t.Swap1, &TForm1::Swap1Click);
}

void TForm1::buildPopupMenus() {
  popupMenu1_ = new QMenu(this);
  popupMenu2_ = new QMenu(this);
  fillPopupMenus();
  for (auto [pane, menu] : {std::pair{scrollBox1_, popupMenu1_}, std::pair{scrollBox2_, popupMenu2_}}) {
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    // Init-captures copy the two pointers, because structured bindings cannot be captured by name
    // before C++20.
    connect(pane, &QWidget::customContextMenuRequested, this, [this, pane = pane, menu = menu](QPoint at) {
      if (!popupsEnabled_ || crop_.CropMode) return;
      // Idle handling is held off while the menu's own event loop runs.
      IdleSuppressed noIdle;
      menu->exec(pane->mapToGlobal(at));
    });
  }
}

void TForm1::applyTexts() {
  messages_ = SharedMessagesFrom(*table_);
  std::array<QString, kToolbarIcons> hints;
  // The hints come from texts_, so buildMenus() must have filled texts_ first.
  for (int i = 0; i < kToolbarIcons; ++i) hints[i] = Q(texts_.iconHints[i]);
  panel1_->setHints(hints);
  scrollBox2_->setToolTip(Q(texts_.DrawingHint));
  panel1_->setIconActive(10, form9_ != nullptr);
}

void TForm1::applyWindowStyle(WindowStyle style) {
  style_ = style;
  ApplyWindowStyle(style);
  const StyleColours& c = ColoursOf(style);
  panel1_->setStyleColours(c);
  QPalette p = centralWidget()->palette();
  p.setColor(QPalette::Window, c.window);
  centralWidget()->setPalette(p);
  for (PaneWidget* pane : {scrollBox1_, scrollBox2_}) pane->setWindowStyle(style);
  if (form4_) form4_->setDarkStyle(style == WindowStyle::Charcoal);
  // Maps the style to its menu item: Charcoal is 0, Obsidian is 1 and anything else is 2.
  int item = style == WindowStyle::Charcoal ? 0 : style == WindowStyle::Obsidian ? 1 : 2;
  styleItems_[item]->setChecked(true);
  // layoutWindow() comes last because the pane widths depend on whether the style is Slate.
  PumpMessages();
  layoutWindow();
}

void TForm1::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  // Every resize places all children again by hand.
  layoutWindow();
}

void TForm1::layoutWindow() {
  QWidget* client = centralWidget();
  const int cw = client->width(), ch = client->height();
  const int toolbarHeight = ToolbarPanel::kHeight + 3;
  // A pending double-click marker counts as 0, and the offset is then clamped to the client width.
  SplitterOffset = ClampSplitter(SplitterOffset == kSplitterDoubleClick ? 0 : SplitterOffset, cw);
  PaneWidths widths = PaneWidthsFor(cw, SplitterOffset, style_ == WindowStyle::Slate);
  // The panes start 8 px below the toolbar band, and their height leaves 21 px of margins plus the
  // status panel. Example: with client height 700 and toolbar band t, the height is 700 - t - 21 -
  // 26 = 653 - t.
  const int paneTop = toolbarHeight + 8, paneHeight = ch - toolbarHeight - 21 - kStatusHeight;
  panes_->place(*panel1_, {4, 3, cw - 8, ToolbarPanel::kHeight});
  // The handle sits 4 px left of the split point cw/2 - SplitterOffset, and the drawing pane
  // starts 3 px right of that point.
  panes_->place(*resizeImage_, {cw / 2 - SplitterOffset - 4, toolbarHeight, SplitterHandle::kWidth,
                                ch - toolbarHeight - 10 - kStatusHeight});
  panes_->place(*scrollBox1_, {4, paneTop, widths.source, paneHeight});
  panes_->place(*scrollBox2_, {cw / 2 - SplitterOffset + 3, paneTop, widths.drawing, paneHeight});
  // The status panel starts 5 px below the bottom of the panes.
  panes_->place(*panel2_, {4, paneTop + paneHeight + 5, cw - 8, kStatusHeight});
  // centerImages() runs only after the panes have their new sizes.
  centerImages();
  client->update();
}

}  // namespace ol::ui
