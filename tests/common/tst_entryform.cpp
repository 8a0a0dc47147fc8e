/*
 * Checks the keyboard handling that EntryFormKeys adds to entry dialogs, and the status bar with
 * its clock and four panels. Each key test builds an EntryDialog, installs just the behaviour it
 * is about, waits for the window to become active and sends keys to whichever control has the
 * focus. The results are read from the focused control's name, signal spies and the text left in
 * the controls.
 */
#include "common/entrykeys.h"
#include "common/entrystatusbar.h"
#include "support/programfolder.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// An entry dialog with the controls whose keys differ, in tab order.
struct EntryDialog {
    // Has to stay the first member: the initialisers below call add(), which parents each control
    // to the dialog. Being its children, the controls are deleted along with it.
    QDialog dialog;
    // Members are initialised in declaration order, and Qt's default tab order follows creation,
    // so moving one of these lines changes where Enter and the arrows lead.
    QLineEdit* first = add<QLineEdit>("edt_adi");
    QLineEdit* second = add<QLineEdit>("edt_soyadi");
    QComboBox* kind = add<QComboBox>("cmb_tur");
    QPlainTextEdit* memo = add<QPlainTextEdit>("mm_adres");
    QPushButton* save = add<QPushButton>("btn_kaydet");
    QPushButton* cancel = add<QPushButton>("btn_iptal");

    EntryDialog() {
        // Adding items to an empty combo box selects the first, so one Down from here gives ÇEK.
        kind->addItems({QStringLiteral("NAKİT"), QStringLiteral("ÇEK"), QStringLiteral("SENET")});
        dialog.show();
    }

    // The first call also creates the layout; the object name given here is what focusName()
    // reports.
    template <typename W> W* add(const char* name) {
        if (!dialog.layout())
            new QVBoxLayout(&dialog);
        auto* widget = new W(&dialog);
        widget->setObjectName(QString::fromLatin1(name));
        dialog.layout()->addWidget(widget);
        return widget;
    }

    // Presses a key where the focus is, as the keyboard would.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Needs a focused control, which is why the tests wait for an active window before
        // pressing anything.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

// Gives an empty name when nothing has the focus, so a comparison fails instead of crashing.
QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace

class TstEntryForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enterMovesOnAndMemoKeepsIt();
    void ctrlOrShiftEnterBreaksTheLineOfAMemo();
    void arrowsMoveExceptWhereTheyChooseAValue();
    void f5PressesSaveFromAnyControl();
    void escapeClosesOrPressesCancel();
    void keysNotAskedForReachTheControl();
    void statusBarShowsClockAndDividesIntoQuarters();
};

// Enter walks through the line edits and the combo box, but the memo is exempted through keepKeys
// and takes it as a line break.
void TstEntryForm::enterMovesOnAndMemoKeepsIt() {
    EntryDialog form;
    EntryFormKeys::install(&form.dialog).enterMovesOn().keepKeys(form.memo, EntryFormKeys::Enter);
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    form.first->setFocus();
    QSignalSpy returned(form.first, &QLineEdit::returnPressed);

    form.press(Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("edt_soyadi"));
    // The key is taken before the line edit sees it, so returnPressed is not emitted.
    QCOMPARE(returned.count(), 0);
    // Key_Enter is the one on the keypad and has to behave like Key_Return.
    form.press(Qt::Key_Enter);
    QCOMPARE(focusName(), QStringLiteral("cmb_tur"));
    form.press(Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("mm_adres"));

    typeKeys(form.memo, QStringLiteral("A"));
    form.press(Qt::Key_Return);
    typeKeys(form.memo, QStringLiteral("B"));
    QCOMPARE(focusName(), QStringLiteral("mm_adres"));
    QCOMPARE(form.memo->toPlainText(), QStringLiteral("A\nB"));
}

