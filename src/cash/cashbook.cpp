#include "cash/cashbook.h"

#include "common/trail.h"
#include "data/clock.h"
#include "data/schema.h"
#include "data/turkish.h"

namespace cashbook {

namespace {

QString sourceKindText(SourceKind kind) {
    switch (kind) {
    case SourceKind::Collection:
        return QStringLiteral("tahsilat");
    case SourceKind::SupplierPayment:
        return QStringLiteral("tedarikci_odeme");
    case SourceKind::CashSale:
        return QStringLiteral("pesin_satis");
    case SourceKind::Cheque:
        return QStringLiteral("cek");
    case SourceKind::ChequeOut:
        return QStringLiteral("cek_cikan");
    case SourceKind::Note:
        return QStringLiteral("senet");
    case SourceKind::NoteOut:
        return QStringLiteral("senet_cikan");
    }
    Q_UNREACHABLE();
}

QString directionText(Direction direction) {
    return direction == Direction::In ? moneyIn : moneyOut;
}

// The stored forms of one posting's values, shared by the insert and the hand correction.
Params entryParams(const Entry& entry) {
    // Both amount columns are given a value: 50 in becomes giren 50 and cikan 0, 50 out the
    // reverse. An update therefore also clears the column a row used before.
    const bool in = entry.direction == Direction::In;
    return {{QStringLiteral("tarih"), entry.date},
            {QStringLiteral("saat"), entry.time},
            {QStringLiteral("tur"), directionText(entry.direction)},
            {QStringLiteral("tip"), entry.type},
            {QStringLiteral("aciklama"), entry.description},
            {QStringLiteral("giren"), in ? entry.amount : Money()},
            {QStringLiteral("cikan"), in ? Money() : entry.amount}};
}

// The names kind and key have to match the placeholders in the statements of post and find.
Params sourceParams(const Source& source) {
    return {{QStringLiteral("kind"), sourceKindText(source.kind)},
            {QStringLiteral("key"), source.key}};
}

// Runs a change on the source's posting; false when the source was not posted.
bool changePosting(Database& db, const Source& source, const QString& sql, Params params) {
    Transaction transaction(db);
    const std::optional<qint64> posting = find(db, source);
    if (!posting)
        return false;
    params.emplace_back(QStringLiteral("posting"), *posting);
    trail::Change change(db, QStringLiteral("tblkasa"), QStringLiteral("Kimlik"), *posting);
    db.execute(sql, params);
    change.record();
    transaction.commit();
    return true;
}

// A placeholder can stand only for a value, not for a column, so the column name is put into the
// text; correctIn and correctOut pass fixed names. Tur and the other amount column are left as
// they are.
bool correct(Database& db, const Source& source, const QString& column, Money amount,
             const QDate& date, const QTime& time) {
    return changePosting(db, source,
                         QStringLiteral("UPDATE tblkasa SET %1=:amount, Tarih=:tarih, Saat=:saat "
                                        "WHERE Kimlik=:posting")
                             .arg(column),
                         {{QStringLiteral("amount"), amount},
                          {QStringLiteral("tarih"), date},
                          {QStringLiteral("saat"), time}});
}

// The WHERE condition of the list and its totals.
QString listCondition(const Filter& filter, Params& params) {
    // The ESCAPE clause names the backslash as the sign that makes a typed % or _ literal; the
    // doubled backslash in the C++ text reaches SQL as one.
    QStringList conditions{QStringLiteral("Tarih BETWEEN :ilk AND :son"),
                           QStringLiteral("turkish_fold(Aciklama) LIKE :aciklama ESCAPE '\\'")};
    // This assignment replaces whatever params held, so a caller may add values of its own only
    // after the call.
    params = {{QStringLiteral("ilk"), filter.from},
              {QStringLiteral("son"), filter.to},
              {QStringLiteral("aciklama"), turkish::prefixPattern(filter.descriptionPrefix)}};
    // Each optional condition is added together with its value, so text and params stay in step.
    // Direction In with type "Kart" adds Tur=:tur and Tip=:tip; without either, only the date and
    // description conditions remain.
    if (filter.direction) {
        conditions << QStringLiteral("Tur=:tur");
        params.emplace_back(QStringLiteral("tur"), directionText(*filter.direction));
    }
    if (filter.type) {
        conditions << QStringLiteral("Tip=:tip");
        params.emplace_back(QStringLiteral("tip"), *filter.type);
    }
    return conditions.join(QStringLiteral(" AND "));
}

// A SUM without GROUP BY gives one row even when nothing matches, so row(0) exists. The queries
// passed in must name their sums ToplamGiren and ToplamCikan.
Totals totalsOf(const RowSet& sums) {
    return {sums.row(0).money(QStringLiteral("ToplamGiren")),
            sums.row(0).money(QStringLiteral("ToplamCikan"))};
}

} // namespace

const QList<SourceTable>& sourceTables() {
    static const QList<SourceTable> tables{
        {sourceKindText(SourceKind::Collection), QStringLiteral("tblislem"),
         QStringLiteral("Sirano")},
        {sourceKindText(SourceKind::SupplierPayment), QStringLiteral("tbltedarikciislem"),
         QStringLiteral("Kimlik")},
        {sourceKindText(SourceKind::CashSale), QStringLiteral("tblpesinislem"),
         QStringLiteral("Kimlik")},
        {sourceKindText(SourceKind::Cheque), QStringLiteral("tblcek"), QStringLiteral("Kimlik")},
        {sourceKindText(SourceKind::ChequeOut), QStringLiteral("tblcek"), QStringLiteral("Kimlik")},
        {sourceKindText(SourceKind::Note), QStringLiteral("tblsenet"), QStringLiteral("Kimlik")},
        {sourceKindText(SourceKind::NoteOut), QStringLiteral("tblsenet"), QStringLiteral("Kimlik")},
    };
    return tables;
}

qint64 post(Database& db, const Entry& entry, const std::optional<Source>& source) {
    Transaction transaction(db);
    db.execute(QStringLiteral("INSERT INTO tblkasa (Tarih, Saat, Tur, Tip, Aciklama, Giren, Cikan) "
                              "VALUES (:tarih, :saat, :tur, :tip, :aciklama, :giren, :cikan)"),
               entryParams(entry));
    // Read before the link is inserted, because that insert could change the last id.
    const qint64 posting = db.lastInsertId();
    // An entry made by hand has no source and gets no link, so find never leads to it.
    if (source) {
        Params params = sourceParams(*source);
        params.emplace_back(QStringLiteral("posting"), posting);
        db.execute(QStringLiteral("INSERT INTO cash_posting_source (posting_key, source_kind, "
                                  "source_key) VALUES (:posting, :kind, :key)"),
                   params);
    }
    transaction.commit();
    return posting;
}

// Kind and key are matched together, as records of different kinds may carry the same number:
// collection 7 and cheque 7 have separate postings.
std::optional<qint64> find(Database& db, const Source& source) {
    const RowSet link = db.query(QStringLiteral("SELECT posting_key FROM cash_posting_source "
                                                "WHERE source_kind=:kind AND source_key=:key"),
                                 sourceParams(source));
    if (link.isEmpty())
        return std::nullopt;
    return link.row(0).integer(QStringLiteral("posting_key"));
}

std::optional<qint64> findMoney(Database& db, const Source& source) {
    if (const std::optional<qint64> own = find(db, source))
        return own;
    const RowSet share = db.query(QStringLiteral("SELECT posting_key FROM cash_posting_share "
                                                 "WHERE source_kind=:kind AND source_key=:key"),
                                  sourceParams(source));
    if (share.isEmpty())
        return std::nullopt;
    return share.row(0).integer(QStringLiteral("posting_key"));
}

namespace {
void share(Database& db, const Source& source, qint64 posting) {
    Params params = sourceParams(source);
    params.emplace_back(QStringLiteral("posting"), posting);
    db.execute(QStringLiteral("INSERT INTO cash_posting_share (source_kind, source_key, "
                              "posting_key) VALUES (:kind, :key, :posting)"),
               params);
}
} // namespace

qint64 postOnce(Database& db, const Entry& entry, const Source& source, const Source& paper) {
    Transaction transaction(db);
    qint64 posting = 0;
    if (const std::optional<qint64> papers = findMoney(db, paper)) {
        posting = *papers;
        share(db, source, posting);
    } else {
        posting = post(db, entry, source);
        share(db, paper, posting);
    }
    transaction.commit();
    return posting;
}

// Sets Giren alone, so it fits a posting that was made with Direction::In; correctOut is its
// counterpart for Cikan.
bool correctIn(Database& db, const Source& source, Money amount, const QDate& date,
               const QTime& time) {
    return correct(db, source, QStringLiteral("Giren"), amount, date, time);
}

bool correctOut(Database& db, const Source& source, Money amount, const QDate& date,
                const QTime& time) {
    return correct(db, source, QStringLiteral("Cikan"), amount, date, time);
}

// The database does the subtraction, so the old amount need not be read first: 100 reduced by 30
// leaves 70. Date and time stay, and the row remains even when the amount reaches zero.
bool reduce(Database& db, const Source& source, Money by) {
    return changePosting(db, source,
                         QStringLiteral("UPDATE tblkasa SET Giren=Giren-:by WHERE Kimlik=:posting"),
                         {{QStringLiteral("by"), by}});
}

bool remove(Database& db, const Source& source) {
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM cash_posting_share WHERE source_kind=:kind AND "
                              "source_key=:key"),
               sourceParams(source));
    const std::optional<qint64> posting = find(db, source);
    if (posting)
        removeRow(db, *posting);
    transaction.commit();
    return posting.has_value();
}

