#include "data/serverengine.h"
#include "data/serverparts.h"

#include "data/clock.h"
#include "data/dates.h"
#include "data/sqltext.h"

#include <QRegularExpression>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace engine {

namespace {

// Type numbers of the server's built-in types that results are read by.
constexpr Oid boolOid = 16;
constexpr Oid int8Oid = 20;
constexpr Oid int2Oid = 21;
constexpr Oid int4Oid = 23;
constexpr Oid oidOid = 26;
constexpr Oid float4Oid = 700;
constexpr Oid float8Oid = 701;
constexpr Oid numericOid = 1700;

// The advisory lock that a schema change holds on the server.
constexpr int schemaLockKey = 2111;

QString clean(const char* text) {
    return QString::fromUtf8(text).trimmed();
}

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Values in the server's text form, with the type of each number so that the server reads
// it as one; texts and NULLs take the type their place in the statement gives them.
struct BoundValues {
    std::vector<QByteArray> texts;
    std::vector<Oid> types;
    std::vector<const char*> pointers;

    void add(const SqlValue& bound) {
        const auto& value = bound.storage();
        if (const auto* i = std::get_if<qint64>(&value)) {
            texts.push_back(QByteArray::number(*i));
            types.push_back(int8Oid);
        } else if (const auto* d = std::get_if<double>(&value)) {
            texts.push_back(QByteArray::number(*d, 'g', 17));
            types.push_back(float8Oid);
        } else if (const auto* s = std::get_if<QString>(&value)) {
            // The server refuses a NUL in a text; the file keeps the text up to it.
            texts.push_back(s->toUtf8().split('\0').first());
            types.push_back(0);
        } else {
            texts.push_back(QByteArray());
            types.push_back(0);
        }
    }
    void finish(const std::vector<bool>& isNull) {
        pointers.clear();
        for (size_t n = 0; n < texts.size(); ++n)
            pointers.push_back(isNull[n] ? nullptr : texts[n].constData());
    }
};

bool isWholeNumber(const QByteArray& digits) {
    const qsizetype from = digits.startsWith('-') ? 1 : 0;
    return digits.size() > from && std::all_of(digits.begin() + from, digits.end(),
                                               [](char c) { return c >= '0' && c <= '9'; });
}

QStringList namesIn(const RowSet& rows) {
    QStringList names;
    for (int r = 0; r < rows.recordCount(); ++r)
        names << rows.row(r).text(QStringLiteral("name"));
    return names;
}

bool isNullValue(const SqlValue& value) {
    return std::holds_alternative<std::monostate>(value.storage());
}

class ServerEngine : public Engine {
public:
    explicit ServerEngine(PGconn* conn) : conn_(conn) {}
    ~ServerEngine() override { PQfinish(conn_); }

    [[noreturn]] void fail(const PGresult* result) const {
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        const char* primary =
            result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        QString message = primary ? clean(primary) : clean(PQerrorMessage(conn_));
        if (PQstatus(conn_) != CONNECTION_OK)
            throw DatabaseError(QStringLiteral("Veritabanı sunucusuyla bağlantı koptu: ") + message,
                                SQLITE_IOERR);
        const QString code = state ? QString::fromLatin1(state) : QString();
        // Another connection's command ran into this one: rolled back whole, it may run again.
        const bool retryable = code == QLatin1String("40001") || code == QLatin1String("40P01");
        throw DatabaseError(message, engineCodeOf(code), retryable);
    }

    Result checked(PGresult* raw) const {
        Result result(raw);
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            fail(result.get());
        return result;
    }

    // Today of the program's clock, for the server's Date(): a setting of the connection,
    // sent before a statement that reads it.
    void sendToday(const QString& text) {
        if (!text.contains(QLatin1String("date()"), Qt::CaseInsensitive))
            return;
        const QByteArray today = dates::toStored(currentClock().today()).toUtf8();
        const char* values[] = {today.constData()};
        checked(PQexecParams(conn_, "SELECT set_config('tellavo.today', $1, false)", 1, nullptr,
                             values, nullptr, nullptr, 0));
    }

