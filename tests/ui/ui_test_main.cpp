#include <gtest/gtest.h>

#include <utility>

#include <QApplication>
#include <QDir>

namespace {

// A window that closes writes the settings file, and the next window reads it
// at its first activation: every test starts without one.
struct FreshSettingsFolder : ::testing::EmptyTestEventListener {
  explicit FreshSettingsFolder(QString folder) : folder(std::move(folder)) {}
  void OnTestStart(const ::testing::TestInfo&) override { QDir(folder).removeRecursively(); }
  QString folder;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The windows read and write their settings file here, not in the user's folder.
  // One folder per test process: ctest runs several side by side.
  const QString config = QDir::temp().filePath(
      QStringLiteral("ombrelucidor-ui-tests-config-%1").arg(QCoreApplication::applicationPid()));
  qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Ombrelucidor"));
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsFolder(config));
  const int result = RUN_ALL_TESTS();
  QDir(config).removeRecursively();
  return result;
}
