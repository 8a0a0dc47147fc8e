#include "app/frmhatirlatmalistesi.h"
#include "app/screenregistry.h"
#include "customers/worklist.h"
#include "data/database.h"
#include "platform/links.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace {

class RecordingOpener final : public LinkOpener {
public:
    RecordingOpener() { installLinkOpener(this); }
    ~RecordingOpener() override { installLinkOpener(nullptr); }
    bool open(const QUrl& address) override {
        opened << QString::fromLatin1(address.toEncoded());
        return true;
    }
    QStringList opened;
};

Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

template <typename T> T* in(QWidget& screen, const char* name) {
    return screen.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

// The reminder worklist on a small book; today is 10.03.2026.
class TstWorklist : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void listedByPromiseOrOldestUnpaidDebt_data();
    void listedByPromiseOrOldestUnpaidDebt();
    void messageFillsEveryField();
    void mobileNumbers_data();
    void mobileNumbers();
    void linkEncodesTurkishText();
    void screenCopiesSendsAndMarks();

private:
    qint64 customer(const char* adi, const char* soyadi, const char* cep);
    void line(qint64 customer, const char* date, const char* debt, const char* collection,
              const char* promise = nullptr);
    QStringList names(const RowSet& rows);

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void TstWorklist::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    db().execute(QStringLiteral("UPDATE tblfirma SET Adi='KAYA BAKKALİYE', "
                                "Telefon='0212 555 44 33'"));
    // ALİ: 800,00 left of a debt promised for 01.03.2026.
    const qint64 ali = customer("ALİ", "KAYA", "5321112233");
    line(ali, "2026-01-01", "1000", "0", "2026-03-01");
    line(ali, "2026-02-01", "0", "200");
    // VELİ: 1.500,00 owed since 20.01.2026, no promise, no mobile number.
    line(customer("VELİ", "ÇAK", ""), "2026-01-20", "1500", "0");
    // AYŞE: a recent debt promised for later.
    line(customer("AYŞE", "SU", "5329998877"), "2026-03-05", "300", "0", "2026-03-20");
    // ZEKİ: an old debt paid in full.
    const qint64 zeki = customer("ZEKİ", "AK", "");
    line(zeki, "2025-12-01", "2000", "0", "2026-01-01");
    line(zeki, "2026-01-01", "0", "2000");
    // HASAN: the old debt is paid first; what is left was bought yesterday.
    const qint64 hasan = customer("HASAN", "ER", "");
    line(hasan, "2025-12-01", "100", "0");
    line(hasan, "2026-03-09", "900", "0");
    line(hasan, "2026-03-09", "0", "100");
}

void TstWorklist::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

qint64 TstWorklist::customer(const char* adi, const char* soyadi, const char* cep) {
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi, Cep) VALUES (:a, :s, :c)"),
                 {{QStringLiteral("a"), QString::fromUtf8(adi)},
                  {QStringLiteral("s"), QString::fromUtf8(soyadi)},
                  {QStringLiteral("c"), QString::fromUtf8(cep)}});
    return db().lastInsertId();
}

void TstWorklist::line(qint64 customer, const char* date, const char* debt, const char* collection,
                       const char* promise) {
    db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Yapilan, Tarih, Saat, Borc, "
                                "Tahsilat, OdemeSozuTarihi) VALUES (:m, 'X', :t, '10:00:00', :b, "
                                ":c, :p)"),
                 {{QStringLiteral("m"), customer},
                  {QStringLiteral("t"), QString::fromLatin1(date)},
                  {QStringLiteral("b"), tl(debt)},
                  {QStringLiteral("c"), tl(collection)},
                  {QStringLiteral("p"), promise ? SqlValue(promise) : SqlValue()}});
}

QStringList TstWorklist::names(const RowSet& rows) {
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << rows.row(i).text(QStringLiteral("Adi"));
    return out;
}

void TstWorklist::listedByPromiseOrOldestUnpaidDebt_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("byDaysOverdue");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("30 days, by amount") << 30 << false << QStringList{"VELİ", "ALİ"};
    QTest::newRow("30 days, by days overdue") << 30 << true << QStringList{"ALİ", "VELİ"};
    QTest::newRow("60 days: the promise alone") << 60 << false << QStringList{"ALİ"};
    QTest::newRow("no days: every debt")
        << 0 << false << QStringList{"VELİ", "HASAN", "ALİ", "AYŞE"};
}

void TstWorklist::listedByPromiseOrOldestUnpaidDebt() {
    QFETCH(int, days);
    QFETCH(bool, byDaysOverdue);
    QFETCH(QStringList, listed);
    worklist::Filter filter;
    filter.olderThanDays = days;
    filter.order =
        byDaysOverdue ? worklist::Filter::Order::ByDaysOverdue : worklist::Filter::Order::ByAmount;
    const RowSet rows = worklist::customers(db(), filter);
    QCOMPARE(names(rows), listed);
    const int ali = int(listed.indexOf(QStringLiteral("ALİ")));
    QCOMPARE(rows.row(ali).money(QStringLiteral("Bakiye")), tl("800"));
    QCOMPARE(rows.row(ali).date(QStringLiteral("SozTarihi")), QDate(2026, 3, 1));
}

