#include "data/database.h"

#include "data/clock.h"
#include "data/dates.h"
#include "data/phones.h"
#include "data/turkish.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

constexpr int maxCachedStatements = 128;

std::unique_ptr<Database> sharedConnection;

// The SQL Date(): today of the program's clock, without a time part.
void sqlToday(sqlite3_context* context, int, sqlite3_value**) {
    const QByteArray today = dates::toStored(currentClock().today()).toUtf8();
    sqlite3_result_text(context, today.constData(), static_cast<int>(today.size()),
                        SQLITE_TRANSIENT);
}

// money_percent(amount, rate): the stored amount changed by a rate in per cent, both in
// ten-thousandths, exactly as Money computes it; an amount outside the range is an error.
void sqlMoneyPercent(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    if (sqlite3_value_type(arguments[0]) != SQLITE_INTEGER ||
        sqlite3_value_type(arguments[1]) != SQLITE_INTEGER) {
        sqlite3_result_error(context, "money_percent: tutar ve oran tamsayı olmalı", -1);
        return;
    }
    try {
        const Money changed = Money::fromTenThousandths(sqlite3_value_int64(arguments[0]))
                                  .percentChanged(Money::fromTenThousandths(
                                      sqlite3_value_int64(arguments[1])));
        sqlite3_result_int64(context, changed.tenThousandths());
    } catch (const MoneyRangeError& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

bool isIdentifierStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentifierPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Index just past a quoted section that starts at `from` and ends with `closing`.
qsizetype skipQuoted(const QString& sql, qsizetype from, QChar closing) {
    qsizetype i = from + 1;
    while (i < sql.size()) {
        if (sql[i] == closing) {
            if (closing != QLatin1Char(']') && i + 1 < sql.size() && sql[i + 1] == closing) {
                i += 2; // a doubled quote stands for itself
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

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

QString parameterName(const char* raw) {
    // Drops the leading ':', '@' or '$' of the engine's name.
    return raw ? QString::fromUtf8(raw + 1) : QString();
}

} // namespace

SqlValue::SqlValue(const QDate& v) {
    if (v.isValid())
        value_ = dates::toStored(v);
}

SqlValue::SqlValue(const QTime& v) {
    if (v.isValid())
        value_ = dates::timeToStored(v);
}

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
            const QChar before = i > 0 ? sql[i - 1] : QChar();
            const QChar after = end < sql.size() ? sql[end] : QChar();
            const bool qualified = before == QLatin1Char('.') || after == QLatin1Char('.');
            const bool prefixed = before == QLatin1Char(':') || before == QLatin1Char('@') ||
                                  before == QLatin1Char('$') || before.isDigit();
            const QStringView word = QStringView(sql).mid(i, end - i);
            if (!qualified && !prefixed) {
                for (const QString& name : names) {
                    if (word.compare(name, Qt::CaseInsensitive) == 0) {
                        out += QLatin1Char(':') + name;
                        i = end;
                        break;
                    }
                }
                if (i == end)
                    continue;
            }
        }
        out += QStringView(sql).mid(i, end - i);
        i = end;
    }
    return out;
}

namespace {

int bindValue(sqlite3_stmt* stmt, int index, const SqlValue& bound) {
    const auto& value = bound.storage();
    if (const auto* i = std::get_if<qint64>(&value))
        return sqlite3_bind_int64(stmt, index, *i);
    if (const auto* d = std::get_if<double>(&value))
        return sqlite3_bind_double(stmt, index, *d);
    if (const auto* s = std::get_if<QString>(&value)) {
        const QByteArray utf8 = s->toUtf8();
        return sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                                 SQLITE_TRANSIENT);
    }
    return sqlite3_bind_null(stmt, index);
}

} // namespace

// A cached prepared statement in use; handing it back resets it for the next use.
class Database::Statement {
public:
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}
    ~Statement() {
        if (stmt_) {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }
    Statement(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

Database::Database(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_create_function_v2(db_, "Date", 0, SQLITE_UTF8, nullptr, sqlToday, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db_, "money_percent", 2,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               sqlMoneyPercent, nullptr, nullptr, nullptr);
    turkish::registerWith(db_);
    phones::registerWith(db_);
}

Database::~Database() {
    for (sqlite3_stmt* stmt : std::as_const(cache_))
        sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

std::unique_ptr<Database> Database::open(const QString& path,
                                         const std::function<void(Database&)>& checkAccess) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                                   SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
        const int code = sqlite3_extended_errcode(handle);
        sqlite3_close_v2(handle);
        throw DatabaseError(message, code);
    }
    std::unique_ptr<Database> db(new Database(handle, path));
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
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_close_v2(handle);
        throw DatabaseError(message);
    }
    std::unique_ptr<Database> db(new Database(handle, path));
    db->configure();
    return db;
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

void Database::fail(const QString& context) const {
    QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    if (!context.isEmpty())
        message = context;
    throw DatabaseError(message, sqlite3_extended_errcode(db_));
}

Database::Statement Database::prepare(const QString& text, const Params& params) {
    QStringList names;
    names.reserve(static_cast<qsizetype>(params.size()));
    for (const auto& p : params)
        names << p.first;
    const QString sql = withColonParameters(text, names);

    sqlite3_stmt* stmt = cache_.value(sql, nullptr);
    if (!stmt) {
        const QByteArray utf8 = sql.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v3(db_, utf8.constData(), static_cast<int>(utf8.size()),
                               SQLITE_PREPARE_PERSISTENT, &stmt, &tail) != SQLITE_OK)
            fail({});
        if (!stmt)
            throw DatabaseError(QStringLiteral("Boş komut"));
        if (tail && QByteArray(tail).trimmed().replace(';', "").size() > 0) {
            sqlite3_finalize(stmt);
            throw DatabaseError(QStringLiteral("Bir komutta yalnızca bir SQL cümlesi olabilir"));
        }
        if (cache_.size() >= maxCachedStatements) {
            for (sqlite3_stmt* old : std::as_const(cache_))
                sqlite3_finalize(old);
            cache_.clear();
        }
        cache_.insert(sql, stmt);
    }

    Statement statement(stmt);
    bindParameters(stmt, params);
    return statement;
}

void Database::bindParameters(sqlite3_stmt* stmt, const Params& params) {
    const int count = sqlite3_bind_parameter_count(stmt);
    std::vector<bool> used(params.size(), false);
    for (int index = 1; index <= count; ++index) {
        const QString name = parameterName(sqlite3_bind_parameter_name(stmt, index));
        auto it = std::find_if(params.begin(), params.end(), [&](const auto& p) {
            return p.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it == params.end())
            throw DatabaseError(QStringLiteral("Parametreye değer verilmedi: %1").arg(name));
        used[static_cast<size_t>(it - params.begin())] = true;
        if (bindValue(stmt, index, it->second) != SQLITE_OK)
            fail({});
    }
    for (size_t p = 0; p < params.size(); ++p) {
        if (!used[p])
            throw DatabaseError(
                QStringLiteral("Komutta böyle bir parametre yok: %1").arg(params[p].first));
    }
}

RepeatedStatement::RepeatedStatement(Database& db, const QString& sql) : db_(db) {
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v3(db_.db_, utf8.constData(), static_cast<int>(utf8.size()),
                           SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
        db_.fail({});
    if (!stmt_)
        throw DatabaseError(QStringLiteral("Boş komut"));
}

RepeatedStatement::~RepeatedStatement() { sqlite3_finalize(stmt_); }

void RepeatedStatement::run(std::initializer_list<SqlValue> values) {
    if (static_cast<int>(values.size()) != sqlite3_bind_parameter_count(stmt_))
        throw DatabaseError(QStringLiteral("Komutun parametre sayısı tutmuyor"));
    int index = 1;
    for (const SqlValue& value : values) {
        if (bindValue(stmt_, index++, value) != SQLITE_OK)
            db_.fail({});
    }
    const int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        db_.fail({});
}

void Database::execute(const QString& sql, const Params& params) {
    const Statement statement = prepare(sql, params);
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail({});
}

namespace {

void pushColumns(sqlite3_stmt* stmt, int columns, RowSet& rows) {
    for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
            rows.pushCell(static_cast<qint64>(sqlite3_column_int64(stmt, c)));
            break;
        case SQLITE_FLOAT:
            rows.pushCell(sqlite3_column_double(stmt, c));
            break;
        case SQLITE_NULL:
            rows.pushCell(std::monostate());
            break;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            rows.pushCell(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
        }
        }
    }
    rows.endRow();
}

} // namespace

RowSet Database::query(const QString& sql, const Params& params) {
    const Statement statement = prepare(sql, params);
    sqlite3_stmt* stmt = statement.get();
    const int columns = sqlite3_column_count(stmt);
    QStringList names, types;
    for (int c = 0; c < columns; ++c) {
        names << QString::fromUtf8(sqlite3_column_name(stmt, c));
        types << QString::fromUtf8(sqlite3_column_decltype(stmt, c));
    }
    RowSet rows(std::move(names), std::move(types));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        pushColumns(stmt, columns, rows);
    if (rc != SQLITE_DONE)
        fail({});
    return rows;
}

QueryCursor::QueryCursor(Database& db, const QString& sql, const Params& params) : db_(db) {
    QStringList names;
    for (const auto& p : params)
        names << p.first;
    const QByteArray utf8 = withColonParameters(sql, names).toUtf8();
    if (sqlite3_prepare_v2(db_.db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt_,
                           nullptr) != SQLITE_OK)
        db_.fail({});
    if (!stmt_)
        throw DatabaseError(QStringLiteral("Boş komut"));
    try {
        db_.bindParameters(stmt_, params);
    } catch (...) {
        sqlite3_finalize(stmt_);
        throw;
    }
    for (int c = 0; c < sqlite3_column_count(stmt_); ++c) {
        names_ << QString::fromUtf8(sqlite3_column_name(stmt_, c));
        types_ << QString::fromUtf8(sqlite3_column_decltype(stmt_, c));
    }
}

QueryCursor::~QueryCursor() {
    sqlite3_finalize(stmt_);
}

RowSet QueryCursor::next(int count) {
    RowSet rows(names_, types_);
    const int columns = static_cast<int>(names_.size());
    for (int read = 0; read < count && !done_; ++read) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE) {
            done_ = true;
            // The statement lets go of its read lock once the last row is read.
            sqlite3_reset(stmt_);
            break;
        }
        if (rc != SQLITE_ROW)
            db_.fail({});
        pushColumns(stmt_, columns, rows);
    }
    return rows;
}

