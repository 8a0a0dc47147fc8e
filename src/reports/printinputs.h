#pragma once

#include "data/money.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <memory>

namespace report {
class TableDataSet;
}

// What a caller hands over to print a slip, a receipt or a statement, to either holder: the
// customer and the amounts as its screen shows them, so that nothing printed is what another
// screen happens to show.

struct SlipCustomer {
    qint64 sirano = 0;
    QString adi, soyadi, telefon, cep, fax, email, adres, aciklama, tcNo;
    QDate kayitTarihi;
};

// One collection with the book's totals texts, which already include it.
struct CollectionReceipt {
    SlipCustomer customer;
    QString aciklama;
    QDate tarih;
    QTime saat;
    Money tahsilat;
    QString toplamBorc, toplamTahsilat, toplamBakiye, bakiye;
};

// The tax note under a slip, from the printing screen's "KDV uyarısı ekle" box.
struct VatNote {
    bool add = false;
    int percent = 18;
    bool included = true;
    // "Fiyatlarımıza % 18 KDV dahildir." or "Fiyatlarımızda % 18 KDV hariçtir."; empty when
    // the box is not ticked.
    QString text() const;
};

// The customer as a one-row data set with the fields of tblmusteri.
std::unique_ptr<report::TableDataSet> customerRow(const SlipCustomer& customer);
