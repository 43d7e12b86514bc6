#pragma once
// The printers as the print preview asks for them, behind one replaceable
// service: tests print to a PDF file instead of a printer.
#include <QPrinter>
#include <functional>
#include <memory>

class QWidget;

namespace ol::ui {

struct PrinterService {
  // The default printer; nullptr when none is installed.
  std::function<std::unique_ptr<QPrinter>()> defaultPrinter;
  // The printer-setup dialog on `printer`; false after Cancel.
  std::function<bool(QPrinter& printer, QWidget* parent)> setup;
};

// The running program's service; starts with the system's printers.
PrinterService& Printers();
PrinterService DefaultPrinters();

}  // namespace ol::ui
