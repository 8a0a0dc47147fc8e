#include "data/sqliteengine.h"

#include "data/clock.h"
#include "data/dates.h"
#include "data/phones.h"
#include "data/turkish.h"

#include <QFile>
#include <sqlite3.h>

namespace {

constexpr int maxCachedStatements = 128;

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
        const Money changed =
            Money::fromTenThousandths(sqlite3_value_int64(arguments[0]))
                .percentChanged(Money::fromTenThousandths(sqlite3_value_int64(arguments[1])));
        sqlite3_result_int64(context, changed.tenThousandths());
    } catch (const MoneyRangeError& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

QString parameterName(const char* raw) {
    // Drops the leading ':', '@' or '$' of the engine's name.
    return raw ? QString::fromUtf8(raw + 1) : QString();
}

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

RowSet emptyRows(sqlite3_stmt* stmt) {
    QStringList names, types;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        names << QString::fromUtf8(sqlite3_column_name(stmt, c));
        types << QString::fromUtf8(sqlite3_column_decltype(stmt, c));
    }
    return RowSet(std::move(names), std::move(types));
}

QStringList namesIn(const RowSet& rows) {
    QStringList names;
    for (int r = 0; r < rows.recordCount(); ++r)
        names << rows.row(r).text(QStringLiteral("name"));
    return names;
}

// A cached prepared statement in use; handing it back resets it for the next use.
class InUse {
public:
    explicit InUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~InUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

class SqliteEngine : public engine::Engine {
public:
    explicit SqliteEngine(sqlite3* db) : db_(db) {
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
    ~SqliteEngine() override {
        for (sqlite3_stmt* stmt : std::as_const(cache_))
            sqlite3_finalize(stmt);
        sqlite3_close_v2(db_);
    }

    sqlite3* handle() const { return db_; }

    [[noreturn]] void fail() const {
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)), sqlite3_extended_errcode(db_));
    }

    sqlite3_stmt* prepareOwned(const QString& sql) {
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, utf8.constData(), static_cast<int>(utf8.size()),
                               SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            fail();
        if (!stmt)
            throw DatabaseError(QStringLiteral("Boş komut"));
        return stmt;
    }

    void bindParameters(sqlite3_stmt* stmt, const Params& params) {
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
                fail();
        }
        for (size_t p = 0; p < params.size(); ++p) {
            if (!used[p])
                throw DatabaseError(
                    QStringLiteral("Komutta böyle bir parametre yok: %1").arg(params[p].first));
        }
    }

    void execute(const QString& sql, const Params& params) override {
        const InUse statement(cached(sql));
        bindParameters(statement.get(), params);
        int rc;
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            fail();
    }

    RowSet query(const QString& sql, const Params& params) override {
        const InUse statement(cached(sql));
        sqlite3_stmt* stmt = statement.get();
        bindParameters(stmt, params);
        RowSet rows = emptyRows(stmt);
        const int columns = sqlite3_column_count(stmt);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            pushColumns(stmt, columns, rows);
        if (rc != SQLITE_DONE)
            fail();
        return rows;
    }

    bool canPrepare(const QString& sql) override {
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()),
                                          &stmt, nullptr);
        sqlite3_finalize(stmt);
        return rc == SQLITE_OK;
    }

    std::unique_ptr<engine::Repeated> repeated(const QString& sql) override;
    std::unique_ptr<engine::Cursor> cursor(const QString& sql, const Params& params) override;

    bool inAutocommit() const override { return sqlite3_get_autocommit(db_) != 0; }
    void setBusyTimeout(int milliseconds) override { sqlite3_busy_timeout(db_, milliseconds); }
    qint64 lastInsertId() override { return sqlite3_last_insert_rowid(db_); }
    int changes() const override { return sqlite3_changes(db_); }

    // The command takes the write lock at once, so that it never finds out half-way that
    // another program holds the file.
    QString beginCommand() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QStringList tableNames() override {
        return namesIn(query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                            "AND name NOT LIKE 'sqlite_%' ORDER BY name"),
                             {}));
    }
    QStringList columnNames(const QString& table) override {
        return namesIn(query(QStringLiteral("SELECT name FROM pragma_table_info(:t) ORDER BY cid"),
                             {{QStringLiteral("t"), table}}));
    }
    QStringList indexNames() override {
        return namesIn(query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                            "AND sql IS NOT NULL ORDER BY name"),
                             {}));
    }
    // The command's BEGIN IMMEDIATE already holds every other writer back.
    void lockSchema() override {}
    void lockRows(const QString&, const QString&, const QString&, const Params&) override {}
    QStringList refuseChanges(const QString& table, const QString& changed,
                              const QString& removed) const override {
        const QString trigger = QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS %1_never_%2 BEFORE %3 ON %1 BEGIN SELECT RAISE(ABORT, "
            "'%4'); END");
        return {trigger.arg(table, QStringLiteral("changed"), QStringLiteral("UPDATE"), changed),
                trigger.arg(table, QStringLiteral("removed"), QStringLiteral("DELETE"), removed)};
    }
    void executeQuietly(const QString& sql) noexcept override {
        sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }

