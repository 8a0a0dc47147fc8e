#include "app/screenregistry.h"

#include "app/frmayarlar.h"
#include "app/frmfirmabilgileri.h"
#include "app/frmhatirlatma.h"
#include "app/frmhakkinda.h"
#include "app/frmilk.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "cash/frmcikan.h"
#include "cash/frmgiren.h"
#include "cash/frmkasa.h"
#include "cash/frmtopla.h"
#include "cheques/frmcekdefteri.h"
#include "cheques/frmcekekle.h"
#include "common/numberformat.h"
#include "customers/frmborcekle.h"
#include "customers/frmbrmfiyatguncelle.h"
#include "customers/frmdefter.h"
#include "customers/frmduzelt.h"
#include "customers/frmislemdetay.h"
#include "customers/frmmusteribul.h"
#include "customers/frmmusteriekle.h"
#include "customers/frmtahsilat.h"
#include "platform/printers.h"
#include "products/frmsonkullanma.h"
#include "products/frmstoklistesi.h"
#include "products/frmurunduzelt.h"
#include "products/frmurunekle.h"
#include "products/frmurunzamuygulama.h"
#include "reports/frmmusteri_listesi.h"
#include "reports/frmtumveresiyefisi.h"
#include "suppliers/frmfaturadetay.h"
#include "suppliers/frmtdborcekle.h"
#include "suppliers/frmtddetaysecim.h"
#include "suppliers/frmtdtariharasi.h"
#include "suppliers/frmtedarikcibul.h"
#include "suppliers/frmtedarikcidefteri.h"
#include "suppliers/frmtedarikciekle.h"
#include "suppliers/frmtedarikciguncelle.h"
#include "sales/frmpesinsatis.h"

namespace {

SlipCustomer slipCustomer(const LoadedCustomer& c) {
    SlipCustomer s;
    s.sirano = c.sirano;
    s.adi = c.adi;
    s.soyadi = c.soyadi;
    s.telefon = c.telefon;
    s.cep = c.cep;
    s.fax = c.fax;
    s.email = c.email;
    s.adres = c.adres;
    s.aciklama = c.aciklama;
    s.tcNo = c.tcNo;
    s.kayitTarihi = c.kayitTarihi;
    return s;
}

// The saved credit line as the book shows it.
CreditSaleSlip creditSaleSlip(const LoadedCustomer& customer, const ledger::Line& line) {
    CreditSaleSlip slip;
    slip.customer = slipCustomer(customer);
    slip.aciklama = line.yapilan;
    slip.fiyat = priceText(line.fiyat);
    slip.miktar = quantityText(line.adet);
    slip.borc = amountText(line.borc);
    slip.tarih = line.tarih;
    return slip;
}

CollectionReceipt collectionReceipt(const LoadedCustomer& customer, const ledger::Line& line,
                                    const BookTotalsTexts& totals) {
    CollectionReceipt receipt;
    receipt.customer = slipCustomer(customer);
    receipt.aciklama = ledger::collectionDescription(line.yapilan);
    receipt.tarih = line.tarih;
    receipt.saat = line.saat;
    receipt.tahsilat = line.tahsilat;
    receipt.toplamBorc = totals.toplamBorc;
    receipt.toplamTahsilat = totals.toplamTahsilat;
    receipt.toplamBakiye = totals.toplamBakiye;
    receipt.bakiye = totals.bakiye;
    return receipt;
}

} // namespace

