#include "app/frmayarlar.h"
#include "app/frmfirmabilgileri.h"
#include "app/frmgununozeti.h"
#include "app/frmhakkinda.h"
#include "app/frmhatirlatmalistesi.h"
#include "app/frmilk.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/screenregistry.h"
#include "cash/frmcikan.h"
#include "cash/frmgiren.h"
#include "cash/frmgunsonu.h"
#include "cash/frmkasa.h"
#include "cash/frmtopla.h"
#include "cheques/frmcekdefteri.h"
#include "cheques/frmcekekle.h"
#include "common/datebox.h"
#include "common/prompts.h"
#include "customers/customerrecords.h"
#include "customers/frmborcekle.h"
#include "customers/frmbrmfiyatguncelle.h"
#include "customers/frmdefter.h"
#include "customers/frmduzelt.h"
#include "customers/frmislemdetay.h"
#include "customers/frmmusteribul.h"
#include "customers/frmmusteriekle.h"
#include "customers/frmtahsilat.h"
#include "customers/ledger.h"
#include "data/database.h"
#include "notes/frmsenetdefteri.h"
#include "notes/frmsenetekle.h"
#include "products/frmsonkullanma.h"
#include "products/frmstoklistesi.h"
#include "products/frmurunduzelt.h"
#include "products/frmurunekle.h"
#include "products/frmurunzamuygulama.h"
#include "products/productrecords.h"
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
#include "service/frmislemgunlugu.h"
#include "service/frmveriaktar.h"
#include "service/frmverikontrol.h"
#include "slips/frmekstre_ayarla.h"
#include "suppliers/frmfaturadetay.h"
#include "suppliers/frmtdborcekle.h"
#include "suppliers/frmtddetaysecim.h"
#include "suppliers/frmtdodemeekle.h"
#include "suppliers/frmtdtariharasi.h"
#include "suppliers/frmtedarikcibul.h"
#include "suppliers/frmtedarikcidefteri.h"
#include "suppliers/frmtedarikciekle.h"
#include "suppliers/frmtedarikciguncelle.h"
#include "suppliers/suppliers.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>

namespace {

// Every prompt the keys bring up is recorded and answered as a careful user answers one
// he did not ask for: No to a question, Cancel to an input or a chooser. A prompt is
// expected when it is what the keys typed into that box may rightly cause; any other fails.
class TypingPrompts final : public Prompts {
public:
    struct Shown {
        QString text;
        QString caption;
    };

    TypingPrompts() { installPrompts(this); }
    ~TypingPrompts() override { installPrompts(nullptr); }

    QList<Shown> unexpected;

    Button message(const QString& text, const QString& caption, Icon icon,
                   Buttons buttons) override {
        if (!isExpected(text, icon))
            unexpected.append({text, caption});
        if (buttons & No)
            return No;
        if (buttons & Cancel)
            return Cancel;
        return buttons & Yes ? Yes : Ok;
    }
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString&) override {
        unexpected.append({prompt, caption});
        return std::nullopt;
    }
    QString openFile(const QString& caption, const QString&, const QString&) override {
        unexpected.append({QStringLiteral("(dosya seçimi)"), caption});
        return {};
    }
    QString saveFile(const QString& caption, const QString&, const QString&) override {
        unexpected.append({QStringLiteral("(dosya kaydı)"), caption});
        return {};
    }
    QString chooseFolder(const QString& caption, const QString&) override {
        unexpected.append({QStringLiteral("(klasör seçimi)"), caption});
        return {};
    }
    bool choosePrintSettings(QPrinter&, int, int) override {
        unexpected.append({QStringLiteral("(yazdırma)"), QString()});
        return false;
    }
    bool choosePageSetup(QPrinter&) override {
        unexpected.append({QStringLiteral("(sayfa yapısı)"), QString()});
        return false;
    }

private:
    // What the keys typed may rightly bring: the date box's "not a date" after Tab, Enter or
    // Down, a search or barcode box's "nothing found" after Enter, the login's wrong password
    // after Enter. A question, an error report or any other message is a fault.
    static bool isExpected(const QString& text, Icon icon) {
        if (icon == Icon::Question)
            return false;
        static const QStringList answers{
            QStringLiteral("bir tarih olarak okunamadı"),
            QStringLiteral("Arama sonucu müşteri bulunamadı."),
            QStringLiteral("Ürün bulanamadı."),
            QStringLiteral("Üzgünüm Parola bu değil."),
        };
        return std::any_of(answers.begin(), answers.end(),
                           [&](const QString& part) { return text.contains(part); });
    }
};