private:
    sqlite3_stmt* cached(const QString& sql) {
        if (sqlite3_stmt* stmt = cache_.value(sql, nullptr))
            return stmt;
        const QByteArray utf8 = sql.toUtf8();
        const char* tail = nullptr;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, utf8.constData(), static_cast<int>(utf8.size()),
                               SQLITE_PREPARE_PERSISTENT, &stmt, &tail) != SQLITE_OK)
            fail();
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
        return stmt;
    }

    sqlite3* db_;
    QHash<QString, sqlite3_stmt*> cache_;
};

class SqliteRepeated : public engine::Repeated {
public:
    SqliteRepeated(SqliteEngine& db, const QString& sql) : db_(db), stmt_(db.prepareOwned(sql)) {}
    ~SqliteRepeated() override { sqlite3_finalize(stmt_); }

    void run(std::initializer_list<SqlValue> values) override {
        if (static_cast<int>(values.size()) != sqlite3_bind_parameter_count(stmt_))
            throw DatabaseError(QStringLiteral("Komutun parametre sayısı tutmuyor"));
        int index = 1;
        for (const SqlValue& value : values) {
            if (bindValue(stmt_, index++, value) != SQLITE_OK)
                db_.fail();
        }
        const int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            db_.fail();
    }

private:
    SqliteEngine& db_;
    sqlite3_stmt* stmt_;
};

// It has its own statement, so that the connection's other queries may run between blocks.
class SqliteCursor : public engine::Cursor {
public:
    SqliteCursor(SqliteEngine& db, const QString& sql, const Params& params)
        : db_(db), stmt_(db.prepareOwned(sql)) {
        try {
            db_.bindParameters(stmt_, params);
        } catch (...) {
            sqlite3_finalize(stmt_);
            throw;
        }
        shape_ = emptyRows(stmt_);
    }
    ~SqliteCursor() override { sqlite3_finalize(stmt_); }

    RowSet next(int count) override {
        RowSet rows = shape_;
        const int columns = rows.columnCount();
        for (int read = 0; read < count && !done_; ++read) {
            const int rc = sqlite3_step(stmt_);
            if (rc == SQLITE_DONE) {
                done_ = true;
                // The statement lets go of its read lock once the last row is read.
                sqlite3_reset(stmt_);
                break;
            }
            if (rc != SQLITE_ROW)
                db_.fail();
            pushColumns(stmt_, columns, rows);
        }
        return rows;
    }

    void restart() override {
        sqlite3_reset(stmt_);
        done_ = false;
    }

private:
    SqliteEngine& db_;
    sqlite3_stmt* stmt_;
    RowSet shape_;
    bool done_ = false;
};

std::unique_ptr<engine::Repeated> SqliteEngine::repeated(const QString& sql) {
    return std::make_unique<SqliteRepeated>(*this, sql);
}

std::unique_ptr<engine::Cursor> SqliteEngine::cursor(const QString& sql, const Params& params) {
    return std::make_unique<SqliteCursor>(*this, sql, params);
}

} // namespace

namespace engine {

std::unique_ptr<Engine> openFile(const QString& path, bool create) {
    sqlite3* handle = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
        const int code = sqlite3_extended_errcode(handle);
        sqlite3_close_v2(handle);
        throw DatabaseError(message, code);
    }
    return std::make_unique<SqliteEngine>(handle);
}

} // namespace engine

sqlite3* sqliteHandle(const Database& db) {
    const auto* file = dynamic_cast<const SqliteEngine*>(&db.engine());
    return file ? file->handle() : nullptr;
}
