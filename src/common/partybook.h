#pragma once

#include "common/grid.h"
#include "data/database.h"
#include "data/runningbalance.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>

class QAbstractButton;
class QComboBox;
class QDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTableView;
class QToolButton;

// The lines an account book lists, by its kind filter: every line, the lines that raise the
// balance (debts), or those that lower it (collections, payments).
enum class BookFilter { All, Increases, Decreases };

// The filter in a line module's own terms: the kinds it lists as all, as the debts and as
// the collections or payments.
template <typename Kind> struct FilterKinds {
    Kind all;
    Kind increases;
    Kind decreases;

    Kind operator()(BookFilter filter) const {
        switch (filter) {
        case BookFilter::Increases:
            return increases;
        case BookFilter::Decreases:
            return decreases;
        default:
            return all;
        }
    }
};

// One kind of account book: where its parties and lines are, what it lists and what it
// says. The customer book and the supplier book are two of these.
struct PartyBookKind {
    using Progress = runningbalance::Progress;

    // Its lines and parties: their tables and keys, and the amounts of a debt (increase) and
    // of a collection or payment (decrease), whose lines are green.
    runningbalance::Book ledger;
    QList<GridColumn> columns;
    QList<std::pair<int, int>> columnWidths; // column, width in pixels
    int noteLength = 0;

    // What the book calls a party, at the start of a sentence and within one ("Müşteri",
    // "müşteri"): its messages name it.
    struct {
        QString name;
        QString inText;
    } party;
    // The "Ekle" menu's second item: its text and object name.
    struct {
        QString text;
        QString name;
    } addDecrease;

    // The role gate comes before the not-loaded check of the entry commands, or after it.
    bool gateFirst = true;
    // The book empties itself when it is closed and when the main window shows it; otherwise
    // it keeps the last party's header until the next is loaded.
    bool startsEmpty = true;

    // The party of that key: one row, or none when it has been deleted.
    std::function<RowSet(Database&, qint64 party)> record;
    // Computes the balances of a party whose balances were never computed.
    std::function<void(Database&, qint64 party, const Progress&)> ensureBalances;
    std::function<void(Database&, qint64 party, const QString& note)> saveNote;
    // Set by useLineModule.
    std::function<RowSet(Database&, qint64 party, BookFilter)> lines;
    std::function<void(Database&, qint64 line, const Progress&)> removeLine;
    std::function<void(Database&, qint64 party, BookFilter, const Progress&)> removeAll;
};

// The book lists and deletes through its kind's line module, whose functions take the
// module's own kind of lines (all, debts, collections or payments).
template <typename Kind, typename Lines, typename RemoveLine, typename RemoveAll>
void useLineModule(PartyBookKind& book, FilterKinds<Kind> kinds, Lines lines, RemoveLine removeLine,
                   RemoveAll removeAll) {
    book.lines = [=](Database& db, qint64 party, BookFilter filter) {
        return lines(db, party, kinds(filter));
    };
    book.removeLine = [=](Database& db, qint64 line, const PartyBookKind::Progress& progress) {
        removeLine(db, line, progress);
    };
    book.removeAll = [=](Database& db, qint64 party, BookFilter filter,
                         const PartyBookKind::Progress& progress) {
        removeAll(db, party, kinds(filter), progress);
    };
}

// The controls of a book screen that the shared behaviour drives; each screen's own .ui file
// holds them under its own names.
struct PartyBookControls {
    QTableView* grid = nullptr;
    QComboBox* filter = nullptr;
    QPlainTextEdit* note = nullptr;
    // Shows the characters left for the note once the note has the focus; none for a book
    // without it.
    QLabel* noteLeft = nullptr;
    // First, previous, next and last.
    std::array<QToolButton*, 4> navigator{};
    // The buttons of F1 (search), F2 (add a debt), F3 (add a collection or payment), F8
    // (print).
    QAbstractButton* find = nullptr;
    QAbstractButton* addIncrease = nullptr;
    QAbstractButton* addDecrease = nullptr;
    QAbstractButton* print = nullptr;
};