void ensureTables(Database& db) {
    schema::ensureCashBook(db);
}

void update(Database& db, qint64 key, const Entry& entry) {
    Params params = entryParams(entry);
    params.emplace_back(QStringLiteral("kimlik"), key);
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblkasa"), QStringLiteral("Kimlik"), key);
    db.execute(
        QStringLiteral("UPDATE tblkasa SET Tarih=:tarih, Saat=:saat, Tur=:tur, Tip=:tip, "
                       "Aciklama=:aciklama, Giren=:giren, Cikan=:cikan WHERE Kimlik=:kimlik"),
        params);
    change.record();
    transaction.commit();
}

void removeRow(Database& db, qint64 key) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tblkasa"), QStringLiteral("Kimlik"), key);
    // The posting's source goes with its deletion, so that a put-back posting finds it again.
    const RowSet link = db.query(QStringLiteral("SELECT source_kind, source_key FROM "
                                                "cash_posting_source WHERE posting_key=:kimlik"),
                                 {{QStringLiteral("kimlik"), key}});
    if (!link.isEmpty())
        change.addNote(trail::sourceNote,
                       QStringLiteral("%1 %2").arg(link.row(0).text(QStringLiteral("source_kind")),
                                                   link.row(0).text(QStringLiteral("source_key"))));
    db.execute(QStringLiteral("DELETE FROM cash_posting_source WHERE posting_key=:kimlik"),
               {{QStringLiteral("kimlik"), key}});
    db.execute(QStringLiteral("DELETE FROM cash_posting_share WHERE posting_key=:kimlik"),
               {{QStringLiteral("kimlik"), key}});
    db.execute(QStringLiteral("DELETE FROM tblkasa WHERE Kimlik=:kimlik"),
               {{QStringLiteral("kimlik"), key}});
    change.record();
    transaction.commit();
}

