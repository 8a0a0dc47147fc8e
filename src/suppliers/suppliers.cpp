#include "suppliers/suppliers.h"

#include "cash/cashbook.h"
#include "cheques/cheques.h"
#include "common/trail.h"
#include "data/phones.h"
#include "data/turkish.h"
#include "products/productrecords.h"
#include "products/stock.h"

#include <stdexcept>

namespace suppliers {

namespace {

using runningbalance::Position;

// The names must match the placeholders in both add() and update(), which share this list; a new
// column has to be entered in all three places. update() appends the key itself.
Params fieldParams(const SupplierFields& f) {
    return {{QStringLiteral("adi"), f.adi},
            {QStringLiteral("sektoru"), f.sektoru},
            {QStringLiteral("kisiadi"), f.kisiAdi},
            {QStringLiteral("kisisoyadi"), f.kisiSoyadi},
            {QStringLiteral("telefon"), f.telefon},
            {QStringLiteral("cep"), f.cep},
            {QStringLiteral("fax"), f.fax},
            {QStringLiteral("email"), f.email},
            {QStringLiteral("vergidairesi"), f.vergiDairesi},
            {QStringLiteral("verginumarasi"), f.vergiNumarasi},
            {QStringLiteral("adres"), f.adres},
            {QStringLiteral("aciklama"), f.aciklama}};
}

// Shared by addDebt() and correctDebt(), which append the supplier or the line key. The value
// bound as vade is stored in the column OdemeSozuTarihi.
Params debtParams(const Debt& d) {
    return {{QStringLiteral("faturano"), d.faturaNo}, {QStringLiteral("aciklama"), d.aciklama},
            {QStringLiteral("borc"), d.borc},         {QStringLiteral("tarih"), d.tarih},
            {QStringLiteral("saat"), d.saat},         {QStringLiteral("vade"), d.vade}};
}

// A debt line's amount is above zero and its description fits the line's 100 characters.
void requireWritable(const Debt& debt) {
    if (!(debt.borc > Money()))
        throw std::invalid_argument("Borç miktarı sıfırdan büyük olmalıdır.");
    if (debt.aciklama.size() > descriptionLength)
        throw std::invalid_argument("Borç açıklaması 100 karakterden uzun olamaz.");
}

// The text starts with AND, so it can only follow a WHERE that already has a condition. lines()
// and removeAll() both use it, which makes "delete all" under a filter hit the same lines that the
// filter lists.
QString kindCondition(Kind kind) {
    switch (kind) {
    case Kind::Debts:
        return QStringLiteral(" AND Borc > 0");
    case Kind::Payments:
        return QStringLiteral(" AND Odeme > 0");
    case Kind::All:
        break;
    }
    return {};
}

// Orders places by date and then key, as lines() sorts them, so two lines of one day stand in the
// order of their keys. A line without a valid date comes before the dated ones, and two such lines
// are again ordered by key.
bool before(const Position& a, const Position& b) {
    if (a.date != b.date)
        return !a.date.isValid() || (b.date.isValid() && a.date < b.date);
    return a.key < b.key;
}

// Reads either kind of line. For a payment, the description, date and time still land in s.debt,
// and findPayment() and correctPayment() take them from there; only the amount has its own field,
// odeme.
StoredLine lineOf(const RowRef& r) {
    StoredLine s;
    s.key = r.integer(QStringLiteral("Kimlik"));
    s.supplier = r.integer(QStringLiteral("TedarikciKimlik"));
    s.debt = {r.text(QStringLiteral("FaturaNo")), r.text(QStringLiteral("Aciklama")),
              r.money(QStringLiteral("Borc")),    r.date(QStringLiteral("Tarih")),
              r.time(QStringLiteral("Saat")),     r.date(QStringLiteral("OdemeSozuTarihi"))};
    s.odeme = r.money(QStringLiteral("Odeme"));
    return s;
}

// For callers that cannot go on without the line. The word in what opens the message, so
// "Düzeltilecek" gives "Düzeltilecek kayıt bulunamadı...".
StoredLine requireLine(Database& db, qint64 key, const char* what) {
    const std::optional<StoredLine> line = findLine(db, key);
    if (!line)
        throw DatabaseError(
            QStringLiteral("%1 kayıt bulunamadı; başka bir ekranda silinmiş olabilir.")
                .arg(QString::fromUtf8(what)));
    return *line;
}

// An unlimited line is stored with quantity 1, whatever adet holds. raiseExisting() adds the same
// 1 to the stock, and removeInvoiceLine() takes back the stored quantity, so the two cancel out.
Params invoiceParams(const InvoiceLine& l) {
    return {{QStringLiteral("barkodu"), l.barkodu},
            {QStringLiteral("adi"), l.adi},
            {QStringLiteral("birim"), l.birim},
            {QStringLiteral("adet"), l.sinirsiz ? 1.0 : l.adet},
            {QStringLiteral("sinirsiz"), l.sinirsiz},
            {QStringLiteral("alis"), l.alisFiyati},
            {QStringLiteral("satis"), l.satisFiyati},
            {QStringLiteral("alistarihi"), l.alisTarihi},
            {QStringLiteral("sonkullanma"), l.sonKullanmaTarihi},
            {QStringLiteral("alinanyer"), l.alinanYer}};
}

ProductFields productOf(const InvoiceLine& l) {
    ProductFields p;
    p.barcode = l.barkodu;
    p.name = l.adi;
    p.unit = l.birim;
    p.quantity = l.adet;
    p.unlimited = l.sinirsiz;
    p.purchasePrice = l.alisFiyati;
    p.salePrice = l.satisFiyati;
    p.purchaseDate = l.alisTarihi;
    p.expiryDate = l.sonKullanmaTarihi;
    p.boughtFrom = l.alinanYer;
    return products::normalised(p);
}

stock::LineRef invoiceLineRef(qint64 key) {
    return {stock::LineKind::InvoiceLine, key};
}

// The line's product (the one its barcode found, or the one of its name) takes the quantity
// into its stock; an empty barcode and zero prices say nothing about the product and leave
// its own values in place. Answers the product's key.
qint64 raiseExisting(Database& db, const InvoiceLine& line) {
    const std::optional<stock::Product> named = stock::productFor(db, line.product, line.adi);
    const std::optional<products::Found> found =
        named ? products::findByKey(db, named->key) : std::nullopt;
    if (!found)
        throw DatabaseError(
            QStringLiteral("Ürün bulunamadı; başka bir ekranda silinmiş olabilir."));
    ProductFields fields = found->fields;
    if (!line.barkodu.trimmed().isEmpty())
        fields.barcode = line.barkodu;
    if (!line.alisFiyati.isZero())
        fields.purchasePrice = line.alisFiyati;
    if (!line.satisFiyati.isZero())
        fields.salePrice = line.satisFiyati;
    fields.purchaseDate = line.alisTarihi;
    fields.expiryDate = line.sonKullanmaTarihi;
    fields.boughtFrom = line.alinanYer;
    products::update(db, found->key, fields);
    stock::change(db, *named, line.sinirsiz ? 1.0 : line.adet);
    return found->key;
}

} // namespace

// ---- records

qint64 add(Database& db, const SupplierFields& fields) {
    Transaction transaction(db);
    db.execute(QStringLiteral("INSERT INTO tbltedarikci (Adi, Sektoru, KisiAdi, KisiSoyadi, "
                              "Telefon, Cep, Fax, Email, VergiDairesi, VergiNumarasi, Adres, "
                              "Aciklama) VALUES (:adi, :sektoru, :kisiadi, :kisisoyadi, :telefon, "
                              ":cep, :fax, :email, :vergidairesi, :verginumarasi, :adres, "
                              ":aciklama)"),
               fieldParams(fields));
    // Read right after the INSERT, before another statement can insert a row and change it.
    const qint64 kimlik = db.lastInsertId();
    transaction.commit();
    return kimlik;
}

void update(Database& db, qint64 kimlik, const SupplierFields& fields) {
    Params params = fieldParams(fields);
    params.emplace_back(QStringLiteral("kimlik"), kimlik);
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tbltedarikci"), QStringLiteral("Kimlik"), kimlik);
    db.execute(QStringLiteral("UPDATE tbltedarikci SET Adi=:adi, Sektoru=:sektoru, "
                              "KisiAdi=:kisiadi, KisiSoyadi=:kisisoyadi, Telefon=:telefon, "
                              "Cep=:cep, Fax=:fax, Email=:email, VergiDairesi=:vergidairesi, "
                              "VergiNumarasi=:verginumarasi, Adres=:adres, Aciklama=:aciklama "
                              "WHERE Kimlik=:kimlik"),
               params);
    change.record();
    transaction.commit();
}

void remove(Database& db, qint64 kimlik) {
    Transaction transaction(db);
    trail::recordBulkDeletion(
        db, QStringLiteral("tbltedarikciislem"), QStringLiteral("TedarikciKimlik=:tedarikci"),
        {{QStringLiteral("tedarikci"), kimlik}}, {QStringLiteral("Borc"), QStringLiteral("Odeme")},
        QStringLiteral("Tedarikçi %1 işlemleri").arg(kimlik));
    trail::Change change(db, QStringLiteral("tbltedarikci"), QStringLiteral("Kimlik"), kimlik);
    db.execute(QStringLiteral("DELETE\nFROM tbltedarikciislem\nwhere TedarikciKimlik=:myprm"),
               {{QStringLiteral("myprm"), kimlik}});
    db.execute(QStringLiteral("DELETE FROM tbltedarikci WHERE Kimlik=:kimlik"),
               {{QStringLiteral("kimlik"), kimlik}});
    change.record();
    transaction.commit();
}

RowSet byKey(Database& db, qint64 kimlik) {
    return db.query(QStringLiteral("SELECT * FROM tbltedarikci WHERE Kimlik=:kimlik"),
                    {{QStringLiteral("kimlik"), kimlik}});
}

RowSet all(Database& db) {
    return db.query(
        QStringLiteral("Select * From tbltedarikci Order By Adi COLLATE turkish, Kimlik"));
}

RowSet search(Database& db, SearchBox box, const QString& typed) {
    if (typed.isEmpty())
        return box == SearchBox::Adi ? all(db)
                                     : db.query(QStringLiteral("select * from tbltedarikci"));
    if (phones::looksLikeNumber(typed)) {
        const QString key = phones::key(typed);
        return db.query(
            QStringLiteral("SELECT * FROM tbltedarikci WHERE %1 "
                           "ORDER BY Adi COLLATE turkish, Kimlik")
                .arg(phones::startsWithCondition(
                    {QStringLiteral("Telefon"), QStringLiteral("Cep"), QStringLiteral("Fax")})),
            {{QStringLiteral("phone_from"), key},
             {QStringLiteral("phone_to"), phones::keyUpperBound(key)}});
    }
    static const char* const columns[] = {"Adi", "Sektoru", "KisiAdi", "KisiSoyadi"};
    QString sql = QStringLiteral("SELECT * FROM tbltedarikci WHERE turkish_fold(%1) LIKE :aranan "
                                 "ESCAPE '\\'")
                      .arg(QLatin1String(columns[int(box)]));
    if (box == SearchBox::Adi)
        sql += QStringLiteral(" ORDER BY Adi COLLATE turkish, Kimlik");
    return db.query(sql, {{QStringLiteral("aranan"), turkish::containsPattern(typed)}});
}

void saveNote(Database& db, qint64 kimlik, const QString& note) {
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts
    // as two. A note of exactly noteLength is accepted.
    if (note.size() > noteLength)
        throw std::invalid_argument("Açıklama 255 karakterden uzun olamaz.");
    Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE tbltedarikci SET Aciklama=:aciklama WHERE Kimlik=:kimlik"),
               {{QStringLiteral("aciklama"), note}, {QStringLiteral("kimlik"), kimlik}});
    transaction.commit();
}

