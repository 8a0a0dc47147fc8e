#include "app/screenregistry.h"
#include "cash/cashbook.h"
#include "cheques/cheques.h"
#include "common/errorreport.h"
#include "common/role.h"
#include "common/trail.h"
#include "customers/customerrecords.h"
#include "customers/ledger.h"
#include "data/database.h"
#include "notes/notes.h"
#include "products/productrecords.h"
#include "service/frmislemgunlugu.h"
#include "service/putback.h"
#include "service/tablefile.h"
#include "suppliers/suppliers.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

struct Book {
    qint64 customer = 0;
    qint64 line = 0;
    qint64 supplier = 0;
    qint64 supplierLine = 0;
    qint64 cash = 0;
    qint64 cheque = 0;
    qint64 note = 0;
    qint64 product = 0;
};

cheques::Cheque cheque() {
    cheques::Cheque c;
    c.amount = Money::fromWhole(250);
    c.creditor = QStringLiteral("ALİ");
    c.holder = QStringLiteral("VELİ");
    c.dueDate = QDate(2026, 4, 1);
    c.state = cheques::states(c.kind).first();
    return c;
}

notes::Note note() {
    notes::Note n;
    n.amount = Money::fromWhole(300);
    n.creditor = QStringLiteral("ALİ");
    n.debtorName = QStringLiteral("VELİ");
    n.issueDate = QDate(2026, 3, 1);
    n.dueDate = QDate(2026, 5, 1);
    n.state = notes::states().first();
    return n;
}

ledger::Line creditLine(Money amount) {
    ledger::Line l;
    l.yapilan = QStringLiteral("EKMEK");
    l.fiyat = amount;
    l.adet = 1;
    l.tarih = QDate(2026, 3, 2);
    l.saat = QTime(10, 0);
    l.borc = amount;
    return l;
}

struct Case {
    const char* name;
    std::function<void(Database&, const Book&)> command;
    const char* table;
    QString action;
    std::function<qint64(const Book&)> key; // none: a bulk deletion
    const char* before;                     // a line the values before hold
    const char* after;                      // a line the values after hold
};

