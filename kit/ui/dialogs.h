#pragma once
// The program's message boxes and file dialogs, behind one replaceable
// service: tests answer them without a person. Each default keeps idle
// moments out of its modal loop.
#include <functional>
#include <optional>

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "platform/raster.h"

namespace ol::ui {

struct SaveChoice {
  QString path;
  int filterIndex = 1;  // 1 JPEG, 2 PNG, 3 BMP
};

enum class SaveAnswer { Save, Discard, Cancel };

// A question about unsaved work with its three buttons' texts.
struct SaveQuestion {
  QString text, save, discard, cancel;
};

struct DialogService {
  // Save/Discard/Cancel question about unsaved work.
  std::function<SaveAnswer(const SaveQuestion& question)> askSave;
  // OK/Cancel question, on top of every window; true for OK.
  std::function<bool(const QString& text, const QString& caption, QMessageBox::Icon icon)> ask;
  // The default handler's message for an error that reached an event handler.
  std::function<void(const QString& text)> showError;
  std::function<void(const QString& text)> inform;
  // The picture open dialog, from `folder`; nullopt after Cancel.
  std::function<std::optional<QString>(const QString& folder)> openPicture;
  // The save dialog with its proposed name and filter index.
  std::function<std::optional<SaveChoice>(const QString& folder, const QString& name, int filterIndex)>
      savePicture;
  // Plain open and save dialogs with one filter ("Text (*.ext)|*.ext"); the
  // save dialog never asks about replacing, its caller does.
  std::function<std::optional<QString>(const QString& filter)> openFile;
  std::function<std::optional<QString>(const QString& name, const QString& filter)> saveFile;
  // The multi-select picture dialog with a filter in Qt's form; the chosen
  // files, none after Cancel.
  std::function<QStringList(const QString& qtFilter)> openPictures;
  // The folder browser; nullopt after Cancel.
  std::function<std::optional<QString>(const QString& title)> chooseFolder;
  // A one-line input box pre-filled with `value`; nullopt after Cancel.
  std::function<std::optional<QString>(const QString& title, const QString& prompt, const QString& value)>
      askText;
  // Runs a window modally, above every other window, and gives its result.
  std::function<int(QDialog& window)> runModal;
  // The font and colour dialogs, starting from `initial`; nullopt after Cancel.
  std::function<std::optional<QFont>(const QFont& initial)> chooseFont;
  std::function<std::optional<QColor>(const QColor& initial)> chooseColour;
};

// The running program's service; starts with the real dialogs.
DialogService& Dialogs();
DialogService DefaultDialogs();

}  // namespace ol::ui
