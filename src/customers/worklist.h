#pragma once

#include "data/database.h"

#include <QDate>
#include <QUrl>
#include <optional>

// The reminder worklist: whom to remind of what they owe, the message to send them and the
// date they were last reminded (tblmusteri.HatirlatmaTarihi).
namespace worklist {

struct Filter {
    // Customers who owe and have an overdue payment promise, or whose oldest debt still unpaid
    // (collections paying the oldest debts first) is older than this many days.
    int olderThanDays = 30;
    enum class Order { ByAmount, ByDaysOverdue } order = Order::ByAmount;
};

// Sirano, Adi, Soyadi, Cep, Telefon, Bakiye, SozTarihi (the earliest overdue promise, NULL
// for none) and HatirlatmaTarihi. By amount: the largest balance first; by days overdue:
// the oldest promise first, those without a promise after them by amount.
RowSet customers(Database& db, const Filter& filter);

void markReminded(Database& db, qint64 sirano);

// The message template of the settings (tblayar.HatirlatmaMetni), the program's own when
// none is stored; its fields are {ad}, {soyad}, {bakiye}, {vade}, {firma} and {telefon}.
inline const QString defaultTemplate =
    QStringLiteral("Sayın {ad} {soyad}, {vade} tarihinde ödemeyi söz verdiğiniz {bakiye} bakiyeniz "
                   "bulunmaktadır. {firma} {telefon}");
QString messageTemplate(Database& db);
void saveMessageTemplate(Database& db, const QString& text);

struct MessageFields {
    QString ad;
    QString soyad;
    Money bakiye;
    QDate vade; // the promise date; none leaves {vade} empty
    QString firma;
    QString telefon; // the shop's own number
};
// A customer's row of the list with the shop's name and number (tblfirma).
MessageFields fieldsOf(Database& db, const RowRef& customer);
QString message(const QString& pattern, const MessageFields& fields);

// A mobile number with the country code 90 ("905321112233") from any stored form, none when
// the text is no Turkish mobile number (ten digits from 5 after the trunk 0).
std::optional<QString> mobileNumber(const QString& stored);
// The messaging link for that number and text, the text percent-encoded as UTF-8.
QUrl whatsAppLink(const QString& mobile, const QString& text);

} // namespace worklist
