#include "app/screenregistry.h"
#include "common/textlimit.h"
#include "data/database.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// One box of a screen and the column it writes, as "table.Column".
struct ColumnBox {
    const char* screen;
    const char* box;
    const char* column;
};

// Every text box whose text is stored as it is typed (masked boxes hold their mask's length
// and number boxes hold numbers; the login passwords are stored as hashes).
const ColumnBox columnBoxes[] = {
    {"frmfirmabilgileri", "edt_firmaadi", "tblfirma.Adi"},
    {"frmfirmabilgileri", "edt_yetkili", "tblfirma.Yetkili"},
    {"frmfirmabilgileri", "edt_email", "tblfirma.Email"},
    {"frmfirmabilgileri", "edt_telefon", "tblfirma.Telefon"},
    {"frmfirmabilgileri", "edt_web", "tblfirma.Web"},
    {"frmfirmabilgileri", "edt_vergidairesi", "tblfirma.VergiDairesi"},
    {"frmfirmabilgileri", "edt_vergino", "tblfirma.VergiNo"},
    {"frmfirmabilgileri", "DBMemo1", "tblfirma.Adres"},
    {"frmayarlar", "dbedt_yedekyolu", "tblayar.OtoYedekYolu"},
    {"frmmusteriekle", "edt_adi", "tblmusteri.Adi"},
    {"frmmusteriekle", "edt_soyadi", "tblmusteri.Soyadi"},
    {"frmmusteriekle", "edt_lakabi", "tblmusteri.Lakabi"},
    {"frmmusteriekle", "edt_email", "tblmusteri.Email"},
    {"frmmusteriekle", "cmb_grubu", "tblmusteri.OzelAlan"},
    {"frmmusteriekle", "mm_adres", "tblmusteri.Adres"},
    {"frmmusteriekle", "mm_aciklama", "tblmusteri.Aciklama"},
    {"frmduzelt", "edt_adi", "tblmusteri.Adi"},
    {"frmduzelt", "edt_soyadi", "tblmusteri.Soyadi"},
    {"frmduzelt", "edt_lakabi", "tblmusteri.Lakabi"},
    {"frmduzelt", "edt_email", "tblmusteri.Email"},
    {"frmduzelt", "cmb_grubu", "tblmusteri.OzelAlan"},
    {"frmduzelt", "mm_adres", "tblmusteri.Adres"},
    {"frmduzelt", "mm_aciklama", "tblmusteri.Aciklama"},
    {"frmdefter", "mm_aciklama", "tblmusteri.Aciklama"},
    {"frmborcekle", "ComboBox1", "tblislem.Yapilan"},
    {"frmborcekle", "cbbox_birim", "tblislem.Birim"},
    {"frmborcekle", "mm_aciklama", "tblislem.Aciklama"},
    {"frmtahsilat", "edt_aciklama", "tblislem.Yapilan"},
    {"frmtahsilat", "cmbox_paratipi", "tblkasa.Tip"},
    {"frmislemdetay", "edt_barkodu", "tblislemdetay.Barkodu"},
    {"frmislemdetay", "cbbox_adi", "tblislemdetay.Adi"},
    {"frmurunekle", "edt_barkodu", "tblstok.Barkodu"},
    {"frmurunekle", "edt_adi", "tblstok.Adi"},
    {"frmurunekle", "cmbox_birim", "tblstok.Birim"},
    {"frmurunekle", "edt_alinanyer", "tblstok.AlinanYer"},
    {"frmurunekle", "mm_aciklama", "tblstok.Aciklama"},
    {"frmurunduzelt", "edt_barkodu", "tblstok.Barkodu"},
    {"frmurunduzelt", "edt_adi", "tblstok.Adi"},
    {"frmurunduzelt", "cmbox_birim", "tblstok.Birim"},
    {"frmurunduzelt", "edt_alinanyer", "tblstok.AlinanYer"},
    {"frmurunduzelt", "mm_aciklama", "tblstok.Aciklama"},
    {"frmgiren", "edt_aciklama", "tblkasa.Aciklama"},
    {"frmcikan", "edt_aciklama", "tblkasa.Aciklama"},
    {"frmpesinsatis", "edt_adsoyad", "tblpesinislem.MusAdiSoyadi"},
    {"frmcekekle", "edt_alacakliadi", "tblcek.Alacakli"},
    {"frmcekekle", "edt_hesapsahibi", "tblcek.HesapSahibi"},
    {"frmcekekle", "edt_banka", "tblcek.BankaAdi"},
    {"frmcekekle", "edt_sube", "tblcek.BankaSubesi"},
    {"frmcekekle", "edt_hesapno", "tblcek.HesapNo"},
    {"frmcekekle", "edt_cekno", "tblcek.CekNo"},
    {"frmcekekle", "cmbox_durumu", "tblcek.Durumu"},
    {"frmcekekle", "edt_aciklama", "tblcek.Aciklama"},
    {"frmsenetekle", "edt_alacakliadi", "tblsenet.Alacakli"},
    {"frmsenetekle", "edt_borcluadi", "tblsenet.BorcluAdi"},
    {"frmsenetekle", "edt_borcluadres", "tblsenet.BorcluAdresi"},
    {"frmsenetekle", "edt_borclutc", "tblsenet.BorcluTc"},
    {"frmsenetekle", "edt_borcluvergid", "tblsenet.BorcluVergiD"},
    {"frmsenetekle", "edt_borcluvergin", "tblsenet.BorcluVergiN"},
    {"frmsenetekle", "cmbox_durumu", "tblsenet.Durumu"},
    {"frmsenetekle", "edt_cep", "tblsenet.Cep"},
    {"frmsenetekle", "edt_senetno", "tblsenet.SenetNo"},
    {"frmsenetekle", "edt_mahkeme", "tblsenet.Mahkeme"},
    {"frmsenetekle", "edt_kefil", "tblsenet.KefilAdi"},
    {"frmsenetekle", "edt_kefiltc", "tblsenet.KefilTc"},
    {"frmtedarikciekle", "Edit1", "tbltedarikci.Adi"},
    {"frmtedarikciekle", "Edit2", "tbltedarikci.Sektoru"},
    {"frmtedarikciekle", "Edit3", "tbltedarikci.KisiAdi"},
    {"frmtedarikciekle", "Edit4", "tbltedarikci.KisiSoyadi"},
    {"frmtedarikciekle", "Edit5", "tbltedarikci.Email"},
    {"frmtedarikciekle", "Edit6", "tbltedarikci.VergiDairesi"},
    {"frmtedarikciekle", "Edit7", "tbltedarikci.VergiNumarasi"},
    {"frmtedarikciekle", "Memo1", "tbltedarikci.Adres"},
    {"frmtedarikciekle", "Memo2", "tbltedarikci.Aciklama"},
    {"frmtedarikciguncelle", "Edit1", "tbltedarikci.Adi"},
    {"frmtedarikciguncelle", "Edit2", "tbltedarikci.Sektoru"},
    {"frmtedarikciguncelle", "Edit3", "tbltedarikci.KisiAdi"},
    {"frmtedarikciguncelle", "Edit4", "tbltedarikci.KisiSoyadi"},
    {"frmtedarikciguncelle", "Edit5", "tbltedarikci.Email"},
    {"frmtedarikciguncelle", "Edit6", "tbltedarikci.VergiDairesi"},
    {"frmtedarikciguncelle", "Edit7", "tbltedarikci.VergiNumarasi"},
    {"frmtedarikciguncelle", "Memo1", "tbltedarikci.Adres"},
    {"frmtedarikciguncelle", "Memo2", "tbltedarikci.Aciklama"},
    {"frmtedarikcidefteri", "mm_aciklama", "tbltedarikci.Aciklama"},
    {"frmtdborcekle", "edt_faturano", "tbltedarikciislem.FaturaNo"},
    {"frmtdborcekle", "edt_aciklama", "tbltedarikciislem.Aciklama"},
    {"frmtdodemeekle", "edt_aciklama", "tbltedarikciislem.Aciklama"},
    {"frmtdodemeekle", "cmbox_paratipi", "tblkasa.Tip"},
    {"frmfaturadetay", "edt_barkodu", "tdislemdetay.Barkodu"},
    {"frmfaturadetay", "edt_adi", "tdislemdetay.Adi"},
    {"frmfaturadetay", "edt_alinanyer", "tdislemdetay.AlinanYer"},
};

