#include "suppliers/frmtedarikcibul.h"

#include "data/database.h"
#include "suppliers/suppliers.h"
#include "ui_frmtedarikcibul.h"

#include <algorithm>

namespace {

QList<GridColumn> resultColumns() {
    return {{QStringLiteral("Adi"), QStringLiteral("Tedarikçi Firma")},
            {QStringLiteral("Sektoru"), QStringLiteral("Sektörü")},
            {QStringLiteral("KisiAdi"), QStringLiteral("Yetkili Adı")},
            {QStringLiteral("KisiSoyadi"), QStringLiteral("Yetkili Soyadı")}};
}

} // namespace

frmtedarikcibul::frmtedarikcibul() : ui(std::make_unique<Ui::frmtedarikcibul>()) {
    ui->setupUi(this);
    Kind kind;
    kind.columns = resultColumns();
    kind.search = [](int changed, const QStringList& texts) {
        return suppliers::search(db(), static_cast<suppliers::SearchBox>(changed), texts[changed]);
    };
    kind.upperCaseBoxes = {0};
    setUp({{ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4}, ui->DBGrid1, ui->Button1},
          std::move(kind));
}

frmtedarikcibul::~frmtedarikcibul() = default;

void frmtedarikcibul::openModal() {
    showAll(suppliers::all(db()));
    exec();
}

std::optional<RowRef> frmtedarikcibul::reloadAfterDelete(qint64 deleted) {
    if (!resultsOpen())
        return std::nullopt;
    const QModelIndex current = list().currentIndex();
    int at = current.isValid() ? current.row() : 0;
    for (int row = 0; row < model().rowCount(); ++row) {
        if (model().rowAt(row).integer(QStringLiteral("Kimlik")) == deleted)
            at = row;
    }
    searchAgain();
    if (model().rowCount() == 0)
        return std::nullopt;
    list().selectRow(std::min(at, model().rowCount() - 1));
    return currentSupplier();
}