// GROUP BY makes each stored spelling appear once. Suppliers with a null or empty sector add
// nothing to the list.
QStringList sectors(Database& db) {
    const RowSet rows =
        db.query(QStringLiteral("Select Sektoru\nFrom tbltedarikci\nWhere Sektoru is "
                                "not null AND Sektoru <> ''\nGroup By Sektoru"));
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << rows.row(i).text(QStringLiteral("Sektoru"));
    return out;
}

// ---- account lines

const runningbalance::Book& book() {
    return runningbalance::supplierLedger();
}

// Sorted by date and then key, the order in which before() compares places. Changing one without
// the other would make a correction recompute from the wrong line.
RowSet lines(Database& db, qint64 supplier, Kind kind) {
    return db.query(
        QStringLiteral("SELECT * FROM tbltedarikciislem WHERE TedarikciKimlik=:tedarikci") +
            kindCondition(kind) + QStringLiteral(" ORDER BY Tarih, Kimlik"),
        {{QStringLiteral("tedarikci"), supplier}});
}

// SUM over no rows is null, so COALESCE turns it into 0 for a supplier without lines. An aggregate
// without GROUP BY returns one row even then, which is why row(0) needs no check.
Totals totals(Database& db, qint64 supplier) {
    const RowSet rows =
        db.query(QStringLiteral("SELECT COALESCE(SUM(Borc), 0) AS ToplamBorc, "
                                "COALESCE(SUM(Odeme), 0) AS ToplamOdeme FROM "
                                "tbltedarikciislem WHERE TedarikciKimlik=:tedarikci"),
                 {{QStringLiteral("tedarikci"), supplier}});
    return {rows.row(0).money(QStringLiteral("ToplamBorc")),
            rows.row(0).money(QStringLiteral("ToplamOdeme"))};
}