bool isEditableBox(QWidget* w) {
    QWidget* parent = w->parentWidget();
    // The line edit inside a combo or spin box is typed into through its owner.
    if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent))
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return !line->isReadOnly();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->isEditable();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    return false;
}

// Brings the tab of every tab page the box sits on to the front.
void bringForward(QWidget* box) {
    for (QWidget* w = box; w && w->parentWidget(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
    }
}

QWidget* keyTarget(QWidget* fallback) {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused : fallback;
}

void press(QWidget* fallback, Qt::Key key) {
    QTest::keyClick(keyTarget(fallback), key);
    QCoreApplication::processEvents();
}

void type(QWidget* fallback, const QString& text) {
    for (const QChar c : text) {
        typeKeys(keyTarget(fallback), QString(c));
        QCoreApplication::processEvents();
    }
}

// A screen of the table: how it is reached, and the window that shows it.
struct ScreenCase {
    const char* name;
    std::function<QWidget&(ScreenRegistry&)> screen;
    std::function<void(ScreenRegistry&)> open;
    // A modal screen's opening waits until the screen is closed.
    bool modal = true;
};

} // namespace

// Types into every box of every screen as a user types, with real key events: a Turkish
// letter, a Latin letter, a digit, a comma, Backspace and Down, then Tab and Enter from the
// box. The program must live, and every prompt shown must be one those keys may bring.
class TstTyping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyScreenIsInTheTable();
    void everyBoxOfEveryScreen_data();
    void everyBoxOfEveryScreen();

private:
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScreenRegistry> screens_;
    qint64 customer_ = 0;
    qint64 creditLine_ = 0;
    qint64 collectionLine_ = 0;
    qint64 supplier_ = 0;
    qint64 invoice_ = 0;
    qint64 payment_ = 0;
    RowSet customerRow_;
    RowSet supplierRow_;

    QList<ScreenCase> cases();
    void loadCustomer();
    void loadSupplier();
    QList<QPointer<QWidget>> boxesOf(QWidget& screen);
    // Opens the screen, runs the steps on it and closes it, whatever the keys opened.
    void whileOpen(const ScreenCase& c, const std::function<void(QWidget&)>& steps);
    void typeInto(QWidget& screen, QWidget* box);
};

void TstTyping::initTestCase() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2027, 1, 6), QTime(10, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();

    CustomerFields ali;
    ali.adi = QStringLiteral("ALİ");
    ali.soyadi = QStringLiteral("KAYA");
    customer_ = customers::add(db(), ali, Money());
    ProductFields tea;
    tea.barcode = QStringLiteral("8690001");
    tea.name = QStringLiteral("ÇAY");
    tea.quantity = 10;
    tea.salePrice = *Money::parse(QStringLiteral("14,50"));
    products::add(db(), tea);
    ledger::Line sale;
    sale.yapilan = QStringLiteral("ÇAY");
    sale.fiyat = tea.salePrice;
    sale.adet = 1;
    sale.birim = QStringLiteral("ADET");
    sale.tarih = QDate(2027, 1, 5);
    sale.saat = QTime(9, 0);
    sale.borc = tea.salePrice;
    creditLine_ = ledger::add(db(), customer_, sale);
    ledger::Line collection;
    collection.yapilan = QStringLiteral("Nakit");
    collection.tarih = QDate(2027, 1, 5);
    collection.saat = QTime(9, 30);
    collection.tahsilat = *Money::parse(QStringLiteral("5"));
    collectionLine_ = ledger::addCollection(db(), customer_, collection, std::nullopt);

    SupplierFields toptanci;
    toptanci.adi = QStringLiteral("TOPTANCI");
    supplier_ = suppliers::add(db(), toptanci);
    suppliers::Debt invoice;
    invoice.faturaNo = QStringLiteral("F1");
    invoice.borc = *Money::parse(QStringLiteral("100"));
    invoice.tarih = QDate(2027, 1, 4);
    invoice.saat = QTime(8, 0);
    invoice_ = suppliers::addDebt(db(), supplier_, invoice);

    customerRow_ = customers::byNumber(db(), customer_);
    supplierRow_ = suppliers::byKey(db(), supplier_);
    screens_ = std::make_unique<ScreenRegistry>();
}

