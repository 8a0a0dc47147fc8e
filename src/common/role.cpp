/*
 * Holds the role of the run in one string and refuses only the exact, case-sensitive text
 * "Yetkisiz", telling the user why.
 */
#include "common/role.h"

#include "common/prompts.h"

namespace {
QString role;
}

QString runRole() { return role; }

void setRunRole(const QString& newRole) { role = newRole; }

bool roleGateAllows() {
    if (role != QLatin1String("Yetkisiz"))
        return true;
    showMessage(QStringLiteral("Yetkisiz Kullanıcının bu ekranı görüntüleme yetkisi bulunmamaktadır."),
                QStringLiteral("Yetki Uyarısı"), Prompts::Icon::Error);
    return false;
}
