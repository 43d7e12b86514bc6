/*
 * Builds the default DialogService, where each entry opens a real Qt message box or file, font,
 * colour or input dialog. Each one is owned by DialogOwner and marked by KeepAboveProgram so it
 * stays above every program window. Each is run with exec inside an IdleSuppressed scope, so the
 * idle handler keeps out of its modal loop. DefaultDialogs first turns on KeepModalsOnTop, so
 * every modal it shows is lent to the topmost window. Dialogs keeps one service, made on first
 * use, whose entries tests may overwrite one by one.
 */
#include "kit/ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QScreen>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "app/save_names.h"
#include "kit/ui/dialog_owner.h"
#include "kit/ui/pump.h"
#include "kit/ui/title_room.h"

namespace ol::ui {

namespace {

// A box sizes itself by its text, at its showing and again later: a short
// one would leave no room for its title.
class TitledBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  // Runs on every resize, including the ones the box makes for its own text. The width is only
  // ever raised, to the room the title needs but no wider than the screen's available width, and
  // setFixedWidth then stops any later shrinking.
  void resizeEvent(QResizeEvent* e) override {
    QMessageBox::resizeEvent(e);
    const int room = std::min(TitleRoom(*this), screen()->availableGeometry().width());
    if (width() < room) setFixedWidth(room);
  }
};

// Returns exec's result, the StandardButton pressed. Each entry in captions must name a button
// that is in `buttons`, since button() gives null for one that is not.
int ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons,
            std::initializer_list<std::pair<QMessageBox::StandardButton, QString>> captions = {}) {
  IdleSuppressed noIdle;
  TitledBox box(icon, caption, text, buttons, DialogOwner());
  for (const auto& [button, words] : captions) box.button(button)->setText(words);
  KeepAboveProgram(box);
  return box.exec();
}

