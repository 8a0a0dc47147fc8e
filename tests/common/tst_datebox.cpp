#include "common/datebox.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

// The date box read as people type dates, with every way of reaching the box.
class TstDateBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void readingsOfTypedText_data();
    void readingsOfTypedText();
    void typedDateIsTaken_data();
    void typedDateIsTaken();
    void textThatIsNoDateKeepsTheFocus_data();
    void textThatIsNoDateKeepsTheFocus();
    void tabAfterTheDayGoesOnToTheMonth();
    void textLeftUnreadIsDroppedWhenTheScreenCloses();

private:
    std::unique_ptr<QWidget> window_;
    DateBox* box_ = nullptr;
    QLineEdit* after_ = nullptr;
    void focusBy(const QString& how);
};

void TstDateBox::init() {
    window_ = std::make_unique<QWidget>();
    auto* before = new QLineEdit(window_.get());
    before->setObjectName(QStringLiteral("before"));
    box_ = new DateBox(window_.get());
    box_->move(0, 30);
    box_->setDate(QDate(2026, 3, 1));
    after_ = new QLineEdit(window_.get());
    after_->move(0, 60);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TstDateBox::cleanup() {
    window_.reset();
}

void TstDateBox::focusBy(const QString& how) {
    QWidget* before = window_->findChild<QWidget*>(QStringLiteral("before"));
    if (how == QLatin1String("click")) {
        QTest::mouseClick(box_, Qt::LeftButton, {}, QPoint(10, box_->height() / 2));
    } else if (how == QLatin1String("Tab")) {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
    } else {
        // Enter already pressed in the box: the date it held was taken, typing starts anew.
        box_->setFocus();
        QTest::keyClick(box_, Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), box_);
}

void TstDateBox::readingsOfTypedText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("read");
    QTest::newRow("dots, two digits each") << "06.01.2027" << QDate(2027, 1, 6);
    QTest::newRow("dots, one digit each") << "6.1.2027" << QDate(2027, 1, 6);
    QTest::newRow("eight digits") << "06012027" << QDate(2027, 1, 6);
    QTest::newRow("slashes") << "31/12/2026" << QDate(2026, 12, 31);
    QTest::newRow("dashes and commas") << "1-2,2027" << QDate(2027, 2, 1);
    QTest::newRow("spaces around") << " 6.1.2027 " << QDate(2027, 1, 6);
    QTest::newRow("leap day") << "29.02.2028" << QDate(2028, 2, 29);
    QTest::newRow("no leap day") << "29.02.2027" << QDate();
    QTest::newRow("month 13") << "01.13.2027" << QDate();
    QTest::newRow("day 0") << "0.1.2027" << QDate();
    QTest::newRow("two-digit year") << "6.1.27" << QDate();
    QTest::newRow("no year") << "6.1" << QDate();
    QTest::newRow("seven digits") << "6012027" << QDate();
    QTest::newRow("letters") << "6.ocak.2027" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TstDateBox::readingsOfTypedText() {
    QFETCH(QString, typed);
    QFETCH(QDate, read);
    QCOMPARE(dateFromTypedText(typed).value_or(QDate()), read);
}

void TstDateBox::typedDateIsTaken_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave");
    for (const char* how : {"click", "Tab", "Enter"}) {
        for (const char* typed : {"06.01.2027", "6.1.2027", "06012027"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2, Tab").arg(how, typed)))
                << how << typed << "Tab";
            QTest::newRow(qPrintable(QStringLiteral("%1, %2, Enter").arg(how, typed)))
                << how << typed << "Enter";
        }
    }
}

void TstDateBox::typedDateIsTaken() {
    QFETCH(QString, how);
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    ScriptedPrompts prompts;
    focusBy(how);
    typeKeys(box_, typed);
    QTest::keyClick(box_, leave == QLatin1String("Tab") ? Qt::Key_Tab : Qt::Key_Return);
    QCOMPARE(box_->date(), QDate(2027, 1, 6));
    QCOMPARE(box_->text(), QStringLiteral("06.01.2027"));
    QVERIFY(prompts.shown().isEmpty());
    if (leave == QLatin1String("Tab"))
        QCOMPARE(QApplication::focusWidget(), after_);
}

void TstDateBox::textThatIsNoDateKeepsTheFocus_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::newRow("a year of two digits, Tab") << "06.01.27" << int(Qt::Key_Tab);
    QTest::newRow("no such day, Enter") << "31.02.2027" << int(Qt::Key_Return);
    QTest::newRow("a lone digit, Down") << "5" << int(Qt::Key_Down);
    QTest::newRow("a day of three digits, Enter") << "123.1.2027" << int(Qt::Key_Return);
}

void TstDateBox::textThatIsNoDateKeepsTheFocus() {
    QFETCH(QString, typed);
    QFETCH(int, key);
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    focusBy(QStringLiteral("click"));
    typeKeys(box_, typed);
    QTest::keyClick(box_, static_cast<Qt::Key>(key));
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.last().text.contains(QStringLiteral("okunamadı")));
    QCOMPARE(QApplication::focusWidget(), box_);
    QCOMPARE(box_->text(), typed);
    QCOMPARE(box_->date(), QDate(2026, 3, 1));
    // A screen about to save learns that the box holds no date.
    prompts.answer(Prompts::Ok);
    QVERIFY(!box_->dateRead());
    // Typed again, the date is taken.
    typeKeys(box_, QStringLiteral("7.1.2027"));
    QTest::keyClick(box_, Qt::Key_Tab);
    QCOMPARE(box_->date(), QDate(2027, 1, 7));
    QVERIFY(prompts.allAnswersUsed());
}

void TstDateBox::tabAfterTheDayGoesOnToTheMonth() {
    ScriptedPrompts prompts;
    focusBy(QStringLiteral("click"));
    typeKeys(box_, QStringLiteral("6"));
    QTest::keyClick(box_, Qt::Key_Tab);
    typeKeys(box_, QStringLiteral("1"));
    QTest::keyClick(box_, Qt::Key_Tab);
    typeKeys(box_, QStringLiteral("2027"));
    QTest::keyClick(box_, Qt::Key_Tab);
    QCOMPARE(box_->date(), QDate(2027, 1, 6));
    QCOMPARE(QApplication::focusWidget(), after_);
    QVERIFY(prompts.shown().isEmpty());
}

void TstDateBox::textLeftUnreadIsDroppedWhenTheScreenCloses() {
    ScriptedPrompts prompts;
    focusBy(QStringLiteral("click"));
    typeKeys(box_, QStringLiteral("06.01.20"));
    window_->hide();
    window_->show();
    QCOMPARE(box_->text(), QStringLiteral("01.03.2026"));
    QCOMPARE(box_->date(), QDate(2026, 3, 1));
    QVERIFY(prompts.shown().isEmpty());
}

TELLAVO_TEST_CLASS(TstDateBox)
#include "tst_datebox.moc"