ScreenRegistry::ScreenRegistry() {
    // The order of creation is fixed: the start-up window first, then every other screen
    // in its place.
    splash_ = std::make_unique<frmsplash>(*this);
    login_ = std::make_unique<frmlogin>(*this);
    main_ = std::make_unique<frmmain>(*this);
    defter_ = std::make_unique<frmdefter>(frmdefter::Screens{
        [this]() -> frmmusteribul& { return *musteribul_; },
        [this] { borcekle_->openNew(); },
        [this](qint64 lineKey) { borcekle_->openCorrection(lineKey); },
        [this] { tahsilat_->openNew(); },
        [this](qint64 lineKey) { tahsilat_->openCorrection(lineKey); },
        {},
        [this](qint64 lineKey, QWidget*) { islemdetay_->openFor(lineKey); },
        [this](ledger::Kind listed, QWidget*) { brmfiyatguncelle_->openFor(listed); }});
    tahsilat_ = std::make_unique<frmtahsilat>(
        *defter_, CollectionEntryServices{
                      [this](const LoadedCustomer& customer, const ledger::Stored& saved,
                             const BookTotalsTexts& totals, bool thermal, QWidget* parent) {
                          musteri_listesi_->showCollectionReceipt(
                              collectionReceipt(customer, saved.line, totals), thermal, parent);
                      },
                      [this](QWidget*) {
                          cekdefteri_->openModal(ChequeBookMode::Tahsilat,
                                                 [this](qint64, const cheques::Cheque& cheque) {
                                                     tahsilat_->fillFromCheque(cheque.dueDate,
                                                                               cheque.amount);
                                                 });
                      },
                      {}});
    duzelt_ = std::make_unique<frmduzelt>([this]() -> frmmusteribul& { return *musteribul_; });
    ayarlar_ = std::make_unique<frmayarlar>();
    tumveresiyefisi_ = std::make_unique<frmtumveresiyefisi>();
    musteri_listesi_ = std::make_unique<frmmusteri_listesi>();
    sonkullanma_ = std::make_unique<frmsonkullanma>([this](RowSet products, QWidget* parent) {
        musteri_listesi_->loadProducts(std::move(products));
        musteri_listesi_->show(QStringLiteral("frx_urunlistesi"), parent);
    });
    topla_ = std::make_unique<frmtopla>([this](const cashbook::Filter& filter, QWidget* parent) {
        musteri_listesi_->loadCashBook(filter);
        musteri_listesi_->show(QStringLiteral("frx_kasa"), parent);
    });
    hatirlatma_ = std::make_unique<frmhatirlatma>(*musteri_listesi_);
    musteriekle_ = std::make_unique<frmmusteriekle>([this] {
        musteribul_->setDisplay(CustomerSearchMode::Ekle);
        musteribul_->openModal();
    });
    musteribul_ = std::make_unique<frmmusteribul>();
    giren_ = std::make_unique<frmgiren>();
    cikan_ = std::make_unique<frmcikan>();
    hakkinda_ = std::make_unique<frmhakkinda>();
    firmabilgileri_ = std::make_unique<frmfirmabilgileri>();
    kasa_ = std::make_unique<frmkasa>(frmkasa::Dialogs{[this]() -> frmgiren& { return *giren_; },
                                                       [this]() -> frmcikan& { return *cikan_; },
                                                       [this]() -> frmtopla& { return *topla_; }});
    ilk_ = std::make_unique<frmilk>();
    urunduzelt_ = std::make_unique<frmurunduzelt>();
    urunekle_ = std::make_unique<frmurunekle>();
    urunzamuygulama_ = std::make_unique<frmurunzamuygulama>();
    stoklistesi_ = std::make_unique<frmstoklistesi>();
    borcekle_ = std::make_unique<frmborcekle>(
        *defter_,
        CreditEntryServices{
            [this](QWidget*) { return stoklistesi_->pick(); },
            [this](const LoadedCustomer& customer, const ledger::Stored& saved, QWidget* parent) {
                tumveresiyefisi_->showCreditSaleSlip(creditSaleSlip(customer, saved.line), parent);
            }});
    createSupplierScreens();
    pesinsatis_ = std::make_unique<frmpesinsatis>(CashSaleServices{
        [this] {
            musteribul_->setDisplay(CustomerSearchMode::PesinSatis);
            musteribul_->openModal();
        },
        [this](qint64 saleKey) { tumveresiyefisi_->printCashSaleReceipt(saleKey); },
        [this](qint64 saleKey, QWidget* parent) {
            tumveresiyefisi_->showCashSaleReceipt(saleKey, parent);
        }});
    islemdetay_ = std::make_unique<frmislemdetay>(
        *defter_, [this](const DetailSlipRequest& slip, QWidget* parent) {
            VatNote vat;
            vat.add = slip.vatNote;
            vat.percent = slip.vatPercent;
            vat.included = slip.vatIncluded;
            tumveresiyefisi_->showDetailSlip(slipCustomer(slip.customer), slip.lines,
                                             slip.balanceText, vat, parent);
        });
    brmfiyatguncelle_ = std::make_unique<frmbrmfiyatguncelle>(*defter_);
    cekekle_ = std::make_unique<frmcekekle>();
    cekdefteri_ = std::make_unique<frmcekdefteri>(frmcekdefteri::Screens{
        [this]() -> frmcekekle& { return *cekekle_; },
        [this]() -> frmcikan& { return *cikan_; },
        [this](RowSet cheques, QWidget* parent) {
            musteri_listesi_->showChequeList(std::move(cheques), parent);
        }});
    registerSearchReceivers();
}