// The registry's screen of a class (or, for a class of no meta-object of its own, of that
// object name, which its form gives it).
QWidget* screenNamed(const QString& className) {
    for (QWidget* top : QApplication::allWidgets())
        if (top->isWindow() && (QString::fromLatin1(top->metaObject()->className()) == className ||
                                top->objectName() == className))
            return top;
    return nullptr;
}

// The most characters a box takes; none when it takes any number.
std::optional<int> limitOf(QWidget* box) {
    int limit = -1;
    if (auto* line = qobject_cast<QLineEdit*>(box))
        limit = line->maxLength();
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        limit = combo->lineEdit() ? combo->lineEdit()->maxLength() : -1;
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
        limit = textlimit::maxLength(memo);
    // A line edit's default is 32767: no limit of the program's own.
    if (limit < 0 || limit == 32767)
        return std::nullopt;
    return limit;
}

// The declared length of a column, "TEXT(250)" or "VARCHAR(255)".
int columnLength(const QString& tableColumn) {
    const QStringList parts = tableColumn.split(QLatin1Char('.'));
    const RowSet columns = db().query(QStringLiteral("PRAGMA table_info(%1)").arg(parts.at(0)));
    for (int i = 0; i < columns.recordCount(); ++i) {
        if (columns.row(i).text(QStringLiteral("name")) != parts.at(1))
            continue;
        const QRegularExpressionMatch length =
            QRegularExpression(QStringLiteral("\\((\\d+)\\)"))
                .match(columns.row(i).text(QStringLiteral("type")));
        return length.hasMatch() ? length.captured(1).toInt() : -1;
    }
    return -1;
}

} // namespace

