/*
 * Builds the program's DialogService from Qt message boxes and from file, folder, font and colour
 * dialogs. Each dialog is parented to the active window and runs under an IdleSuppressed guard
 * that lasts until the dialog returns. Cancelling becomes std::nullopt, an empty list, false or
 * SaveAnswer::Cancel. Dialogs() builds the service on its first call and returns that one instance
 * by mutable reference.
 */
#include "app/ui/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

#include "app/ui/pump.h"

namespace ol::ui {

namespace {

// activeWindow() is null when no window of the program is active, and the dialog then has no
// parent.
QWidget* Owner() { return QApplication::activeWindow(); }

int ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons) {
  IdleSuppressed noIdle;
  QMessageBox box(icon, caption, text, buttons, Owner());
  // The box stays on top and is application-modal, so it blocks every window of the program and is
  // not hidden behind them.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.setWindowModality(Qt::ApplicationModal);
  box.raise();
  box.activateWindow();
  return box.exec();
}

std::optional<QString> OpenPictureDialog(const QString& folder) {
  IdleSuppressed noIdle;
  QString name = QFileDialog::getOpenFileName(
      Owner(), QString(), folder,
      QStringLiteral(
          "Image files (*.bmp, *.jpg, *.jpeg, *.png) (*.bmp *.jpg *.jpeg *.png *.BMP *.JPG *.JPEG *.PNG)"));
  // An empty name means the user cancelled.
  if (name.isEmpty()) return std::nullopt;
  return name;
}

// The list order fixes the 1-based filter index that SavePictureDialog takes and returns: 1 is
// JPG, 2 is PNG and 3 is BMP.
const QStringList& SaveFilters() {
  static const QStringList filters{QStringLiteral("JPG Image files (*.jpg, *.jpeg) (*.jpg *.jpeg)"),
                                   QStringLiteral("PNG Image files (*.png) (*.png)"),
                                   QStringLiteral("BMP Image files (*.bmp) (*.bmp)")};
  return filters;
}

std::optional<SaveChoice> SavePictureDialog(const QString& folder, const QString& name, int filterIndex) {
  IdleSuppressed noIdle;
  QFileDialog dialog(Owner());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the command asks itself, for the final name
  dialog.setNameFilters(SaveFilters());
  // value() yields an empty string instead of failing for an out-of-range index such as 0.
  dialog.selectNameFilter(SaveFilters().value(filterIndex - 1));
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The chosen filter maps back to its 1-based index, so the PNG entry gives 2; a filter missing
  // from the list gives -1 + 1 = 0.
  return SaveChoice{dialog.selectedFiles().first(),
                    int(SaveFilters().indexOf(dialog.selectedNameFilter())) + 1};
}

// "Text (*.ext)|*.ext" as a Qt filter.
QString QtFilter(const QString& filter) {
  // Example: 'Text (*.txt)|*.txt;*.log' becomes 'Text (*.txt) (*.txt *.log)'. A string with no '|'
  // passes unchanged, and any parts after the second are dropped.
  QStringList parts = filter.split(QLatin1Char('|'));
  return parts.size() < 2 ? filter
                          : parts[0] + QStringLiteral(" (") +
                                parts[1].replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
}

std::optional<QString> OpenFileDialog(const QString& filter) {
  IdleSuppressed noIdle;
  QString name = QFileDialog::getOpenFileName(Owner(), QString(), QString(), QtFilter(filter));
  if (name.isEmpty()) return std::nullopt;
  return name;
}

// Takes a filter that is already in Qt form, unlike OpenFileDialog, and an empty list means
// cancelled.
QStringList OpenPicturesDialog(const QString& qtFilter) {
  IdleSuppressed noIdle;
  return QFileDialog::getOpenFileNames(Owner(), QString(), QString(), qtFilter);
}

std::optional<QString> FolderDialog(const QString& title) {
  IdleSuppressed noIdle;
  QString folder = QFileDialog::getExistingDirectory(Owner(), title);
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

std::optional<QString> SaveFileDialog(const QString& name, const QString& filter) {
  IdleSuppressed noIdle;
  QString chosen = QFileDialog::getSaveFileName(Owner(), QString(), name, QtFilter(filter), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

std::optional<QFont> FontDialog(const QFont& initial) {
  IdleSuppressed noIdle;
  // On cancel, getFont leaves ok false and returns the initial font.
  bool ok = false;
  QFont font = QFontDialog::getFont(&ok, initial, Owner());
  if (!ok) return std::nullopt;
  return font;
}

std::optional<QColor> ColourDialog(const QColor& initial) {
  IdleSuppressed noIdle;
  QColor colour = QColorDialog::getColor(initial, Owner());
  // getColor returns an invalid colour when the dialog is cancelled.
  if (!colour.isValid()) return std::nullopt;
  return colour;
}

}  // namespace

DialogService DefaultDialogs() {
  DialogService s;
  s.ask = [](const QString& text, const QString& caption, QMessageBox::Icon icon) {
    // The result is true only for OK; Cancel or closing the box gives false.
    return ShowBox(icon, caption, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
  };
  s.askSave = [](const QString& text) {
    const int button = ShowBox(QMessageBox::Question, QApplication::applicationName(), text,
                               QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // Any other result, such as closing the box, counts as Cancel.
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
  s.runModal = [](QDialog& window) {
    IdleSuppressed noIdle;
    return window.exec();
  };
  s.chooseFont = FontDialog;
  s.chooseColour = ColourDialog;
  return s;
}

DialogService& Dialogs() {
  // A function-local static, so the service is built once on first use and the same instance is
  // shared afterwards.
  static DialogService service = DefaultDialogs();
  return service;
}

}  // namespace ol::ui