void ScreenRegistry::createSupplierScreens() {
    tedarikciekle_ = std::make_unique<frmtedarikciekle>();
    tedarikciguncelle_ = std::make_unique<frmtedarikciguncelle>(
        [this]() -> frmtedarikcibul& { return *tedarikcibul_; });
    tedarikcibul_ = std::make_unique<frmtedarikcibul>();
    tedarikcidefteri_ = std::make_unique<frmtedarikcidefteri>(frmtedarikcidefteri::Screens{
        [this]() -> frmtedarikcibul& { return *tedarikcibul_; },
        [this] { tdborcekle_->openNew(); },
        [this](qint64 lineKey) { tdborcekle_->openCorrection(lineKey); },
        {},
        {},
        [this](qint64 lineKey, const QString& faturaNo, const QString& supplier) {
            faturadetay_->openFor(lineKey, faturaNo, supplier);
        },
        [this](qint64 supplier) { tdtariharasi_->openFor(supplier); },
        [] { return !printers::installedNames().isEmpty(); }});
    tdborcekle_ = std::make_unique<frmtdborcekle>(*tedarikcidefteri_);
    faturadetay_ = std::make_unique<frmfaturadetay>();
    tdtariharasi_ =
        std::make_unique<frmtdtariharasi>([this](const AccountFilter& filter, QWidget* parent) {
            musteri_listesi_->showSupplierStatement(filter, parent);
        });
    tddetaysecim_ = std::make_unique<frmtddetaysecim>(
        [this](const SupplierBalanceFilter& filter, QWidget* parent) {
            musteri_listesi_->showSupplierBalances(filter, QStringLiteral("Alacaklı Tedarikçiler"),
                                                   parent);
        });
}

void ScreenRegistry::registerSearchReceivers() {
    // Each screen that takes a customer from the search receives it in its own mode.
    musteribul_->registerReceiver(CustomerSearchMode::Duzelt, [this](const RowRef& customer) {
        duzelt_->receiveCustomer(customer);
    });
    musteribul_->registerReceiver(CustomerSearchMode::Defter, [this](const RowRef& customer) {
        defter_->receiveCustomer(customer);
    });
    tedarikcibul_->registerReceiver(SupplierSearchMode::Defter, [this](const RowRef& supplier) {
        tedarikcidefteri_->receiveSupplier(supplier);
    });
    tedarikcibul_->registerReceiver(SupplierSearchMode::Duzelt, [this](const RowRef& supplier) {
        tedarikciguncelle_->receiveSupplier(supplier);
    });
    // The add screen's "Hesabını Aç": the newest customer opens in the account book.
    musteribul_->registerReceiver(CustomerSearchMode::Ekle, [this](const RowRef& customer) {
        defter_->openAccountOf(customer);
    });
    musteribul_->registerReceiver(CustomerSearchMode::PesinSatis, [this](const RowRef& customer) {
        pesinsatis_->receiveCustomer(customer);
    });
}

ScreenRegistry::~ScreenRegistry() {
    cekdefteri_.reset();
    cekekle_.reset();
    brmfiyatguncelle_.reset();
    islemdetay_.reset();
    pesinsatis_.reset();
    tddetaysecim_.reset();
    tdtariharasi_.reset();
    faturadetay_.reset();
    tdborcekle_.reset();
    tedarikcidefteri_.reset();
    tedarikcibul_.reset();
    tedarikciguncelle_.reset();
    tedarikciekle_.reset();
    borcekle_.reset();
    stoklistesi_.reset();
    urunzamuygulama_.reset();
    urunekle_.reset();
    urunduzelt_.reset();
    ilk_.reset();
    kasa_.reset();
    firmabilgileri_.reset();
    hakkinda_.reset();
    cikan_.reset();
    giren_.reset();
    musteribul_.reset();
    musteriekle_.reset();
    topla_.reset();
    sonkullanma_.reset();
    musteri_listesi_.reset();
    tumveresiyefisi_.reset();
    ayarlar_.reset();
    duzelt_.reset();
    tahsilat_.reset();
    defter_.reset();
    main_.reset();
    login_.reset();
    splash_.reset();
}
