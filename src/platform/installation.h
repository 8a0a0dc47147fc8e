#pragma once

#include <QString>

// How the running program came onto the machine. The system's package installs the programs in
// a folder of their own together with a marker file; a copy in a program folder (as the run
// script makes) has no marker beside it. An installed package is updated by the system's package
// manager, never by replacing its files from the maker's server.
namespace installation {

// The file the package puts beside the programs it installs.
QString packageMarkerName();

// Whether the program file (symbolic links followed) lies in a folder that holds the marker.
bool installedFromPackage(const QString& programFile);

} // namespace installation
