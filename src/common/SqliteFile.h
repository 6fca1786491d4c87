#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// One SQLite database file opened for one operation and closed by the
// destructor. Every value goes through a bound parameter; table and column
// names come only from fixed lists (see isRoundTable()). Errors throw
// CarreauError with a French message.
class SqliteFile
{
public:
    // ReadWrite opens an existing file only: an update never creates an empty
    // database where a store file is missing. Readers of the stores use it too,
    // so that a journal left by an interrupted write is rolled back.
    enum class Mode { ReadOnly, ReadWrite, ReadWriteCreate };

    explicit SqliteFile(const QString &path, Mode mode = Mode::ReadWriteCreate);
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    // Runs a statement with bound values (QString, integer, or null); returns
    // the number of changed rows.
    int execute(const QString &sql, const QVariantList &values = {});

    // Runs a query and returns every row as texts (NULL as the empty text).
    QList<QStringList> query(const QString &sql, const QVariantList &values = {});

    // Runs one statement many times with different values (prepared once).
    void executeMany(const QString &sql, const QList<QStringList> &rows);

    bool tableExists(const QString &table);
    QStringList tables();

    void begin();
    void commit();
    void rollback();

    const QString &path() const { return m_path; }

    // "tour<n>" with n a whole number.
    static bool isRoundTable(const QString &name, int *round = nullptr);
    // The round tables of this file in numeric order (tour9 before tour10).
    QStringList roundTables();

private:
    sqlite3_stmt *prepare(const QString &sql);
    void bind(sqlite3_stmt *stmt, int index, const QVariant &value);
    [[noreturn]] void fail(const QString &what);

    QString m_path;
    sqlite3 *m_db = nullptr;
};

// Groups several statements in one transaction: committed by commit(), rolled
// back if the guard is left without it (an exception on the way).
class SqliteTransaction
{
public:
    explicit SqliteTransaction(SqliteFile &db) : m_db(db) { m_db.begin(); }
    ~SqliteTransaction();
    void commit();

private:
    SqliteFile &m_db;
    bool m_done = false;
};
