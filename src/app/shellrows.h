#pragma once

#include "data/database.h"

#include <optional>

// The single settings row (tblayar) and the single user row (tbluser), read and written
// as a whole by the shell's screens.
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
};

struct UserRow {
    qint64 key = 0;
    QString user;
    QString password;
    QString limitedPassword;
    QString hatirla;
    QString kullanim;
};

struct CompanyRow {
    qint64 key = 0;
    QString adi;
    QString yetkili;
    QString adres;
    QString telefon;
    QString web;
    QString email;
    QString vergiDairesi;
    QString vergiNo;
    QString logoYolu;
};

namespace shellrows {

// No value when the table holds no row.
std::optional<SettingsRow> loadSettings(Database& db);
// Settings of the settings row by column name, written together; every other column keeps
// what it holds, an empty value included. Only the columns the settings screen edits may be
// named.
void saveSettingValues(Database& db, const Params& values);
// Only the background picture path, as the main window's picture commands store it.
void saveBackground(Database& db, const QString& path);

std::optional<UserRow> loadUser(Database& db);
// Writes the security switch, the credentials in their stored form and the currency.
void saveUser(Database& db, const UserRow& row);
void setFirstUseDone(Database& db);

std::optional<CompanyRow> loadCompany(Database& db);
void saveCompany(Database& db, const CompanyRow& row);
void saveLogoPath(Database& db, const QString& path);

} // namespace shellrows
