#pragma once

#include "data/settings.h"
#include "platform/escpos.h"

#include <QStringList>

namespace report {
struct Document;
}

// The receipt printer as the settings describe it: through its driver, or ESC/POS on a raw
// printer queue, a device file or a network address.
namespace receiptprinter {

// The stored words of the settings (tblayar) for each choice.
const QStringList& connectionWords(); // Surucu, Kuyruk, Aygit, Ag: escpos::Connection's order
const QStringList& tableWords();      // PC857, 1254
const QStringList& cutWords();        // Tam, Yarim, Yok

struct Setup {
    escpos::Target target;
    escpos::Options options;
    // The receipt paper's width in millimetres (Fisgenislik) and the column setting.
    double paperWidth = 80;
    int columnsSetting = 0;

    bool speaksEscPos() const { return target.connection != escpos::Connection::Driver; }
    int columns() const;
};

// From the settings row; an unknown word reads as the default choice. A raw queue without an
// address of its own is the receipt printer's queue (TermalYazici).
Setup fromSettings(const SettingsRow& settings);
Setup current(Database& db);

// Writes a laid-out receipt, its barcode under it (none when empty); a cash sale's receipt
// opens the drawer after the cut. Answers the message for the user when it was not printed.
QString print(const Setup& setup, const report::Document& receipt, const QString& barcode,
              bool cashSale);
// The same for receipt lines already made (the test receipt).
QString print(const Setup& setup, const escpos::Receipt& receipt, bool cashSale);

// "Test Fişi Yazdır": the firm's block, every Turkish letter, the column ruler and the
// settings, on the receipt printer as set up (through its driver on the printer of that name).
// Answers the message for the user when it was not printed.
QString printTest(Database& db, const Setup& setup, const QString& driverPrinter);

// "Fiş yazıcısına ulaşılamadı: " and the reason.
QString unreachable(const QString& reason);

} // namespace receiptprinter