void QueryCursor::restart() {
    sqlite3_reset(stmt_);
    done_ = false;
}

bool Database::canPrepare(const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt,
                                      nullptr);
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK;
}

qint64 Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int Database::changes() const { return sqlite3_changes(db_); }

// ---- Transaction ----

bool Database::inAutocommit() const { return sqlite3_get_autocommit(db_) != 0; }

void Database::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

bool Database::rollBackUnfinishedTransaction() {
    if (inAutocommit() || transactionDepth_ > 0)
        return false;
    execute(QStringLiteral("ROLLBACK"));
    return true;
}

Transaction::Transaction(Database& db) : db_(db), outermost_(db.transactionDepth_ == 0) {
    // The outermost guard takes the write lock at once, so that a command never finds out
    // half-way that another program holds the file; inner guards are savepoints.
    const QString name = QStringLiteral("command%1").arg(db_.transactionDepth_ + 1);
    try {
        db_.execute(outermost_ ? QStringLiteral("BEGIN IMMEDIATE")
                               : QStringLiteral("SAVEPOINT ") + name);
    } catch (const DatabaseError& error) {
        throw DatabaseError(QStringLiteral("İşlem başlatılamadı: ") + error.text(),
                            error.engineCode());
    }
    ++db_.transactionDepth_;
}

