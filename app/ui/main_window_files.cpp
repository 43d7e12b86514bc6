// Pictures in and out of the main window: open, drop, paste, the command
// line, save, save the work in progress, copy, wallpaper, undo and redo.
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <filesystem>

#include "app/command_line.h"
#include "app/download.h"
#include "app/picture_input.h"
#include "app/picture_output.h"
#include "app/ui/main_window.h"
#include "automation/ui/script_window.h"
#include "dialogs/ui/text_window.h"
#include "i18n/desktop_texts.h"
#include "kit/ui/desktop_services.h"
#include "kit/ui/dialogs.h"
#include "kit/ui/guarded.h"
#include "kit/ui/pump.h"
#include "kit/ui/raster_image.h"
#include "kit/ui/wait_cursor.h"
#include "settings/preset_file.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Each loading command here closes the text window before its road runs, then refreshes both panes
// and tells the drawing-parameters window its source changed.
void TForm1::runPictureRoad(const std::function<void()>& road) {
  if (form9_ && form9_->isVisible()) form9_->close();
  road();
  refreshPictures();
  if (form4_) form4_->sourceChanged();
}

// A cancelled dialog still runs the road with an empty optional. The zoom is set to 100 first and
// fitted again afterwards.
void TForm1::Openpicture1Click() {
  if (program_.flags.Processing) return;
  setZoom(100);
  std::optional<QString> chosen = Dialogs().openPicture(Q(program_.doc.OpenDirectory));
  WaitCursor wait;
  std::optional<std::string> file;
  if (chosen) file = chosen->toStdString();
  runPictureRoad([&] { OpenPicture(program_, file); });
  label4_->clear();
  fitZoom(true);
  centerImages();
  PumpMessages();
}

void TForm1::DropFiles(const QString& fileName) {
  if (program_.flags.Processing) return;  // drops during a run are discarded
  runPictureRoad([&] { DropFile(program_, fileName.toStdString()); });
}

// The clipboard is read before the pauses. A null image reaches PastePicture as an empty optional.
// The effect label is cleared only when no effect name remains.
void TForm1::Colleruneimagedepuislepressepapier1Click() {
  if (program_.flags.Processing) return;
  QImage image = QGuiApplication::clipboard()->image();
  std::optional<Raster> picture;
  if (!image.isNull()) picture = FromQImage(image);
  PumpMessages();
  SleepMs(300);
  PumpMessages();
  SleepMs(200);
  PumpMessages();
  runPictureRoad([&] { PastePicture(program_, std::move(picture)); });
  if (program_.doc.EffectName.empty()) label4_->clear();
}

// The second argument chooses the road, and an empty string is used when there is none. A preset
// needs the drawing-parameters window. A script first opens the script window through its menu
// command.
void TForm1::HandleCommandLine(const QStringList& arguments) {
  std::string first = arguments.size() > 1 ? arguments[1].toStdString() : std::string();
  switch (ChooseRoad(first)) {
    case CommandRoad::Picture:
      return runPictureRoad([&] { LoadImageFile(program_, first); });
    case CommandRoad::Download: {
      program_.flags.AbortRequested = true;
      WaitCursor wait;
      Raster picture = DownloadImage(first);
      return runPictureRoad([&] { InstallDownloaded(program_, std::move(picture)); });
    }
    case CommandRoad::Preset:
      if (!form4_)
        return Dialogs().showError(QStringLiteral("The drawing-parameters window is not available"));
      form4_->applyPreset(ReadPresetFile(first));
      form4_->FormActivate();
      return;
    case CommandRoad::Script:
      Script1Click();
      return form14_->openScript(first);
    case CommandRoad::Silent:
    case CommandRoad::None:
      return;
  }
}

// Asks only when the target already exists; a new path is written without a question.
bool TForm1::askOverwrite(const std::string& path) {
  if (!std::filesystem::exists(path)) return true;
  return Dialogs().ask(Q(messages_.MsgOverwriteFile), QStringLiteral("?"), QMessageBox::Warning);
}

