#pragma once
// The main window TForm1: the source and drawing panes with their shared
// zoom, the toolbar, menus and status line, and the commands that bring
// pictures in and out. The models live in Program; this is their view.
#include <memory>

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>

#include "app/main_window_texts.h"
#include "app/program.h"
#include "app/run_protocol.h"
#include "app/window_style.h"
#include "app/zoom.h"
#include "i18n/shared_messages.h"
#include "app/ui/pane_widget.h"
#include "app/ui/idle_handler.h"
#include "app/ui/platform_timer.h"
#include "app/ui/progress_view.h"
#include "app/ui/taskbar_progress.h"
#include "app/ui/toolbar_panel.h"

namespace ol::ui {

class SplitterHandle;
class TForm4;
class TForm7;

class TForm1 : public QMainWindow, public PaneView {
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  Program& program() { return program_; }
  // The texts that code shows later, in the current language.
  const SharedMessages& messages() const { return messages_; }

  // --- commands ---
  void Openpicture1Click();
  void Savepicture1Click();
  void Saveinprogress1Click();
  void Copierledessindanslepressepapier1Click();
  void Colleruneimagedepuislepressepapier1Click();
  void EnregistrerenfonddcranWindows1Click();
  void Annuler1Click();
  void Rtablir1Click();
  void Canceloperation1Click();
  // The effect menu's choice: chosen in the drawing-parameters window's
  // list and started with its "Draw!"; without that window, made current
  // here and the effect timer armed.
  void DrawEffect(int code);
  // Shows the drawing-parameters window unless an effect runs.
  void Sketchit1Click();
  void DropFiles(const QString& fileName);
  // The first showing's command line: arguments[1] chooses the road.
  void HandleCommandLine(const QStringList& arguments);
  void applyWindowStyle(WindowStyle style);
  // The full-screen window, created later in the start-up order.
  void setFullScreenWindow(TForm7* window);
  // The drawing-parameters window, created later in the start-up order.
  void setParametersWindow(TForm4* window);
  TForm4* parametersWindow() const { return form4_; }
  // Brings this window in front of other programs' windows with its panel
  // focused, so a tool window shown above it is seen above them too.
  void BringForward();
  WindowStyle windowStyle() const { return style_; }
  // The idle handler, also run by the idle primitive.
  void AppIdle();

  // --- what the panes show ---
  int zoom() const override { return zoom_; }
  void setZoom(int percent) override;
  void centerImages() override;
  void showDrawing(const Raster& r) override;
  void setEffectLabel(const std::string& text) override;
  void setPopupMenusEnabled(bool on) override;
  void setBusyCursor(bool on) override;

  // --- state for the window tests ---
  PlatformTimer& Timer1() { return *timer1_; }
  bool runningMenuShown() const { return runningMenu_; }
  QString statusText() const { return label1_->text(); }
  QString effectLabelText() const { return label4_->text(); }
  bool progressVisible() const { return progressBar1_->isVisible(); }
  bool popupMenusEnabled() const { return popupsEnabled_; }
  const PaneWidget& sourcePane() const { return *scrollBox1_; }
  const PaneWidget& drawingPane() const { return *scrollBox2_; }

 protected:
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // construction
  void buildPanes();
  void buildStatusPanel();
  void buildMenus();
  void buildPopupMenus();
  void buildTimers();
  void installProgressDisplay();
  void showRunningMenu(bool running);
  QAction* command(QMenu* menu, const std::string& caption, void (TForm1::*handler)(),
                   const QKeySequence& keys = {});
  void applyTexts();
  // layout and view
  void layoutWindow();
  void refreshPictures();
  void refreshStatus();
  void refreshUndoRedo();
  void changeZoom(int percent);  // the zoom slider's change: rescales unless busy
  void writeZoomValue();
  void fitZoom(bool capAt100);
  void relayoutPanes(int zoom);
  void moveBoth(int dx, int dy);
  // mouse
  void paneMousePress(QMouseEvent* e);
  void paneMouseMove(QMouseEvent* e);
  void paneMouseRelease(QMouseEvent* e, int glideThreshold);
  void accelTimerTick();
  void showFullScreen(const Raster& picture);
  void toolbarPress(int icon, Qt::MouseButton button);
  void toolbarRelease(int icon, Qt::MouseButton button);
  void zoomBoxEnter(const QString& text);
  // run protocol
  void timer1Tick();
  void timer3Tick();
  bool keyDown(QKeyEvent* e);
  bool keyUp(QKeyEvent* e);
  void stopConfirmation();
  void nextStyle();
  void firstIdle();
  // files
  void saveDrawing(const std::string& proposedName);
  bool askOverwrite(const std::string& path);
  void runPictureRoad(const std::function<void()>& road);

  Program program_;
  MainWindowTexts texts_;
  SharedMessages messages_;
  std::unique_ptr<ProgressView> progressDisplay_;
  TaskbarProgress taskbar_;
  WindowStyle style_ = WindowStyle::Charcoal;

  // widgets
  ToolbarPanel* panel1_ = nullptr;
  PaneWidget* scrollBox1_ = nullptr;
  PaneWidget* scrollBox2_ = nullptr;
  SplitterHandle* resizeImage_ = nullptr;
  QWidget* panel2_ = nullptr;
  QLabel* label1_ = nullptr;  // status line
  QLabel* label3_ = nullptr;  // percentage
  QLabel* label4_ = nullptr;  // effect name
  QProgressBar* progressBar1_ = nullptr;
  QMenu* popupMenu1_ = nullptr;
  QMenu* popupMenu2_ = nullptr;
  TForm7* form7_ = nullptr;
  TForm4* form4_ = nullptr;

  // menus: the normal menu's top-level entries and the running menu's
  QList<QAction*> mainMenu1_, mainMenu2_;
  QAction* annuler1_ = nullptr;
  QAction* rtablir1_ = nullptr;
  QAction* savepicture1_ = nullptr;
  QAction* saveinprogress1_ = nullptr;
  QAction* styleItems_[3] = {};
  bool runningMenu_ = false;
  bool popupsEnabled_ = true;

  // timers
  std::unique_ptr<PlatformTimer> timer1_, timer2_, timer3_, accelTimer_;
  std::unique_ptr<IdleHandler> idle_;

  // view state
  int zoom_ = 100;
  int SplitterOffset = 0;
  bool Panning = false;
  bool FullScreenCooldown = false;
  bool ZoomKeyHeld = false;
  ZoomDirection zoomDirection_ = ZoomDirection::None;
  int ZoomStep = 1;
  QPoint LastMouse;
  Velocity PanVelocity;
  bool firstShow_ = true;
  bool firstIdleDone_ = false;
  std::string saveDialogName_;
};

}  // namespace ol::ui
