#pragma once

#include <QString>
#include <QStringList>

// The printers installed on this computer and the system's default printer.
namespace printers {

QStringList installedNames();
QString defaultName();
// Makes the named printer the default one; false when that fails.
bool setDefault(const QString& name);

} // namespace printers