// The save dialog and the writing shared by both save commands.
bool TForm1::saveDrawing(const std::string& proposedName) {
  std::optional<SaveChoice> choice = Dialogs().savePicture(Q(program_.doc.SaveDirectory), Q(proposedName), 1);
  bool saved = false;
  if (choice) {
    saveDialogName_ = choice->path.toStdString();
    auto format = choice->filterIndex == 2   ? SaveFormat::Png
                  : choice->filterIndex == 3 ? SaveFormat::Bmp
                                             : SaveFormat::Jpeg;
    std::string target = SaveTargetName(saveDialogName_, format);
    if (askOverwrite(target)) {
      WaitCursor wait;  // a large PNG takes seconds
      SaveDrawing(program_.doc.drawing, target, format, program_.doc.Dpi);
      program_.history.markDrawingKept();
      saved = true;
    }
  }
  program_.doc.SaveDirectory = FolderOf(saveDialogName_);
  return saved;
}

// No question is asked when idle with the drawing unchanged since it was last kept. During a run
// the proposed name carries the progress bar's value. saved stays false unless saveDrawing returns
// true inside Guarded.
bool TForm1::quitConfirmed() {
  const bool running = program_.flags.Processing;
  if (!running && !program_.history.drawingChangedSinceKept()) return true;
  const DesktopTexts& words = DesktopTextsFor(program_.stored.LanguageName);
  const SaveAnswer answer =
      Dialogs().askSave({QString::fromUtf8(words.quitQuestion), QString::fromUtf8(words.save),
                         QString::fromUtf8(words.discard), QString::fromStdString(table_->line(137))});
  if (answer != SaveAnswer::Save) return answer == SaveAnswer::Discard;
  const std::string& name = program_.doc.ImageName;
  bool saved = false;
  Guarded([&] {
    saved = saveDrawing(running ? WorkInProgressName(name, progressBar1_->value()) : DefaultSaveName(name));
  });
  return saved;
}

// During a run the only effect is updating SaveDirectory from the last chosen name.
void TForm1::Savepicture1Click() {
  PumpMessages();
  if (program_.flags.Processing) {
    program_.doc.SaveDirectory = FolderOf(saveDialogName_);
    return;
  }
  setZoom(100);
  std::string proposed = DefaultSaveName(program_.doc.ImageName);
  PumpMessages();
  saveDrawing(proposed);
}

void TForm1::Saveinprogress1Click() {
  saveDrawing(WorkInProgressName(program_.doc.ImageName, progressBar1_->value()));
}

void TForm1::Copierledessindanslepressepapier1Click() {
  // The drawing holds the text window's unconfirmed preview while it is open.
  if (program_.flags.Processing || (form9_ && form9_->isVisible())) return;
  // An empty drawing leaves the clipboard as it was.
  setZoom(100);
  SleepMs(200);
  if (!program_.doc.drawing.empty()) QGuiApplication::clipboard()->setImage(ToQImage(program_.doc.drawing));
  SleepMs(500);
}

void TForm1::EnregistrerenfonddcranWindows1Click() {
  DesktopServices& desktop = Desktop();
  WaitCursor wait;
  ApplyWallpaper(program_.doc.drawing, desktop.documentsFolder(), desktop.desktop(), desktop.run,
                 DesktopTextsFor(program_.stored.LanguageName));
}

// The zoom is kept across the undo, and AbortRequested is set before the history step. The label
// shows the restored effect name.
void TForm1::Annuler1Click() {
  if (program_.flags.Processing) return;
  int kept = zoom_;
  program_.flags.AbortRequested = true;
  program_.history.undo(program_.doc);
  label4_->setText(Q(program_.doc.EffectName + "   "));
  refreshPictures();
  setZoom(kept);
  centerImages();
  if (form4_) form4_->sourceChanged();
}

// Mirrors undo, with a step forward in history.
void TForm1::Rtablir1Click() {
  if (program_.flags.Processing) return;
  int kept = zoom_;
  program_.flags.AbortRequested = true;
  program_.history.redo(program_.doc);
  label4_->setText(Q(program_.doc.EffectName + "   "));
  refreshPictures();
  setZoom(kept);
  centerImages();
  if (form4_) form4_->sourceChanged();
}

}  // namespace ol::ui
