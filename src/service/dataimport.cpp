#include "service/dataimport.h"

#include "common/keyfilters.h"
#include "common/maskedit.h"
#include "data/clock.h"
#include "data/runningbalance.h"
#include "data/turkish.h"

#include <QHash>
#include <QSet>
#include <stdexcept>

namespace dataimport {

namespace {

struct FieldInfo {
    Field field;
    const char16_t* caption;
    // Header captions that name the field, folded (lower case, Turkish letters kept).
    std::initializer_list<const char16_t*> names;
    int length = 0; // the longest text the column keeps; 0 for a field that is not text
};

const FieldInfo fieldInfos[] = {
    {Field::None, u"(Aktarılmaz)", {}},
    {Field::Adi, u"Adı", {u"adı", u"ad", u"adi", u"müşteri adı", u"isim"}, 50},
    {Field::Soyadi, u"Soyadı", {u"soyadı", u"soyad", u"soyadi"}, 50},
    {Field::Lakabi, u"Lakabı", {u"lakabı", u"lakap", u"lakabi"}, 70},
    {Field::Telefon, u"Telefon", {u"telefon", u"tel", u"ev telefonu", u"iş telefonu"}},
    {Field::Cep, u"Cep telefonu", {u"cep", u"cep telefonu", u"gsm", u"cep tel"}},
    {Field::Fax, u"Faks", {u"faks", u"fax"}},
    {Field::Email, u"E-posta", {u"e-posta", u"eposta", u"email", u"e-mail", u"mail"}, 100},
    {Field::Adres, u"Adres", {u"adres", u"adresi"}, 250},
    {Field::Grup, u"Grup", {u"grup", u"grubu", u"özel alan", u"ozelalan"}, 50},
    {Field::TcNo,
     u"T.C. kimlik no",
     {u"t.c. kimlik no", u"tc", u"tc no", u"t.c.", u"tckn", u"tc kimlik no", u"t.c. no",
      u"kimlik no"}},
    {Field::Aciklama, u"Açıklama", {u"açıklama", u"not", u"aciklama"}, 255},
    {Field::AcilisBakiyesi,
     u"Açılış bakiyesi",
     {u"açılış bakiyesi", u"bakiye", u"borç", u"borc", u"bakiyesi", u"açılış"}},
    {Field::BakiyeTarihi, u"Bakiye tarihi", {u"bakiye tarihi", u"tarih", u"açılış tarihi"}},
    {Field::OdemeSozuTarihi,
     u"Ödeme sözü tarihi",
     {u"ödeme sözü tarihi", u"ödeme sözü", u"vade", u"vade tarihi", u"söz tarihi"}},
    {Field::Barkod, u"Barkod", {u"barkod", u"barkodu", u"barcode"}, 100},
    {Field::UrunAdi, u"Ürün adı", {u"ürün adı", u"adı", u"ad", u"ürün", u"urun adi"}, 100},
    {Field::Birim, u"Birim", {u"birim", u"birimi"}, 15},
    {Field::AlisFiyati, u"Alış fiyatı", {u"alış fiyatı", u"alış", u"alis fiyati"}},
    {Field::SatisFiyati,
     u"Satış fiyatı",
     {u"satış fiyatı", u"satış", u"fiyat", u"fiyatı", u"satis fiyati"}},
    {Field::Stok, u"Stok", {u"stok", u"adet", u"miktar", u"stok adedi"}},
    {Field::Sinirsiz, u"Sınırsız", {u"sınırsız", u"sinirsiz"}},
    {Field::SonKullanmaTarihi,
     u"Son kullanma tarihi",
     {u"son kullanma tarihi", u"son kullanma", u"skt"}},
};

const FieldInfo& infoOf(Field field) {
    for (const FieldInfo& info : fieldInfos)
        if (info.field == field)
            return info;
    return fieldInfos[0];
}

bool isAmount(Field field) {
    return field == Field::AcilisBakiyesi || field == Field::AlisFiyati ||
           field == Field::SatisFiyati || field == Field::Stok;
}

// A number stored by a spreadsheet ("1250.5", "-1.5E-3") as an exact amount, rounded to
// ten-thousandths with ties to even; none when it is no such number or is out of range.
std::optional<Money> storedNumber(QString text) {
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.startsWith(u'-');
        text.remove(0, 1);
    }
    int exponent = 0;
    const qsizetype e = text.indexOf(u'E', 0, Qt::CaseInsensitive);
    if (e >= 0) {
        bool ok = false;
        exponent = text.mid(e + 1).toInt(&ok);
        if (!ok || exponent > 30 || exponent < -30)
            return std::nullopt;
        text.truncate(e);
    }
    const qsizetype point = text.indexOf(u'.');
    QString digits = point < 0 ? text : text.left(point) + text.mid(point + 1);
    qsizetype wholeDigits = (point < 0 ? text.size() : point) + exponent;
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(),
                                         [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    while (wholeDigits < 0) {
        digits.prepend(u'0');
        ++wholeDigits;
    }
    while (digits.size() < wholeDigits + 4)
        digits.append(u'0');
    const QString kept = digits.left(wholeDigits + 4);
    const QString rest = digits.mid(wholeDigits + 4);
    const auto anyNonZero = [](QStringView d) {
        return std::any_of(d.begin(), d.end(), [](QChar c) { return c != u'0'; });
    };
    if (kept.size() > 18 && anyNonZero(QStringView(kept).left(kept.size() - 18)))
        return std::nullopt;
    qint64 units = kept.right(18).toLongLong();
    const bool aboveHalf =
        !rest.isEmpty() &&
        (rest.at(0) > u'5' || (rest.at(0) == u'5' && anyNonZero(QStringView(rest).mid(1))));
    const bool half = !rest.isEmpty() && rest.at(0) == u'5' && !aboveHalf;
    if (aboveHalf || (half && units % 2 == 1))
        ++units;
    return Money::fromTenThousandths(negative ? -units : units);
}

std::optional<Money> amountOf(const FileCell& cell, NumberStyle style) {
    const QString text = cell.text.trimmed();
    if (cell.kind == FileCell::Kind::Date)
        return std::nullopt;
    if (cell.kind == FileCell::Kind::Number)
        return storedNumber(text);
    if (text.isEmpty())
        return Money();
    if (style == NumberStyle::DecimalComma)
        return Money::parse(text);
    if (text.contains(u','))
        return std::nullopt;
    QString commaText = text;
    return Money::parse(commaText.replace(u'.', u','));
}

// "6.1.2027", "06/01/2027", "06-01-2027" (day first) or "2027-01-06"; a year of four digits
// from 1900 to 2200.
std::optional<QDate> writtenDate(const QString& text) {
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    QChar separator;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            if (++digits[part] > 4)
                return std::nullopt;
            parts[part] = parts[part] * 10 + (c.unicode() - u'0');
        } else if ((c == u'.' || c == u'/' || c == u'-') && part < 2 && digits[part] > 0 &&
                   (separator.isNull() || c == separator)) {
            separator = c;
            ++part;
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || digits[2] == 0)
        return std::nullopt;
    const bool yearFirst = digits[0] == 4;
    const int year = yearFirst ? parts[0] : parts[2];
    if ((yearFirst ? digits[0] : digits[2]) != 4 || digits[1] > 2 ||
        (yearFirst ? digits[2] : digits[0]) > 2 || year < 1900 || year > 2200)
        return std::nullopt;
    const QDate date =
        yearFirst ? QDate(parts[0], parts[1], parts[2]) : QDate(parts[2], parts[1], parts[0]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDate> dateOf(const FileCell& cell) {
    if (cell.kind == FileCell::Kind::Date)
        return cell.date;
    const QString text = cell.text.trimmed();
    if (text.isEmpty())
        return QDate();
    if (cell.kind == FileCell::Kind::Number)
        return std::nullopt;
    return writtenDate(text);
}

std::optional<bool> yesNoOf(const FileCell& cell) {
    const QString text = turkish::fold(cell.text.trimmed());
    static const QSet<QString> yes{QStringLiteral("1"),    QStringLiteral("evet"),
                                   QStringLiteral("e"),    QStringLiteral("x"),
                                   QStringLiteral("var"),  QStringLiteral("doğru"),
                                   QStringLiteral("true"), QStringLiteral("sınırsız")};
    static const QSet<QString> no{QString(),
                                  QStringLiteral("0"),
                                  QStringLiteral("hayır"),
                                  QStringLiteral("h"),
                                  QStringLiteral("yok"),
                                  QStringLiteral("yanlış"),
                                  QStringLiteral("false")};
    if (yes.contains(text))
        return true;
    if (no.contains(text))
        return false;
    return std::nullopt;
}

// A phone as the add screen keeps it: its digits without the country code or trunk 0;
// none when it holds more than digits, blanks and the usual marks, or too many digits.
std::optional<QString> phoneOf(const QString& text) {
    for (const QChar c : text)
        if (!c.isDigit() && !QStringLiteral(" ()-./+").contains(c))
            return std::nullopt;
    QString digits = digitsOnly(text);
    if (text.trimmed().startsWith(u'+') && digits.startsWith(QStringLiteral("90")))
        digits.remove(0, 2);
    else if (digits.startsWith(QStringLiteral("0090")))
        digits.remove(0, 4);
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > 10)
        return std::nullopt;
    return digits;
}

// The identity number as its box keeps it: eleven digits, or eleven blanks when not given.
std::optional<QString> identityOf(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString(11, u' ');
    if (trimmed.size() != 11 || digitsOnly(trimmed) != trimmed)
        return std::nullopt;
    return trimmed;
}

QString emailOf(const QString& text) {
    QString out = text.trimmed().toLower();
    for (QChar& c : out)
        c = emailKey(c);
    return out;
}

// One row read field by field; the first reason it cannot be read ends it.
class RowReader {
public:
    RowReader(const FileRow& row, const Options& options) : row_(row), options_(options) {}

