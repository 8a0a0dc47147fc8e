#pragma once

#include "notes/notes.h"
#include "papers/book.h"

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmsenetdefteri;
}
class frmsenetekle;

// Who opened the note book to take a note from it.
using NoteBookMode = papers::BookMode;

// The note book ("Senet Defteri"): the shared paper book over the note register, with the
// note's own print of the selected note as a form to sign. A note whose state changes stays
// listed until the filter next changes.
class frmsenetdefteri final : public papers::Book {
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

    // Shows the book modally. A kind given here is chosen in the kind filter ("Alınan
    // Senetler" / "Verilen Senetler"); without one the filter stays as it was left.
    void openModal(NoteBookMode mode = NoteBookMode::None, Receiver receiver = {},
                   std::optional<notes::Kind> kindFilter = std::nullopt);

    // The note's own commands, public so that keys, menus and tests reach them alike.
    void addNote();
    void editSelected();
    void printSelected();

private:
    std::unique_ptr<Ui::frmsenetdefteri> ui;
    Screens screens_;
};