// Recomputes the whole account, with no starting place, and only when its balances have not been
// computed yet; otherwise it costs just the check.
void ensureBalances(Database& db, qint64 supplier, const Progress& progress) {
    if (!runningbalance::computed(db, book(), supplier))
        runningbalance::recompute(db, book(), supplier, std::nullopt, progress);
}

// Looks through the lines of all suppliers, not just one. Empty numbers never count as taken, so
// several debts may go without one. With no line to leave out, 0 is bound as the excluded key.
bool invoiceNumberTaken(Database& db, const QString& faturaNo, std::optional<qint64> except) {
    if (faturaNo.isEmpty())
        return false;
    // Only the other lines count: a correction keeps its own number.
    return !db.query(QStringLiteral("SELECT 1 FROM tbltedarikciislem WHERE FaturaNo=:faturano "
                                    "AND Kimlik<>:haric LIMIT 1"),
                     {{QStringLiteral("faturano"), faturaNo},
                      {QStringLiteral("haric"), except.value_or(0)}})
                .isEmpty();
}

std::optional<StoredLine> findLine(Database& db, qint64 key) {
    const RowSet rows =
        db.query(QStringLiteral("SELECT * FROM tbltedarikciislem WHERE Kimlik=:kimlik"),
                 {{QStringLiteral("kimlik"), key}});
    if (rows.isEmpty())
        return std::nullopt;
    return lineOf(rows.row(0));
}

