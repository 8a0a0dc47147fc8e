#include "platform/configuration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

std::optional<Configuration> Configuration::load(const QString& folder) {
    const QString path = QDir(folder).filePath(fileName());
    QFile file(path);
    // QSettings reads a missing or unreadable file as an empty one; tell those apart first.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    file.close();

    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    Configuration configuration;
    configuration.path_ = path;
    configuration.hasDatabasePassword_ = settings.contains(QStringLiteral("Veritabani/Parola"));
    configuration.databasePassword_ = settings.value(QStringLiteral("Veritabani/Parola")).toString();
    configuration.serverAddress_ =
        settings.value(QStringLiteral("Sunucu/Adres")).toString().trimmed();
    configuration.signingKey_ =
        settings.value(QStringLiteral("Sunucu/ImzaAnahtari")).toString().trimmed();
    return configuration;
}

QString Configuration::value(const QString& key) const {
    return QSettings(path_, QSettings::IniFormat).value(key).toString();
}
