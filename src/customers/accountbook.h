#pragma once

#include "data/database.h"

#include <QDate>
#include <QString>
#include <optional>

// The customer an account book has loaded, as its header shows it.
struct LoadedCustomer {
    qint64 sirano = 0;
    QString adi;
    QString soyadi;
    QString telefon;
    QString cep;
    QString fax;
    QString email;
    QString adres;
    QString aciklama;
    QString tcNo;
    QDate kayitTarihi;

    // First name and surname with a blank between, as slips and postings name the customer.
    QString fullName() const { return adi + QLatin1Char(' ') + soyadi; }
};

// The totals boxes of the book as they are displayed (receipts print these texts).
struct BookTotalsTexts {
    QString toplamBorc;
    QString toplamTahsilat;
    QString toplamBakiye;
    QString bakiye;
};

// What the credit sale and collection entries need of the account book that opened them.
class AccountBook {
public:
    virtual ~AccountBook() = default;
    // The loaded customer, read again from the database: none when no customer is loaded or
    // the customer has been deleted since it was loaded.
    virtual std::optional<LoadedCustomer> loadedCustomer() = 0;
    // Shows the stored lines again with their totals and selects the line of that key.
    virtual void showSaved(qint64 lineKey) = 0;
    virtual BookTotalsTexts totalsTexts() const = 0;
};

// The customer an entry screen writes a line for: the book's loaded customer, or none after
// the message that a customer must be chosen first (also when it was deleted meanwhile).
std::optional<LoadedCustomer> customerToWriteFor(AccountBook& book);