qint64 addDebt(Database& db, qint64 supplier, const Debt& debt, const Progress& progress) {
    requireWritable(debt);
    Transaction transaction(db);
    if (byKey(db, supplier).isEmpty())
        throw DatabaseError(
            QStringLiteral("Tedarikçi kaydı bulunamadı; başka bir ekranda silinmiş olabilir."));
    Params params = debtParams(debt);
    params.emplace_back(QStringLiteral("tedarikci"), supplier);
    db.execute(QStringLiteral("INSERT INTO tbltedarikciislem (TedarikciKimlik, Tarih, Saat, "
                              "FaturaNo, Aciklama, Borc, Odeme, OdemeSozuTarihi) VALUES "
                              "(:tedarikci, :tarih, :saat, :faturano, :aciklama, :borc, 0, :vade)"),
               params);
    const qint64 key = db.lastInsertId();
    runningbalance::placeNewLine(db, book(), supplier, {debt.tarih, key}, progress);
    transaction.commit();
    return key;
}

void correctDebt(Database& db, qint64 key, const Debt& debt, const Progress& progress) {
    requireWritable(debt);
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tbltedarikciislem"), QStringLiteral("Kimlik"), key);
    const StoredLine old = requireLine(db, key, "Düzeltilecek");
    Params params = debtParams(debt);
    params.emplace_back(QStringLiteral("kimlik"), key);
    db.execute(QStringLiteral("UPDATE tbltedarikciislem SET Tarih=:tarih, Saat=:saat, "
                              "FaturaNo=:faturano, Aciklama=:aciklama, Borc=:borc, Odeme=0, "
                              "OdemeSozuTarihi=:vade WHERE Kimlik=:kimlik"),
               params);
    const Position oldPlace{old.debt.tarih, key};
    const Position newPlace{debt.tarih, key};
    runningbalance::recompute(db, book(), old.supplier,
                              before(newPlace, oldPlace) ? newPlace : oldPlace, progress);
    change.record();
    transaction.commit();
}

