#pragma once

#include "data/database.h"

#include <optional>

// The single settings row (tblayar), the one home every screen reads its settings from.
struct SettingsRow {
    qint64 key = 0;
    QString arkaplan;
    bool otomatikGelir = false;
    bool otomatikGider = false;
    bool otoPesinGelir = false;
    bool otoYedek = false;
    QString otoYedekYolu;
    bool yedeklemeSor = false;
    // The reminder switches; empty until first set, which the reminders read as "include
    // overdue items".
    std::optional<bool> godeme;
    std::optional<bool> tgodeme;
    std::optional<bool> gsenet;
    std::optional<bool> gcek;
    QString termalYazici;
    double fisgenislik = 0;
    // The order of the product lists, set from the product screens: "Adi" or "Barkodu".
    QString urunSiralama;
    // The decimal places of the price and debt amount boxes as stored ("2", "3", "4" or
    // empty); decimalPlacesSetting() reads them.
    QString fiyatKurusHane;
    QString borcKurusHane;
    // The receipt printer: "Surucu" (through its driver), or ESC/POS through "Kuyruk" (a raw
    // printer queue), "Aygit" (a device file) or "Ag" (a network address); its address and
    // port; the character table ("PC857" or "1254") and the number the printer knows it by;
    // the columns (0: from Fisgenislik); the cut ("Tam", "Yarim", "Yok"); the drawer pin
    // pulsed after a cash sale (0: none, 2 or 5).
    QString fisBaglanti;
    QString fisAdresi;
    int fisPortu = 9100;
    QString fisKarakterTablosu;
    int fisTabloNo = 13;
    int fisSutun = 0;
    QString fisKesim;
    int fisCekmece = 0;
    // A product within this many days of its expiry date gets a warning line when sold.
    int sktUyariGun = 3;
    bool ozetAcilista = false; // the day's summary opens at start, after the reminders
    // The reminder message with its {fields}; empty for the program's own.
    QString hatirlatmaMetni;
};

namespace settings {

// No value when the table holds no row.
std::optional<SettingsRow> loadSettings(Database& db);
// Settings of the settings row by column name, written together; every other column keeps
// what it holds, an empty value included. Only the columns the settings screen edits may be
// named. Throws when the file has no settings row.
void saveSettingValues(Database& db, const Params& values);

// The boxes whose decimal places a setting holds: price boxes (FiyatKurusHane) and debt
// amount boxes (BorcKurusHane).
enum class DecimalBoxes { Price, Debt };
// Stores the decimal places (2 to 4) chosen on a box's menu.
void saveDecimalPlaces(Database& db, DecimalBoxes boxes, int places);

} // namespace settings
