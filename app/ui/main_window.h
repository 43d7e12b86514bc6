#pragma once
// The main window TForm1: the source and drawing panes with their shared
// zoom, the toolbar, menus and status line, and the commands that bring
// pictures in and out. The models live in Program; this is their view.
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <memory>

#include "app/crop.h"
#include "app/main_window_texts.h"
#include "app/program.h"
#include "app/run_protocol.h"
#include "app/ui/pane_widget.h"
#include "app/ui/progress_view.h"
#include "app/ui/taskbar_progress.h"
#include "app/ui/tool_window_hooks.h"
#include "app/ui/toolbar_panel.h"
#include "app/window_style.h"
#include "app/zoom.h"
#include "automation/ui/automation_host.h"
#include "dialogs/ui/edit_windows_host.h"
#include "i18n/languages.h"
#include "i18n/shared_messages.h"
#include "kit/ui/idle_handler.h"
#include "kit/ui/platform_timer.h"
#include "platform/canvas.h"
#include "settings/ui/parameter_windows_host.h"

namespace ol::ui {

class FixedPlacement;
class SplitterHandle;
class BusyCover;
class TForm2;
class TForm4;
class TForm6;
class TForm7;
class TForm9;
class TForm11;
class TForm13;
class TForm14;

class TForm1 : public QMainWindow,
               public PaneView,
               public ParameterWindowsHost,
               public EditWindowsHost,
               public AutomationHost {
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  QWidget& widget() override { return *this; }
  Program& program() override { return program_; }
  // The texts that code shows later, in the current language.
  const SharedMessages& messages() const override { return messages_; }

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
  // Shows the print preview unless an effect runs.
  void Imprimer1Click();
  // The print-preview window, created on first use.
  TForm6& printPreview();
  QAction* printCommand() const { return imprimer1_; }
  // Help menu
  void Aideenligne1Click();
  void Check4Update();
  void Unpetitcaf1Click();
  void Remerciements1Click();
  void About2Click();
  // Crop mode: the next drag on either picture selects what to keep.
  void CropStart();
  void Rotateright1Click() override;
  void Rotateleft1Click() override;
  void Swap1Click();
  void Automaticcontrast1Click();
  // Both pictures resampled to w x h, for the resize window.
  void resizesource(int w, int h) override;
  void setStatusText(const std::string& text) override;
  // Shows the resize window modally unless an effect runs.
  void Redimensionnerlimagesource1Click();
  // Shows the source-modification window unless an effect runs.
  void ModifySourceImage1Click();
  TForm11* sourceModificationWindow() const { return form11_; }
  // The source was changed in place: the pane and the live preview follow.
  void sourceModified() override;
  // The effect menu's choice: chosen in the drawing-parameters window's
  // list and started with its "Draw!"; without that window, made current
  // here and the effect timer armed.
  void DrawEffect(int code);
  // Shows the drawing-parameters window unless an effect runs.
  void Sketchit1Click() override;
  // Shows the text window unless an effect runs.
  void Ajoutdetexte1Click();
  // Shows the script window, created on first use.
  void Script1Click() override;
  // F5 and the menu: the script window, with the keyboard.
  void scriptCommand();
  TForm14* scriptWindow() const { return form14_; }
  void DropFiles(const QString& fileName);
  // The first showing's command line: arguments[1] chooses the road.
  void HandleCommandLine(const QStringList& arguments);
  void applyWindowStyle(WindowStyle style) override;
  // The full-screen window, created later in the start-up order.
  void setFullScreenWindow(TForm7* window);
  // The drawing-parameters window, created later in the start-up order.
  void setParametersWindow(TForm4* window);
  TForm4* parametersWindow() const override { return form4_; }
  // The batch window, created later in the start-up order.
  void setBatchWindow(TForm2* window);
  TForm2* batchWindow() const { return form2_; }
  // Closes the drawing-parameters window and shows the batch window.
  void Batchprocessing1Click();
  // Both panes show the pictures a batch run has just opened.
  void showOpenedPictures() override { refreshPictures(); }
  // Rotate left (L) and right (R) only: off while the batch window is active.
  void setRotateShortcuts(bool on) override;
  // The text window, created earlier in the start-up order.
  void setTextWindow(TForm9* window);
  TForm9* textWindow() const override { return form9_; }
  // Both panes show the pictures again, with the status line and undo/redo.
  void refreshPictures() override;
  // Records a picture (kind 1 source, 2 drawing) and refreshes undo and redo.
  void SaveToHistory(int kind) override;
  // Copy (Ctrl+C), paste (Ctrl+V), rotate left (L) and right (R): off while
  // a window takes typed text, so that typing cannot trigger them.
  void setTypingShortcuts(bool on) override;
  // The manual brush, switched by the drawing-parameters window.
  void startManualBrush() override;
  void endManualBrush() override;
  TForm13& retouchWindow();
  // The drawing pane's cursor: the round brush at the zoom and brush size,
  // or the hand.
  void setDrawingCursor(bool brush) override;
  // Brings this window in front of other programs' windows with its panel
  // focused, so a tool window shown above it is seen above them too.
  void BringForward() override;
  WindowStyle windowStyle() const override { return style_; }
  // Languages: the menu's choice, the one saved in the settings file or,
  // when none is, the user's locale; the texts go to every window.
  void SetLanguage(const Language& language);
  void ApplySavedLanguage();
  void DetectLanguageFromLocale();
  void ApplyLanguageTexts();
  void renameEffects(const LanguageTable& before);
  const LanguageTable& texts() const override { return *table_; }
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
  void showFrameCover(bool on) override;
  // The turning ring over the drawing while a script runs.
  void showBusyAnimation(bool on) override;
  // The script runner switches the save-work-in-progress command off for
  // its run; the running menu offers it only while it is on.
  void setSaveInProgressEnabled(bool on) override;

  ToolWindowHooks toolWindows;
  void closeSourceModificationWindow() override { toolWindows.closeSourceModificationWindow(); }

  // --- state for the window tests ---
  PlatformTimer& Timer1() override { return *timer1_; }
  bool runningMenuShown() const { return runningMenu_; }
  bool saveInProgressEnabled() const { return saveinprogress1_->isEnabled(); }
  QString statusText() const { return label1_->text(); }
  QString effectLabelText() const { return label4_->text(); }
  bool progressVisible() const { return progressBar1_->isVisible(); }
  bool popupMenusEnabled() const { return popupsEnabled_; }
  const PaneWidget& sourcePane() const { return *scrollBox1_; }
  const PaneWidget& drawingPane() const { return *scrollBox2_; }
  PaneWidget& pane(CropTarget which) { return which == CropTarget::Source ? *scrollBox1_ : *scrollBox2_; }
  const CropState& cropState() const { return crop_; }
  ToolbarPanel& toolbar() { return *panel1_; }

 protected:
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  void changeEvent(QEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // construction
  void buildPanes();
  void buildStatusPanel();
  void buildMenus();
  void buildPopupMenus();
  void fillPopupMenus();
  void buildLanguageMenu(QMenu* languages);
  void addEffectFamily(QMenu* effects, const QString& name);
  void rebuildMenus();
  void buildTimers();
  void installProgressDisplay();
  void showRunningMenu(bool running);
  QAction* command(QMenu* menu, const std::string& caption, void (TForm1::*handler)(),
                   const QKeySequence& keys = {});
  void applyTexts();
  // layout and view
  void layoutWindow();
  void refreshStatus();
  void refreshUndoRedo();
  void changeZoom(int percent);  // the zoom slider's change: rescales unless busy
  void addZoomKeys();
  void writeZoomValue();
  void fitZoom(bool capAt100);
  void relayoutPanes(int zoom);
  void moveBoth(int dx, int dy);
  // mouse
  void paneMousePress(QMouseEvent* e);
  void paneMouseMove(QMouseEvent* e);
  void paneMouseRelease(QMouseEvent* e, int glideThreshold);
  void accelTimerTick();
  // the drawing pane's own handlers: the manual brush, else the pan
  void wireDrawingPane();
  void Image2MouseDown(QMouseEvent* e);
  void Image2MouseMove(QMouseEvent* e);
  void Image2MouseUp(QMouseEvent* e);
  QPoint drawingPosition(QMouseEvent* e) const;
  void brushEdgeScroll(QPoint inPane);
  bool overText(QPoint at) const;
  void showCover(bool on, bool dim);
  void dragText(QMouseEvent* e);
  void showDrawingPart(const Rect& r);
  void refreshResultHint();
  void showFullScreen(const Raster& picture);
  void toolbarPress(int icon, Qt::MouseButton button);
  void toolbarRelease(int icon, Qt::MouseButton button);
  void zoomBoxEnter(const QString& text);
  // crop and picture edits
  void installCropMouse();
  bool cropMouse(PaneWidget* pane, QMouseEvent* e);
  void cropPress(PaneWidget* pane, Point at);
  void cropMove(PaneWidget* pane, QMouseEvent* e, Point at);
  void cropRelease(PaneWidget* pane, Point at);
  bool askCrop();
  void rotate(int angle);
  // run protocol
  void timer1Tick();
  void timer3Tick();
  bool keyDown(QKeyEvent* e);
  bool keyUp(QKeyEvent* e);
  void stopConfirmation();
  void nextStyle();
  void firstIdle();
  void readSettingsOnce();
  void readSettingsFile();
  void writeSettingsFile();
  // files
  // True when the drawing was written.
  bool saveDrawing(const std::string& proposedName);
  // Asks what becomes of a drawing changed since it was last saved, or of
  // a run still painting; false keeps the program open.
  bool quitConfirmed();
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
  FixedPlacement* panes_ = nullptr;  // the toolbar, the panes and the status panel
  QWidget* panel2_ = nullptr;
  QLabel* label1_ = nullptr;  // status line
  QLabel* label3_ = nullptr;  // percentage
  QLabel* label4_ = nullptr;  // effect name
  QProgressBar* progressBar1_ = nullptr;
  QMenu* popupMenu1_ = nullptr;
  QMenu* popupMenu2_ = nullptr;
  TForm7* form7_ = nullptr;
  TForm2* form2_ = nullptr;
  TForm4* form4_ = nullptr;
  TForm6* form6_ = nullptr;
  TForm9* form9_ = nullptr;
  BusyCover* frameCover_ = nullptr;
  TForm13* form13_ = nullptr;
  TForm11* form11_ = nullptr;
  TForm14* form14_ = nullptr;

  // menus: the normal menu's top-level entries and the running menu's
  QList<QAction*> mainMenu1_, mainMenu2_;
  QAction* annuler1_ = nullptr;
  QAction* rtablir1_ = nullptr;
  QAction* savepicture1_ = nullptr;
  QAction* imprimer1_ = nullptr;
  QAction* saveinprogress1_ = nullptr;
  QAction *copy1_ = nullptr, *paste1_ = nullptr, *rotateleft1_ = nullptr, *rotateright1_ = nullptr;
  QAction* styleItems_[3] = {};
  bool runningMenu_ = false;
  bool saveInProgressOn_ = true;
  bool popupsEnabled_ = true;

  // timers
  std::unique_ptr<PlatformTimer> timer1_, timer2_, timer3_, accelTimer_;
  std::unique_ptr<IdleHandler> idle_;

  // view state
  int zoom_ = 100;
  int SplitterOffset = 0;
  bool Panning = false;
  bool TextDragging = false;  // the overlay text follows the pointer
  bool FullScreenCooldown = false;
  bool ShowResultHint = true;  // until the first press or double-click on the drawing
  bool ZoomKeyHeld = false;
  ZoomDirection zoomDirection_ = ZoomDirection::None;
  int ZoomStep = 1;
  QPoint LastMouse;
  Velocity PanVelocity;
  bool firstShow_ = true;
  bool firstIdleDone_ = false;
  bool settingsRead_ = false;
  int SkinNumber = 1;
  const LanguageTable* table_ = &EnglishTable();  // the texts in the chosen language
  std::string saveDialogName_;
  CropState crop_;
  PaneWidget* cropPane_ = nullptr;  // the pane of the crop drag
  QImage cropHighlight_;
};

}  // namespace ol::ui
