#pragma once

#include <QStringList>

class QComboBox;

// An editable product-name box that offers every product name, for shops with a hundred
// thousand products: the names sit in one list model that the box and its completer share,
// so that filling the box and typing into it never walk a hundred thousand items.
namespace productnamebox {

// Makes the box editable with a completer that offers the names containing what is typed,
// in any letter case.
void setUp(QComboBox* box);
// Offers these names (in their order) and leaves the box empty; an empty list empties it.
void offer(QComboBox* box, const QStringList& names);

} // namespace productnamebox