Transaction::~Transaction() {
    if (!open_)
        return;
    --db_.transactionDepth_;
    // Leaving without commit(): undo everything the guard saw. A rollback that fails here
    // leaves the connection out of autocommit, which the command runner finds and reports.
    const QByteArray undo =
        outermost_ ? QByteArrayLiteral("ROLLBACK")
                   : QStringLiteral("ROLLBACK TO command%1; RELEASE command%1")
                         .arg(db_.transactionDepth_ + 1)
                         .toUtf8();
    sqlite3_exec(db_.handle(), undo.constData(), nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    const int depth = db_.transactionDepth_;
    // A commit that fails (another program reads the file past the busy wait) is a failed
    // command: the guard stays open, so leaving it rolls everything back.
    try {
        db_.execute(outermost_ ? QStringLiteral("COMMIT")
                               : QStringLiteral("RELEASE command%1").arg(depth));
    } catch (const DatabaseError& error) {
        throw DatabaseError(QStringLiteral("İşlem kaydedilemedi ve geri alındı: ") +
                                error.text(),
                            error.engineCode());
    }
    --db_.transactionDepth_;
    open_ = false;
}

// ---- The shared connection ----

Database& db() {
    if (!sharedConnection)
        throw DatabaseError(QStringLiteral("Veritabanı bağlantısı açık değil"));
    return *sharedConnection;
}

bool hasSharedConnection() { return sharedConnection != nullptr; }

void setSharedConnection(std::unique_ptr<Database> connection) {
    sharedConnection = std::move(connection);
}
