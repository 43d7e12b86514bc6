#pragma once
// The batch window TForm2: the file list, the output folder and the run
// that applies the current effect to every listed file.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <memory>

#include "kit/ui/platform_timer.h"
#include "automation/batch_conversion.h"
#include "automation/ui/automation_host.h"

namespace ol::ui {

class TForm2 : public QDialog {
 public:
  explicit TForm2(AutomationHost& main);

  BatchModel& model() { return model_; }

  void Button1Click();  // add files
  void Button2Click();  // output folder
  void Button4Click();  // cancel
  void Button5Click();  // process
  void Edit1Exit();
  void FilesDrop(const QStringList& names);
  void deleteSelectedFiles();

  // Shows the drawing-parameters window modally; tests replace it.
  std::function<void(QWidget& window)> runParametersModal;

  // --- state for the window tests ---
  QListWidget& fileList() { return *listBox1_; }
  QLineEdit& outputFolder() { return *edit1_; }
  QPushButton* addFilesButton() const { return button1_; }
  QPushButton* folderButton() const { return button2_; }
  QPushButton* processButton() const { return button5_; }
  QString effectLine() const { return effectLine_->text(); }
  PlatformTimer& Timer1() { return *timer1_; }

  // The texts of the main window's language.
  void applyTexts();

 protected:
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;
  void changeEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void layOut();
  void showRunSettings();
  void appendFiles(const QStringList& names);
  void takeFolderOf(const QString& fileName);
  void refreshList();
  void chooseEffect();
  void renderCurrent();
  void Timer1Timer();

  AutomationHost& main_;
  BatchModel model_;
  bool running_ = false;
  QLabel *label1_ = nullptr, *label2_ = nullptr;
  QLabel *effectLine_ = nullptr, *formatLine_ = nullptr;
  QListWidget* listBox1_ = nullptr;
  QLineEdit* edit1_ = nullptr;
  QCheckBox* checkBox1_ = nullptr;
  QPushButton *button1_ = nullptr, *button2_ = nullptr, *button4_ = nullptr, *button5_ = nullptr;
  std::unique_ptr<PlatformTimer> timer1_;
};

}  // namespace ol::ui