namespace {

// Both addPayment() and correctPayment() call this before opening a transaction. An empty
// description passes, and one of exactly descriptionLength still fits.
void requireWritable(const Payment& payment) {
    if (!(payment.odeme > Money()))
        throw std::invalid_argument("Ödeme miktarı sıfırdan büyük olmalıdır.");
    if (payment.aciklama.size() > descriptionLength)
        throw std::invalid_argument("Ödeme açıklaması 100 karakterden uzun olamaz.");
}

Params paymentParams(const Payment& p) {
    return {{QStringLiteral("aciklama"), p.aciklama},
            {QStringLiteral("odeme"), p.odeme},
            {QStringLiteral("tarih"), p.tarih},
            {QStringLiteral("saat"), p.saat}};
}

// Ties a cash book entry to its payment line by the line's key. Posting, lookup, correction and
// removal must all use this same pair, or the entry is not found again.
cashbook::Source paymentSource(qint64 key) {
    return {cashbook::SourceKind::SupplierPayment, key};
}

} // namespace

qint64 addPayment(Database& db, qint64 supplier, const Payment& payment,
                  const PaymentEffects& effects, const Progress& progress) {
    requireWritable(payment);
    Transaction transaction(db);
    const RowSet record = byKey(db, supplier);
    if (record.isEmpty())
        throw DatabaseError(
            QStringLiteral("Tedarikçi kaydı bulunamadı; başka bir ekranda silinmiş olabilir."));
    const QString name = record.row(0).text(QStringLiteral("Adi"));
    Params params = paymentParams(payment);
    params.emplace_back(QStringLiteral("tedarikci"), supplier);
    db.execute(QStringLiteral("INSERT INTO tbltedarikciislem (TedarikciKimlik, Tarih, Saat, "
                              "Aciklama, Borc, Odeme) VALUES (:tedarikci, :tarih, :saat, "
                              ":aciklama, 0, :odeme)"),
               params);
    const qint64 key = db.lastInsertId();
    if (effects.endorsedCheque)
        cheques::endorse(db, *effects.endorsedCheque, name);
    if (effects.postToCash) {
        const cashbook::Entry entry{payment.tarih,
                                    payment.saat,
                                    cashbook::Direction::Out,
                                    payment.paraTipi,
                                    name + QLatin1Char(' ') + payment.aciklama,
                                    payment.odeme};
        if (effects.paper)
            cashbook::postOnce(db, entry, paymentSource(key), *effects.paper);
        else
            cashbook::post(db, entry, paymentSource(key));
    }
    runningbalance::placeNewLine(db, book(), supplier, {payment.tarih, key}, progress);
    transaction.commit();
    return key;
}