void TstTyping::cleanupTestCase() {
    screens_.reset();
    folder_.reset();
    clock_.reset();
}

void TstTyping::loadCustomer() {
    screens_->defter().receiveCustomer(customerRow_.row(0));
    screens_->defter().show();
}

void TstTyping::loadSupplier() {
    screens_->tedarikcidefteri().receiveSupplier(supplierRow_.row(0));
    screens_->tedarikcidefteri().show();
}

QList<ScreenCase> TstTyping::cases() {
    // The book's own entry screens are opened as its keys open them, with a customer or a
    // supplier loaded.
    return {
        {"Ayarlar", [](ScreenRegistry& s) -> QWidget& { return s.ayarlar(); },
         [](ScreenRegistry& s) { s.ayarlar().openModal(); }},
        {"Firma Bilgileri", [](ScreenRegistry& s) -> QWidget& { return s.firmabilgileri(); },
         [](ScreenRegistry& s) { s.firmabilgileri().openModal(); }},
        {"Hakkında", [](ScreenRegistry& s) -> QWidget& { return s.hakkinda(); },
         [](ScreenRegistry& s) { s.hakkinda().exec(); }},
        {"İlk Kullanım", [](ScreenRegistry& s) -> QWidget& { return s.ilk(); },
         [](ScreenRegistry& s) { s.ilk().showFirstSteps(false); }},
        {"Giriş", [](ScreenRegistry& s) -> QWidget& { return s.login(); },
         [](ScreenRegistry& s) { s.login().showCentred(); }, false},
        {"Ana Pencere", [](ScreenRegistry& s) -> QWidget& { return s.main(); },
         [](ScreenRegistry& s) { s.main().show(); }, false},
        {"Müşteri Ekle", [](ScreenRegistry& s) -> QWidget& { return s.musteriekle(); },
         [](ScreenRegistry& s) { s.musteriekle().openModal(); }},
        {"Müşteri Düzelt", [](ScreenRegistry& s) -> QWidget& { return s.duzelt(); },
         [](ScreenRegistry& s) { s.duzelt().openModal(); }},
        {"Müşteri Bul", [](ScreenRegistry& s) -> QWidget& { return s.musteribul(); },
         [](ScreenRegistry& s) {
             s.musteribul().setDisplay(CustomerSearchMode::None);
             s.musteribul().openModal();
         }},
        {"Hesap Defteri", [](ScreenRegistry& s) -> QWidget& { return s.defter(); },
         [this](ScreenRegistry&) { loadCustomer(); }, false},
        {"Borç Ekle", [](ScreenRegistry& s) -> QWidget& { return s.borcekle(); },
         [this](ScreenRegistry& s) {
             loadCustomer();
             s.borcekle().openNew();
         }},
        {"Borç Düzelt", [](ScreenRegistry& s) -> QWidget& { return s.borcekle(); },
         [this](ScreenRegistry& s) {
             loadCustomer();
             s.borcekle().openCorrection(creditLine_);
         }},
        {"Tahsilat", [](ScreenRegistry& s) -> QWidget& { return s.tahsilat(); },
         [this](ScreenRegistry& s) {
             loadCustomer();
             s.tahsilat().openNew();
         }},
        {"Tahsilat Düzelt", [](ScreenRegistry& s) -> QWidget& { return s.tahsilat(); },
         [this](ScreenRegistry& s) {
             loadCustomer();
             s.tahsilat().openCorrection(collectionLine_);
         }},
        {"İşlem Detay", [](ScreenRegistry& s) -> QWidget& { return s.islemdetay(); },
         [this](ScreenRegistry& s) {
             loadCustomer();
             s.islemdetay().openFor(creditLine_);
         }},
        {"Birim Fiyat Güncelle", [](ScreenRegistry& s) -> QWidget& { return s.brmfiyatguncelle(); },
         [this](ScreenRegistry& s) {
             loadCustomer();
             s.brmfiyatguncelle().openFor(ledger::Kind::All);
         }},
        {"Ekstre", [](ScreenRegistry& s) -> QWidget& { return s.ekstre_ayarla(); },
         [this](ScreenRegistry& s) {
             SlipCustomer ali;
             ali.sirano = customer_;
             ali.adi = QStringLiteral("ALİ");
             ali.soyadi = QStringLiteral("KAYA");
             s.ekstre_ayarla().openFor(ali, {});
         }},
        {"Kasa", [](ScreenRegistry& s) -> QWidget& { return s.kasa(); },
         [](ScreenRegistry& s) { s.kasa().openModal(); }},
        {"Kasaya Giren", [](ScreenRegistry& s) -> QWidget& { return s.giren(); },
         [](ScreenRegistry& s) { s.giren().openNew(); }},
        {"Kasadan Çıkan", [](ScreenRegistry& s) -> QWidget& { return s.cikan(); },
         [](ScreenRegistry& s) { s.cikan().openNew(); }},
        {"Kasa Toplamı", [](ScreenRegistry& s) -> QWidget& { return s.topla(); },
         [](ScreenRegistry& s) {
             s.topla().openWith({QDate(2027, 1, 1), QDate(2027, 1, 6), {}, {}, {}});
         }},
        {"Ürün Ekle", [](ScreenRegistry& s) -> QWidget& { return s.urunekle(); },
         [](ScreenRegistry& s) { s.urunekle().openModal(); }},
        {"Ürün Düzelt", [](ScreenRegistry& s) -> QWidget& { return s.urunduzelt(); },
         [](ScreenRegistry& s) { s.urunduzelt().openModal(); }},
        {"Zam Uygula", [](ScreenRegistry& s) -> QWidget& { return s.urunzamuygulama(); },
         [](ScreenRegistry& s) { s.urunzamuygulama().openModal(); }},
        {"Son Kullanma", [](ScreenRegistry& s) -> QWidget& { return s.sonkullanma(); },
         [](ScreenRegistry& s) { s.sonkullanma().openModal(); }},
        {"Stok Listesi", [](ScreenRegistry& s) -> QWidget& { return s.stoklistesi(); },
         [](ScreenRegistry& s) { s.stoklistesi().pick(); }},
        {"Peşin Satış", [](ScreenRegistry& s) -> QWidget& { return s.pesinsatis(); },
         [](ScreenRegistry& s) { s.pesinsatis().openModal(); }},
        {"Tedarikçi Ekle", [](ScreenRegistry& s) -> QWidget& { return s.tedarikciekle(); },
         [](ScreenRegistry& s) { s.tedarikciekle().openModal(); }},
        {"Tedarikçi Güncelle", [](ScreenRegistry& s) -> QWidget& { return s.tedarikciguncelle(); },
         [](ScreenRegistry& s) { s.tedarikciguncelle().openModal(); }},
        {"Tedarikçi Bul", [](ScreenRegistry& s) -> QWidget& { return s.tedarikcibul(); },
         [](ScreenRegistry& s) {
             s.tedarikcibul().setDisplay(SupplierSearchMode::None);
             s.tedarikcibul().openModal();
         }},
        {"Tedarikçi Defteri", [](ScreenRegistry& s) -> QWidget& { return s.tedarikcidefteri(); },
         [this](ScreenRegistry&) { loadSupplier(); }, false},
        {"Tedarikçi Borç Ekle", [](ScreenRegistry& s) -> QWidget& { return s.tdborcekle(); },
         [this](ScreenRegistry& s) {
             loadSupplier();
             s.tdborcekle().openNew();
         }},
        {"Tedarikçi Borç Düzelt", [](ScreenRegistry& s) -> QWidget& { return s.tdborcekle(); },
         [this](ScreenRegistry& s) {
             loadSupplier();
             s.tdborcekle().openCorrection(invoice_);
         }},
        {"Tedarikçi Ödeme Ekle", [](ScreenRegistry& s) -> QWidget& { return s.tdodemeekle(); },
         [this](ScreenRegistry& s) {
             loadSupplier();
             s.tdodemeekle().openNew();
         }},
        {"Fatura Detay", [](ScreenRegistry& s) -> QWidget& { return s.faturadetay(); },
         [this](ScreenRegistry& s) {
             loadSupplier();
             s.faturadetay().openFor(invoice_, QStringLiteral("F1"), QStringLiteral("TOPTANCI"));
         }},
        {"Tedarikçi Ekstre", [](ScreenRegistry& s) -> QWidget& { return s.tdtariharasi(); },
         [this](ScreenRegistry& s) { s.tdtariharasi().openFor(supplier_); }},
        {"Alacaklı Tedarikçiler", [](ScreenRegistry& s) -> QWidget& { return s.tddetaysecim(); },
         [](ScreenRegistry& s) { s.tddetaysecim().openModal(); }},
        {"Çek Ekle", [](ScreenRegistry& s) -> QWidget& { return s.cekekle(); },
         [](ScreenRegistry& s) { s.cekekle().openNew(); }},
        {"Çek Defteri", [](ScreenRegistry& s) -> QWidget& { return s.cekdefteri(); },
         [](ScreenRegistry& s) { s.cekdefteri().openModal(); }},
        {"Senet Ekle", [](ScreenRegistry& s) -> QWidget& { return s.senetekle(); },
         [](ScreenRegistry& s) { s.senetekle().openNew(); }},
        {"Senet Defteri", [](ScreenRegistry& s) -> QWidget& { return s.senetdefteri(); },
         [](ScreenRegistry& s) { s.senetdefteri().openModal(); }},
        {"İşlemler Tarih Aralığı", [](ScreenRegistry& s) -> QWidget& { return s.tariharasi(); },
         [](ScreenRegistry& s) { s.tariharasi().openModal(); }},
        {"Günlük Rapor", [](ScreenRegistry& s) -> QWidget& { return s.gunlukraporsec(); },
         [](ScreenRegistry& s) { s.gunlukraporsec().openModal(); }},
        {"Borçlular", [](ScreenRegistry& s) -> QWidget& { return s.detaysecim(); },
         [](ScreenRegistry& s) { s.detaysecim().openModal(); }},
        {"Özel Liste", [](ScreenRegistry& s) -> QWidget& { return s.ozelliste(); },
         [](ScreenRegistry& s) { s.ozelliste().openModal(); }},
        {"Ödeme Listesi", [](ScreenRegistry& s) -> QWidget& { return s.odemeListesi(); },
         [](ScreenRegistry& s) { s.odemeListesi().openModal(); }},
        {"Gelen Ödemeler", [](ScreenRegistry& s) -> QWidget& { return s.gelenodemeler(); },
         [](ScreenRegistry& s) { s.gelenodemeler().openModal(); }},
        {"Satış Raporu", [](ScreenRegistry& s) -> QWidget& { return s.satisraporu(); },
         [](ScreenRegistry& s) { s.satisraporu().openModal(); }},
        {"Müşteri Raporu", [](ScreenRegistry& s) -> QWidget& { return s.musterirapor(); },
         [](ScreenRegistry& s) { s.musterirapor().openModal(); }},
        {"Gün Sonu", [](ScreenRegistry& s) -> QWidget& { return s.gunsonu(); },
         [](ScreenRegistry& s) { s.gunsonu().openModal(); }},
        {"Hatırlatma Listesi", [](ScreenRegistry& s) -> QWidget& { return s.hatirlatmalistesi(); },
         [](ScreenRegistry& s) { s.hatirlatmalistesi().openModal(); }},
        {"Günün Özeti", [](ScreenRegistry& s) -> QWidget& { return s.gununozeti(); },
         [](ScreenRegistry& s) { s.gununozeti().openModal(); }},
        {"Veri Aktar", [](ScreenRegistry& s) -> QWidget& { return s.veriaktar(); },
         [](ScreenRegistry& s) { s.veriaktar().openModal(); }},
        {"Veri Kontrolü", [](ScreenRegistry& s) -> QWidget& { return s.verikontrol(); },
         [](ScreenRegistry& s) { s.verikontrol().openModal(); }},
        {"İşlem Günlüğü", [](ScreenRegistry& s) -> QWidget& { return s.islemgunlugu(); },
         [](ScreenRegistry& s) { s.islemgunlugu().openModal(); }},
    };
}

