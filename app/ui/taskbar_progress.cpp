/*
 * Sends launcher-entry Update signals on the session bus, carrying a progress fraction and a
 * visibility flag for the program's desktop entry. Whether the bus is connected is checked once,
 * at construction.
 */
#include "app/ui/taskbar_progress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace ol::ui {

namespace {
const char kPath[] = "/org/ombrelucidor/launcher";
const char kInterface[] = "com.canonical.Unity.LauncherEntry";
const char kApplication[] = "application://ombrelucidor.desktop";
}  // namespace

TaskbarProgress::TaskbarProgress() : available_(QDBusConnection::sessionBus().isConnected()) {}

void TaskbarProgress::send(double progress, bool visible) {
  if (!available_) return;
  QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("Update"));
  QVariantMap properties{{QStringLiteral("progress"), progress}, {QStringLiteral("progress-visible"), visible}};
  signal << QString::fromLatin1(kApplication) << properties;
  QDBusConnection::sessionBus().send(signal);
}

// The percentage becomes a fraction, so 45 sends 0.45.
void TaskbarProgress::setValue(int percent) { send(percent / 100.0, true); }

void TaskbarProgress::clear() { send(0, false); }

}  // namespace ol::ui
