#pragma once

#include <QString>

// The role of the run: "Yetkili", "Yetkisiz", or empty when nobody logged in (security
// switch off). Only "Yetkisiz" restricts.
QString runRole();
void setRunRole(const QString& role);

// The role gate every restricted command calls first: with the role "Yetkisiz" it shows
// the refusal and answers false; otherwise it answers true.
bool roleGateAllows();