bool relink(Database& db, qint64 posting, const QString& kind, qint64 sourceKey) {
    Transaction transaction(db);
    const RowSet taken =
        db.query(QStringLiteral("SELECT 1 FROM cash_posting_source WHERE posting_key=:posting OR "
                                "(source_kind=:kind AND source_key=:key)"),
                 {{QStringLiteral("posting"), posting},
                  {QStringLiteral("kind"), kind},
                  {QStringLiteral("key"), sourceKey}});
    const RowSet there = db.query(QStringLiteral("SELECT 1 FROM tblkasa WHERE Kimlik=:posting"),
                                  {{QStringLiteral("posting"), posting}});
    if (!taken.isEmpty() || there.isEmpty())
        return false;
    db.execute(
        QStringLiteral("INSERT INTO cash_posting_source (posting_key, source_kind, source_key) "
                       "VALUES (:posting, :kind, :key)"),
        {{QStringLiteral("posting"), posting},
         {QStringLiteral("kind"), kind},
         {QStringLiteral("key"), sourceKey}});
    transaction.commit();
    return true;
}

void removeAll(Database& db) {
    Transaction transaction(db);
    trail::recordBulkDeletion(db, QStringLiteral("tblkasa"), QString(), {},
                              {QStringLiteral("Giren"), QStringLiteral("Cikan")},
                              QStringLiteral("Kasa defterinin tüm kayıtları"));
    db.execute(QStringLiteral("DELETE FROM cash_posting_source"));
    db.execute(QStringLiteral("DELETE FROM cash_posting_share"));
    db.execute(QStringLiteral("DELETE FROM tblkasa"));
    transaction.commit();
}

