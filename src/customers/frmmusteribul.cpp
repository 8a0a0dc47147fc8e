#include "customers/frmmusteribul.h"

#include "customers/customerrecords.h"
#include "data/database.h"
#include "ui_frmmusteribul.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QList<GridColumn> resultColumns() {
    return {{QStringLiteral("Sirano"), QStringLiteral("Kodu"), CellFormat::Text, Qt::AlignCenter},
            {QStringLiteral("Adi"), QStringLiteral("Adı")},
            {QStringLiteral("Soyadi"), QStringLiteral("Soyadı")},
            {QStringLiteral("Lakabi"), QStringLiteral("Ünvanı/Lakabı")},
            {QStringLiteral("Cep"), QStringLiteral("Cep")}};
}

} // namespace

frmmusteribul::frmmusteribul() : ui(std::make_unique<Ui::frmmusteribul>()) {
    ui->setupUi(this);
    Kind kind;
    kind.columns = resultColumns();
    kind.search = [](int changed, const QStringList& texts) {
        return customers::search(db(), static_cast<customers::SearchBox>(changed),
                                 {texts[0], texts[1], texts[2]});
    };
    kind.upperCaseBoxes = {0, 1, 2};
    kind.enterAnywhere = true;
    kind.nothingFound = QStringLiteral("Arama sonucu müşteri bulunamadı.");
    kind.captionColumn = QStringLiteral("Adi");
    setUp({{ui->Edit1, ui->Edit2, ui->Edit3}, ui->DBGrid1, ui->Button1}, std::move(kind));
}

frmmusteribul::~frmmusteribul() = default;

void frmmusteribul::openModal() {
    setWindowTitle(QStringLiteral("Müşteri Bul"));
    const bool adding = display() == CustomerSearchMode::Ekle;
    showAll(customers::all(db(), adding));
    if (adding) {
        // The customer just added is handed over without the user seeing the list.
        if (model().rowCount() > 0)
            list().selectRow(model().rowCount() - 1);
        chooseCurrent();
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    exec();
}