    Result run(const QString& sql, const Params& params) {
        const ServerStatement statement = toServerStatement(sql);
        BoundValues values;
        std::vector<bool> isNull;
        std::vector<bool> used(params.size(), false);
        for (const QString& name : statement.names) {
            auto it = std::find_if(params.begin(), params.end(), [&](const auto& p) {
                return p.first.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (it == params.end())
                throw DatabaseError(QStringLiteral("Parametreye değer verilmedi: %1").arg(name));
            used[static_cast<size_t>(it - params.begin())] = true;
            values.add(it->second);
            isNull.push_back(isNullValue(it->second));
        }
        for (size_t p = 0; p < params.size(); ++p) {
            if (!used[p])
                throw DatabaseError(
                    QStringLiteral("Komutta böyle bir parametre yok: %1").arg(params[p].first));
        }
        values.finish(isNull);
        sendToday(statement.text);
        const QByteArray text = statement.text.toUtf8();
        Result result =
            checked(PQexecParams(conn_, text.constData(), static_cast<int>(values.texts.size()),
                                 values.types.data(), values.pointers.data(), nullptr, nullptr, 0));
        noteChanges(result.get());
        // The server ends a transaction that a failed statement spoiled with a rollback, even
        // when asked to commit it: that is a failed commit, not a saved command.
        if (startsWithWords(statement.text, "(COMMIT|END)\\b") &&
            qstrcmp(PQcmdStatus(result.get()), "ROLLBACK") == 0)
            throw DatabaseError(QStringLiteral("Komutun bir adımı başarısız olduğu için işlem "
                                               "sunucuda geri alındı."),
                                SQLITE_ABORT);
        if (!statement.numberedTable.isEmpty())
            numberKeys(statement.numberedTable, statement.numberedKey);
        return result;
    }

    // A numbered key as the file numbers it: a row inserted with a key of its own moves the
    // numbering past it, and the connection remembers the key of its last insertion.
    void numberKeys(const QString& table, const QString& key) {
        const QByteArray text =
            QStringLiteral("CREATE OR REPLACE TRIGGER %1_key_inserted AFTER INSERT ON %1 FOR EACH "
                           "ROW EXECUTE FUNCTION tellavo_key_inserted('%2')")
                .arg(table, key)
                .toUtf8();
        checked(PQexec(conn_, text.constData()));
    }

    void noteChanges(const PGresult* result) {
        const QByteArray status(PQcmdStatus(const_cast<PGresult*>(result)));
        if (status.startsWith("INSERT") || status.startsWith("UPDATE") ||
            status.startsWith("DELETE"))
            changes_ = QByteArray(PQcmdTuples(const_cast<PGresult*>(result))).toInt();
    }

    // The declared type of each result column that is a table's or a view's column, read
    // from the catalogue once per table.
    QString declaredType(Oid table, int column) {
        if (table == InvalidOid || column <= 0)
            return {};
        auto found = declaredTypes_.find(table);
        if (found == declaredTypes_.end()) {
            const QByteArray tableText = QByteArray::number(table);
            const char* values[] = {tableText.constData()};
            const Result result = checked(
                PQexecParams(conn_,
                             "SELECT a.attnum, t.typname FROM pg_attribute a JOIN pg_type t "
                             "ON t.oid = a.atttypid WHERE a.attrelid = $1::oid AND a.attnum > 0",
                             1, nullptr, values, nullptr, nullptr, 0));
            QHash<int, QString> types;
            for (int r = 0; r < PQntuples(result.get()); ++r)
                types.insert(QByteArray(PQgetvalue(result.get(), r, 0)).toInt(),
                             QString::fromUtf8(PQgetvalue(result.get(), r, 1)));
            found = declaredTypes_.insert(table, types);
        }
        return found->value(column);
    }

    RowSet shapeOf(const PGresult* result) {
        QStringList names, types;
        for (int c = 0; c < PQnfields(result); ++c) {
            names << QString::fromUtf8(PQfname(result, c));
            types << declaredType(PQftable(result, c), PQftablecol(result, c));
        }
        return RowSet(std::move(names), std::move(types));
    }

    static void pushRows(const PGresult* result, RowSet& rows) {
        const int columns = PQnfields(result);
        for (int r = 0; r < PQntuples(result); ++r) {
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result, r, c)) {
                    rows.pushCell(std::monostate());
                    continue;
                }
                const char* text = PQgetvalue(result, r, c);
                const int length = PQgetlength(result, r, c);
                switch (PQftype(result, c)) {
                case int2Oid:
                case int4Oid:
                case int8Oid:
                case oidOid:
                    rows.pushCell(static_cast<qint64>(std::strtoll(text, nullptr, 10)));
                    break;
                case boolOid:
                    rows.pushCell(static_cast<qint64>(text[0] == 't' ? 1 : 0));
                    break;
                case float4Oid:
                case float8Oid:
                    rows.pushCell(std::strtod(text, nullptr));
                    break;
                case numericOid: {
                    // A sum of whole numbers stays a whole number, as it does in the file, and
                    // one too large for an integer is the file's overflow, not a real number.
                    const QByteArray digits(text, length);
                    bool fits = false;
                    const qint64 value = digits.toLongLong(&fits);
                    if (fits)
                        rows.pushCell(value);
                    else if (isWholeNumber(digits))
                        throw DatabaseError(QStringLiteral("integer overflow"), SQLITE_TOOBIG);
                    else
                        rows.pushCell(std::strtod(text, nullptr));
                    break;
                }
                default:
                    rows.pushCell(std::string(text, static_cast<size_t>(length)));
                }
            }
            rows.endRow();
        }
    }

