#pragma once

#include "platform/report/document.h"

#include <QString>

class QPrinter;

namespace report {

// Prints every page without a preview to the printer of that name; an empty or unknown name
// prints to the system's default printer. False when printing could not start.
bool printDocument(const Document& document, const QString& printerName);

// Prints every page to a printer already set up, such as one chosen in the print dialog, on
// the paper it is set to.
bool printDocument(const Document& document, QPrinter& printer);

// Sets the printer's paper to the report's page, printed to its edges.
void usePaperOf(const Document& document, QPrinter& printer);

} // namespace report
