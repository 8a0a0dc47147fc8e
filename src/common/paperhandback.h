#pragma once

#include <QDate>
#include <QString>

// What a payment screen takes from a cheque or note handed back by its book: the
// description names the paper's date, the money type is the paper's.
struct PaperHandBack {
    QString description;
    QString type;
};
PaperHandBack chequeHandBack(const QDate& keside);
PaperHandBack noteHandBack(const QDate& odeme);