    static bool isHint(const QString& sql) { return startsWithWords(sql, "PRAGMA\\b"); }

    void execute(const QString& sql, const Params& params) override {
        // The file's tuning statements mean nothing to the server.
        if (isHint(sql))
            return;
        if (const QStringList refusal = refusingTrigger(sql); !refusal.isEmpty()) {
            for (const QString& statement : refusal)
                run(statement, {});
            return;
        }
        if (const QString drop = droppedTrigger(sql); !drop.isEmpty()) {
            run(drop, {});
            return;
        }
        run(sql, params);
    }

    // The file's form of a trigger that refuses a write with a message, BEFORE an event ON a
    // table, WHEN a condition holds, as the server's function and trigger of the same name.
    static QStringList refusingTrigger(const QString& sql) {
        static const QRegularExpression form(
            QStringLiteral(
                "^\\s*CREATE\\s+(?:TEMP\\s+|TEMPORARY\\s+)?TRIGGER\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?"
                "(\\w+)\\s+BEFORE\\s+(INSERT|DELETE|UPDATE(?:\\s+OF\\s+[\\w\\s,]+?)?)\\s+ON\\s+"
                "(\\w+)\\s+(?:FOR\\s+EACH\\s+ROW\\s+)?(?:WHEN\\s+(.+?)\\s+)?BEGIN\\s+SELECT\\s+"
                "RAISE\\s*\\(\\s*ABORT\\s*,\\s*'((?:[^']|'')*)'\\s*\\)\\s*;\\s*END\\s*;?\\s*$"),
            QRegularExpression::CaseInsensitiveOption |
                QRegularExpression::DotMatchesEverythingOption);
        const auto match = form.match(sql);
        if (!match.hasMatch())
            return {};
        const QString name = match.captured(1);
        const QString condition = match.captured(4).isEmpty()
                                      ? QStringLiteral("true")
                                      : toServerStatement(match.captured(4)).text;
        QString message = match.captured(5);
        message.replace(QLatin1Char('%'), QStringLiteral("%%"));
        return {QStringLiteral("CREATE OR REPLACE FUNCTION %1_refuses() RETURNS trigger LANGUAGE "
                               "plpgsql AS $$ BEGIN IF %2 THEN RAISE EXCEPTION '%3'; END IF; IF "
                               "TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$")
                    .arg(name, condition, message),
                QStringLiteral("CREATE OR REPLACE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE "
                               "FUNCTION %1_refuses()")
                    .arg(name, match.captured(2), match.captured(3))};
    }