void TstWorklist::messageFillsEveryField() {
    const RowSet rows = worklist::customers(db(), {});
    const worklist::MessageFields fields = worklist::fieldsOf(db(), rows.row(1));
    QCOMPARE(worklist::message(worklist::messageTemplate(db()), fields),
             QStringLiteral("Sayın ALİ KAYA, 01.03.2026 tarihinde ödemeyi söz verdiğiniz "
                            "₺800,00 bakiyeniz bulunmaktadır. KAYA BAKKALİYE 0212 555 44 33"));
    // A stored template is used with every field, each as often as it is written.
    worklist::saveMessageTemplate(db(), QStringLiteral("{soyad}/{ad}/{bakiye}/{vade}/{firma}/"
                                                       "{telefon}/{ad}/{yok}"));
    QCOMPARE(worklist::message(worklist::messageTemplate(db()), fields),
             QStringLiteral("KAYA/ALİ/₺800,00/01.03.2026/KAYA BAKKALİYE/0212 555 44 33/ALİ/{yok}"));
    // Without a promise the due date is left empty.
    QCOMPARE(worklist::message(QStringLiteral("[{vade}]"), worklist::fieldsOf(db(), rows.row(0))),
             QStringLiteral("[]"));
}

void TstWorklist::mobileNumbers_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("mobile"); // empty: none
    QTest::newRow("digits") << "5321112233"
                            << "905321112233";
    QTest::newRow("trunk 0 and blanks") << "0 532 111 22 33"
                                        << "905321112233";
    QTest::newRow("country code") << "+90 (532) 111-22-33"
                                  << "905321112233";
    QTest::newRow("a landline") << "2125554433"
                                << "";
    QTest::newRow("too short") << "532111"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TstWorklist::mobileNumbers() {
    QFETCH(QString, stored);
    QFETCH(QString, mobile);
    QCOMPARE(worklist::mobileNumber(stored).value_or(QString()), mobile);
}

void TstWorklist::linkEncodesTurkishText() {
    QCOMPARE(QString::fromLatin1(worklist::whatsAppLink(QStringLiteral("905321112233"),
                                                        QStringLiteral("Sayın Şükrü, ğİ ş"))
                                     .toEncoded()),
             QStringLiteral("https://wa.me/905321112233?text="
                            "Say%C4%B1n%20%C5%9E%C3%BCkr%C3%BC%2C%20%C4%9F%C4%B0%20%C5%9F"));
}

void TstWorklist::screenCopiesSendsAndMarks() {
    RecordingOpener opener;
    ScreenRegistry screens;
    frmhatirlatmalistesi& screen = screens.hatirlatmalistesi();
    auto* grid = in<QTableView>(screen, "DBGrid1");
    auto* send = in<QPushButton>(screen, "btn_whatsapp");
    auto* status = in<QLabel>(screen, "lbl_cep");
    auto* text = in<QPlainTextEdit>(screen, "mm_mesaj");
    whileShown(
        screen, [&] { screen.openModal(); },
        [&] {
            QCOMPARE(grid->model()->rowCount(), 2);
            // VELİ first, by amount: no mobile number, nothing to send.
            QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("VELİ"));
            QCOMPARE(status->text(),
                     QStringLiteral("Bu müşterinin cep numarası yok; mesaj gönderilemez."));
            QVERIFY(!send->isEnabled());
            QTest::keyClick(grid, Qt::Key_Down);
            QVERIFY(send->isEnabled());
            QCOMPARE(status->text(), QStringLiteral("Gönderilecek numara: +905321112233"));
            // The message is edited before it goes.
            text->setPlainText(QStringLiteral("Sayın Ali Bey, ödeme günü geçti."));
            in<QPushButton>(screen, "btn_kopyala")->click();
            QCOMPARE(QGuiApplication::clipboard()->text(),
                     QStringLiteral("Sayın Ali Bey, ödeme günü geçti."));
            send->click();
            in<QPushButton>(screen, "btn_hatirlatildi")->click();
            // The list is read again and keeps the customer selected, with the day shown.
            QCOMPARE(grid->currentIndex().row(), 1);
            QCOMPARE(grid->model()->index(1, 6).data().toString(), QStringLiteral("10.03.2026"));
            // Ordered by days overdue, the promise comes first.
            in<QComboBox>(screen, "cmbox_siralama")->setCurrentIndex(1);
            QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("ALİ"));
            in<QSpinBox>(screen, "spn_gun")->setValue(60);
            QCOMPARE(grid->model()->rowCount(), 1);
            in<QPushButton>(screen, "btn_kapat")->click();
        });
    QCOMPARE(opener.opened,
             QStringList{QStringLiteral("https://wa.me/905321112233?text=Say%C4%B1n%20Ali%20Bey%2C"
                                        "%20%C3%B6deme%20g%C3%BCn%C3%BC%20ge%C3%A7ti.")});
    QCOMPARE(db().query(QStringLiteral("SELECT HatirlatmaTarihi FROM tblmusteri WHERE Adi='ALİ'"))
                 .row(0)
                 .date(QStringLiteral("HatirlatmaTarihi")),
             QDate(2026, 3, 10));
}

TELLAVO_TEST_CLASS(TstWorklist)
#include "tst_worklist.moc"
