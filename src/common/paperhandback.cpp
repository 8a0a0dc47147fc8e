/*
 * Builds the description and money type of a returned cheque or note, putting the paper's date
 * before fixed wording.
 */
#include "common/paperhandback.h"

#include "data/dates.h"

PaperHandBack chequeHandBack(const QDate& keside) {
    return {dates::toShortText(keside) + QStringLiteral(" Vade Tarihli Çek"),
            QStringLiteral("Çek")};
}

PaperHandBack noteHandBack(const QDate& odeme) {
    return {dates::toShortText(odeme) + QStringLiteral(" Ödeme Tarihli Senet"),
            QStringLiteral("Senet")};
}