const std::vector<Case>& cases() {
    using namespace trail;
    static const std::vector<Case> all{
        {"customer corrected",
         [](Database& db, const Book& b) {
             CustomerFields f;
             f.adi = QStringLiteral("ALİ");
             f.soyadi = QStringLiteral("KAYA");
             customers::update(db, b.customer, f);
         },
         "tblmusteri", correction, [](const Book& b) { return b.customer; },
         "Soyadi: ", "Soyadi: KAYA"},
        {"customer deleted", [](Database& db, const Book& b) { customers::remove(db, b.customer); },
         "tblmusteri", deletion, [](const Book& b) { return b.customer; }, "Adi: ALİ", ""},
        {"customer line corrected",
         [](Database& db, const Book& b) {
             ledger::correct(db, b.line, creditLine(Money::fromWhole(15)));
         },
         "tblislem", correction, [](const Book& b) { return b.line; }, "Borc: 12,00",
         "Borc: 15,00"},
        {"customer line deleted", [](Database& db, const Book& b) { ledger::remove(db, b.line); },
         "tblislem", deletion, [](const Book& b) { return b.line; }, "Borc: 12,00", ""},
        {"customer's debts deleted together",
         [](Database& db, const Book& b) {
             ledger::removeAll(db, b.customer, ledger::Kind::Debts);
         },
         "tblislem",
         bulkDeletion,
         {},
         "Kayıt sayısı: 2",
         ""},
        {"supplier corrected",
         [](Database& db, const Book& b) {
             SupplierFields f;
             f.adi = QStringLiteral("TOPTANCI A.Ş.");
             suppliers::update(db, b.supplier, f);
         },
         "tbltedarikci", correction, [](const Book& b) { return b.supplier; }, "Adi: TOPTANCI",
         "Adi: TOPTANCI A.Ş."},
        {"supplier line deleted",
         [](Database& db, const Book& b) { suppliers::removeLine(db, b.supplierLine); },
         "tbltedarikciislem", deletion, [](const Book& b) { return b.supplierLine; }, "Borc: 40,00",
         ""},
        {"cash-book row corrected",
         [](Database& db, const Book& b) {
             cashbook::update(db, b.cash,
                              {QDate(2026, 3, 3), QTime(9, 0), cashbook::Direction::In,
                               QStringLiteral("Nakit"), QStringLiteral("KİRA"),
                               Money::fromWhole(7)});
         },
         "tblkasa", correction, [](const Book& b) { return b.cash; }, "Giren: 5,00", "Giren: 7,00"},
        {"cash-book row deleted",
         [](Database& db, const Book& b) { cashbook::removeRow(db, b.cash); }, "tblkasa", deletion,
         [](const Book& b) { return b.cash; }, "Aciklama: KİRA", ""},
        {"whole cash book deleted",
         [](Database& db, const Book&) { cashbook::removeAll(db); },
         "tblkasa",
         bulkDeletion,
         {},
         "Giren toplamı: 5,00",
         ""},
        {"cheque corrected",
         [](Database& db, const Book& b) {
             cheques::Cheque c = cheque();
             c.amount = Money::fromWhole(260);
             cheques::update(db, b.cheque, c);
         },
         "tblcek", correction, [](const Book& b) { return b.cheque; }, "Tutar: 250,00",
         "Tutar: 260,00"},
        {"cheque deleted", [](Database& db, const Book& b) { cheques::remove(db, b.cheque); },
         "tblcek", deletion, [](const Book& b) { return b.cheque; }, "Tutar: 250,00", ""},
        {"note deleted", [](Database& db, const Book& b) { notes::remove(db, b.note); }, "tblsenet",
         deletion, [](const Book& b) { return b.note; }, "Tutar: 300,00", ""},
        {"product corrected",
         [](Database& db, const Book& b) {
             ProductFields f = products::findByKey(db, b.product)->fields;
             f.salePrice = Money::fromTenThousandths(12345);
             products::update(db, b.product, f);
         },
         "tblstok", correction, [](const Book& b) { return b.product; }, "SatisFiyati: 2,00",
         "SatisFiyati: 1,2345"},
        {"sale prices raised together",
         [](Database& db, const Book&) {
             products::raiseSalePrices(db, products::allProducts, Money::fromWhole(10));
         },
         "tblstok",
         bulkCorrection,
         {},
         "SatisFiyati toplamı: 2,00",
         "SatisFiyati toplamı: 2,20"},
        {"unit price of a customer's lines updated",
         [](Database& db, const Book& b) {
             ledger::reprice(db, b.customer, ledger::Kind::All,
                             {QStringLiteral("EKMEK"), Money::fromWhole(20), QDate(2026, 3, 1),
                              QDate(2026, 3, 31), QDate(2026, 3, 10)});
         },
         "tblislem",
         bulkCorrection,
         {},
         "Borc toplamı: 12,00",
         "Borc toplamı: 20,00"},
        {"every product deleted",
         [](Database& db, const Book&) { products::removeAll(db); },
         "tblstok",
         bulkDeletion,
         {},
         "Kayıt sayısı: 1",
         ""},
    };
    return all;
}

} // namespace

// The trail: what every command that corrects or deletes writes, and the screen that lists it.
class TstTrail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void everyCorrectionAndDeletion_data();
    void everyCorrectionAndDeletion();
    void unchangedRecordWritesNothing();
    void trailCannotBeChanged();
    void screenListsAndFilters();
    void putBackGivesTheBalancesBeforeTheDeletion();
    void putBackRestoresThePostingLink();

private:
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScreenRegistry> screens_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    Book book_;
};

void TstTrail::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 3, 10), QTime(14, 5, 9)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    screens_ = std::make_unique<ScreenRegistry>();
    prompts_ = std::make_unique<ScriptedPrompts>();
    Database& d = db();
    CustomerFields ali;
    ali.adi = QStringLiteral("ALİ");
    book_.customer = customers::add(d, ali, Money::fromWhole(100));
    book_.line = ledger::add(d, book_.customer, creditLine(Money::fromWhole(12)));
    SupplierFields supplier;
    supplier.adi = QStringLiteral("TOPTANCI");
    book_.supplier = suppliers::add(d, supplier);
    book_.supplierLine =
        suppliers::addDebt(d, book_.supplier,
                           {QString(), QStringLiteral("FATURA"), Money::fromWhole(40),
                            QDate(2026, 3, 1), QTime(9, 0), QDate()});
    book_.cash =
        cashbook::post(d, {QDate(2026, 3, 3), QTime(9, 0), cashbook::Direction::In,
                           QStringLiteral("Nakit"), QStringLiteral("KİRA"), Money::fromWhole(5)});
    book_.cheque = cheques::add(d, cheque());
    book_.note = notes::add(d, note());
    ProductFields product;
    product.name = QStringLiteral("ÇAY");
    product.salePrice = Money::fromWhole(2);
    book_.product = products::add(d, product);
    setRunRole(QStringLiteral("Yetkili"));
}