    // The file drops a trigger by its name alone; the server by its name and its table.
    QString droppedTrigger(const QString& sql) {
        static const QRegularExpression form(
            QStringLiteral("^\\s*DROP\\s+TRIGGER\\s+(IF\\s+EXISTS\\s+)?(\\w+)\\s*;?\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        const auto match = form.match(sql);
        if (!match.hasMatch())
            return {};
        const RowSet table = query(QStringLiteral("SELECT c.relname AS name FROM pg_trigger t "
                                                  "JOIN pg_class c ON c.oid = t.tgrelid WHERE "
                                                  "t.tgname = lower(:trigger) AND NOT "
                                                  "t.tgisinternal"),
                                   {{QStringLiteral("trigger"), match.captured(2)}});
        if (table.isEmpty()) {
            if (!match.captured(1).isEmpty())
                return QStringLiteral("SELECT 1");
            throw DatabaseError(QStringLiteral("no such trigger: %1").arg(match.captured(2)));
        }
        return QStringLiteral("DROP TRIGGER %1 ON %2")
            .arg(match.captured(2), table.row(0).text(QStringLiteral("name")));
    }

    RowSet query(const QString& sql, const Params& params) override {
        const Result result = run(sql, params);
        RowSet rows = shapeOf(result.get());
        pushRows(result.get(), rows);
        return rows;
    }

    bool canPrepare(const QString& sql) override {
        // A failed statement spoils the open transaction on the server: the probe runs in a
        // savepoint of its own there.
        const bool inTransaction = !inAutocommit();
        if (inTransaction)
            checked(PQexec(conn_, "SAVEPOINT tellavo_probe"));
        const QByteArray text = toServerStatement(sql).text.toUtf8();
        Result prepared(PQprepare(conn_, "", text.constData(), 0, nullptr));
        const bool ok = prepared && PQresultStatus(prepared.get()) == PGRES_COMMAND_OK;
        if (inTransaction)
            checked(PQexec(conn_, ok ? "RELEASE tellavo_probe"
                                     : "ROLLBACK TO tellavo_probe; RELEASE tellavo_probe"));
        return ok;
    }

    std::unique_ptr<Repeated> repeated(const QString& sql) override;
    std::unique_ptr<Cursor> cursor(const QString& sql, const Params& params) override;

    bool inAutocommit() const override { return PQtransactionStatus(conn_) == PQTRANS_IDLE; }

    void setBusyTimeout(int milliseconds) override {
        const QByteArray text = QByteArray::number(milliseconds);
        const char* values[] = {text.constData()};
        checked(PQexecParams(conn_, "SELECT set_config('lock_timeout', $1, false)", 1, nullptr,
                             values, nullptr, nullptr, 0));
    }

    qint64 lastInsertId() override {
        const Result result = checked(PQexec(conn_, "SELECT tellavo_last_insert_id()"));
        return QByteArray(PQgetvalue(result.get(), 0, 0)).toLongLong();
    }

    int changes() const override { return changes_; }

    QString beginCommand() const override { return QStringLiteral("BEGIN"); }

    QStringList tableNames() override {
        return namesIn(query(QStringLiteral("SELECT table_name AS name FROM "
                                            "information_schema.tables WHERE table_schema = "
                                            "current_schema() AND table_type = 'BASE TABLE' "
                                            "ORDER BY table_name"),
                             {}));
    }
    QStringList columnNames(const QString& table) override {
        return namesIn(query(QStringLiteral("SELECT column_name AS name FROM "
                                            "information_schema.columns WHERE table_schema = "
                                            "current_schema() AND table_name = lower(:t) ORDER BY "
                                            "ordinal_position"),
                             {{QStringLiteral("t"), table}}));
    }

    QStringList indexNames() override {
        return namesIn(query(QStringLiteral("SELECT i.indexname AS name FROM pg_indexes i WHERE "
                                            "i.schemaname = current_schema() AND NOT EXISTS "
                                            "(SELECT 1 FROM pg_constraint c WHERE c.conname = "
                                            "i.indexname) ORDER BY i.indexname"),
                             {}));
    }

    void lockSchema() override {
        execute(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(schemaLockKey), {});
    }

    // The table, column and condition are the program's own text, never typed by a user.
    void lockRows(const QString& table, const QString& keyColumn, const QString& condition,
                  const Params& params) override {
        query(QStringLiteral("SELECT %2 FROM %1%3 ORDER BY %2 FOR UPDATE")
                  .arg(table, keyColumn,
                       condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition),
              params);
    }

    QStringList refuseChanges(const QString& table, const QString& changed,
                              const QString& removed) const override {
        const QString function = QStringLiteral(
            "CREATE OR REPLACE FUNCTION %1_never_changed() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN IF TG_OP = 'UPDATE' THEN RAISE EXCEPTION '%2'; END IF; "
            "RAISE EXCEPTION '%3'; END $$");
        const QString trigger =
            QStringLiteral("CREATE OR REPLACE TRIGGER %1_never_%2 BEFORE %3 ON %1 FOR EACH ROW "
                           "EXECUTE FUNCTION %1_never_changed()");
        return {function.arg(table, changed, removed),
                trigger.arg(table, QStringLiteral("changed"), QStringLiteral("UPDATE")),
                trigger.arg(table, QStringLiteral("removed"), QStringLiteral("DELETE"))};
    }

    void executeQuietly(const QString& sql) noexcept override {
        PQclear(PQexec(conn_, sql.toUtf8().constData()));
    }

    PGconn* connection() const { return conn_; }
    int nextName() { return ++names_; }

private:
    PGconn* conn_;
    int changes_ = 0;
    int names_ = 0;
    QHash<Oid, QHash<int, QString>> declaredTypes_;
};

// Prepared once on the server under a name of its own; each parameter takes the type its
// place in the statement gives it.
class ServerRepeated : public Repeated {
public:
    ServerRepeated(ServerEngine& db, const QString& sql)
        : db_(db), name_("tellavo_repeated_" + QByteArray::number(db.nextName())) {
        const ServerStatement statement = toServerStatement(sql);
        count_ = static_cast<int>(statement.names.size());
        db_.sendToday(statement.text);
        db_.checked(PQprepare(db_.connection(), name_.constData(),
                              statement.text.toUtf8().constData(), 0, nullptr));
    }
    ~ServerRepeated() override {
        db_.executeQuietly(QStringLiteral("DEALLOCATE ") + QString::fromLatin1(name_));
    }

    void run(std::initializer_list<SqlValue> values) override {
        if (static_cast<int>(values.size()) != count_)
            throw DatabaseError(QStringLiteral("Komutun parametre sayısı tutmuyor"));
        BoundValues bound;
        std::vector<bool> isNull;
        for (const SqlValue& value : values) {
            bound.add(value);
            isNull.push_back(isNullValue(value));
        }
        bound.finish(isNull);
        const Result result =
            db_.checked(PQexecPrepared(db_.connection(), name_.constData(), count_,
                                       bound.pointers.data(), nullptr, nullptr, 0));
        db_.noteChanges(result.get());
    }

private:
    ServerEngine& db_;
    QByteArray name_;
    int count_ = 0;
};

// A cursor on the server, held by a transaction of its own when no command's transaction
// is open (WITH HOLD keeps it past that transaction's end).
class ServerCursor : public Cursor {
public:
    ServerCursor(ServerEngine& db, const QString& sql, const Params& params)
        : db_(db), name_("tellavo_cursor_" + QByteArray::number(db.nextName())), sql_(sql),
          params_(params) {
        declare();
    }
    ~ServerCursor() override { close(); }

    RowSet next(int count) override {
        if (done_)
            return shape_;
        const QByteArray fetch =
            "FETCH FORWARD " + QByteArray::number(std::max(count, 1)) + " FROM " + name_;
        const Result result = db_.checked(PQexec(db_.connection(), fetch.constData()));
        if (shape_.columnCount() == 0)
            shape_ = db_.shapeOf(result.get());
        RowSet rows = shape_;
        ServerEngine::pushRows(result.get(), rows);
        if (rows.storedRowCount() < count) {
            done_ = true;
            close();
        }
        return rows;
    }

    void restart() override {
        close();
        declare();
    }

private:
    void declare() {
        // The text as the engine runs it, with the query wrapped in the cursor's declaration.
        Params params = params_;
        db_.run(QStringLiteral("DECLARE ") + QString::fromLatin1(name_) +
                    QStringLiteral(" NO SCROLL CURSOR WITH HOLD FOR ") + sql_,
                params);
        open_ = true;
        done_ = false;
    }
    void close() {
        if (open_)
            db_.executeQuietly(QStringLiteral("CLOSE ") + QString::fromLatin1(name_));
        open_ = false;
    }

    ServerEngine& db_;
    QByteArray name_;
    QString sql_;
    Params params_;
    RowSet shape_;
    bool open_ = false;
    bool done_ = false;
};

std::unique_ptr<Repeated> ServerEngine::repeated(const QString& sql) {
    return std::make_unique<ServerRepeated>(*this, sql);
}

std::unique_ptr<Cursor> ServerEngine::cursor(const QString& sql, const Params& params) {
    return std::make_unique<ServerCursor>(*this, sql, params);
}

} // namespace

std::unique_ptr<Engine> connectServer(const ServerAddress& address, const QString& password) {
    std::vector<QByteArray> keys, values;
    const auto add = [&](const char* key, const QString& value) {
        if (!value.isEmpty()) {
            keys.emplace_back(key);
            values.push_back(value.toUtf8());
        }
    };
    add("host", address.host);
    add("port", address.port);
    add("dbname", address.dbname);
    add("user", address.user);
    add("sslmode", address.sslmode);
    add("sslrootcert", address.sslrootcert);
    add("password", password);
    add("connect_timeout", QStringLiteral("10"));
    add("client_encoding", QStringLiteral("UTF8"));
    add("application_name", QStringLiteral("Tellavo"));
    std::vector<const char*> keyPointers, valuePointers;
    for (size_t n = 0; n < keys.size(); ++n) {
        keyPointers.push_back(keys[n].constData());
        valuePointers.push_back(values[n].constData());
    }
    keyPointers.push_back(nullptr);
    valuePointers.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keyPointers.data(), valuePointers.data(), 0);
    if (!conn)
        throw DatabaseError(QStringLiteral("Bellek yetmedi"), SQLITE_NOMEM);
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString engineText = clean(PQerrorMessage(conn));
        PQfinish(conn);
        throw DatabaseError(QStringLiteral("Veritabanı sunucusuna bağlanılamadı (%1). %2\r%3")
                                .arg(address.describe(), connectionCause(engineText), engineText),
                            SQLITE_CANTOPEN);
    }
    auto engine = std::make_unique<ServerEngine>(conn);
    // Notices of the server (a name already there) are not the program's messages.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    engine->executeQuietly(QStringLiteral("SET client_min_messages = warning"));
    return engine;
}

} // namespace engine