bool hasPosting(Database& db, qint64 paymentKey) {
    return cashbook::find(db, paymentSource(paymentKey)).has_value();
}

void correctPayment(Database& db, qint64 key, const Payment& payment, bool correctPosting,
                    const Progress& progress) {
    requireWritable(payment);
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tbltedarikciislem"), QStringLiteral("Kimlik"), key);
    const StoredLine old = requireLine(db, key, "Düzeltilecek");
    Params params = paymentParams(payment);
    params.emplace_back(QStringLiteral("kimlik"), key);
    db.execute(QStringLiteral("UPDATE tbltedarikciislem SET Tarih=:tarih, Saat=:saat, "
                              "Aciklama=:aciklama, Borc=0, Odeme=:odeme WHERE Kimlik=:kimlik"),
               params);
    const Position oldPlace{old.debt.tarih, key};
    const Position newPlace{payment.tarih, key};
    runningbalance::recompute(db, book(), old.supplier,
                              before(newPlace, oldPlace) ? newPlace : oldPlace, progress);
    if (correctPosting)
        cashbook::correctOut(db, paymentSource(key), payment.odeme, payment.tarih, payment.saat);
    change.record();
    transaction.commit();
}

// Gives back what the line itself stores. The money type is not among it, so paraTipi keeps its
// default in the result.
std::optional<Payment> findPayment(Database& db, qint64 key) {
    const std::optional<StoredLine> line = findLine(db, key);
    if (!line)
        return std::nullopt;
    return Payment{line->debt.aciklama, line->odeme, line->debt.tarih, line->debt.saat};
}

void removeLine(Database& db, qint64 key, const Progress& progress) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tbltedarikciislem"), QStringLiteral("Kimlik"), key);
    const StoredLine old = requireLine(db, key, "Silinecek");
    db.execute(QStringLiteral("DELETE FROM tbltedarikciislem WHERE Kimlik=:kimlik"),
               {{QStringLiteral("kimlik"), key}});
    cashbook::remove(db, {cashbook::SourceKind::SupplierPayment, key});
    // Decided on the supplier's own line order, whatever the book's filter shows.
    const Position place{old.debt.tarih, key};
    if (!runningbalance::isLast(db, book(), old.supplier, place))
        runningbalance::recompute(db, book(), old.supplier, place, progress);
    change.record();
    transaction.commit();
}

int removeAll(Database& db, qint64 supplier, Kind kind, const Progress& progress) {
    Transaction transaction(db);
    trail::recordBulkDeletion(db, QStringLiteral("tbltedarikciislem"),
                              QStringLiteral("TedarikciKimlik=:tedarikci") + kindCondition(kind),
                              {{QStringLiteral("tedarikci"), supplier}},
                              {QStringLiteral("Borc"), QStringLiteral("Odeme")},
                              QStringLiteral("Tedarikçi %1 işlemleri").arg(supplier));
    db.execute(QStringLiteral("DELETE FROM tbltedarikciislem WHERE TedarikciKimlik=:tedarikci") +
                   kindCondition(kind),
               {{QStringLiteral("tedarikci"), supplier}});
    const int removed = db.changes();
    if (kind != Kind::All)
        runningbalance::recompute(db, book(), supplier, std::nullopt, progress);
    transaction.commit();
    return removed;
}

// ---- invoice lines

RowSet invoiceLines(Database& db, qint64 faturaKimlik) {
    return db.query(QStringLiteral("Select * from tdislemdetay\n"
                                   "Where FaturaKimlik=:prm_faturakimlik ORDER BY Kimlik"),
                    {{QStringLiteral("prm_faturakimlik"), faturaKimlik}});
}

// Adds purchase price times quantity for each line: 3 pieces at 2.50 and 1 at 4.00 give 11.50. An
// unlimited line is stored with quantity 1 and so counts its price once. No lines give a zero
// total.
Money invoiceTotal(const RowSet& lines) {
    Money total;
    for (int i = 0; i < lines.recordCount(); ++i) {
        const RowRef line = lines.row(i);
        total += line.money(QStringLiteral("AlisFiyati")).times(line.real(QStringLiteral("Adet")));
    }
    return total;
}

