#pragma once
// Headers that nearly every unit includes; compiled once for the whole build.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
