#include "data/settings.h"

#include <stdexcept>

namespace settings {

namespace {

// A database whose upgrade stopped half-way lacks the later columns; they read as empty.
QString textOf(const RowRef& row, const RowSet& rows, const char* column) {
    const QString name = QString::fromLatin1(column);
    return rows.columnIndex(name) < 0 ? QString() : row.text(name);
}

// A missing column reads as false, just like a stored false; optionalFlagOf keeps the two apart.
bool flagOf(const RowRef& row, const RowSet& rows, const char* column) {
    const QString name = QString::fromLatin1(column);
    return rows.columnIndex(name) >= 0 && row.boolean(name);
}

// A flag that was never set (NULL or empty text) reads as no value.
std::optional<bool> optionalFlagOf(const RowRef& row, const RowSet& rows, const char* column) {
    const QString name = QString::fromLatin1(column);
    // The column test comes first, so that the row is asked only for columns the result has.
    if (rows.columnIndex(name) < 0 || row.isNull(name) || row.text(name).isEmpty())
        return std::nullopt;
    return row.boolean(name);
}

// The columns that the settings screen edits; a column name cannot be a bound parameter,
// so only these reach the statement text.
const QStringList editableSettings = {
    QStringLiteral("OtomatikGelir"), QStringLiteral("OtomatikGider"),
    QStringLiteral("OtoPesinGelir"), QStringLiteral("OtoYedek"),
    QStringLiteral("OtoYedekYolu"),  QStringLiteral("YedeklemeSor"),
    QStringLiteral("Godeme"),        QStringLiteral("Tgodeme"),
    QStringLiteral("Gsenet"),        QStringLiteral("Gcek"),
    QStringLiteral("TermalYazici"),  QStringLiteral("Fisgenislik"),
    QStringLiteral("FisBaglanti"),   QStringLiteral("FisAdresi"),
    QStringLiteral("FisPortu"),      QStringLiteral("FisKarakterTablosu"),
    QStringLiteral("FisTabloNo"),    QStringLiteral("FisSutun"),
    QStringLiteral("FisKesim"),      QStringLiteral("FisCekmece"),
    QStringLiteral("OzetAcilista"),  QStringLiteral("HatirlatmaMetni"),
    QStringLiteral("SktUyariGun")};


int numberOf(const RowRef& row, const RowSet& rows, const char* column, int otherwise) {
    bool ok = false;
    const int number = textOf(row, rows, column).toInt(&ok);
    return ok ? number : otherwise;
}

} // namespace

std::optional<SettingsRow> loadSettings(Database& db) {
    const RowSet rows = db.query(QStringLiteral("SELECT * FROM tblayar ORDER BY Sirano LIMIT 1"));
    if (rows.isEmpty())
        return std::nullopt;
    const RowRef r = rows.row(0);
    SettingsRow s;
    s.key = r.integer(QStringLiteral("Sirano"));
    s.arkaplan = textOf(r, rows, "Arkaplan");
    s.otomatikGelir = flagOf(r, rows, "OtomatikGelir");
    s.otomatikGider = flagOf(r, rows, "OtomatikGider");
    s.otoPesinGelir = flagOf(r, rows, "OtoPesinGelir");
    s.otoYedek = flagOf(r, rows, "OtoYedek");
    s.otoYedekYolu = textOf(r, rows, "OtoYedekYolu");
    s.yedeklemeSor = flagOf(r, rows, "YedeklemeSor");
    s.godeme = optionalFlagOf(r, rows, "Godeme");
    s.tgodeme = optionalFlagOf(r, rows, "Tgodeme");
    s.gsenet = optionalFlagOf(r, rows, "Gsenet");
    s.gcek = optionalFlagOf(r, rows, "Gcek");
    s.termalYazici = textOf(r, rows, "TermalYazici");
    s.fisgenislik = textOf(r, rows, "Fisgenislik").toDouble();
    s.urunSiralama = textOf(r, rows, "UrunSiralama");
    s.fiyatKurusHane = textOf(r, rows, "FiyatKurusHane");
    s.borcKurusHane = textOf(r, rows, "BorcKurusHane");
    s.fisBaglanti = textOf(r, rows, "FisBaglanti");
    s.fisAdresi = textOf(r, rows, "FisAdresi");
    s.fisPortu = numberOf(r, rows, "FisPortu", 9100);
    s.fisKarakterTablosu = textOf(r, rows, "FisKarakterTablosu");
    s.fisTabloNo = numberOf(r, rows, "FisTabloNo", 13);
    s.fisSutun = numberOf(r, rows, "FisSutun", 0);
    s.fisKesim = textOf(r, rows, "FisKesim");
    s.fisCekmece = numberOf(r, rows, "FisCekmece", 0);
    bool read = false;
    const int days = textOf(r, rows, "SktUyariGun").toInt(&read);
    if (read && days >= 0)
        s.sktUyariGun = days;
    s.ozetAcilista = flagOf(r, rows, "OzetAcilista");
    s.hatirlatmaMetni = textOf(r, rows, "HatirlatmaMetni");
    return s;
}

void saveSettingValues(Database& db, const Params& values) {
    Transaction transaction(db);
    for (const auto& [column, value] : values) {
        if (!editableSettings.contains(column))
            throw std::logic_error("not a setting of the settings screen");
        db.execute(QStringLiteral("UPDATE tblayar SET %1=:value").arg(column),
                   {{QStringLiteral("value"), value}});
        // Without the settings row nothing is stored, and saying "saved" would be a lie.
        if (db.changes() == 0)
            throw DatabaseError(QStringLiteral("Ayarlar kaydedilemedi: veritabanında ayar kaydı "
                                               "(tblayar) yok."));
    }
    transaction.commit();
}

void saveDecimalPlaces(Database& db, DecimalBoxes boxes, int places) {
    if (places < 2 || places > 4)
        throw std::invalid_argument("decimal places outside 2 to 4");
    const QString sql = boxes == DecimalBoxes::Price
                            ? QStringLiteral("UPDATE tblayar SET FiyatKurusHane=:places")
                            : QStringLiteral("UPDATE tblayar SET BorcKurusHane=:places");
    Transaction transaction(db);
    // Stored as text, 3 as "3", because the column is TEXT and loadSettings reads it as text.
    db.execute(sql, {{QStringLiteral("places"), QString::number(places)}});
    transaction.commit();
}

} // namespace settings