    const FileCell& cell(Field field) const {
        static const FileCell empty;
        const qsizetype column = options_.mapping.indexOf(field);
        return column >= 0 && column < row_.cells.size() ? row_.cells.at(column) : empty;
    }
    bool has(Field field) const { return !cell(field).text.trimmed().isEmpty(); }

    QString text(Field field, bool upper = true) {
        QString value = cell(field).text.trimmed();
        if (upper)
            value = turkishUpper(value);
        const int length = infoOf(field).length;
        if (length > 0 && value.size() > length)
            refuse(QStringLiteral("%1 en çok %2 karakter olabilir: '%3'")
                       .arg(captionOf(field))
                       .arg(length)
                       .arg(value));
        return value;
    }
    Money amount(Field field) {
        const std::optional<Money> value = amountOf(cell(field), options_.numbers);
        if (!value)
            unreadable(field);
        return value.value_or(Money());
    }
    QDate date(Field field) {
        const std::optional<QDate> value = dateOf(cell(field));
        if (!value)
            unreadable(field);
        return value.value_or(QDate());
    }
    QString phone(Field field) {
        const std::optional<QString> value = phoneOf(cell(field).text);
        if (!value)
            unreadable(field);
        return value.value_or(QString());
    }
    QString identity(Field field) {
        const std::optional<QString> value = identityOf(cell(field).text);
        if (!value)
            unreadable(field);
        return value.value_or(QString());
    }
    bool yesNo(Field field) {
        const std::optional<bool> value = yesNoOf(cell(field));
        if (!value)
            unreadable(field);
        return value.value_or(false);
    }
    void refuse(const QString& reason) {
        if (reason_.isEmpty())
            reason_ = QStringLiteral("Satır %1: %2").arg(row_.line).arg(reason);
    }
    const QString& reason() const { return reason_; }

private:
    void unreadable(Field field) {
        refuse(
            QStringLiteral("%1 okunamadı: '%2'").arg(captionOf(field), cell(field).text.trimmed()));
    }

