#include "app/screenregistry.h"

#include "app/frmayarlar.h"
#include "app/frmfirmabilgileri.h"
#include "app/frmgununozeti.h"
#include "app/frmhakkinda.h"
#include "app/frmhatirlatma.h"
#include "app/frmhatirlatmalistesi.h"
#include "app/frmilk.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "cash/frmcikan.h"
#include "cash/frmgiren.h"
#include "cash/frmgunsonu.h"
#include "cash/frmkasa.h"
#include "cash/frmtopla.h"
#include "cheques/frmcekdefteri.h"
#include "cheques/frmcekekle.h"
#include "common/accessiblenames.h"
#include "common/numberformat.h"
#include "customers/frmborcekle.h"
#include "customers/frmbrmfiyatguncelle.h"
#include "customers/frmdefter.h"
#include "customers/frmduzelt.h"
#include "customers/frmislemdetay.h"
#include "customers/frmmusteribul.h"
#include "customers/frmmusteriekle.h"
#include "customers/frmtahsilat.h"
#include "notes/frmsenetdefteri.h"
#include "notes/frmsenetekle.h"
#include "platform/printers.h"
#include "products/frmsonkullanma.h"
#include "products/frmstoklistesi.h"
#include "products/frmurunduzelt.h"
#include "products/frmurunekle.h"
#include "products/frmurunzamuygulama.h"
#include "reports/frmOdemeListesi.h"
#include "reports/frmdetaysecim.h"
#include "reports/frmgelenodemeler.h"
#include "reports/frmgunlukraporsec.h"
#include "reports/frmmusteri_listesi.h"
#include "reports/frmmusterirapor.h"
#include "reports/frmozelliste.h"
#include "reports/frmsatisraporu.h"
#include "reports/frmtariharasi.h"
#include "sales/frmpesinsatis.h"
#include "suppliers/frmfaturadetay.h"
#include "suppliers/frmtdborcekle.h"
#include "suppliers/frmtddetaysecim.h"
#include "suppliers/frmtdodemeekle.h"
#include "suppliers/frmtdtariharasi.h"
#include "suppliers/frmtedarikcibul.h"
#include "suppliers/frmtedarikcidefteri.h"
#include "suppliers/frmtedarikciekle.h"
#include "suppliers/frmtedarikciguncelle.h"
#include "service/frmislemgunlugu.h"
#include "service/frmveriaktar.h"
#include "service/frmverikontrol.h"
#include "slips/frmekstre_ayarla.h"
#include "slips/frmtumveresiyefisi.h"

namespace {

// Copies the loaded customer field by field into the type the slips take. The credit slip,
// collection receipt, statement and detail slip wired here all get their customer through this
// function, so a field added to SlipCustomer stays at its default on them until it is copied here
// as well.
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
    // Price, quantity and amount each go through their own formatter because the slip takes
    // finished text; the date goes over unformatted. The line comes from the saved record, not
    // from the entry fields.
    CreditSaleSlip slip;
    slip.customer = slipCustomer(customer);
    slip.aciklama = line.yapilan;
    slip.fiyat = priceText(line.fiyat);
    slip.miktar = quantityText(line.adet);
    slip.borc = amountText(line.borc);
    slip.tarih = line.tarih;
    return slip;
}