// What a book screen does that is its own: its header, its totals, and the screens its
// commands open. An empty addDecrease (or correctDecrease) has its command hidden (or doing
// nothing).
struct PartyBookScreen {
    std::function<void(const RowRef& record)> fillHeader;
    std::function<void()> clearHeader;
    std::function<void(qint64 party)> showTotals;
    // Opens the party search for the book.
    std::function<void()> find;
    // Moves the search list's current row (0 first, 1 previous, 2 next, 3 last); answers the
    // party now current, none when the list is empty.
    std::function<std::optional<RowRef>(int move)> move;
    std::function<void()> addIncrease;
    std::function<void()> addDecrease;
    std::function<void(qint64 line)> correctIncrease;
    std::function<void(qint64 line)> correctDecrease;
};

// The book opens its kind's search (any search screen with setDisplay, openModal and
// moveCursor over First, Previous, Next, Last) in the book's mode, and steps through its list.
template <typename Search, typename Mode>
void useSearch(PartyBookScreen& own, std::function<Search&()> search, Mode bookMode) {
    own.find = [search, bookMode] {
        Search& screen = search();
        screen.setDisplay(bookMode);
        screen.openModal();
    };
    own.move = [search](int move) {
        return search().moveCursor(static_cast<typename Search::CursorMove>(move));
    };
}

// The account book of one party: loads a party by key, lists its lines of the filter's kind
// with totals over all its lines, colours collections and payments green, keeps the selected
// line, re-reads after a save, steps through the search list with the navigator, deletes,
// corrects and deletes all with their questions, saves the note, gates the commands by the
// role and binds the function keys to their buttons. Each book screen holds one and describes
// its kind; the screen keeps only its own header, totals and commands.
class PartyBook final : public QObject {
    Q_OBJECT
public:
    // Owned by the screen.
    PartyBook(QDialog* screen, PartyBookKind kind, PartyBookControls controls, PartyBookScreen own);

    // The list's menu holds "Ekle" with its two items, "Sil", "Düzelt", "Tümünü Sil"; the
    // screen adds its own items after them.
    void addMenuItem(const QString& text, const QString& name, std::function<void()> command);

    // Shows the book without waiting and opens the search for the party to load.
    void showFromMainWindow();
    // A party chosen in the search for the book: loaded with all its lines listed.
    void receive(const RowRef& party);
    // Loads the party with the filter as it stands, at its last line.
    void load(const RowRef& party);
    // The book was closed: its list closes (every command needs a party loaded again) and
    // gives its memory back.
    void closed();
    std::optional<qint64> loaded() const { return loaded_; }
    BookFilter filter() const;
    // Shows the stored lines again with their totals and selects the line of that key.
    void reload(std::optional<qint64> select = std::nullopt);
    std::optional<RowRef> selectedLine() const;

    // The not-loaded message when no party is loaded; answers whether one is.
    bool requireLoaded();
    // False, with a message and the book emptied, when the loaded party was deleted.
    bool partyStillThere();
    // For a command that writes for the loaded party: the gate and the not-loaded check in
    // the kind's order, and the party still there.
    bool allowsEntry();
    // The selected line for a command that changes it: after the role gate, with a loaded
    // party that still exists; none otherwise.
    std::optional<RowRef> lineToChange();

    void deleteSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectCommands();
    void buildMenu();
    void addIncrease();
    void addDecrease();
    void correctSelected();
    void deleteAll();
    void saveNote();
    void noteChanged();
    void moveTo(int move);
    void resetFilter();
    // Empties the list and the header.
    void clear();

    QDialog* screen_;
    PartyBookKind kind_;
    PartyBookControls controls_;
    PartyBookScreen own_;
    GridModel* model_ = nullptr;
    QMenu* menu_ = nullptr;
    std::optional<qint64> loaded_;
};
