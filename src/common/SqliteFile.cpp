#include "common/SqliteFile.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/FichierEndommage.h"
#include "common/NatureChemin.h"
#include "common/ValueFile.h"
#include "common/PointDArret.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>
#include <vector>
#include <sqlite3.h>

SqliteFile::SqliteFile(const QString &path, Mode mode) : m_path(path)
{
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (mode == Mode::ReadOnly)
        flags = SQLITE_OPEN_READONLY;
    else if (mode == Mode::ReadWrite)
        flags = SQLITE_OPEN_READWRITE;
    // A data root that refuses writes (tests): SQLite opens such a file for
    // reading only, and every write then fails.
    if (FichierAtomique::ecritures_refusees())
        flags = SQLITE_OPEN_READONLY;
    // One connection is used by one thread only: no per-call locking.
    flags |= SQLITE_OPEN_NOMUTEX;
    // A pipe or a device at the path would be waited on or written over, and
    // what the system refused to show is not a base to create.
    const NatureChemin::Etat etat = NatureChemin::examine(path);
    if (etat.nature == NatureChemin::Nature::Autre) {
        qWarning("%s n'est pas un fichier ordinaire", qPrintable(path));
        throw ValueFile::LectureImpossible(NatureChemin::message_pas_un_fichier(path));
    }
    if (etat.nature == NatureChemin::Nature::Refuse) {
        qWarning("Ouverture impossible de %s : %s", qPrintable(path), std::strerror(etat.erreur));
        throw ValueFile::LectureImpossible(QStringLiteral("%1La base %2 ne peut pas être ouverte : %3. Elle n'a pas été "
                                                          "modifiée. Réessayez ; si l'erreur revient, le disque est "
                                                          "peut-être défaillant.")
                                               .arg(entete_concours(path), chemin_dans_concours(path),
                                                    cause_erreur_disque(etat.erreur)));
    }
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        sqlite3_close(m_db);
        m_db = nullptr;
        qWarning("Ouverture impossible de %s : %s", qPrintable(path), qPrintable(message));
        throw CarreauError(QStringLiteral("%1La base %2 ne peut pas être ouverte. Réessayez ; si cela revient, "
                                          "le disque ou le dossier n'est peut-être pas accessible.")
                               .arg(entete_concours(path), chemin_dans_concours(path)));
    }
    sqlite3_busy_timeout(m_db, 2000);
    // Some builds (Debian's) zero every freed page; dropping a table of
    // thousands of rows then costs a full rewrite. Clear freed content only
    // where it costs no extra writes, as other builds do by default.
    sqlite3_exec(m_db, "PRAGMA secure_delete = FAST", nullptr, nullptr, nullptr);
}

SqliteFile::~SqliteFile()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

namespace {

enum class Verification { Saine, Endommagee, Illisible };

// The file read again by a connection of its own, through SQLite's own check.
// A page misread once (a disk that answered an error, or fewer bytes than
// asked, which SQLite reads as zeros) looks corrupt to the statement that met
// it, not to a second reading: only a file that fails this check is damaged.
Verification verifie(const QString &path)
{
    sqlite3 *db = nullptr;
    Verification v = Verification::Illisible;
    const int ouverture =
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const auto selon = [&](int rc) {
        const int code = (rc == SQLITE_OK ? sqlite3_errcode(db) : rc) & 0xff;
        return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? Verification::Endommagee : Verification::Illisible;
    };
    if (ouverture != SQLITE_OK) {
        v = selon(ouverture);
    } else {
        sqlite3_stmt *stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto *texte = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            v = texte && qstrcmp(texte, "ok") == 0 ? Verification::Saine : Verification::Endommagee;
        } else {
            v = selon(rc);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return v;
}

bool erreur_de_lecture(int code_etendu)
{
    return code_etendu == SQLITE_IOERR_READ || code_etendu == SQLITE_IOERR_SHORT_READ;
}

} // namespace

void SqliteFile::fail(const QString &what)
{
    const QString detail = QString::fromUtf8(sqlite3_errmsg(m_db));
    qWarning("SQLite %s (%s) : %s", qPrintable(m_path), qPrintable(what), qPrintable(detail));
    const int code = sqlite3_errcode(m_db) & 0xff;
    const int etendu = sqlite3_extended_errcode(m_db);
    // A file that is not a database, or whose pages are garbled, is named as
    // damaged: never taken for an empty store. What SQLite finds corrupt is
    // checked once more first: a page the disk failed to give looks so too.
    bool lecture = erreur_de_lecture(etendu);
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        if (verifie(m_path) == Verification::Endommagee)
            throw CarreauError(message_fichier_endommage(m_path));
        qWarning("%s : relue, la base n'est pas endommagée ; la lecture avait échoué", qPrintable(m_path));
        lecture = true;
    }
    if (code == SQLITE_FULL)
        throw CarreauError(QStringLiteral("%1Le disque est plein : la base %2 n'a pas pu être enregistrée. "
                                          "Elle reste telle qu'avant.")
                               .arg(entete_concours(m_path), QDir::toNativeSeparators(m_path)));
    // Read-only, a write interrupted by a crash cannot be rolled back first.
    if (etendu == SQLITE_READONLY_ROLLBACK)
        throw CarreauError(QStringLiteral("Le fichier %1%2 garde une écriture interrompue : il ne peut pas être lu "
                                          "sans être d'abord remis en état par une ouverture du concours.")
                               .arg(QFileInfo(m_path).fileName(), du_concours(m_path)));
    // The disk answered an error: the file is not at fault, and what it holds
    // is what was stored before; another try often goes through.
    if (lecture)
        throw CarreauError(QStringLiteral("%1Le disque a répondu par une erreur pendant la lecture de la base %2 : "
                                          "elle n'a pas été modifiée. Réessayez ; si l'erreur revient, le disque "
                                          "est peut-être défaillant.")
                               .arg(entete_concours(m_path), chemin_dans_concours(m_path)));
    if (code == SQLITE_IOERR)
        throw CarreauError(QStringLiteral("%1Le disque a répondu par une erreur pendant l'écriture de la base %2 : "
                                          "elle reste telle qu'avant. Réessayez ; si l'erreur revient, le disque "
                                          "est peut-être plein ou défaillant.")
                               .arg(entete_concours(m_path), chemin_dans_concours(m_path)));
    throw CarreauError(QStringLiteral("%1Erreur d'écriture ou de lecture dans la base %2.")
                           .arg(entete_concours(m_path), chemin_dans_concours(m_path)));
}