void TstTrail::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    setRunRole(QString());
    prompts_.reset();
    screens_.reset();
    folder_.reset();
    clock_.reset();
}

void TstTrail::everyCorrectionAndDeletion_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(cases().size()); ++i)
        QTest::newRow(cases().at(i).name) << i;
}

void TstTrail::everyCorrectionAndDeletion() {
    QFETCH(int, index);
    const Case& c = cases().at(index);
    {
        const trail::CommandScope command(QStringLiteral("Komut %1").arg(index));
        c.command(db(), book_);
    }
    const RowSet rows = db().query(QStringLiteral("SELECT * FROM change_trail ORDER BY trail_key"));
    // A customer or supplier goes with its lines: one row for them, one for the record.
    const bool withLines = c.table == QLatin1String("tblmusteri") && c.action == trail::deletion;
    QCOMPARE(rows.recordCount(), withLines ? 2 : 1);
    if (withLines) {
        QCOMPARE(rows.row(0).text(QStringLiteral("action")), trail::bulkDeletion);
        QCOMPARE(rows.row(0).text(QStringLiteral("before_values")),
                 QStringLiteral("Müşteri %1 işlemleri\nKayıt sayısı: 2\nBorc toplamı: 112,00\n"
                                "Tahsilat toplamı: 0,00")
                     .arg(book_.customer));
    }
    const RowRef row = rows.row(rows.recordCount() - 1);
    QCOMPARE(row.text(QStringLiteral("table_name")), QString::fromLatin1(c.table));
    QCOMPARE(row.text(QStringLiteral("action")), c.action);
    QCOMPARE(row.text(QStringLiteral("command")), QStringLiteral("Komut %1").arg(index));
    QCOMPARE(row.text(QStringLiteral("role")), QStringLiteral("Yetkili"));
    QCOMPARE(row.date(QStringLiteral("happened_on")), QDate(2026, 3, 10));
    QCOMPARE(row.text(QStringLiteral("happened_at")), QStringLiteral("14:05:09"));
    if (c.key)
        QCOMPARE(row.integer(QStringLiteral("record_key")), c.key(book_));
    else
        QVERIFY(row.isNull(QStringLiteral("record_key")));
    // The field names are the engine's: a server gives them in lower case.
    const Qt::CaseSensitivity names =
        folder_->server().isEmpty() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QStringList before = row.text(QStringLiteral("before_values")).split(u'\n');
    QVERIFY2(std::any_of(before.cbegin(), before.cend(),
                         [&](const QString& l) {
                             return l.startsWith(QString::fromUtf8(c.before), names);
                         }),
             qPrintable(row.text(QStringLiteral("before_values"))));
    const QString after = row.text(QStringLiteral("after_values"));
    if (QByteArray(c.after).isEmpty())
        QCOMPARE(after, QString());
    else
        QVERIFY2(after.split(u'\n').contains(QString::fromUtf8(c.after), names), qPrintable(after));
    // One field per changed column: a correction lists as many before as after.
    if (c.action == trail::correction)
        QCOMPARE(after.split(u'\n').size(), before.size());
}

void TstTrail::unchangedRecordWritesNothing() {
    products::update(db(), book_.product, products::findByKey(db(), book_.product)->fields);
    QCOMPARE(db().query(QStringLiteral("SELECT * FROM change_trail")).recordCount(), 0);
}

void TstTrail::trailCannotBeChanged() {
    cheques::remove(db(), book_.cheque);
    QVERIFY_THROWS_EXCEPTION(
        DatabaseError, db().execute(QStringLiteral("UPDATE change_trail SET before_values = ''")));
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             db().execute(QStringLiteral("DELETE FROM change_trail")));
    QCOMPARE(db().query(QStringLiteral("SELECT * FROM change_trail")).recordCount(), 1);
}

