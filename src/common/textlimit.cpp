#include "common/textlimit.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace textlimit {

namespace {

const char* const property = "tellavoMaxLength";

// Where the user's last change put text in, until the box has checked it.
struct Insertion {
    int position = 0;
    int added = 0;
};

} // namespace

void limit(QPlainTextEdit* box, int maxLength) {
    const bool first = !box->property(property).isValid();
    box->setProperty(property, maxLength);
    if (!first)
        return;
    auto pending = std::make_shared<Insertion>();
    // A text set by the program (setPlainText, clear) runs with undo switched off; only the
    // user's typing and pasting keep it on.
    QObject::connect(box->document(), &QTextDocument::contentsChange, box,
                     [box, pending](int position, int, int added) {
                         if (added > 0 && box->document()->isUndoRedoEnabled())
                             *pending = {position, added};
                     });
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, pending] {
        const Insertion insertion = std::exchange(*pending, Insertion{});
        const int excess = int(box->toPlainText().size()) - box->property(property).toInt();
        if (insertion.added == 0 || excess <= 0)
            return;
        // The part put in last goes; what was there before stays.
        const int end = insertion.position + insertion.added;
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(end - qMin(excess, insertion.added));
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        box->setTextCursor(cursor);
    });
}

int maxLength(const QPlainTextEdit* box) {
    const QVariant limit = box->property(property);
    return limit.isValid() ? limit.toInt() : -1;
}

} // namespace textlimit
