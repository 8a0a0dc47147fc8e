#include "data/database.h"

#include "data/dates.h"
#include "data/serverengine.h"
#include "data/sqliteengine.h"
#include "data/sqltext.h"

#include <QFileInfo>

namespace {

// A reference taken from db() holds only until setSharedConnection replaces this.
std::unique_ptr<Database> sharedConnection;

using sqltext::isIdentifierPart;
using sqltext::isIdentifierStart;
using sqltext::skipQuoted;

// The character after a hit decides: for the name key, a hit in :key2 is passed over and the
// search goes on, while :key followed by a space or the end of the text counts.
bool hasColonForm(const QString& sql, const QString& name) {
    const QString colonName = QLatin1Char(':') + name;
    for (qsizetype at = sql.indexOf(colonName, 0, Qt::CaseInsensitive); at >= 0;
         at = sql.indexOf(colonName, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + colonName.size();
        if (end >= sql.size() || !isIdentifierPart(sql[end]))
            return true;
    }
    return false;
}

} // namespace

// An invalid date stores nothing, so value_ keeps its default.
SqlValue::SqlValue(const QDate& v) {
    if (v.isValid())
        value_ = dates::toStored(v);
}

SqlValue::SqlValue(const QTime& v) {
    if (v.isValid())
        value_ = dates::timeToStored(v);
}

// Walks the text once and puts a colon before each bare word that equals a parameter name in any
// letter case: with the name pKey, "WHERE Kimlik = pKey" becomes "WHERE Kimlik = :pKey". Quoted
// sections, bracketed names and line comments are copied whole, so a matching word inside them
// stays as it is.
QString withColonParameters(const QString& sql, const QStringList& allNames) {
    // A name that the statement already writes with its colon is bound there; the same
    // word elsewhere is a column of that name.
    QStringList names;
    for (const QString& name : allNames) {
        if (!hasColonForm(sql, name))
            names << name;
    }
    if (names.isEmpty())
        return sql;
    QString out;
    out.reserve(sql.size() + 16);
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        qsizetype end = i + 1;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            end = skipQuoted(sql, i, c);
        } else if (c == QLatin1Char('[')) {
            end = skipQuoted(sql, i, QLatin1Char(']'));
        } else if (c == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
            end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? sql.size() : end;
        } else if (isIdentifierStart(c)) {
            while (end < sql.size() && isIdentifierPart(sql[end]))
                ++end;
            // At either end of the text the neighbour is a null character, which matches none of
            // the tests below.
            const QChar before = i > 0 ? sql[i - 1] : QChar();
            const QChar after = end < sql.size() ? sql[end] : QChar();
            // A word next to a dot is part of a table and column name, as in t.price, and so is
            // not a parameter.
            const bool qualified = before == QLatin1Char('.') || after == QLatin1Char('.');
            // The digit test is for numbers such as 1e5: the 1 is copied alone, and e5 would
            // otherwise be taken for a word.
            const bool prefixed = before == QLatin1Char(':') || before == QLatin1Char('@') ||
                                  before == QLatin1Char('$') || before.isDigit();
            const QStringView word = QStringView(sql).mid(i, end - i);
            if (!qualified && !prefixed) {
                for (const QString& name : names) {
                    if (word.compare(name, Qt::CaseInsensitive) == 0) {
                        // The caller's spelling is written, whatever letter case the statement
                        // used.
                        out += QLatin1Char(':') + name;
                        i = end;
                        break;
                    }
                }
                // Until a match moves i, end is greater than i, so equality means the parameter is
                // already written and the plain copy must be skipped.
                if (i == end)
                    continue;
            }
        }
        out += QStringView(sql).mid(i, end - i);
        i = end;
    }
    return out;
}

Database::Database(std::unique_ptr<engine::Engine> engine, QString path)
    : engine_(std::move(engine)), path_(std::move(path)) {}

Database::~Database() = default;

sqlite3* Database::handle() const {
    return sqliteHandle(*this);
}

std::unique_ptr<Database> Database::open(const QString& path,
                                         const std::function<void(Database&)>& checkAccess) {
    std::unique_ptr<Database> db(new Database(engine::openFile(path, false), path));
    // Reading the catalogue tells a database file from any other file.
    db->query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (checkAccess)
        checkAccess(*db);
    db->configure();
    return db;
}

std::unique_ptr<Database> Database::create(const QString& path) {
    if (QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("Dosya zaten var: %1").arg(path));
    std::unique_ptr<Database> db(new Database(engine::openFile(path, true), path));
    db->configure();
    return db;
}

std::unique_ptr<Database> Database::connect(const QString& server, const QString& password) {
    const engine::ServerAddress address = engine::ServerAddress::parse(server);
    return std::unique_ptr<Database>(
        new Database(engine::connectServer(address, password), address.describe()));
}

