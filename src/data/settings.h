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
