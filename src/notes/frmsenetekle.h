#pragma once

#include "data/rowset.h"
#include "notes/notes.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmsenetekle;
}
class EntryStatusBar;

// Why the note entry was opened: new notes, or the correction of the selected one.
enum class NoteEntryMode { Yeni, Edit };

// The note entry ("Senet Ekle"): one note, a monthly series of notes, or the correction of a
// note. A single new note resets the boxes for the next one; a series keeps them, so that the
// same series can be written again; a correction closes after its save.
class frmsenetekle final : public QDialog {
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

    // Called after every saved note or series (the note book rebuilds its list).
    void setOnSaved(std::function<void()> onSaved) { onSaved_ = std::move(onSaved); }

    // Each shows the screen modally; true when at least one note was saved.
    bool openNew();
    bool openEdit(qint64 key, const notes::Note& note);

    // "Kaydet": checks the boxes and writes by the mode.
    void save();
    void findFromList();
    // A customer chosen in the search: the debtor of a received note.
    void receiveDebtor(const RowRef& customer);
    // A supplier chosen in the search: the creditor of a given note.
    void receiveCreditor(const RowRef& supplier);

    // Chooses a kind and applies its defaults (debtor type, creditor, debtor).
    void chooseKind(notes::Kind kind);
    notes::Note typed() const;
    NoteEntryMode mode() const { return mode_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void applyKindDefaults(notes::Kind kind);
    void applyDebtorType();
    void reset();
    void fill(const notes::Note& note);
    notes::Kind kind() const;
    bool run();

    std::unique_ptr<Ui::frmsenetekle> ui;
    Searches searches_;
    EntryStatusBar* statusBar_;
    NoteEntryMode mode_ = NoteEntryMode::Yeni;
    std::optional<qint64> edited_;
    std::function<void()> onSaved_;
    bool saved_ = false;
};
