#include "reports/frmtumveresiyefisi.h"

#include "reports/generalreport.h"
#include "reports/sliptemplates.h"

#include <stdexcept>

frmtumveresiyefisi::frmtumveresiyefisi() = default;

void frmtumveresiyefisi::loadGeneralReport() {
    // compute() works out the figures and variables() turns them into name and value pairs, so a
    // new figure needs no change in this loop.
    for (const auto& [name, value] : generalreport::variables(generalreport::compute(db())))
        setValue(name, value);
}

void frmtumveresiyefisi::showGeneralReport(QWidget* parent) {
    loadGeneralReport();
    show(QStringLiteral("frx_genelrapor"), parent);
}

ReportHolder::DataSets frmtumveresiyefisi::dataSets() const { return {}; }

report::Template frmtumveresiyefisi::templateNamed(const QString& templateName) const {
    if (templateName == QLatin1String("frx_genelrapor"))
        return sliptemplates::frx_genelrapor(logoPath());
    throw std::runtime_error(QString(QStringLiteral("Rapor bulunamadı: ") + templateName).toStdString());
}
