#include <QApplication>
#include <QMainWindow>

int RunGui(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("Ombrelucidor");
  QMainWindow window;
  window.setWindowTitle("Ombrelucidor 2.70");
  window.resize(1024, 700);
  window.show();
  return app.exec();
}
