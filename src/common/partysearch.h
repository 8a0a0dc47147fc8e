#pragma once

#include "common/grid.h"
#include "data/rowset.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;

// The search that chooses a party (a customer, a supplier): search boxes over a result list.
// The list is the party cursor of its subsystem: its current row is the current party for
// every screen that needs one, also after the search has closed. Typing in a box reads the
// list again by the kind's rule (the last edited box decides which); Up and Down in a box move
// the list and do nothing else; choosing hands the current row to the receiver registered for
// the mode its caller set. One mechanism, described per kind: each screen keeps its own .ui
// and what is its own.
class PartySearch : public QDialog {
    Q_OBJECT
public:
    enum class CursorMove { First, Previous, Next, Last };
    using Receiver = std::function<void(const RowRef& party)>;

    ~PartySearch() override;

    // The current party, when the result list is open and has a current row.
    std::optional<RowRef> currentParty() const;
    // Closes the result list: no party is current until the next showing or search.
    void closeResults();

    // Hands the current row to the receiver of the mode and closes; nothing with no rows.
    void chooseCurrent();

    // Moves the current row of the result list, as the account book's navigator does, and
    // answers the party now current (none when the list is closed or empty).
    std::optional<RowRef> moveCursor(CursorMove move);

protected:
    // What one kind of party makes of the mechanism.
    struct Kind {
        QList<GridColumn> columns;
        // The list after a change of the box `changed` (its index), given every box's text.
        std::function<RowSet(int changed, const QStringList& texts)> search;
        // The boxes whose typed keys pass through the Turkish upper-case filter.
        QList<int> upperCaseBoxes;
        // Enter chooses from anywhere on the screen; otherwise from the first box only, and
        // elsewhere it is swallowed. Never a default button's press.
        bool enterAnywhere = false;
        // What Enter says when the list is empty, before it empties the boxes (which lists
        // every party again) and goes back to the first box; empty: Enter does nothing then.
        QString nothingFound;
        // The column of the current row that becomes the caption after a change of the first
        // box; empty: the caption stays.
        QString captionColumn;
    };
    // The screen's own controls, from its .ui.
    struct Controls {
        QList<QLineEdit*> boxes;
        QTableView* list = nullptr;
        QPushButton* choose = nullptr;
    };

    PartySearch();
    // Called by the screen's constructor once its controls are set up.
    void setUp(const Controls& controls, Kind kind);

    // Shows these rows as the whole list: the boxes emptied without searching again, the
    // cursor in the first box.
    void showAll(RowSet rows);
    // Reads the list again by the box edited last, with the boxes' texts as they stand.
    void searchAgain();
    bool resultsOpen() const { return resultsOpen_; }
    GridModel& model() { return *model_; }
    QTableView& list() { return *controls_.list; }

    // Gives the chosen row to the receiver of the caller's mode.
    virtual void handOver(const RowRef& party) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showResults(RowSet rows);
    void searchChanged(int box);
    void moveCurrent(int step);
    void enterPressed();
    QStringList texts() const;

    Controls controls_;
    Kind kind_;
    GridModel* model_ = nullptr;
    bool resultsOpen_ = false;
    int lastBox_ = 0;
};

// A party search whose callers name themselves by a mode of their kind; the mode None hands
// nothing over, nor does a mode without a receiver.
template <typename Mode> class PartySearchFor : public PartySearch {
public:
    // The screens that receive a chosen party register here, one receiver a mode.
    void registerReceiver(Mode mode, Receiver receiver) { receivers_[mode] = std::move(receiver); }

    void setDisplay(Mode mode) { display_ = mode; }
    Mode display() const { return display_; }

protected:
    void handOver(const RowRef& party) override {
        const auto receiver = receivers_.find(display_);
        if (receiver != receivers_.end() && receiver->second)
            receiver->second(party);
    }

private:
    Mode display_ = Mode::None;
    std::map<Mode, Receiver> receivers_;
};