void Database::configure() {
    // A copy taken between commands is whole: the rollback journal, never a write-ahead log.
    // Its commit point is the journal's removal, which lasts a power cut only once the folder
    // holding it is synced too: EXTRA syncs the folder after the removal, FULL does not.
    execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    execute(QStringLiteral("PRAGMA synchronous=EXTRA"));
    // A large book's lines stay in memory between the screens that read them (64 MiB).
    execute(QStringLiteral("PRAGMA cache_size=-65536"));
}

namespace {

QString withColonParameters(const QString& sql, const Params& params) {
    QStringList names;
    names.reserve(static_cast<qsizetype>(params.size()));
    for (const auto& p : params)
        names << p.first;
    return withColonParameters(sql, names);
}

} // namespace

void Database::execute(const QString& sql, const Params& params) {
    engine_->execute(withColonParameters(sql, params), params);
}

RowSet Database::query(const QString& sql, const Params& params) {
    return engine_->query(withColonParameters(sql, params), params);
}

bool Database::canPrepare(const QString& sql) {
    return engine_->canPrepare(sql);
}

qint64 Database::lastInsertId() const {
    return engine_->lastInsertId();
}

int Database::changes() const {
    return engine_->changes();
}

RepeatedStatement::RepeatedStatement(Database& db, const QString& sql)
    : statement_(db.engine().repeated(sql)) {}

RepeatedStatement::~RepeatedStatement() = default;

void RepeatedStatement::run(std::initializer_list<SqlValue> values) {
    statement_->run(values);
}

QueryCursor::QueryCursor(Database& db, const QString& sql, const Params& params)
    : cursor_(db.engine().cursor(withColonParameters(sql, params), params)) {}

QueryCursor::~QueryCursor() = default;

RowSet QueryCursor::next(int count) {
    return cursor_->next(count);
}

void QueryCursor::restart() {
    cursor_->restart();
}

// ---- Transaction ----

bool Database::inAutocommit() const {
    return engine_->inAutocommit();
}

void Database::setBusyTimeout(int milliseconds) {
    engine_->setBusyTimeout(milliseconds);
}

void Database::lockRow(const QString& table, const QString& keyColumn, qint64 key) {
    engine_->lockRows(table, keyColumn, keyColumn + QStringLiteral(" = :lockedkey"),
                      {{QStringLiteral("lockedkey"), key}});
}

void Database::lockRows(const QString& table, const QString& keyColumn, const QString& condition,
                        const Params& params) {
    engine_->lockRows(table, keyColumn, condition, params);
}

// Acts only when the engine is in a transaction that no guard accounts for, and answers whether it
// rolled one back. With a guard open it does nothing, since that guard still has to end its own
// work.
bool Database::rollBackUnfinishedTransaction() {
    if (inAutocommit() || transactionDepth_ > 0)
        return false;
    execute(QStringLiteral("ROLLBACK"));
    return true;
}

Transaction::Transaction(Database& db) : db_(db), outermost_(db.transactionDepth_ == 0) {
    // The outermost guard opens the command's transaction; inner guards are savepoints.
    const QString name = QStringLiteral("command%1").arg(db_.transactionDepth_ + 1);
    try {
        db_.execute(outermost_ ? db_.engine().beginCommand() : QStringLiteral("SAVEPOINT ") + name);
    } catch (const DatabaseError& error) {
        throw DatabaseError(QStringLiteral("İşlem başlatılamadı: ") + error.text(),
                            error.engineCode(), error.isRetryable());
    }
    ++db_.transactionDepth_;
}

Transaction::~Transaction() {
    if (!open_)
        return;
    --db_.transactionDepth_;
    // Leaving without commit(): undo everything the guard saw. A rollback that fails here
    // leaves the connection out of autocommit, which the command runner finds and reports.
    db_.engine().executeQuietly(outermost_
                                    ? QStringLiteral("ROLLBACK")
                                    : QStringLiteral("ROLLBACK TO command%1; RELEASE command%1")
                                          .arg(db_.transactionDepth_ + 1));
}

void Transaction::commit() {
    const int depth = db_.transactionDepth_;
    // A commit that fails (another program reads the file past the busy wait) is a failed
    // command: the guard stays open, so leaving it rolls everything back.
    try {
        db_.execute(outermost_ ? QStringLiteral("COMMIT")
                               : QStringLiteral("RELEASE command%1").arg(depth));
    } catch (const DatabaseError& error) {
        throw DatabaseError(QStringLiteral("İşlem kaydedilemedi ve geri alındı: ") + error.text(),
                            error.engineCode(), error.isRetryable());
    }
    --db_.transactionDepth_;
    if (outermost_)
        ++db_.commits_;
    open_ = false;
}

// ---- The shared connection ----

Database& db() {
    if (!sharedConnection)
        throw DatabaseError(QStringLiteral("Veritabanı bağlantısı açık değil"));
    return *sharedConnection;
}

bool hasSharedConnection() {
    return sharedConnection != nullptr;
}

// Takes ownership and closes the connection held before; a null one leaves db() throwing.
void setSharedConnection(std::unique_ptr<Database> connection) {
    sharedConnection = std::move(connection);
}