// Here the memo is not exempted, so plain Enter leaves it and only Ctrl or Shift with Enter breaks
// the line.
void TstEntryForm::ctrlOrShiftEnterBreaksTheLineOfAMemo() {
    EntryDialog form;
    EntryFormKeys::install(&form.dialog).enterMovesOn();
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    form.memo->setFocus();

    typeKeys(form.memo, QStringLiteral("A"));
    form.press(Qt::Key_Return, Qt::ControlModifier);
    typeKeys(form.memo, QStringLiteral("B"));
    form.press(Qt::Key_Return, Qt::ShiftModifier);
    typeKeys(form.memo, QStringLiteral("C"));
    // A real keypad Enter carries the keypad modifier as well, and that must not stop Ctrl from
    // being recognised.
    form.press(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    typeKeys(form.memo, QStringLiteral("D"));
    QCOMPARE(focusName(), QStringLiteral("mm_adres"));
    QCOMPARE(form.memo->toPlainText(), QStringLiteral("A\nB\nC\nD"));

    // Enter alone moves on, and leaves the text as it was.
    form.press(Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("btn_kaydet"));
    QCOMPARE(form.memo->toPlainText(), QStringLiteral("A\nB\nC\nD"));

    // In a one-line box Shift+Enter moves on as Enter does.
    form.first->setFocus();
    form.press(Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("edt_soyadi"));
}

// Up and Down act as moving keys in line edits and the memo, but the combo box keeps them to
// change its value.
void TstEntryForm::arrowsMoveExceptWhereTheyChooseAValue() {
    EntryDialog form;
    EntryFormKeys::install(&form.dialog).arrowsMove();
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    form.first->setFocus();

    form.press(Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("edt_soyadi"));
    form.press(Qt::Key_Up);
    QCOMPARE(focusName(), QStringLiteral("edt_adi"));
    // Backwards from the first control wraps round to the last.
    form.press(Qt::Key_Up);
    QCOMPARE(focusName(), QStringLiteral("btn_iptal"));

    form.kind->setFocus();
    form.press(Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("cmb_tur"));
    // Down went from NAKİT to ÇEK while the focus stayed where it was.
    QCOMPARE(form.kind->currentText(), QStringLiteral("ÇEK"));

    // A multi-line box gives its arrows to the form like any other box.
    form.memo->setFocus();
    form.press(Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("btn_kaydet"));
}

// F5 has to work from controls that handle keys themselves, such as the combo box and the memo,
// and must respect a disabled save button.
void TstEntryForm::f5PressesSaveFromAnyControl() {
    EntryDialog form;
    EntryFormKeys::install(&form.dialog).enterMovesOn().f5Presses(form.save);
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    QSignalSpy saved(form.save, &QPushButton::clicked);

    for (QWidget* control : {static_cast<QWidget*>(form.first), static_cast<QWidget*>(form.kind),
                             static_cast<QWidget*>(form.memo)}) {
        control->setFocus();
        form.press(Qt::Key_F5);
    }
    // One click for each of the three controls in the loop.
    QCOMPARE(saved.count(), 3);
    // Enter on a button presses it rather than passing it by.
    form.save->setFocus();
    form.press(Qt::Key_Return);
    QCOMPARE(saved.count(), 4);
    QCOMPARE(focusName(), QStringLiteral("btn_kaydet"));

    form.save->setEnabled(false);
    form.first->setFocus();
    form.press(Qt::Key_F5);
    // The count stays at 4, as the disabled button ignored the key.
    QCOMPARE(saved.count(), 4);
}

// The two ways of treating Escape, each in its own block so that the first dialog is gone before
// the second needs the active window.
void TstEntryForm::escapeClosesOrPressesCancel() {
    {
        EntryDialog form;
        EntryFormKeys::install(&form.dialog).escapeCloses();
        QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
        form.second->setFocus();
        form.press(Qt::Key_Escape);
        QVERIFY(!form.dialog.isVisible());
        // Escape has to end the dialog as rejected, so that a caller does not take it for a save.
        QCOMPARE(form.dialog.result(), int(QDialog::Rejected));
    }
    {
        EntryDialog form;
        EntryFormKeys::install(&form.dialog).escapePresses(form.cancel);
        QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
        QSignalSpy cancelled(form.cancel, &QPushButton::clicked);
        form.memo->setFocus();
        form.press(Qt::Key_Escape);
        QCOMPARE(cancelled.count(), 1);
        // The cancel button decides; here it closes nothing.
        QVERIFY(form.dialog.isVisible());
    }
}

// With only F5 asked for, Enter must reach the line edit untouched: it emits returnPressed and the
// focus stays.
void TstEntryForm::keysNotAskedForReachTheControl() {
    EntryDialog form;
    EntryFormKeys::install(&form.dialog).f5Presses(form.save);
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    form.first->setFocus();
    QSignalSpy returned(form.first, &QLineEdit::returnPressed);
    form.press(Qt::Key_Return);
    QCOMPARE(returned.count(), 1);
    QCOMPARE(focusName(), QStringLiteral("edt_adi"));

    // Keys of another window are not the form's.
    QLineEdit elsewhere;
    QSignalSpy saved(form.save, &QPushButton::clicked);
    // This box is no child of the dialog, so its F5 must not press the dialog's save button.
    QTest::keyClick(&elsewhere, Qt::Key_F5);
    QCOMPARE(saved.count(), 0);
}

// The time panel follows the clock on its own, while the date panel changes only through
// refreshDate(). The second half checks how the four panels share the width.
void TstEntryForm::statusBarShowsClockAndDividesIntoQuarters() {
    ClockFixture fixed(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    // Without margins the bar is as wide as the form, so the panel positions below can be worked
    // out from the form's width.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    auto* bar = new EntryStatusBar(&form);
    layout->addWidget(bar);
    const QStringList names = {QStringLiteral("saveKeyPanel"), QStringLiteral("closeKeyPanel"),
                               QStringLiteral("datePanel"), QStringLiteral("timePanel")};
    const auto panel = [&](int i) { return bar->findChild<QLabel*>(names[i]); };

    QCOMPARE(panel(0)->text(), QStringLiteral("Kaydet-F5"));
    QCOMPARE(panel(1)->text(), QStringLiteral("Kapat-ESC"));
    QCOMPARE(panel(2)->text(), QStringLiteral("05.03.2024"));
    QCOMPARE(panel(3)->text(), QStringLiteral("09:07:03"));

    fixed.clock().set(QDateTime(QDate(2024, 3, 6), QTime(0, 0, 1)));
    // The bar updates itself in real time, so the test polls for up to three seconds instead of
    // comparing at once.
    QTRY_COMPARE_WITH_TIMEOUT(panel(3)->text(), QStringLiteral("00:00:01"), 3000);
    // The date is the one of the form's making until the screen refreshes it.
    QCOMPARE(panel(2)->text(), QStringLiteral("05.03.2024"));
    bar->refreshDate();
    QCOMPARE(panel(2)->text(), QStringLiteral("06.03.2024"));

    form.show();
    for (const int width : {800, 403}) {
        form.resize(width, 200);
        // Lets the pending layout work run, so that the panels have their new geometry before it
        // is measured.
        QCoreApplication::processEvents();
        // The last panel takes what the integer division leaves over: at 403 the quarter is 100,
        // the panels start at 0, 100, 200 and 300, and the last is 103 wide.
        const int quarter = width / 4;
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(panel(i)->x(), i * quarter);
            QCOMPARE(panel(i)->width(), i < 3 ? quarter : width - 3 * quarter);
        }
    }
}

// The moc output is included after this because the Q_OBJECT class is declared in a source file
// and not in a header.
TELLAVO_TEST_CLASS(TstEntryForm)
#include "tst_entryform.moc"
