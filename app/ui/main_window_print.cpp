// The File menu's "Print...": the print-preview window, shown without
// holding the main window.
#include "app/ui/main_window.h"
#include "dialogs/ui/print_preview_window.h"
#include "i18n/desktop_texts.h"

namespace ol::ui {

TForm6& TForm1::printPreview() {
  // Without a printer the command and its toolbar icon go grey, and the
  // command says why.
  auto disablePrint = [this] {
    panel1_->setIconActive(11, false);
    if (!imprimer1_->isEnabled()) return;
    const QString why = QString::fromUtf8(DesktopTextsFor(program_.stored.LanguageName).noPrinter);
    imprimer1_->setEnabled(false);
    imprimer1_->setText(imprimer1_->text() + QStringLiteral(" (") + why + QLatin1Char(')'));
    imprimer1_->setToolTip(why);
    imprimer1_->setStatusTip(why);
  };
  if (!form6_) form6_ = new TForm6(*table_, program_.doc, disablePrint, this);
  return *form6_;
}

void TForm1::Imprimer1Click() {
  if (program_.flags.Processing) return;
  TForm6& preview = printPreview();
  preview.show();
  preview.raise();
  preview.activateWindow();
}

}  // namespace ol::ui
