#pragma once

#include "data/rowset.h"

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

    // The view of tbluser that start-up reads for the currency and the security switch.
    void openUserView();
    void closeUserView();
    // A field of the user row; empty when the view is closed or holds no row.
    QString userField(const QString& column) const;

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
    RowSet userView_;
    bool userViewOpen_ = false;
};
