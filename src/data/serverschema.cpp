#include "data/serverengine.h"

#include "data/phones.h"
#include "data/turkish.h"

namespace engine {

namespace {

// Raised with each change below, so that a server database made by an older program gets
// the new definitions at the next connection.
constexpr int definitionsVersion = 1;

// What the program's SQL relies on beyond the server's own words, under the names the file
// engine registers on each connection: the declared types as domains that keep the file's
// stored forms (Money a whole count of ten-thousandths, dates and times as text, bits 0 or
// 1), the Turkish order and folding, the program clock's Date() and the money arithmetic.
QStringList definitions() {
    return {
        QStringLiteral(R"(DO $$ BEGIN
            IF to_regtype('"Money"') IS NULL THEN CREATE DOMAIN "Money" AS bigint; END IF;
            IF to_regtype('"DOUBLE"') IS NULL THEN CREATE DOMAIN "DOUBLE" AS double precision; END IF;
            IF to_regtype('"BIT"') IS NULL THEN CREATE DOMAIN "BIT" AS integer; END IF;
            IF to_regtype('"Date"') IS NULL THEN CREATE DOMAIN "Date" AS text; END IF;
            IF to_regtype('"datetime"') IS NULL THEN CREATE DOMAIN "datetime" AS text; END IF;
        END $$)"),
        // Turkish order of ICU (tr-TR-x-icu), with upper case first between texts that differ
        // only in case, as the file orders them.
        QStringLiteral(R"(CREATE COLLATION IF NOT EXISTS %1 (provider = icu,
            locale = 'tr-TR-u-kf-upper'))")
            .arg(QLatin1String(turkish::collationName)),
        // The connection sends the program clock's today before each statement that reads it.
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION date() RETURNS text LANGUAGE sql STABLE
            AS $$ SELECT coalesce(current_setting('tellavo.today', true),
                                  to_char(current_date, 'YYYY-MM-DD')) $$)"),
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION %1(text) RETURNS text LANGUAGE sql
            IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT lower($1 COLLATE "tr-TR-x-icu") $$)")
            .arg(QLatin1String(turkish::foldFunctionName)),
        // The digits of a phone number without its leading zeros.
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION %1(text) RETURNS text LANGUAGE sql
            IMMUTABLE STRICT PARALLEL SAFE
            AS $$ SELECT ltrim(regexp_replace($1, '[^0-9]', '', 'g'), '0') $$)")
            .arg(QLatin1String(phones::keyFunctionName)),
        // The amount changed by a rate in per cent, both in ten-thousandths, rounded to the
        // nearest ten-thousandth with ties to even, as Money computes it; a result outside
        // the range of an amount is an error.
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION money_percent(bigint, bigint) RETURNS bigint
            LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
            DECLARE
                whole constant numeric := 1000000;
                product numeric;
                quotient numeric;
                remainder numeric;
            BEGIN
                IF $1 IS NULL THEN RETURN NULL; END IF;
                product := $1::numeric * (whole + $2);
                quotient := trunc(product / whole);
                remainder := abs(product - quotient * whole) * 2;
                IF remainder > whole OR (remainder = whole AND mod(quotient, 2) <> 0) THEN
                    quotient := quotient + sign(product);
                END IF;
                RETURN quotient::bigint;
            END $$)"),
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION ifnull(anycompatible, anycompatible)
            RETURNS anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE
            AS $$ SELECT coalesce($1, $2) $$)"),
        // Run after each insertion into a table with a numbered key (named by the trigger's
        // argument): the connection keeps the key, and a key given by the statement itself
        // moves the numbering past it, as the file does.
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION tellavo_key_inserted() RETURNS trigger
            LANGUAGE plpgsql AS $$
            DECLARE
                inserted bigint := (to_jsonb(NEW) ->> TG_ARGV[0])::bigint;
                numbering text := pg_get_serial_sequence(
                    quote_ident(TG_TABLE_SCHEMA) || '.' || quote_ident(TG_TABLE_NAME), TG_ARGV[0]);
            BEGIN
                PERFORM set_config('tellavo.last_insert_id', inserted::text, false);
                IF inserted > coalesce(pg_sequence_last_value(numbering::regclass), 0) THEN
                    PERFORM setval(numbering, inserted);
                END IF;
                RETURN NULL;
            END $$)"),
        // The key the last insertion of the connection was given; 0 before the first.
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION tellavo_last_insert_id() RETURNS bigint
            LANGUAGE sql STABLE AS $$
            SELECT coalesce(nullif(current_setting('tellavo.last_insert_id', true), ''), '0')::bigint
            $$)"),
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION tellavo_definitions_version() RETURNS integer
            LANGUAGE sql IMMUTABLE AS $$ SELECT %1 $$)")
            .arg(definitionsVersion),
    };
}

} // namespace

void ensureServerDefinitions(Engine& server) {
    const RowSet current = server.query(
        QStringLiteral("SELECT to_regprocedure('tellavo_definitions_version()') IS NOT NULL AS "
                       "defined"),
        {});
    if (current.row(0).integer(QStringLiteral("defined")) != 0 &&
        server.query(QStringLiteral("SELECT tellavo_definitions_version() AS version"), {})
                .row(0)
                .integer(QStringLiteral("version")) >= definitionsVersion)
        return;
    // Two tills that meet an empty database at once define everything once.
    server.execute(QStringLiteral("BEGIN"), {});
    try {
        server.lockSchema();
        for (const QString& statement : definitions())
            server.execute(statement, {});
        server.execute(QStringLiteral("COMMIT"), {});
    } catch (...) {
        server.executeQuietly(QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace engine
