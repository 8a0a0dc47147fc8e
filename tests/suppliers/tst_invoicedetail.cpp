#include "common/moneyedit.h"
#include "suppliers/frmfaturadetay.h"
#include "suppliers/suppliers.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// The barcode box of "Fatura Detay" as a scanner types into it, key by key.
class TstInvoiceDetail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void barcodeShowsTheUnitOfTheProductItEquals();

private:
    template <typename T> T* in(const char* name) {
        T* found = invoice_->findChild<T*>(QString::fromUtf8(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmfaturadetay> invoice_;
};

void TstInvoiceDetail::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 3, 15), QTime(12, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    invoice_ = std::make_unique<frmfaturadetay>();
}

void TstInvoiceDetail::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    invoice_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

void TstInvoiceDetail::barcodeShowsTheUnitOfTheProductItEquals() {
    db().execute(
        QStringLiteral("INSERT INTO tblstok (Barkodu, Adi, Birim, Adet, AlisFiyati, SatisFiyati, "
                       "Sinirsiz) VALUES ('869', 'ÇAY', 'KUTU', 5, 100000, 150000, 0), "
                       "('86900', 'TUZ', 'KİLO', 5, 20000, 33300, 0), "
                       "('42', 'YUMURTA', 'DÜZİNE', 5, 300000, 450000, 0)"));
    SupplierFields acme;
    acme.adi = QStringLiteral("ACME");
    const qint64 debt = suppliers::addDebt(db(), suppliers::add(db(), acme),
                                           {QStringLiteral("F1"),
                                            QStringLiteral("MAL"),
                                            Money::fromWhole(50),
                                            QDate(2026, 3, 1),
                                            QTime(9, 0),
                                            {}});
    whileShown(
        *invoice_, [&] { invoice_->openFor(debt, QStringLiteral("F1"), QStringLiteral("ACME")); },
        [&] {
            auto* barcode = in<QLineEdit>("edt_barkodu");
            auto* unit = in<QComboBox>("cmbox_birim");
            barcode->setFocus();
            // Each key looks the code typed so far up: only a product whose code it equals
            // fills the boxes, and none empties them, the unit included.
            const std::pair<const char*, const char*> typed[] = {
                {"869", "KUTU"}, {"0", ""}, {"0", "KİLO"}, {"1", ""}};
            for (const auto& [keys, shown] : typed) {
                typeKeys(barcode, QString::fromUtf8(keys));
                QCOMPARE(unit->currentText(), QString::fromUtf8(shown));
            }
            QCOMPARE(in<QComboBox>("edt_adi")->currentText(), QString());
            QCOMPARE(in<MoneyEdit>("moneyedt_alis")->money(), std::optional(Money()));
            // A unit the list does not offer is shown as the product has it.
            barcode->selectAll();
            typeKeys(barcode, QStringLiteral("42"));
            QCOMPARE(unit->currentText(), QStringLiteral("DÜZİNE"));
            invoice_->reject();
        });
}

TELLAVO_TEST_CLASS(TstInvoiceDetail)
#include "tst_invoicedetail.moc"
