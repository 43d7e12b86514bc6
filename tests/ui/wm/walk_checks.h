#pragma once
// What must hold after every event of the random walk. Each check gives
// the rule it finds broken, in words, or an empty text.
#include <QString>
#include <QWidget>

namespace ol::ui {

class TForm1;

// Both panes paint the document's pictures: the drawing is what Save writes.
QString PanesDisagree(TForm1& main);
// The idle preview is the render of the current settings on the current source.
QString PreviewStale(TForm1& main);
// The modal window is the active window and above every other window of the program.
QString ModalMisplaced(QWidget& modal);
// Every shown window lies wholly on its screen.
QString WindowsOffScreen();
// No shown text comes from another language's table than the main window's.
QString ForeignTexts(TForm1& main);

}  // namespace ol::ui
