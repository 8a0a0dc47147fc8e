#pragma once

#include "data/database.h"
#include "data/settings.h"

#include <optional>

// The single user row (tbluser) and the company row (tblfirma), read and written as a whole
// by the shell's screens; the settings row (tblayar) has its home in data/settings.h.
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

// The settings row lives in data/settings.h; the shell reads it under its usual names.
using settings::loadSettings;
using settings::saveSettingValues;
// Only the background picture path, as the main window's picture commands store it.
void saveBackground(Database& db, const QString& path);

std::optional<UserRow> loadUser(Database& db);
// Writes the security switch, the credentials in their stored form and the currency; a
// file without the user row gets the row. Throws when the row to update is not there.
void saveUser(Database& db, const UserRow& row);
void setFirstUseDone(Database& db);

std::optional<CompanyRow> loadCompany(Database& db);
void saveCompany(Database& db, const CompanyRow& row);
void saveLogoPath(Database& db, const QString& path);

} // namespace shellrows
