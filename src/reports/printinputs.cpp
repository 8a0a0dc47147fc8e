#include "reports/printinputs.h"

#include "platform/report/dataset.h"

QString VatNote::text() const {
    if (!add)
        return {};
    return included ? QStringLiteral("Fiyatlarımıza % %1 KDV dahildir.").arg(percent)
                    : QStringLiteral("Fiyatlarımızda % %1 KDV hariçtir.").arg(percent);
}

std::unique_ptr<report::TableDataSet> customerRow(const SlipCustomer& customer) {
    auto row = std::make_unique<report::TableDataSet>(
        QStringList{QStringLiteral("Sirano"), QStringLiteral("Adi"), QStringLiteral("Soyadi"),
                    QStringLiteral("Telefon"), QStringLiteral("Cep"), QStringLiteral("Fax"),
                    QStringLiteral("Email"), QStringLiteral("Adres"), QStringLiteral("Aciklama"),
                    QStringLiteral("TcNo"), QStringLiteral("KayitTarihi")});
    row->appendRow({customer.sirano, customer.adi, customer.soyadi, customer.telefon, customer.cep,
                    customer.fax, customer.email, customer.adres, customer.aciklama, customer.tcNo,
                    customer.kayitTarihi});
    return row;
}