// NULL and empty text both count as missing; rows that already have a type keep it.
void setMissingTypes(Database& db, const QString& type) {
    Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE tblkasa SET Tip=:tip WHERE Tip IS NULL OR Tip=''"),
               {{QStringLiteral("tip"), type}});
    transaction.commit();
}

// Kimlik as the last sort key gives postings of the same second a fixed order.
RowSet list(Database& db, const Filter& filter) {
    Params params;
    const QString condition = listCondition(filter, params);
    return db.query(QStringLiteral("SELECT * FROM tblkasa WHERE ") + condition +
                        QStringLiteral(" ORDER BY Tarih, Saat, Kimlik"),
                    params);
}

// Uses the same condition as list, so for one filter the sums cover the rows that list returns.
Totals listTotals(Database& db, const Filter& filter) {
    Params params;
    const QString condition = listCondition(filter, params);
    return totalsOf(db.query(QStringLiteral("SELECT SUM(Giren) AS ToplamGiren, SUM(Cikan) AS "
                                            "ToplamCikan FROM tblkasa WHERE ") +
                                 condition,
                             params));
}

// Has no date limit. With 500 in and 120 out the answer is 380; without a type the whole table is
// summed.
Money balance(Database& db, const std::optional<QString>& type) {
    const QString sums = QStringLiteral("SELECT SUM(Giren) AS ToplamGiren, SUM(Cikan) AS "
                                        "ToplamCikan FROM tblkasa");
    const Totals totals = type ? totalsOf(db.query(sums + QStringLiteral(" WHERE Tip=:tip"),
                                                   {{QStringLiteral("tip"), *type}}))
                               : totalsOf(db.query(sums));
    return totals.remaining();
}

// Rows whose Tip is still empty are not counted here until setMissingTypes has given them "Nakit".
Totals todaysCash(Database& db) {
    return totalsOf(db.query(QStringLiteral("SELECT SUM(Giren) AS ToplamGiren, SUM(Cikan) AS "
                                            "ToplamCikan FROM tblkasa "
                                            "WHERE Tarih=:bugun AND Tip='Nakit'"),
                             {{QStringLiteral("bugun"), currentClock().today()}}));
}

} // namespace cashbook