// Joins three sources: the customer, the saved collection line and the totals the caller hands in.
// The totals are already text and are copied as they are, so the receipt shows what the caller
// passed and calculates nothing itself. The line's description first goes through
// ledger::collectionDescription, while date, time and collected amount are taken unchanged.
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
    nameComboBoxesByCaption();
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
        // The statement is of the customer the book has loaded, whatever line it lists.
        [this](const LoadedCustomer& customer, QWidget*) {
            const BookTotalsTexts shown = defter_->totalsTexts();
            ekstre_ayarla_->openFor(slipCustomer(customer), {shown.toplamBorc, shown.toplamTahsilat,
                                                             shown.toplamBakiye, QString()});
        },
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
                                                 [this](qint64 key, const cheques::Cheque& cheque) {
                                                     tahsilat_->fillFromCheque(key, cheque.dueDate,
                                                                               cheque.amount);
                                                 });
                      },
                      [this](QWidget*) {
                          senetdefteri_->openModal(
                              NoteBookMode::Tahsilat,
                              [this](qint64 key, const notes::Note& note) {
                                  tahsilat_->fillFromNote(key, note.dueDate, note.amount);
                              },
                              notes::Kind::Received);
                      }});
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
    hatirlatmalistesi_ = std::make_unique<frmhatirlatmalistesi>(*musteri_listesi_);
    hatirlatma_->setWorklist([this] { hatirlatmalistesi_->openModal(); });
    gununozeti_ = std::make_unique<frmgununozeti>(
        *musteri_listesi_, frmgununozeti::Screens{[this] { kasa_->openModal(); },
                                                  [this] { hatirlatmalistesi_->openModal(); }});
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
    gunsonu_ = std::make_unique<frmgunsonu>(frmgunsonu::Printing{
        [this](const dayclose::Record& close) { tumveresiyefisi_->printDayCloseReceipt(close); },
        [this](const dayclose::Record& close, QWidget* parent) {
            tumveresiyefisi_->showDayCloseA4(close, parent);
        }});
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
    createStatementScreens();
    createReportScreens();
    senetekle_ = std::make_unique<frmsenetekle>(
        frmsenetekle::Searches{[this] {
                                   musteribul_->setDisplay(CustomerSearchMode::Senet);
                                   musteribul_->openModal();
                               },
                               [this] {
                                   tedarikcibul_->setDisplay(SupplierSearchMode::Senet);
                                   tedarikcibul_->openModal();
                               }});
    senetdefteri_ = std::make_unique<frmsenetdefteri>(
        frmsenetdefteri::Screens{[this]() -> frmsenetekle& { return *senetekle_; },
                                 [this](RowSet notes, QWidget* parent) {
                                     musteri_listesi_->showNoteList(std::move(notes), parent);
                                 },
                                 [this](qint64 key, QWidget* parent) {
                                     musteri_listesi_->showPromissoryNote(key, parent);
                                 }});
    veriaktar_ = std::make_unique<frmveriaktar>();
    verikontrol_ = std::make_unique<frmverikontrol>([this](RowSet findings, QWidget* parent) {
        musteri_listesi_->showCheckReport(std::move(findings), parent);
    });
    islemgunlugu_ = std::make_unique<frmislemgunlugu>([this](RowSet rows, QWidget* parent) {
        musteri_listesi_->showTrail(std::move(rows), parent);
    });
    registerSearchReceivers();
}

void ScreenRegistry::createStatementScreens() {
    // Three print-outs from one selection screen. The first two get the lines ready-made and go to
    // tumveresiyefisi_; the full statement gets only the customer's sirano and goes to
    // musteri_listesi_.
    ekstre_ayarla_ = std::make_unique<frmekstre_ayarla>(StatementPrinting{
        [this](const SlipCustomer& customer, const RowSet& lines, const VatNote& vat,
               QWidget* parent) {
            tumveresiyefisi_->showStatementSlip(customer, lines, vat, parent);
        },
        [this](const SlipCustomer& customer, const RowSet& lines, const StatementTotals& totals,
               const VatNote& vat, bool withDescriptions, QWidget* parent) {
            tumveresiyefisi_->showStatement(customer, lines, totals, vat, withDescriptions, parent);
        },
        [this](qint64 sirano, const VatNote& vat, QWidget* parent) {
            musteri_listesi_->showFullStatement(sirano, vat, parent);
        }});
    tariharasi_ =
        std::make_unique<frmtariharasi>([this](const TransactionFilter& filter, QWidget* parent) {
            musteri_listesi_->showTransactions(filter, parent);
        });
}

