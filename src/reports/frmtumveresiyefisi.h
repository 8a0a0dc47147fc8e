#pragma once

#include "reports/reportholder.h"

class QWidget;

// The slips holder: the receipts and statements of the customer side and the general
// report. Each is filled by a named operation from what its caller hands over.
class frmtumveresiyefisi : public ReportHolder {
    Q_OBJECT
public:
    frmtumveresiyefisi();

    // "Genel Rapor": every figure computed afresh over the whole book, then previewed.
    void loadGeneralReport();
    void showGeneralReport(QWidget* parent);

protected:
    DataSets dataSets() const override;
    report::Template templateNamed(const QString& templateName) const override;
};
