#pragma once

class QWidget;
class QString;

// The caption a control is named by: the text of the label whose buddy it is, without its
// mnemonic '&' and a closing colon; empty when no label names it.
QString captionOf(const QWidget* control);

// Names every combo box by its caption for screen readers, as the other boxes are named.
// The toolkit names a combo box by the text it holds ("ADET", "Nakit") on this platform,
// whatever its caption; after this call its accessible name is its own accessibleName, else
// its caption, and its value is the text it holds. Called once at start; more calls change
// nothing.
void nameComboBoxesByCaption();
