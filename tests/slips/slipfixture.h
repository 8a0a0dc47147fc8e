#pragma once

// What the slip and receipt tests share: the customer they print for and the product lines of
// the credit sale with Kimlik 1.

#include "data/database.h"
#include "reports/printinputs.h"

namespace slipfixture {

inline SlipCustomer ali() {
    SlipCustomer customer;
    customer.sirano = 7;
    customer.adi = QStringLiteral("ALİ");
    customer.soyadi = QStringLiteral("KAYA");
    customer.cep = QStringLiteral("5321234567");
    return customer;
}

// Two product lines of credit sale 1, with Turkish letters and a fractional quantity.
inline void insertProductLines() {
    db().execute(QStringLiteral("INSERT INTO tblislemdetay (FaturaKimlik, Barkodu, Adi, Birim, "
                                "Miktar, Fiyat, Tutar) VALUES "
                                "(1, '869001', 'RİZE ÇAYI 1 KG', 'PAKET', 2, 123456, 246912), "
                                "(1, '869002', 'KESME ŞEKER', 'KG', 1.5, 98765, 148148)"));
}

} // namespace slipfixture