QList<QPointer<QWidget>> TstTyping::boxesOf(QWidget& screen) {
    QList<QPointer<QWidget>> boxes;
    for (QWidget* w : screen.findChildren<QWidget*>()) {
        if (!isEditableBox(w))
            continue;

        bringForward(w);
        if (w->isVisibleTo(&screen) && w->isEnabled())
            boxes.append(w);
    }
    return boxes;
}

void TstTyping::whileOpen(const ScreenCase& c, const std::function<void(QWidget&)>& steps) {
    QWidget& screen = c.screen(*screens_);
    // A key that opens another window (a preview, a picker, a list menu) would wait for a
    // user: such a window is closed as soon as it shows.
    QTimer sweeper;
    sweeper.setInterval(20);
    connect(&sweeper, &QTimer::timeout, this, [&screen] {
        if (QWidget* popup = QApplication::activePopupWidget(); qobject_cast<QMenu*>(popup))
            popup->close();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != &screen && !modal->isAncestorOf(&screen))
            modal->hide();
    });
    auto typeAndClose = [&] {
        sweeper.start();
        steps(screen);
        sweeper.stop();
        screen.hide();
    };
    if (c.modal) {
        whileShown(
            screen, [&] { c.open(*screens_); }, typeAndClose);
    } else {
        c.open(*screens_);
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        typeAndClose();
    }
    screens_->defter().hide();
    screens_->tedarikcidefteri().hide();
}

