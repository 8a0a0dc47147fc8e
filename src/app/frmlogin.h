#pragma once

#include "app/shellrows.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmlogin;
}
class ScreenRegistry;

// The login window: the password and the role of the run.
class frmlogin : public QWidget {
    Q_OBJECT
public:
    explicit frmlogin(ScreenRegistry& screens);
    ~frmlogin() override;

    // The user row that start-up reads for the currency and the security switch.
    void openUserView();
    void closeUserView();
    // The user row while the view is open; an empty row when it is closed or the table has
    // no row.
    UserRow userRow() const { return user_.value_or(UserRow()); }

    void showCentred();
    // "Tamam": logs in with the chosen role, or says the password is wrong.
    void tryLogIn();
    // "İptal" and Escape: end the program.
    void cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refuse();

    std::unique_ptr<Ui::frmlogin> ui;
    ScreenRegistry& screens_;
    std::optional<UserRow> user_;
};