    const FileRow& row_;
    const Options& options_;
    QString reason_;
};

CustomerRecord readCustomer(RowReader& r) {
    CustomerRecord record;
    CustomerFields& f = record.fields;
    f.adi = r.text(Field::Adi);
    if (f.adi.isEmpty())
        r.refuse(QStringLiteral("Adı boş."));
    f.soyadi = r.text(Field::Soyadi);
    f.lakabi = r.text(Field::Lakabi);
    f.telefon = r.phone(Field::Telefon);
    f.cep = r.phone(Field::Cep);
    f.fax = r.phone(Field::Fax);
    f.email = emailOf(r.text(Field::Email, false));
    f.adres = r.text(Field::Adres);
    f.ozelAlan = r.text(Field::Grup);
    f.tcNo = r.identity(Field::TcNo);
    f.aciklama = r.text(Field::Aciklama);
    record.opening.amount = r.amount(Field::AcilisBakiyesi);
    record.opening.date = r.date(Field::BakiyeTarihi);
    record.opening.promised = r.date(Field::OdemeSozuTarihi);
    if (!record.opening.date.isValid())
        record.opening.date = currentClock().today();
    if (record.opening.promised.isValid() && record.opening.amount.isZero())
        r.refuse(QStringLiteral("Ödeme sözü tarihi var ama açılış bakiyesi yok."));
    // The customer is registered on the day its book was taken over from.
    f.kayitTarihi = record.opening.date;
    return record;
}

ProductFields readProduct(RowReader& r) {
    ProductFields f;
    f.barcode = r.text(Field::Barkod, false);
    f.name = r.text(Field::UrunAdi);
    if (f.name.isEmpty())
        r.refuse(QStringLiteral("Ürün adı boş."));
    if (r.has(Field::Birim))
        f.unit = r.text(Field::Birim);
    f.purchasePrice = r.amount(Field::AlisFiyati);
    f.salePrice = r.amount(Field::SatisFiyati);
    if (f.purchasePrice < Money())
        r.refuse(QStringLiteral("Alış fiyatı eksi olamaz."));
    if (f.salePrice < Money())
        r.refuse(QStringLiteral("Satış fiyatı eksi olamaz."));
    if (r.has(Field::Stok))
        f.quantity = static_cast<double>(r.amount(Field::Stok).tenThousandths()) / Money::Scale;
    f.unlimited = r.yesNo(Field::Sinirsiz);
    f.expiryDate = r.date(Field::SonKullanmaTarihi);
    f.purchaseDate = currentClock().today();
    return products::normalised(f);
}

QString personKey(const QString& adi, const QString& soyadi, const QString& phone) {
    return turkish::fold(adi) + u'\x1f' + turkish::fold(soyadi) + u'\x1f' + phone;
}

QString personName(const CustomerFields& f) {
    return QString(f.adi + u' ' + f.soyadi).trimmed();
}

} // namespace

QList<Field> fieldsOf(Target target) {
    if (target == Target::Customers)
        return {Field::None,
                Field::Adi,
                Field::Soyadi,
                Field::Lakabi,
                Field::Telefon,
                Field::Cep,
                Field::Fax,
                Field::Email,
                Field::Adres,
                Field::Grup,
                Field::TcNo,
                Field::Aciklama,
                Field::AcilisBakiyesi,
                Field::BakiyeTarihi,
                Field::OdemeSozuTarihi};
    return {Field::None,  Field::Barkod,     Field::UrunAdi,
            Field::Birim, Field::AlisFiyati, Field::SatisFiyati,
            Field::Stok,  Field::Sinirsiz,   Field::SonKullanmaTarihi};
}

QString captionOf(Field field) {
    return QString::fromUtf16(infoOf(field).caption);
}

QList<Field> guessMapping(const FileRow& header, Target target) {
    const QList<Field> offered = fieldsOf(target);
    QList<Field> mapping;
    for (const FileCell& cell : header.cells) {
        const QString name = turkish::fold(cell.text.trimmed()).remove(u':');
        Field found = Field::None;
        for (const Field field : offered) {
            const FieldInfo& info = infoOf(field);
            if (!mapping.contains(field) &&
                std::any_of(info.names.begin(), info.names.end(), [&](const char16_t* n) {
                    return turkish::fold(QString::fromUtf16(n)) == name;
                }))
                found = field;
            if (found != Field::None)
                break;
        }
        mapping << found;
    }
    return mapping;
}

bool guessHeader(const FileTable& table, Target target) {
    if (table.isEmpty())
        return false;
    const QList<Field> mapping = guessMapping(table.first(), target);
    if (std::any_of(mapping.cbegin(), mapping.cend(), [](Field f) { return f != Field::None; }))
        return true;
    // Without a known caption: a first row of words above a row holding numbers or dates.
    const auto hasNumber = [](const FileRow& row) {
        return std::any_of(row.cells.cbegin(), row.cells.cend(), [](const FileCell& cell) {
            return cell.kind != FileCell::Kind::Text ||
                   (!cell.text.trimmed().isEmpty() && Money::parse(cell.text.trimmed()));
        });
    };
    return table.size() > 1 && !hasNumber(table.first()) && hasNumber(table.at(1));
}

NumberStyle guessNumberStyle(const FileTable& table, const QList<Field>& mapping, bool header) {
    bool comma = false;
    bool oddDot = false;
    for (qsizetype r = header ? 1 : 0; r < table.size(); ++r) {
        const FileRow& row = table.at(r);
        for (qsizetype c = 0; c < row.cells.size() && c < mapping.size(); ++c) {
            const FileCell& cell = row.cells.at(c);
            if (!isAmount(mapping.at(c)) || cell.kind != FileCell::Kind::Text)
                continue;
            const QString text = cell.text.trimmed();
            comma = comma || text.contains(u',');
            oddDot = oddDot || (text.contains(u'.') && !Money::parse(text));
        }
    }
    return oddDot && !comma ? NumberStyle::DecimalDot : NumberStyle::DecimalComma;
}

Plan prepare(Database& db, const FileTable& table, const Options& options) {
    Plan plan;
    plan.target = options.target;
    // A field given to two columns, or a name given to none, makes every row doubtful.
    for (const Field field : fieldsOf(options.target))
        if (field != Field::None && options.mapping.count(field) > 1)
            plan.unreadable
                << QStringLiteral("%1 alanı birden çok sütuna verilmiş.").arg(captionOf(field));
    const Field name = options.target == Target::Customers ? Field::Adi : Field::UrunAdi;
    if (!options.mapping.contains(name))
        plan.unreadable
            << QStringLiteral("%1 alanı hiçbir sütuna verilmemiş.").arg(captionOf(name));
    if (!plan.unreadable.isEmpty())
        return plan;
    // What the book holds already, read once: the same person by names and a phone, the
    // same product by its barcode.
    QHash<QString, QString> knownPeople;
    QHash<QString, QString> knownBarcodes;
    // The add screen refuses a name a product already holds; so does the import.
    QHash<QString, QString> knownNames;
    if (options.target == Target::Customers) {
        const RowSet people =
            db.query(QStringLiteral("SELECT Adi, Soyadi, Telefon, Cep FROM tblmusteri"));
        for (int i = 0; i < people.recordCount(); ++i) {
            const RowRef p = people.row(i);
            for (const char* phone : {"Telefon", "Cep"}) {
                const QString number = p.text(QString::fromLatin1(phone));
                if (!number.isEmpty())
                    knownPeople.insert(personKey(p.text(QStringLiteral("Adi")),
                                                 p.text(QStringLiteral("Soyadi")), number),
                                       QStringLiteral("kayıtlı"));
            }
        }
    } else {
        const RowSet barcodes =
            db.query(QStringLiteral("SELECT Barkodu FROM tblstok WHERE Barkodu <> ''"));
        for (int i = 0; i < barcodes.recordCount(); ++i)
            knownBarcodes.insert(barcodes.row(i).text(QStringLiteral("Barkodu")),
                                 QStringLiteral("kayıtlı"));
        const RowSet names = db.query(QStringLiteral("SELECT Adi FROM tblstok"));
        for (int i = 0; i < names.recordCount(); ++i)
            knownNames.insert(names.row(i).text(QStringLiteral("Adi")), QStringLiteral("kayıtlı"));
    }
    for (qsizetype r = options.header ? 1 : 0; r < table.size(); ++r) {
        const FileRow& row = table.at(r);
        RowReader reader(row, options);
        if (options.target == Target::Customers) {
            CustomerRecord record = readCustomer(reader);
            if (!reader.reason().isEmpty()) {
                plan.unreadable << reader.reason();
                continue;
            }
            QStringList keys;
            for (const QString& phone : {record.fields.telefon, record.fields.cep})
                if (!phone.isEmpty())
                    keys << personKey(record.fields.adi, record.fields.soyadi, phone);
            const auto same = std::find_if(keys.cbegin(), keys.cend(), [&](const QString& k) {
                return knownPeople.contains(k);
            });
            if (same != keys.cend()) {
                const QString where = knownPeople.value(*same);
                plan.duplicates
                    << QStringLiteral("Satır %1: %2 (aynı ad ve telefon) %3: aktarılmayacak.")
                           .arg(row.line)
                           .arg(personName(record.fields),
                                where == u"kayıtlı"
                                    ? QStringLiteral("zaten kayıtlı")
                                    : QStringLiteral("dosyanın %1. satırında da var").arg(where));
                continue;
            }
            for (const QString& k : keys)
                knownPeople.insert(k, QString::number(row.line));
            plan.customers << record;
        } else {
            ProductFields product = readProduct(reader);
            if (!reader.reason().isEmpty()) {
                plan.unreadable << reader.reason();
                continue;
            }
            const auto whereText = [](const QString& where) {
                return where == u"kayıtlı"
                           ? QStringLiteral("zaten kayıtlı")
                           : QStringLiteral("dosyanın %1. satırında da var").arg(where);
            };
            if (!product.barcode.isEmpty() && knownBarcodes.contains(product.barcode)) {
                plan.duplicates << QStringLiteral("Satır %1: %2 barkodlu ürün %3: aktarılmayacak.")
                                       .arg(row.line)
                                       .arg(product.barcode,
                                            whereText(knownBarcodes.value(product.barcode)));
                continue;
            }
            if (knownNames.contains(product.name)) {
                plan.duplicates << QStringLiteral("Satır %1: %2 adlı ürün %3: aktarılmayacak.")
                                       .arg(row.line)
                                       .arg(product.name,
                                            whereText(knownNames.value(product.name)));
                continue;
            }
            if (!product.barcode.isEmpty())
                knownBarcodes.insert(product.barcode, QString::number(row.line));
            knownNames.insert(product.name, QString::number(row.line));
            plan.products << product;
        }
    }
    return plan;
}

int run(Database& db, const Plan& plan) {
    if (!plan.unreadable.isEmpty())
        throw std::invalid_argument(QStringLiteral("%1 satır okunamadı; hiçbir kayıt aktarılmadı.")
                                        .arg(plan.unreadable.size())
                                        .toStdString());
    Transaction transaction(db);
    if (plan.target == Target::Customers) {
        if (const std::optional<qint64> first = customers::addAll(db, plan.customers))
            runningbalance::recomputeOwnersFrom(db, runningbalance::customerLedger(), *first);
    } else {
        for (const ProductFields& product : plan.products)
            products::add(db, product);
    }
    transaction.commit();
    return plan.records();
}

} // namespace dataimport