void TstTrail::screenListsAndFilters() {
    // Commands given through controls carry their window's title and their own text.
    QPushButton remove(QStringLiteral("&Sil"));
    remove.setWindowTitle(QStringLiteral("Çek Defteri"));
    connectCommand(&remove, &QPushButton::clicked, &remove,
                   [this] { cheques::remove(db(), book_.cheque); });
    remove.click();
    QPushButton removeNote(QStringLiteral("Sil"));
    removeNote.setWindowTitle(QStringLiteral("Senet Defteri"));
    connectCommand(&removeNote, &QPushButton::clicked, &removeNote,
                   [this] { notes::remove(db(), book_.note); });
    clock_->clock().set(QDateTime(QDate(2026, 3, 11), QTime(8, 0)));
    removeNote.click();

    frmislemgunlugu& screen = screens_->islemgunlugu();
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            auto* grid = screen.findChild<QTableView*>(QStringLiteral("grd_gunluk"));
            QCOMPARE(grid->model()->rowCount(), 2);
            // The latest first.
            QCOMPARE(grid->model()->index(0, 3).data().toString(),
                     QStringLiteral("Senet Defteri: Sil"));
            QCOMPARE(grid->model()->index(1, 3).data().toString(),
                     QStringLiteral("Çek Defteri: Sil"));
            QCOMPARE(grid->model()->index(1, 0).data().toString(), QStringLiteral("10.03.2026"));
            auto* tables = screen.findChild<QComboBox*>(QStringLiteral("cmb_tablo"));
            QCOMPARE(tables->count(), 3);
            tables->setCurrentIndex(tables->findText(QStringLiteral("tblcek")));
            QTest::keyClick(screen.findChild<QPushButton*>(QStringLiteral("btn_listele")),
                            Qt::Key_Space);
            QCOMPARE(grid->model()->rowCount(), 1);
            tables->setCurrentIndex(0);
            auto* search = screen.findChild<QLineEdit*>(QStringLiteral("edt_ara"));
            QTest::keyClicks(search, QStringLiteral("300,00"));
            QTest::keyClick(search, Qt::Key_Return);
            QCOMPARE(grid->model()->rowCount(), 1);
            QCOMPARE(grid->model()->index(0, 5).data().toString(), QStringLiteral("tblsenet"));
            search->clear();
            auto* last = screen.findChild<QDateEdit*>(QStringLiteral("dt_son"));
            last->setDate(QDate(2026, 3, 10));
            QTest::keyClick(search, Qt::Key_Return);
            QCOMPARE(grid->model()->rowCount(), 1);
            // Exported as listed, read back.
            const QString sheet = folder_->file(QStringLiteral("gunluk.xlsx"));
            prompts_->answerFile(sheet);
            screen.findChild<QPushButton*>(QStringLiteral("btn_excel"))->click();
            const FileTable written = tablefile::readWorkbook(sheet);
            QCOMPARE(written.size(), 2);
            QCOMPARE(written.at(1).cells.at(3).text, QStringLiteral("Çek Defteri: Sil"));
            screen.reject();
        });
}

namespace {

QList<std::pair<qint64, qint64>> balances(qint64 customer) {
    const RowSet rows = db().query(
        QStringLiteral(
            "SELECT Sirano, YuruyenBakiye FROM tblislem WHERE Islemid=:m ORDER BY Sirano"),
        {{QStringLiteral("m"), customer}});
    QList<std::pair<qint64, qint64>> out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out.append({rows.row(i).integer(QStringLiteral("Sirano")),
                    rows.row(i).money(QStringLiteral("YuruyenBakiye")).tenThousandths()});
    return out;
}

qint64 lastTrailKey() {
    return db()
        .query(QStringLiteral("SELECT MAX(trail_key) AS k FROM change_trail"))
        .row(0)
        .integer(QStringLiteral("k"));
}

} // namespace