sqlite3_stmt *SqliteFile::prepare(const QString &sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        fail(sql);
    return stmt;
}

void SqliteFile::bind(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    int rc;
    if (value.isNull())
        rc = sqlite3_bind_null(stmt, index);
    else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
    else {
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(QStringLiteral("bind"));
    }
}

int SqliteFile::execute(const QString &sql, const QVariantList &values)
{
    sqlite3_stmt *stmt = prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        bind(stmt, i + 1, values.at(i));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        fail(sql);
    return sqlite3_changes(m_db);
}

QList<QStringList> SqliteFile::query(const QString &sql, const QVariantList &values)
{
    sqlite3_stmt *stmt = prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        bind(stmt, i + 1, values.at(i));
    QList<QStringList> rows;
    const int columns = sqlite3_column_count(stmt);
    const QString empty(QLatin1String(""));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
            const int bytes = sqlite3_column_bytes(stmt, c);
            // Most columns are empty: share one empty text instead of allocating.
            row.append(text && bytes > 0 ? QString::fromUtf8(text, bytes) : empty);
        }
        rows.append(std::move(row));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        fail(sql);
    return rows;
}

void SqliteFile::executeMany(const QString &sql, const QList<QStringList> &rows)
{
    sqlite3_stmt *stmt = prepare(sql);
    // Each row is encoded once into one buffer that outlives the step, so the
    // texts are bound without a copy per field (thousands of rows at a time).
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    std::vector<char> buffer;
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (const QStringList &row : rows) {
        qsizetype total = 0;
        for (const QString &field : row)
            total += utf8.requiredSpace(field.size());
        buffer.resize(std::max<qsizetype>(total, 1));
        spans.clear();
        char *out = buffer.data();
        for (const QString &field : row) {
            char *start = out;
            out = utf8.appendToBuffer(out, field);
            spans.emplace_back(start - buffer.data(), out - start);
        }
        for (int i = 0; i < row.size(); ++i) {
            if (sqlite3_bind_text(stmt, i + 1, buffer.data() + spans[i].first, int(spans[i].second), SQLITE_STATIC)
                != SQLITE_OK) {
                sqlite3_finalize(stmt);
                fail(sql);
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            sqlite3_finalize(stmt);
            fail(sql);
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    sqlite3_finalize(stmt);
}

bool SqliteFile::tableExists(const QString &table)
{
    return !query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?"), {table}).isEmpty();
}

QStringList SqliteFile::tables()
{
    QStringList names;
    for (const QStringList &row : query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid")))
        names.append(row.value(0));
    return names;
}

bool SqliteFile::isRoundTable(const QString &name, int *round)
{
    static const QRegularExpression pattern(QStringLiteral("^tour(0|[1-9][0-9]{0,5})$"));
    const auto match = pattern.match(name);
    if (!match.hasMatch())
        return false;
    if (round)
        *round = match.captured(1).toInt();
    return true;
}

QStringList SqliteFile::roundTables()
{
    QList<std::pair<int, QString>> found;
    for (const QString &name : tables()) {
        int n = 0;
        if (isRoundTable(name, &n))
            found.append({n, name});
    }
    std::sort(found.begin(), found.end());
    QStringList names;
    for (const auto &item : found)
        names.append(item.second);
    return names;
}

void SqliteFile::begin() { execute(QStringLiteral("BEGIN IMMEDIATE")); }
void SqliteFile::commit()
{
    PointDArret::etape();
    execute(QStringLiteral("COMMIT"));
    PointDArret::etape();
}
void SqliteFile::rollback()
{
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

SqliteTransaction::~SqliteTransaction()
{
    if (!m_done)
        m_db.rollback();
}

void SqliteTransaction::commit()
{
    m_db.commit();
    m_done = true;
}
