// Build-time tool: writes the program's icon in the hicolor sizes as
// <folder>/<side>x<side>/apps/ombrelucidor.png.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "kit/ui/app_icon.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  // This must be set before QGuiApplication is built, so the icons are drawn without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString root = QString::fromLocal8Bit(argv[1]);
  for (int side : ol::ui::kAppIconSides) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(side);
    // mkpath also succeeds when the folder exists. The first failure ends the tool with status 1,
    // and sizes already written stay on disk.
    if (!QDir().mkpath(folder) ||
        !ol::ui::DrawAppIcon(side).save(folder + QStringLiteral("/ombrelucidor.png"), "PNG")) {
      std::fprintf(stderr, "cannot write the %dx%d icon\n", side, side);
      return 1;
    }
  }
  return 0;
}
