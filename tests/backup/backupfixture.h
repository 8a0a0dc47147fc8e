/*
 * Lets the backup tests mark a database, read the mark back, check the file's integrity and handle
 * whole files, with a connection opened for each single database statement so that none stays open
 * while files are copied.
 */
#pragma once

#include "data/database.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The company name serves as a mark that tells one database from another.
inline void setMark(const QString& databasePath, const QString& mark) {
    Database::open(databasePath)
        ->execute(QStringLiteral("UPDATE tblfirma SET Adi = :mark"),
                  {{QStringLiteral("mark"), mark}});
}

inline QString markOf(const QString& databasePath) {
    return Database::open(databasePath)
        ->query(QStringLiteral("SELECT Adi FROM tblfirma"))
        .row(0)
        .text(QStringLiteral("Adi"));
}

inline QString integrityOf(const QString& databasePath) {
    // A sound database gives the single row "ok"; otherwise the first problem found is returned.
    return Database::open(databasePath)
        ->query(QStringLiteral("PRAGMA integrity_check"))
        .row(0)
        .text(QStringLiteral("integrity_check"));
}

inline QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(contents);
}