void ScreenRegistry::createReportScreens() {
    // Bound once for all the lambdas below, so musteri_listesi_ must already exist when this runs
    // and must not be replaced later: the lambdas keep referring to this very object, unlike those
    // that capture this and read the member anew.
    frmmusteri_listesi& holder = *musteri_listesi_;
    gunlukraporsec_ = std::make_unique<frmgunlukraporsec>(frmgunlukraporsec::Reports{
        [&holder](QWidget* parent) { holder.showDailyCashSales(parent); },
        [&holder](QWidget* parent) { holder.showDailyCreditReport(parent); }});
    detaysecim_ =
        std::make_unique<frmdetaysecim>([&holder](const DebtorFilter& filter, QWidget* parent) {
            holder.showDebtors(filter, parent);
        });
    // Both hooks list debtors: one by a debtor filter, as detaysecim_ does, the other by last
    // transaction with an optional balance range, where an empty optional means that no range was
    // given.
    ozelliste_ = std::make_unique<frmozelliste>(
        frmozelliste::Reports{[&holder](const DebtorFilter& filter, QWidget* parent) {
                                  holder.showDebtors(filter, parent);
                              },
                              [&holder](const std::optional<BalanceRange>& range, QWidget* parent) {
                                  holder.showDebtorsByLastTransaction(range, parent);
                              }});
    odemeListesi_ =
        std::make_unique<frmOdemeListesi>([&holder](const DateRange& due, QWidget* parent) {
            holder.showPaymentPromises(due, parent);
        });
    gelenodemeler_ =
        std::make_unique<frmgelenodemeler>([&holder](const DateRange& due, QWidget* parent) {
            holder.showSupplierDueDebts(due, parent);
        });
    satisraporu_ =
        std::make_unique<frmsatisraporu>([&holder](const SalesFilter& filter, QWidget* parent) {
            holder.showSales(filter, parent);
        });
    musterirapor_ =
        std::make_unique<frmmusterirapor>([&holder](const AccountFilter& filter, QWidget* parent) {
            holder.showCustomerReport(filter, parent);
        });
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
        [this] { tdodemeekle_->openNew(); },
        [this](qint64 lineKey) { tdodemeekle_->openCorrection(lineKey); },
        [this](qint64 lineKey, const QString& faturaNo, const QString& supplier) {
            faturadetay_->openFor(lineKey, faturaNo, supplier);
        },
        [this](qint64 supplier) { tdtariharasi_->openFor(supplier); },
        [] { return !printers::installedNames().isEmpty(); }});
    tdborcekle_ = std::make_unique<frmtdborcekle>(*tedarikcidefteri_);
    tdodemeekle_ = std::make_unique<frmtdodemeekle>(
        *tedarikcidefteri_,
        SupplierPaymentServices{
            [this](QWidget*) {
                cekdefteri_->openModal(
                    ChequeBookMode::Odeme, [this](qint64 key, const cheques::Cheque& cheque) {
                        tdodemeekle_->fillFromCheque(key, cheque.dueDate, cheque.amount);
                    });
            },
            [this](QWidget*) {
                senetdefteri_->openModal(
                    NoteBookMode::Odeme,
                    [this](qint64 key, const notes::Note& note) {
                        tdodemeekle_->fillFromNote(key, note.dueDate, note.amount);
                    },
                    notes::Kind::Given);
            }});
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

// Connects each search mode to the screen that takes the result. A caller sets a mode and opens
// the window, and the row goes to the receiver registered for that mode, so a new mode needs an
// entry here too. The lambdas look up the receiving screen only when a row is chosen.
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
    // The note entry's "Listeden Bul": a customer is the debtor of a received note, a supplier
    // the creditor of a given one.
    musteribul_->registerReceiver(CustomerSearchMode::Senet, [this](const RowRef& customer) {
        senetekle_->receiveDebtor(customer);
    });
    tedarikcibul_->registerReceiver(SupplierSearchMode::Senet, [this](const RowRef& supplier) {
        senetekle_->receiveCreditor(supplier);
    });
}

ScreenRegistry::~ScreenRegistry() {
    senetdefteri_.reset();
    senetekle_.reset();
    musterirapor_.reset();
    satisraporu_.reset();
    gelenodemeler_.reset();
    odemeListesi_.reset();
    ozelliste_.reset();
    detaysecim_.reset();
    gunlukraporsec_.reset();
    tariharasi_.reset();
    ekstre_ayarla_.reset();
    cekdefteri_.reset();
    cekekle_.reset();
    brmfiyatguncelle_.reset();
    islemdetay_.reset();
    pesinsatis_.reset();
    tddetaysecim_.reset();
    tdtariharasi_.reset();
    faturadetay_.reset();
    tdodemeekle_.reset();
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
    gunsonu_.reset();
    kasa_.reset();
    firmabilgileri_.reset();
    hakkinda_.reset();
    cikan_.reset();
    giren_.reset();
    musteribul_.reset();
    musteriekle_.reset();
    gununozeti_.reset();
    hatirlatmalistesi_.reset();
    hatirlatma_.reset();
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
