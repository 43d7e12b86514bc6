#pragma once
// The script window TForm14: the script grid with its operations menu, the
// file menu and "Run script". A stay-on-top tool window docked to the left
// of the drawing-parameters window. The script lives in the grid model;
// the run in ScriptRunner.
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/script_runner.h"
#include "kit/ui/platform_timer.h"
#include "automation/script_grid.h"
#include "automation/script_window_texts.h"
#include "automation/ui/automation_host.h"

namespace ol::ui {

class TForm15;

class TForm14 : public QWidget {
 public:
  explicit TForm14(AutomationHost& main);
  ~TForm14() override;

  // --- commands ---
  void Addcurrenteffect1Click();
  void writeOperation(const std::string& caption, int code);
  void Resizesourceimage1Click();
  void Resizerightpanelimage1Click();
  void Deleteline1Click();
  void Insertline1Click();
  void Newscript1Click();
  void Savescript1Click();
  void Loadscript1Click();
  // A script file named on the command line (a file manager's "open").
  void openScript(const std::string& path);
  void setLanguage(const LanguageTable& table);
  // The grid's mouse release at the current cell.
  void StringGrid1MouseUp(Qt::MouseButton button, QPoint globalPos);
  // The button under the grid: the step menu for the current row.
  void AddStepClick();
  void SpeedButton1Click();
  void Timer2Timer();
  // Pumps messages until `ms` have passed.
  static void Delay(int ms);

  // --- state for the window tests ---
  ScriptGrid& grid() { return grid_; }
  ScriptRunner& runner() { return runner_; }
  QTableWidget* stringGrid() const { return stringGrid1_; }
  QMenu* popupMenu() const { return popupMenu1_; }
  QPushButton* addStepButton() const { return addStep_; }
  PlatformTimer& Timer1() { return *timer1_; }
  PlatformTimer& Timer2() { return *timer2_; }
  TForm15* waitWindow() const { return form15_; }
  // Shows the grid model in the table.
  void refreshGrid();

 protected:
  void showEvent(QShowEvent*) override;
  void moveEvent(QMoveEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildGrid();
  void showTexts();
  void fitColumns();
  void fitRowsToScreen();
  void layOut();
  void buildMenus();
  void installRunHooks();
  void writeResize(const std::string& caption, int code);
  void editValueCell(int col);
  void showStepInParameters(int code);
  bool drawAndWait(bool poll);
  void endRun(bool complete);
  void dockParametersRight();
  void dockToParameters();
  void goToRow(int row);

  AutomationHost& main_;
  ScriptWindowTexts texts_;
  ScriptGrid grid_;
  ScriptRunner runner_;
  TForm15* form15_ = nullptr;
  std::unique_ptr<PlatformTimer> timer1_, timer2_;
  QTableWidget* stringGrid1_ = nullptr;
  QPushButton* speedButton1_ = nullptr;
  QPushButton* addStep_ = nullptr;  // the step menu, in sight
  QMenuBar* mainMenu1_ = nullptr;
  QMenu* popupMenu1_ = nullptr;
  struct Caption {
    QAction* item;
    std::string ScriptWindowTexts::*text;
  };
  std::vector<Caption> captions_;  // every menu item, retitled by a language change
  bool syncing_ = false;
  bool placed_ = false;  // centred on the main window at the first showing
  static constexpr int kRowHeight = 23, kGridRows = 19;
  int shownRows_ = kGridRows;
  bool stopAsked_ = false;
};

}  // namespace ol::ui
