#include "customers/worklist.h"

#include "common/numberformat.h"
#include "data/clock.h"
#include "data/phones.h"
#include "data/settings.h"

namespace worklist {

RowSet customers(Database& db, const Filter& filter) {
    const QDate today = currentClock().today();
    // One pass over the lines by customer: the balance, the earliest promise already past,
    // and what is left of the debts made by the cut-off day once every collection has paid
    // the oldest debts (above zero: a debt from before the cut-off is still unpaid).
    const QString order =
        filter.order == Filter::Order::ByAmount
            ? QStringLiteral("t.Bakiye DESC, m.Sirano")
            : QStringLiteral("t.SozTarihi IS NULL, t.SozTarihi, t.Bakiye DESC, m.Sirano");
    return db.query(
        QStringLiteral(
            "SELECT m.Sirano, m.Adi, m.Soyadi, m.Cep, m.Telefon, m.HatirlatmaTarihi, t.Bakiye, "
            "t.SozTarihi FROM tblmusteri m INNER JOIN (SELECT Islemid, "
            "COALESCE(SUM(Borc), 0) - COALESCE(SUM(Tahsilat), 0) AS Bakiye, "
            "MIN(CASE WHEN COALESCE(Borc, 0) <> 0 AND OdemeSozuTarihi < :bugun AND "
            "OdemeSozuTarihi <> '' THEN OdemeSozuTarihi END) AS SozTarihi, "
            "COALESCE(SUM(CASE WHEN Tarih <= :sinir THEN Borc END), 0) - "
            "COALESCE(SUM(Tahsilat), 0) AS EskiKalan "
            "FROM tblislem GROUP BY Islemid) t ON t.Islemid = m.Sirano "
            "WHERE t.Bakiye > 0 AND (t.SozTarihi IS NOT NULL OR t.EskiKalan > 0) ORDER BY %1")
            .arg(order),
        {{QStringLiteral("bugun"), today},
         {QStringLiteral("sinir"), today.addDays(-filter.olderThanDays)}});
}

void markReminded(Database& db, qint64 sirano) {
    Transaction transaction(db);
    db.execute(
        QStringLiteral("UPDATE tblmusteri SET HatirlatmaTarihi=:bugun WHERE Sirano=:sirano"),
        {{QStringLiteral("bugun"), currentClock().today()}, {QStringLiteral("sirano"), sirano}});
    transaction.commit();
}

QString messageTemplate(Database& db) {
    const QString stored = settings::loadSettings(db).value_or(SettingsRow()).hatirlatmaMetni;
    return stored.trimmed().isEmpty() ? defaultTemplate : stored;
}

void saveMessageTemplate(Database& db, const QString& text) {
    settings::saveSettingValues(db, {{QStringLiteral("HatirlatmaMetni"), text}});
}

MessageFields fieldsOf(Database& db, const RowRef& customer) {
    MessageFields fields;
    fields.ad = customer.text(QStringLiteral("Adi"));
    fields.soyad = customer.text(QStringLiteral("Soyadi"));
    fields.bakiye = customer.money(QStringLiteral("Bakiye"));
    if (!customer.isNull(QStringLiteral("SozTarihi")))
        fields.vade = customer.date(QStringLiteral("SozTarihi"));
    const RowSet firm = db.query(QStringLiteral("SELECT Adi, Telefon FROM tblfirma LIMIT 1"));
    if (!firm.isEmpty()) {
        fields.firma = firm.row(0).text(QStringLiteral("Adi"));
        fields.telefon = firm.row(0).text(QStringLiteral("Telefon"));
    }
    return fields;
}

QString message(const QString& pattern, const MessageFields& fields) {
    const std::pair<const char*, QString> values[] = {
        {"{ad}", fields.ad},
        {"{soyad}", fields.soyad},
        {"{bakiye}", currencyText(fields.bakiye)},
        {"{vade}",
         fields.vade.isValid() ? fields.vade.toString(QStringLiteral("dd.MM.yyyy")) : QString()},
        {"{firma}", fields.firma},
        {"{telefon}", fields.telefon}};
    QString text = pattern;
    for (const auto& [field, value] : values)
        text.replace(QLatin1String(field), value);
    return text;
}

std::optional<QString> mobileNumber(const QString& stored) {
    QString national = phones::key(stored);
    if (national.size() == 12 && national.startsWith(QLatin1String("90")))
        national = national.mid(2);
    if (national.size() != 10 || !national.startsWith(u'5'))
        return std::nullopt;
    return QStringLiteral("90") + national;
}

QUrl whatsAppLink(const QString& mobile, const QString& text) {
    return QUrl(QStringLiteral("https://wa.me/%1?text=%2")
                    .arg(mobile, QString::fromLatin1(QUrl::toPercentEncoding(text))),
                QUrl::StrictMode);
}

} // namespace worklist