// An open dialog of one file; empty after Cancel.
QString OpenOneFile(const QString& folder, const QString& filter) {
  QFileDialog dialog(DialogOwner(), QString(), folder, filter);
  KeepAboveProgram(dialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // A cancelled dialog, or one that returns no selection, gives an empty string, which callers
  // read as Cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

std::optional<QString> OpenPictureDialog(const QString& folder) {
  IdleSuppressed noIdle;
  QString name = OpenOneFile(
      folder,
      QStringLiteral(
          "Image files (*.bmp, *.jpg, *.jpeg, *.png) (*.bmp *.jpg *.jpeg *.png *.BMP *.JPG *.JPEG *.PNG)"));
  if (name.isEmpty()) return std::nullopt;
  return name;
}

// The order is fixed: position 0 in this list is filterIndex 1, position 1 is 2, and so on.
const QStringList& SaveFilters() {
  static const QStringList filters{QStringLiteral("JPG Image files (*.jpg, *.jpeg) (*.jpg *.jpeg)"),
                                   QStringLiteral("PNG Image files (*.png) (*.png)"),
                                   QStringLiteral("BMP Image files (*.bmp) (*.bmp)")};
  return filters;
}

std::optional<SaveChoice> SavePictureDialog(const QString& folder, const QString& name, int filterIndex) {
  IdleSuppressed noIdle;
  QFileDialog dialog(DialogOwner());
  KeepAboveProgram(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the command asks itself, for the final name
  dialog.setNameFilters(SaveFilters());
  // filterIndex is 1-based. value() gives an empty string for an index out of range, such as 0 or
  // 4, instead of reading past the list.
  dialog.selectNameFilter(SaveFilters().value(filterIndex - 1));
  // An empty folder leaves the dialog at its own starting directory.
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // Maps the chosen filter back to a 1-based index; for example, PNG at position 1 gives 2. A
  // filter not in the list makes indexOf return -1, which becomes 0 and is then raised to 1.
  int index = std::max(1, int(SaveFilters().indexOf(dialog.selectedNameFilter())) + 1);
  // The chosen file and the format for that index go to DialogSaveName, and its result is the path
  // returned.
  std::string path = DialogSaveName(dialog.selectedFiles().first().toStdString(), SaveFormat(index));
  return SaveChoice{QString::fromStdString(path), index};
}

// "Text (*.ext)|*.ext" as a Qt filter; the patterns are added to the text
// only when it does not already end with them.
QString QtFilter(const QString& filter) {
  // Example: "Text files|*.txt;*.log" gives "Text files (*.txt *.log)", because semicolons become
  // spaces. "Text (*.txt)|*.txt" is kept as "Text (*.txt)", because the text already ends with
  // "(*.txt)". Any part after a second '|' is ignored.
  QStringList parts = filter.split(QLatin1Char('|'));
  // Without a '|', the string is taken as a Qt filter already and passed on unchanged.
  if (parts.size() < 2) return filter;
  const QString text = parts[0].trimmed();
  const QString patterns =
      QLatin1Char('(') + parts[1].replace(QLatin1Char(';'), QLatin1Char(' ')).simplified() + QLatin1Char(')');
  return text.endsWith(patterns) ? text : text + QLatin1Char(' ') + patterns;
}

std::optional<QString> OpenFileDialog(const QString& filter) {
  IdleSuppressed noIdle;
  QString name = OpenOneFile(QString(), QtFilter(filter));
  if (name.isEmpty()) return std::nullopt;
  return name;
}

QStringList OpenPicturesDialog(const QString& qtFilter) {
  IdleSuppressed noIdle;
  QFileDialog dialog(DialogOwner(), QString(), QString(), qtFilter);
  KeepAboveProgram(dialog);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  // Unlike the single-file dialogs, Cancel gives an empty list, not nullopt; an accepted dialog's
  // whole selection is returned.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

std::optional<QString> FolderDialog(const QString& title) {
  IdleSuppressed noIdle;
  QFileDialog dialog(DialogOwner(), title);
  KeepAboveProgram(dialog);
  dialog.setFileMode(QFileDialog::Directory);
  // Directory mode with ShowDirsOnly lets only folders be picked, and the first selection is the
  // folder returned.
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

std::optional<QString> SaveFileDialog(const QString& name, const QString& filter) {
  IdleSuppressed noIdle;
  QFileDialog dialog(DialogOwner(), QString(), name, QtFilter(filter));
  KeepAboveProgram(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

std::optional<QFont> FontDialog(const QFont& initial) {
  IdleSuppressed noIdle;
  QFontDialog dialog(initial, DialogOwner());
  KeepAboveProgram(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFont();
}

std::optional<QColor> ColourDialog(const QColor& initial) {
  IdleSuppressed noIdle;
  QColorDialog dialog(initial, DialogOwner());
  KeepAboveProgram(dialog);
  // An accepted dialog whose colour is invalid is treated like Cancel.
  if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid()) return std::nullopt;
  return dialog.selectedColor();
}

std::optional<QString> TextInputBox(const QString& title, const QString& prompt, const QString& value) {
  IdleSuppressed noIdle;
  QInputDialog box(DialogOwner());
  KeepAboveProgram(box);
  box.setWindowTitle(title);
  box.setLabelText(prompt);
  box.setTextValue(value);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue();
}

}  // namespace

DialogService DefaultDialogs() {
  // Done first so the dialogs below are lent to the topmost window as they show. The call does
  // nothing after its first time.
  KeepModalsOnTop();
  DialogService s;
  s.ask = [](const QString& text, const QString& caption, QMessageBox::Icon icon) {
    // Only OK counts as yes; any other result, Cancel included, gives false.
    return ShowBox(icon, caption, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
  };
  s.askSave = [](const SaveQuestion& question) {
    const int button = ShowBox(QMessageBox::Question, QApplication::applicationName(), question.text,
                               QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                               {{QMessageBox::Save, question.save},
                                {QMessageBox::Discard, question.discard},
                                {QMessageBox::Cancel, question.cancel}});
    // Any result other than Save or Discard, such as closing the box, counts as Cancel.
    return button == QMessageBox::Save      ? SaveAnswer::Save
           : button == QMessageBox::Discard ? SaveAnswer::Discard
                                            : SaveAnswer::Cancel;
  };
  s.showError = [](const QString& text) {
    ShowBox(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok);
  };
  s.inform = [](const QString& text) {
    ShowBox(QMessageBox::Information, QApplication::applicationName(), text, QMessageBox::Ok);
  };
  s.openPicture = OpenPictureDialog;
  s.savePicture = SavePictureDialog;
  s.openFile = OpenFileDialog;
  s.saveFile = SaveFileDialog;
  s.openPictures = OpenPicturesDialog;
  s.chooseFolder = FolderDialog;
  s.askText = TextInputBox;
  // For a window the caller builds itself: it gets the same marking and idle suppression as the
  // other dialogs, and exec's result is returned as it is.
  s.runModal = [](QDialog& window) {
    IdleSuppressed noIdle;
    KeepAboveProgram(window);
    return window.exec();
  };
  s.chooseFont = FontDialog;
  s.chooseColour = ColourDialog;
  return s;
}

DialogService& Dialogs() {
  // Made once, on first use. Tests replace entries of this very instance.
  static DialogService service = DefaultDialogs();
  return service;
}

}  // namespace ol::ui
