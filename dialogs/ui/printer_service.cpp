/*
 * Builds the printer service from the system's printers and keeps one shared copy, made on first
 * call, whose two functions callers can replace.
 */
#include "dialogs/ui/printer_service.h"

#include <QPrintDialog>
#include <QPrinterInfo>

#include "kit/ui/dialog_owner.h"

namespace ol::ui {

PrinterService DefaultPrinters() {
  PrinterService s;
  s.defaultPrinter = []() -> std::unique_ptr<QPrinter> {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // An empty QPrinterInfo means there is no default printer, so the caller gets nullptr.
    if (info.isNull()) return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  };
  s.setup = [](QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    KeepAboveProgram(dialog);
    return dialog.exec() == QDialog::Accepted;
  };
  return s;
}

PrinterService& Printers() {
  static PrinterService service = DefaultPrinters();
  return service;
}

}  // namespace ol::ui
