#include "service/datacheck.h"

#include "cash/cashbook.h"
#include "data/runningbalance.h"
#include "data/schema.h"

#include <QHash>
#include <exception>
#include <thread>

namespace datacheck {

namespace {

QString moneyText(Money amount) {
    return amount.toText(amount.tenThousandths() % 100 == 0 ? 2 : 4);
}

struct Owner {
    QString name;
    bool computed = false;
};

// One kind of account book as the check walks it.
struct BookCheck {
    const runningbalance::Book& book;
    QString ownerWord; // "Müşteri"
    QString lineWord;  // "işlem"
    QString namesSql;  // key, name and flag of every owner
    Finding::Repair repair;
};

QHash<qint64, Owner> ownersOf(Database& db, const BookCheck& check) {
    QHash<qint64, Owner> owners;
    const RowSet rows = db.query(check.namesSql);
    owners.reserve(rows.recordCount());
    for (int i = 0; i < rows.recordCount(); ++i) {
        const RowRef row = rows.row(i);
        owners.insert(
            row.integer(QStringLiteral("k")),
            Owner{row.text(QStringLiteral("n")).trimmed(), row.boolean(QStringLiteral("f"))});
    }
    return owners;
}

void checkBalances(Database& db, const BookCheck& check, Report& report) {
    const QHash<qint64, Owner> owners = ownersOf(db, check);
    runningbalance::walkBook(db, check.book, [&](const runningbalance::OwnerWalk& walk) {
        report.linesWalked += walk.lines;
        const auto found = owners.constFind(walk.owner);
        const QString owner = QStringLiteral("%1 %2").arg(check.ownerWord).arg(walk.owner);
        if (found == owners.cend()) {
            report.findings << Finding{
                QStringLiteral("%1 kaydı olmayan satırlar").arg(check.ownerWord),
                QStringLiteral("%1, %2 satır").arg(owner).arg(walk.lines),
                QStringLiteral("%1 yok").arg(check.ownerWord.toLower()),
                QString(),
                Finding::Repair::None,
                0};
            return;
        }
        const QString named = QStringLiteral("%1 %2").arg(owner, found->name).trimmed();
        if (!walk.readable) {
            report.findings << Finding{QStringLiteral("Yürüyen bakiye hesaplanamıyor"),
                                       named,
                                       QStringLiteral("okunamayan tutar"),
                                       QString(),
                                       Finding::Repair::None,
                                       0};
            return;
        }
        if (found->computed && walk.wrong > 0) {
            report.findings << Finding{
                QStringLiteral("Yürüyen bakiye (%1 satırda yanlış)").arg(walk.wrong),
                QStringLiteral("%1, %2 %3 (%4)")
                    .arg(named, check.lineWord)
                    .arg(walk.firstWrongKey)
                    .arg(walk.firstWrongDate.toString(QStringLiteral("dd.MM.yyyy"))),
                walk.firstWrongStored ? moneyText(*walk.firstWrongStored) : QStringLiteral("boş"),
                moneyText(walk.firstWrongRight),
                check.repair,
                walk.owner};
        } else if (!found->computed && walk.wrong == 0) {
            report.findings << Finding{QStringLiteral("Bakiye hesaplandı işareti"),
                                       named,
                                       QStringLiteral("hesaplanmadı"),
                                       QStringLiteral("hesaplandı"),
                                       check.repair,
                                       walk.owner};
        }
    });
}

// One table of links from postings to their sources: a posting's own source, or a source that
// shares the posting of the cheque or note it was taken from.
void checkLinksOf(Database& db, const QString& links, Report& report) {
    // A file never opened by the program has no cash book yet, and so no links.
    if (!db.canPrepare(
            QStringLiteral("SELECT k.Kimlik, s.posting_key FROM tblkasa k, %1 s").arg(links)))
        return;
    const RowSet withoutPosting = db.query(
        QStringLiteral(
            "SELECT s.posting_key AS p, s.source_kind AS kind, s.source_key AS source FROM "
            "%1 s WHERE NOT EXISTS (SELECT 1 FROM tblkasa k WHERE k.Kimlik = "
            "s.posting_key) ORDER BY s.posting_key")
            .arg(links));
    for (int i = 0; i < withoutPosting.recordCount(); ++i) {
        const RowRef row = withoutPosting.row(i);
        report.findings << Finding{
            QStringLiteral("Kasa kaydı silinmiş kaynak"),
            QStringLiteral("%1 %2").arg(row.text(QStringLiteral("kind")),
                                        row.text(QStringLiteral("source"))),
            QStringLiteral("kasa kaydı %1").arg(row.text(QStringLiteral("p"))),
            QStringLiteral("kasa kaydı yok")};
    }
    QStringList kinds;
    for (const cashbook::SourceTable& source : cashbook::sourceTables()) {
        kinds << source.kind;
        if (!db.canPrepare(QStringLiteral("SELECT %1 FROM %2").arg(source.key, source.table)))
            continue;
        const RowSet orphans = db.query(
            QStringLiteral("SELECT s.posting_key AS p, s.source_key AS source FROM %1 s "
                           "WHERE s.source_kind = :kind AND NOT EXISTS (SELECT 1 FROM %2 t WHERE "
                           "t.%3 = s.source_key) ORDER BY s.posting_key")
                .arg(links, source.table, source.key),
            {{QStringLiteral("kind"), source.kind}});
        for (int i = 0; i < orphans.recordCount(); ++i) {
            const RowRef row = orphans.row(i);
            report.findings << Finding{
                QStringLiteral("Kaynağı silinmiş kasa kaydı"),
                QStringLiteral("kasa kaydı %1").arg(row.text(QStringLiteral("p"))),
                QStringLiteral("%1 %2").arg(source.kind, row.text(QStringLiteral("source"))),
                QStringLiteral("%1 kaydı yok").arg(source.table)};
        }
    }
    const RowSet unknown =
        db.query(QStringLiteral("SELECT posting_key AS p, source_kind AS kind FROM "
                                "%1 ORDER BY posting_key")
                     .arg(links));
    for (int i = 0; i < unknown.recordCount(); ++i) {
        const RowRef row = unknown.row(i);
        if (!kinds.contains(row.text(QStringLiteral("kind"))))
            report.findings << Finding{
                QStringLiteral("Bilinmeyen kaynak türü"),
                QStringLiteral("kasa kaydı %1").arg(row.text(QStringLiteral("p"))),
                row.text(QStringLiteral("kind")), QString()};
    }
}

void checkPostingLinks(Database& db, Report& report) {
    checkLinksOf(db, QStringLiteral("cash_posting_source"), report);
    checkLinksOf(db, QStringLiteral("cash_posting_share"), report);
}

void checkProductLines(Database& db, Report& report) {
    struct Lines {
        const char* table;
        const char* owners;
        const char* ownerKey;
        const char* what;
    };
    const Lines kinds[] = {
        {"tblislemdetay", "tblislem", "Sirano", "Borç satırı olmayan ürün satırı"},
        {"tdislemdetay", "tbltedarikciislem", "Kimlik", "Faturası olmayan ürün satırı"},
    };
    for (const Lines& kind : kinds) {
        const QString table = QString::fromLatin1(kind.table);
        if (!db.canPrepare(QStringLiteral("SELECT Kimlik, FaturaKimlik FROM %1").arg(table)))
            continue;
        const RowSet orphans = db.query(
            QStringLiteral("SELECT d.Kimlik AS k, d.FaturaKimlik AS f FROM %1 d WHERE NOT EXISTS "
                           "(SELECT 1 FROM %2 o WHERE o.%3 = d.FaturaKimlik) ORDER BY d.Kimlik")
                .arg(table, QString::fromLatin1(kind.owners), QString::fromLatin1(kind.ownerKey)));
        for (int i = 0; i < orphans.recordCount(); ++i) {
            const RowRef row = orphans.row(i);
            report.findings << Finding{
                QString::fromUtf8(kind.what),
                QStringLiteral("%1 %2").arg(table, row.text(QStringLiteral("k"))),
                QStringLiteral("%1 %2").arg(QString::fromLatin1(kind.owners),
                                            row.text(QStringLiteral("f"))),
                QStringLiteral("kayıt yok")};
        }
    }
}

void checkMoneyCells(Database& db, Report& report) {
    for (const schema::DamagedCell& cell : schema::damagedMoneyCells(db))
        report.findings << Finding{
            QStringLiteral("Bozuk para değeri"),
            QStringLiteral("%1 kayıt %2, %3").arg(cell.table).arg(cell.row).arg(cell.column),
            QStringLiteral("'%1' (%2)").arg(cell.value, cell.type), QStringLiteral("tam sayı")};
}

void checkIntegrity(Database& db, Report& report, Integrity integrity) {
    for (const QString& problem : schema::integrityProblems(db, integrity == Integrity::Full))
        report.findings << Finding{QStringLiteral("Veritabanı bütünlüğü"), QString(), problem,
                                   QStringLiteral("ok")};
}

void checkCells(Database& db, Report& report, Integrity integrity) {
    checkMoneyCells(db, report);
    checkIntegrity(db, report, integrity);
}

} // namespace

int Report::repairable() const {
    return static_cast<int>(std::count_if(findings.cbegin(), findings.cend(), [](const Finding& f) {
        return f.repair != Finding::Repair::None;
    }));
}

Report run(Database& db, Integrity integrity) {
    Report report;
    // Every cell of the file is read twice over, by the Money check and by the engine's own
    // check; they read on a second connection beside the walks, which use the first. Where
    // there is no second connection they read after the walks.
    Report cells;
    std::exception_ptr cellFailure;
    std::unique_ptr<Database> reader = schema::openSecondReader(db);
    std::jthread cellCheck;
    if (reader)
        cellCheck = std::jthread([&cells, &cellFailure, &reader, integrity] {
            try {
                checkCells(*reader, cells, integrity);
            } catch (...) {
                cellFailure = std::current_exception();
            }
        });
    const BookCheck books[] = {
        {runningbalance::customerLedger(), QStringLiteral("Müşteri"), QStringLiteral("işlem"),
         QStringLiteral(
             "SELECT Sirano AS k, COALESCE(Adi, '') || ' ' || COALESCE(Soyadi, '') AS n, "
             "YuruyenBakiyeHesapla AS f FROM tblmusteri"),
         Finding::Repair::CustomerBalances},
        {runningbalance::supplierLedger(), QStringLiteral("Tedarikçi"), QStringLiteral("işlem"),
         QStringLiteral("SELECT Kimlik AS k, COALESCE(Adi, '') AS n, YuruyenBakiyeHesapla AS f "
                        "FROM tbltedarikci"),
         Finding::Repair::SupplierBalances},
    };
    for (const BookCheck& book : books)
        checkBalances(db, book, report);
    checkPostingLinks(db, report);
    checkProductLines(db, report);
    if (reader)
        cellCheck.join();
    else
        checkCells(db, cells, integrity);
    if (cellFailure)
        std::rethrow_exception(cellFailure);
    report.findings << cells.findings;
    return report;
}

int repair(Database& db, const Report& report) {
    Transaction transaction(db);
    int repaired = 0;
    for (const Finding& finding : report.findings) {
        if (finding.repair == Finding::Repair::None)
            continue;
        const runningbalance::Book& book = finding.repair == Finding::Repair::CustomerBalances
                                               ? runningbalance::customerLedger()
                                               : runningbalance::supplierLedger();
        // A walk from scratch, whatever the flag said.
        runningbalance::recompute(db, book, finding.owner);
        ++repaired;
    }
    transaction.commit();
    return repaired;
}

} // namespace datacheck
