#pragma once

#include "notes/notes.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmsenetdefteri;
}
class GridModel;
class QAction;
class frmsenetekle;

// Who opened the note book to take a note from it: the customer collection, the supplier
// payment, or nobody (the main window).
enum class NoteBookMode { None, Tahsilat, Odeme };

// The note book ("Senet Defteri"): the notes of a due-date range, kind, state and name prefix
// with the totals of the received and given ones; the state commands, correction, deletion,
// the printed list and the printed note; and the hand-back of a double-clicked note to the
// screen that opened it.
class frmsenetdefteri final : public QDialog {
    Q_OBJECT
public:
    struct Screens {
        std::function<frmsenetekle&()> entry;
        std::function<void(RowSet notes, QWidget* parent)> printList;
        std::function<void(qint64 key, QWidget* parent)> printNote;
    };
    // Receives the double-clicked note with its key.
    using Receiver = std::function<void(qint64 key, const notes::Note& note)>;

    explicit frmsenetdefteri(Screens screens);
    ~frmsenetdefteri() override;

    // Shows the book modally. A mode other than None hands the double-clicked note to the
    // receiver and closes; the mode lasts for this one opening. A kind given here is chosen
    // in the kind filter ("Alınan Senetler" / "Verilen Senetler"); without one the filter
    // stays as it was left.
    void openModal(NoteBookMode mode = NoteBookMode::None, Receiver receiver = {},
                   std::optional<notes::Kind> kindFilter = std::nullopt);
    NoteBookMode mode() const { return mode_; }

    // The commands, public so that keys, menus and tests reach them alike.
    void addNote();
    void editSelected();
    void deleteSelected();
    void deleteAll();
    void setSelectedState(const QString& state);
    void printList();
    void printSelected();
    void handBack();

    notes::Filter filter() const;
    QList<QAction*> menuActions() const { return menu_; }
    void refreshList();

private:
    void connectCommands();
    void showRows(RowSet rows);
    void relistShown();
    std::optional<std::pair<qint64, notes::Note>> selected() const;

    std::unique_ptr<Ui::frmsenetdefteri> ui;
    Screens screens_;
    GridModel* model_ = nullptr;
    NoteBookMode mode_ = NoteBookMode::None;
    Receiver receiver_;
    QList<QAction*> menu_;
};
