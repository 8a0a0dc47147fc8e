#pragma once

#include "platform/report/document.h"

#include <QPrinterInfo>
#include <QString>

class QPrinter;

namespace report {

class PageSpool;

// The printer of that name; the system's default printer when the name is empty or no
// printer has it (a receipt printer that was unplugged or renamed).
QPrinterInfo printerNamed(const QString& name);

// Prints every page without a preview to the printer of that name (see printerNamed).
// False when printing could not start.
bool printDocument(const Document& document, const QString& printerName);

// Prints to a printer already set up, such as one chosen in the print dialog, on the paper
// it is set to: the pages of its page range, as many collated copies as it asks for.
bool printDocument(const Document& document, QPrinter& printer);
// The same for kept pages, each read back as it is printed.
bool printDocument(const PageSpool& pages, QPrinter& printer);

// Lays the report out with its texts measured at the resolution of the printer of that name
// (see printerNamed) and prints it without a preview on paper of the report's page: receipts
// printed straight after a sale. False when printing could not start.
bool printReport(const Template& report, const RunInputs& inputs, const QString& printerName);
// The same on a printer already set up.
bool printReport(const Template& report, const RunInputs& inputs, QPrinter& printer);

// Sets the printer's paper to the report's page, printed to its edges; a page wider than
// tall is the paper turned, so that a printer feeds its usual sheets.
void usePaperOf(const Document& document, QPrinter& printer);

} // namespace report