// Every text box holds no more than its column: a longer text would be stored once and then
// refused by the screens that save it again.
class TstTextLimits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One registry serves every case: the cases only read the boxes and type into them.
    void initTestCase();
    void cleanupTestCase();
    void everyBoxFitsItsColumn_data();
    void everyBoxFitsItsColumn();
    void typingStopsAtTheLimit_data();
    void typingStopsAtTheLimit();
    void pastingKeepsWhatWasThere();

private:
    QWidget* box(const char* screen, const char* name);

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<ScreenRegistry> screens_;
};

void TstTextLimits::initTestCase() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    screens_ = std::make_unique<ScreenRegistry>();
}

void TstTextLimits::cleanupTestCase() {
    QVERIFY(prompts_->allAnswersUsed());
    screens_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

QWidget* TstTextLimits::box(const char* screen, const char* name) {
    QWidget* top = screenNamed(QString::fromLatin1(screen));
    if (!top)
        qFatal("no screen %s", screen);
    auto* found = top->findChild<QWidget*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no box %s on %s", name, screen);
    return found;
}

void TstTextLimits::everyBoxFitsItsColumn_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(columnBoxes)); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(
            QString::fromLatin1(columnBoxes[i].screen), QString::fromLatin1(columnBoxes[i].box))))
            << i;
}

void TstTextLimits::everyBoxFitsItsColumn() {
    // The boxes are the same on both engines; the declared lengths are the file's alone.
    if (!folder_->server().isEmpty())
        QSKIP("A server keeps texts without their declared length");
    QFETCH(int, row);
    const ColumnBox& entry = columnBoxes[row];
    const int length = columnLength(QString::fromLatin1(entry.column));
    QVERIFY2(length > 0, entry.column);
    const std::optional<int> limit = limitOf(box(entry.screen, entry.box));
    QVERIFY2(limit, "the box takes any length");
    QVERIFY2(*limit <= length, qPrintable(QStringLiteral("%1 > %2").arg(*limit).arg(length)));
}

void TstTextLimits::typingStopsAtTheLimit_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("limit");
    QTest::newRow("customer address") << "frmmusteriekle"
                                      << "mm_adres" << 250;
    QTest::newRow("customer note") << "frmduzelt"
                                   << "mm_aciklama" << 255;
    QTest::newRow("company tax number") << "frmfirmabilgileri"
                                        << "edt_vergino" << 15;
    QTest::newRow("company address") << "frmfirmabilgileri"
                                     << "DBMemo1" << 255;
    QTest::newRow("supplier debt description") << "frmtdborcekle"
                                               << "edt_aciklama" << 100;
    QTest::newRow("cheque state") << "frmcekekle"
                                  << "cmbox_durumu" << 50;
}

void TstTextLimits::typingStopsAtTheLimit() {
    QFETCH(QString, screen);
    QFETCH(QString, name);
    QFETCH(int, limit);
    QWidget* target = box(qPrintable(screen), qPrintable(name));
    QWidget* typed = target;
    if (auto* combo = qobject_cast<QComboBox*>(target))
        typed = combo->lineEdit();
    const auto text = [target]() -> QString {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
            return memo->toPlainText();
        if (auto* combo = qobject_cast<QComboBox*>(target))
            return combo->currentText();
        return qobject_cast<QLineEdit*>(target)->text();
    };
    if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
        memo->clear();
    else
        qobject_cast<QLineEdit*>(typed)->clear();
    // Turkish letters count as one character each, like any other.
    const QString full = QString(QStringLiteral("ŞİRKET 1 ")).repeated(limit / 9 + 2);
    typeKeys(typed, full);
    QCOMPARE(text(), full.left(limit).toUpper());
}

void TstTextLimits::pastingKeepsWhatWasThere() {
    auto* memo = qobject_cast<QPlainTextEdit*>(box("frmmusteriekle", "mm_adres"));
    memo->setPlainText(QStringLiteral("ATATÜRK CAD."));
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText(QString(300, QLatin1Char('X')));
    QCOMPARE(memo->toPlainText(),
             QStringLiteral("ATATÜRK CAD.") + QString(250 - 12, QLatin1Char('X')));
    // A longer text set by the program is shown whole; the check at save time speaks of it.
    memo->setPlainText(QString(260, QLatin1Char('Y')));
    QCOMPARE(memo->toPlainText().size(), 260);
}

TELLAVO_TEST_CLASS(TstTextLimits)

#include "tst_textlimits.moc"
