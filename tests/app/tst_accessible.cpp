#include "app/screenregistry.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

QString accessibleText(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QString();
}

QWidget* screenNamed(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name))
            return w;
    }
    qFatal("no screen %s", name);
}

} // namespace

// What a screen reader says of the boxes of every screen.
class TstAccessible : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void everyCaptionedComboBoxIsNamedByItsCaption();
    void boxesWithoutACaptionHaveTurkishNames_data();
    void boxesWithoutACaptionHaveTurkishNames();

private:
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScreenRegistry> screens_;
};

void TstAccessible::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    screens_ = std::make_unique<ScreenRegistry>();
}

void TstAccessible::cleanup() {
    screens_.reset();
    folder_.reset();
}

void TstAccessible::everyCaptionedComboBoxIsNamedByItsCaption() {
    int named = 0;
    for (QWidget* screen : QApplication::topLevelWidgets()) {
        for (QLabel* label : screen->findChildren<QLabel*>()) {
            auto* box = qobject_cast<QComboBox*>(label->buddy());
            if (!box)
                continue;
            if (box->isEditable())
                box->setEditText(QStringLiteral("ADET"));
            // "Seçilen Yazıcı :" names its box "Seçilen Yazıcı".
            QString caption = label->text().remove(QLatin1Char('&')).trimmed();
            if (caption.endsWith(QLatin1Char(':')))
                caption = caption.chopped(1).trimmed();
            QCOMPARE(accessibleText(box, QAccessible::Name), caption);
            QCOMPARE(accessibleText(box, QAccessible::Value), box->currentText());
            ++named;
        }
    }
    // The walk reached the screens: they hold some thirty captioned combo boxes.
    QVERIFY(named >= 30);
    // The boxes the content named before: the unit of a product, the money type of a
    // collection.
    auto* unit = screenNamed("frmurunekle")->findChild<QComboBox*>(QStringLiteral("cmbox_birim"));
    unit->setEditText(QStringLiteral("ADET"));
    QCOMPARE(accessibleText(unit, QAccessible::Name), QStringLiteral("Birim"));
    auto* money =
        screenNamed("frmtahsilat")->findChild<QComboBox*>(QStringLiteral("cmbox_paratipi"));
    money->setEditText(QStringLiteral("Nakit"));
    QCOMPARE(accessibleText(money, QAccessible::Name), QStringLiteral("Para Tipi"));
}

void TstAccessible::boxesWithoutACaptionHaveTurkishNames_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::newRow("product edit, by barcode")
        << "frmurunduzelt"
        << "edt_barkodara" << QStringLiteral("Barkoduna göre ara");
    QTest::newRow("product edit, by name") << "frmurunduzelt"
                                           << "edt_urunadiara" << QStringLiteral("Adına göre ara");
    QTest::newRow("cheque book") << "frmcekdefteri"
                                 << "edt_arama" << QStringLiteral("Çeklerde ara");
    QTest::newRow("note book") << "frmsenetdefteri"
                               << "edt_arama" << QStringLiteral("Senetlerde ara");
}

void TstAccessible::boxesWithoutACaptionHaveTurkishNames() {
    QFETCH(QString, screen);
    QFETCH(QString, box);
    QFETCH(QString, name);
    auto* search = screenNamed(qPrintable(screen))->findChild<QLineEdit*>(box);
    QVERIFY(search);
    QCOMPARE(accessibleText(search, QAccessible::Name), name);
}

TELLAVO_TEST_CLASS(TstAccessible)
#include "tst_accessible.moc"
