#pragma once

#include "data/rowset.h"
#include "notes/notes.h"
#include "papers/entry.h"

#include <functional>
#include <memory>

namespace Ui {
class frmsenetekle;
}

// Why the note entry was opened: new notes, or the correction of the selected one.
enum class NoteEntryMode { Yeni, Edit };

// The note entry ("Senet Ekle"): one note, a monthly series of notes, or the correction of a
// note. A single new note resets the boxes for the next one; a series keeps them, so that the
// same series can be written again; a correction closes after its save.
class frmsenetekle final : public papers::Entry {
    Q_OBJECT
public:
    // "Listeden Bul" opens the customer search for a received note and the supplier search for
    // a given one; each hands its choice back through receiveDebtor / receiveCreditor.
    struct Searches {
        std::function<void()> findCustomer;
        std::function<void()> findSupplier;
    };
    explicit frmsenetekle(Searches searches = {});
    ~frmsenetekle() override;

    // Each shows the screen modally; true when at least one note was saved.
    bool openNew();
    bool openEdit(qint64 key, const notes::Note& note);

    void save() override;
    void findFromList();
    // A customer chosen in the search: the debtor of a received note.
    void receiveDebtor(const RowRef& customer);
    // A supplier chosen in the search: the creditor of a given note.
    void receiveCreditor(const RowRef& supplier);

    notes::Note typed() const;
    NoteEntryMode mode() const { return mode_; }

private:
    void applyKindDefaults(notes::Kind kind) override;
    void prepare() override;
    void closing() override;
    void applyDebtorType();
    void reset();
    void fill(const notes::Note& note);

    std::unique_ptr<Ui::frmsenetekle> ui;
    Searches searches_;
    NoteEntryMode mode_ = NoteEntryMode::Yeni;
};
