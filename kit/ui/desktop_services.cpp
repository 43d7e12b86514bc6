/*
 * Builds the one program-wide DesktopServices from local functions: the documents folder with a
 * fallback to home, a process runner with time limits, and the desktop's URL opener, with the
 * running desktop taken from DesktopFromEnvironment.
 */
#include "kit/ui/desktop_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace ol::ui {

namespace {

// The user's documents folder; the home folder where there is none.
std::string DocumentsFolder() {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty() || !QDir(documents).exists()) documents = QDir::homePath();
  return documents.toStdString();
}

int RunCommand(const ExternalCommand& command) {
  QStringList arguments;
  for (const std::string& a : command.arguments) arguments << QString::fromStdString(a);
  QProcess process;
  process.start(QString::fromStdString(command.program), arguments);
  // Waits at most 5 s for the start and 15 s for the end; either timeout gives -1, as does a crash
  // below.
  if (!process.waitForStarted(5000) || !process.waitForFinished(15000)) return -1;
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void OpenUrl(const std::string& url) { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); }

}  // namespace

DesktopServices& Desktop() {
  static DesktopServices services{DocumentsFolder, DesktopFromEnvironment, RunCommand, OpenUrl};
  return services;
}

}  // namespace ol::ui