void TstTyping::typeInto(QWidget& screen, QWidget* box) {
    const QPointer<QWidget> target = box;
    auto focusBox = [&] {
        if (!target || !screen.isVisible())
            return false;
        bringForward(target);
        if (!target->isVisible() || !target->isEnabled())
            return false;
        screen.activateWindow();
        target->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        return true;
    };
    if (!focusBox())
        return;
    type(box, QStringLiteral("şa5,"));
    press(box, Qt::Key_Backspace);
    press(box, Qt::Key_Down);
    if (focusBox())
        press(box, Qt::Key_Tab);
    if (focusBox())
        press(box, Qt::Key_Return);
}

// A screen added to the registry is typed into as soon as it is made: the table names every
// window the registry creates that has a box to type into.
void TstTyping::everyScreenIsInTheTable() {
    QSet<QWidget*> listed;
    for (const ScreenCase& c : cases())
        listed.insert(&c.screen(*screens_));
    QStringList missing;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (listed.contains(top) || !top->objectName().startsWith(QStringLiteral("frm")))
            continue;
        const QList<QWidget*> children = top->findChildren<QWidget*>();
        const bool hasBox = std::any_of(children.cbegin(), children.cend(),
                                        [](QWidget* w) { return isEditableBox(w); });
        if (hasBox)
            missing.append(top->objectName());
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void TstTyping::everyBoxOfEveryScreen_data() {
    QTest::addColumn<int>("index");
    const QList<ScreenCase> all = cases();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name) << i;
}

