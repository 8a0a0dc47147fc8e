#pragma once

#include "common/grid.h"
#include "papers/register.h"

#include <QDialog>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

namespace papers {

// Who opened a paper book to take a paper from it: the customer collection, the supplier
// payment, or nobody (the main window).
enum class BookMode { None, Tahsilat, Odeme };

// What a book shows and asks of its own kind.
struct BookKind {
    const Table* table = nullptr;
    QList<GridColumn> columns;
    QString deleteOneQuestion;
    QString deleteAllQuestion;
    // A paper whose state changed stays listed, with its new state, until the filter next
    // changes; otherwise the list is rebuilt at once and the state filter may let it go.
    bool stateChangeKeepsListed = false;
};

// The controls of the screen's own form that the shared behaviour works through.
struct BookControls {
    QTableView* grid;
    QCheckBox* dateRange;
    QDateEdit* first;
    QDateEdit* last;
    QComboBox* kind; // "Tümü", the received ones, the given ones
    QComboBox* state;
    QComboBox* searchBy; // the kind's own name, the creditor
    QLineEdit* search;
    QLineEdit* totalReceived;
    QLineEdit* totalGiven;
};

using Command = std::function<void()>;

// The book of one register: the papers of a due-date range, kind, state and name prefix with
// the totals of the received and given ones; deletion of one or of all, the state commands,
// the printed list, and the hand-back of a double-clicked paper to the screen that opened it.
// Each kind's screen adds its own commands and texts.
class Book : public QDialog {
    Q_OBJECT
public:
    BookMode mode() const { return mode_; }
    // The menu's commands by their text, enabled or not for the selected paper.
    QList<QAction*> menuActions() const;
    // The commands, public so that keys, menus and tests reach them alike.
    void refreshList();
    void deleteSelected();
    void deleteAll();
    void setSelectedState(const QString& state);
    void printList();
    void handBack();

protected:
    // Receives the double-clicked paper: its key and stored row.
    using RowReceiver = std::function<void(qint64 key, const RowRef& row)>;
    using ListPrinter = std::function<void(RowSet rows, QWidget* parent)>;

    Book(BookKind kind, ListPrinter printList);
    ~Book() override;

    // Wires the shared behaviour to the screen's controls, its buttons and its menu (in the
    // menu's order). Called once the form is set up.
    void setUp(const BookControls& controls, const QList<std::pair<QPushButton*, Command>>& buttons,
               const QList<std::pair<QString, Command>>& menu);

    // Shows the book modally. A mode other than None hands the double-clicked paper to the
    // receiver and closes; the mode lasts for this one opening. A kind given here is chosen in
    // the kind filter; without one the filter stays as it was left.
    void open(BookMode mode, RowReceiver receiver, std::optional<Kind> kindChoice);
    // A typed receiver read through the kind's fromRow; none for none.
    template <typename Paper>
    static RowReceiver reading(std::function<void(qint64, const Paper&)> receiver,
                               Paper (*fromRow)(const RowRef&)) {
        if (!receiver)
            return {};
        return [receiver = std::move(receiver), fromRow](qint64 key, const RowRef& row) {
            receiver(key, fromRow(row));
        };
    }

    // The selected paper's key and row; none when the list is empty.
    std::optional<std::pair<qint64, RowRef>> selected() const;
    // The same behind the role gate: none when the gate refuses or nothing is selected.
    std::optional<std::pair<qint64, RowRef>> gatedSelection() const;
    // The entry screen, told to rebuild this list after every save.
    template <typename Entry> Entry& relisting(Entry& entry) {
        entry.setOnSaved([this] { refreshList(); });
        return entry;
    }
    // Sets which menu commands the selected paper allows; called each time the menu opens.
    virtual void updateMenu() {}
    QAction* menuAction(int index) const { return menu_.at(index); }
    QTableView* grid() const { return controls_.grid; }

private:
    // The list's filter as the controls stand.
    Query query() const;
    void showRows(RowSet rows);
    void relistShown();

    BookKind kind_;
    ListPrinter printList_;
    BookControls controls_{};
    GridModel* model_ = nullptr;
    BookMode mode_ = BookMode::None;
    RowReceiver receiver_;
    QList<QAction*> menu_;
};

} // namespace papers
