/*
 * setUp has to run before offer, which looks for the string list model setUp gave the box and
 * fills nothing when it finds another kind.
 */
#include "customers/productnamebox.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QStringListModel>

namespace productnamebox {

void setUp(QComboBox* box) {
    box->setEditable(true);
    // Text confirmed with Enter is not added as an item, so typing leaves the shared list
    // unchanged.
    box->setInsertPolicy(QComboBox::NoInsert);
    auto* names = new QStringListModel(box);
    box->setModel(names);
    // Sizing the box to its contents would measure every name at each showing.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto* view = qobject_cast<QListView*>(box->view()))
        view->setUniformItemSizes(true);
    auto* completer = new QCompleter(names, box);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    box->setCompleter(completer);
}

void offer(QComboBox* box, const QStringList& names) {
    // Listeners on the box hear nothing of the refill or the clearing; the blocker lifts at
    // return.
    const QSignalBlocker quiet(box);
    if (auto* model = qobject_cast<QStringListModel*>(box->model()))
        model->setStringList(names);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

} // namespace productnamebox