void TstTyping::everyBoxOfEveryScreen() {
    QFETCH(int, index);
    const ScreenCase c = cases().at(index);
    TypingPrompts prompts;
    QList<QPointer<QWidget>> boxes;
    whileOpen(c, [&](QWidget& screen) { boxes = boxesOf(screen); });
    // Every date box of the program reads dates as they are typed.
    for (const QPointer<QWidget>& box : boxes) {
        const bool plainDate = qobject_cast<QDateEdit*>(box) && !qobject_cast<QTimeEdit*>(box) &&
                               !qobject_cast<DateBox*>(box);
        QVERIFY2(!plainDate, qPrintable(box->objectName()));
    }
    for (const QPointer<QWidget>& box : boxes) {
        if (!box)
            continue;
        const QString name = box->objectName();
        const qsizetype before = prompts.unexpected.size();
        whileOpen(c, [&](QWidget& screen) { typeInto(screen, box); });
        for (qsizetype i = before; i < prompts.unexpected.size(); ++i)
            qWarning("%s / %s: unexpected prompt \"%s\" (%s)", c.name, qPrintable(name),
                     qPrintable(prompts.unexpected[i].text),
                     qPrintable(prompts.unexpected[i].caption));
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(prompts.unexpected.size(), 0);
}

TELLAVO_TEST_CLASS(TstTyping)
#include "tst_typing.moc"