void TstTrail::putBackGivesTheBalancesBeforeTheDeletion() {
    ledger::Line later = creditLine(Money::fromWhole(5));
    later.tarih = QDate(2026, 3, 5);
    later.aciklama = QStringLiteral("İKİ SATIR\nAÇIKLAMA");
    ledger::add(db(), book_.customer, later);
    const auto before = balances(book_.customer);
    QCOMPARE(before.size(), 3);
    ledger::remove(db(), book_.line);
    QVERIFY(balances(book_.customer) != before);

    frmislemgunlugu& screen = screens_->islemgunlugu();
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            auto* grid = screen.findChild<QTableView*>(QStringLiteral("grd_gunluk"));
            QCOMPARE(grid->model()->rowCount(), 1);
            grid->setCurrentIndex(grid->model()->index(0, 0));
            prompts_->answer(Prompts::Yes);
            prompts_->answer(Prompts::Ok);
            QTest::keyClick(screen.findChild<QPushButton*>(QStringLiteral("btn_gerial")),
                            Qt::Key_Space);
            QCOMPARE(prompts_->shown().at(0).text,
                     QStringLiteral(
                         "tblislem tablosundan silinen %1 numaralı kayıt geri alınacak. Devam "
                         "edilsin mi?")
                         .arg(book_.line));
            QCOMPARE(prompts_->last().text, QStringLiteral("Kayıt geri alındı."));
            // The putting back is itself a trail row, listed first.
            QCOMPARE(grid->model()->rowCount(), 2);
            QCOMPARE(grid->model()->index(0, 4).data().toString(), trail::putBack);
            // The deletion cannot be put back twice.
            grid->setCurrentIndex(grid->model()->index(1, 0));
            prompts_->answer(Prompts::Yes);
            prompts_->answer(Prompts::Ok);
            screen.findChild<QPushButton*>(QStringLiteral("btn_gerial"))->click();
            QCOMPARE(prompts_->last().text,
                     QStringLiteral("Bu kayıt zaten yerinde; geri alınacak bir şey yok."));
            screen.reject();
        });
    QCOMPARE(balances(book_.customer), before);
    const RowSet line = db().query(QStringLiteral("SELECT * FROM tblislem WHERE Sirano=:k"),
                                   {{QStringLiteral("k"), book_.line}});
    QCOMPARE(line.row(0).text(QStringLiteral("Yapilan")), QStringLiteral("EKMEK"));
    QCOMPARE(line.row(0).money(QStringLiteral("Borc")), Money::fromWhole(12));
    QCOMPARE(line.row(0).date(QStringLiteral("Tarih")), QDate(2026, 3, 2));
    // A value over two lines comes back whole.
    const qint64 laterKey = before.last().first;
    ledger::remove(db(), laterKey);
    putback::run(db(), lastTrailKey());
    QCOMPARE(db().query(QStringLiteral("SELECT Aciklama FROM tblislem WHERE Sirano=:k"),
                        {{QStringLiteral("k"), laterKey}})
                 .row(0)
                 .text(QStringLiteral("Aciklama")),
             QStringLiteral("İKİ SATIR\nAÇIKLAMA"));
    QCOMPARE(balances(book_.customer), before);
}

void TstTrail::putBackRestoresThePostingLink() {
    ledger::Line collection;
    collection.yapilan = QStringLiteral("TAHSİLAT");
    collection.tarih = QDate(2026, 3, 4);
    collection.tahsilat = Money::fromWhole(20);
    const qint64 source = ledger::add(db(), book_.customer, collection);
    const qint64 posting =
        cashbook::post(db(),
                       {QDate(2026, 3, 4), QTime(9, 0), cashbook::Direction::In,
                        QStringLiteral("Nakit"), QStringLiteral("ALİ"), Money::fromWhole(20)},
                       cashbook::Source{cashbook::SourceKind::Collection, source});
    const cashbook::Source link{cashbook::SourceKind::Collection, source};
    // The posting alone, put back: its link comes with it.
    cashbook::removeRow(db(), posting);
    QCOMPARE(cashbook::find(db(), link), std::nullopt);
    putback::run(db(), lastTrailKey());
    QCOMPARE(cashbook::find(db(), link), std::optional<qint64>(posting));
    // The collection deleted with its posting: the posting first, then the line finds it.
    ledger::remove(db(), source);
    const RowSet deletions =
        db().query(QStringLiteral("SELECT trail_key, table_name FROM change_trail WHERE "
                                  "action='Silme' ORDER BY trail_key DESC LIMIT 2"));
    const auto keyOf = [&](const char* table) {
        for (int i = 0; i < deletions.recordCount(); ++i)
            if (deletions.row(i).text(QStringLiteral("table_name")) == QLatin1String(table))
                return deletions.row(i).integer(QStringLiteral("trail_key"));
        return qint64(0);
    };
    putback::run(db(), keyOf("tblkasa"));
    QCOMPARE(cashbook::find(db(), link), std::nullopt);
    putback::run(db(), keyOf("tblislem"));
    QCOMPARE(cashbook::find(db(), link), std::optional<qint64>(posting));
    // A line of a deleted customer cannot come back.
    ledger::remove(db(), source);
    customers::remove(db(), book_.customer);
    const RowSet lastLine =
        db().query(QStringLiteral("SELECT trail_key FROM change_trail WHERE action='Silme' AND "
                                  "table_name='tblislem' ORDER BY trail_key DESC "
                                  "LIMIT 1"));
    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument,
        putback::run(db(), lastLine.row(0).integer(QStringLiteral("trail_key"))));
}

TELLAVO_TEST_CLASS(TstTrail)
#include "tst_trail.moc"
