#pragma once

#include <QString>

class QWidget;

// Types text into a widget key by key, as a keyboard would, Turkish letters included.
void typeKeys(QWidget* widget, const QString& text);