qint64 addInvoiceLine(Database& db, qint64 faturaKimlik, const InvoiceLine& line,
                      StockEffect effect) {
    if (line.adi.isEmpty())
        throw std::invalid_argument("Ürün adı boş olamaz.");
    Transaction transaction(db);
    Params params = invoiceParams(line);
    params.emplace_back(QStringLiteral("fatura"), faturaKimlik);
    db.execute(QStringLiteral("INSERT INTO tdislemdetay (FaturaKimlik, Barkodu, Adi, Birim, Adet, "
                              "AlisFiyati, SatisFiyati, AlisTarihi, SonKullanmaTarihi, AlinanYer, "
                              "Sinirsiz) VALUES (:fatura, :barkodu, :adi, :birim, :adet, :alis, "
                              ":satis, :alistarihi, :sonkullanma, :alinanyer, :sinirsiz)"),
               params);
    const qint64 key = db.lastInsertId();
    if (effect == StockEffect::RaiseExisting)
        stock::record(db, invoiceLineRef(key), raiseExisting(db, line));
    else if (effect == StockEffect::NewProduct)
        stock::record(db, invoiceLineRef(key), products::add(db, productOf(line)));
    transaction.commit();
    return key;
}

void updateInvoiceLine(Database& db, qint64 key, const InvoiceLine& line) {
    Params params = invoiceParams(line);
    params.emplace_back(QStringLiteral("kimlik"), key);
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tdislemdetay"), QStringLiteral("Kimlik"), key);
    db.execute(QStringLiteral("UPDATE tdislemdetay SET Barkodu=:barkodu, Adi=:adi, Birim=:birim, "
                              "Adet=:adet, AlisFiyati=:alis, SatisFiyati=:satis, "
                              "AlisTarihi=:alistarihi, SonKullanmaTarihi=:sonkullanma, "
                              "AlinanYer=:alinanyer, Sinirsiz=:sinirsiz WHERE Kimlik=:kimlik"),
               params);
    change.record();
    transaction.commit();
}

void removeInvoiceLine(Database& db, qint64 key, bool lowerStock) {
    Transaction transaction(db);
    trail::Change change(db, QStringLiteral("tdislemdetay"), QStringLiteral("Kimlik"), key);
    const RowSet rows =
        db.query(QStringLiteral("SELECT Adi, Adet FROM tdislemdetay WHERE Kimlik=:kimlik"),
                 {{QStringLiteral("kimlik"), key}});
    if (rows.isEmpty())
        throw DatabaseError(
            QStringLiteral("Silinecek kayıt bulunamadı; başka bir ekranda silinmiş olabilir."));
    if (lowerStock)
        stock::changeOfLine(db, invoiceLineRef(key), rows.row(0).text(QStringLiteral("Adi")),
                            -rows.row(0).real(QStringLiteral("Adet")));
    stock::record(db, invoiceLineRef(key), std::nullopt);
    db.execute(QStringLiteral("DELETE FROM tdislemdetay WHERE Kimlik=:kimlik"),
               {{QStringLiteral("kimlik"), key}});
    change.record();
    transaction.commit();
}

std::optional<stock::Product> productOfInvoiceLine(Database& db, qint64 key) {
    const RowSet rows =
        db.query(QStringLiteral("SELECT Adi FROM tdislemdetay WHERE Kimlik=:kimlik"),
                 {{QStringLiteral("kimlik"), key}});
    if (rows.isEmpty())
        return std::nullopt;
    return stock::productOf(db, invoiceLineRef(key), rows.row(0).text(QStringLiteral("Adi")));
}

// Two years after the purchase; 29 February 2024 gives 28 February 2026.
QDate defaultExpiry(const QDate& purchase) {
    // QDate moves to the month's last day when the day does not exist there.
    return purchase.addMonths(24);
}

} // namespace suppliers
