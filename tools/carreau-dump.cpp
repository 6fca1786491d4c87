// carreau-dump PATH: prints a value file (*.pickle) in CBOR diagnostic
// notation, a SQLite store (*.sql) table by table, or, for a folder, each
// value file and store under it. Exits 1 when something could not be read.

#include "common/Erreur.h"
#include "common/SqliteFile.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

namespace {

// One stdout stream shared by every printer; it buffers, so it is flushed before anything goes to
// stderr and before exit, which keeps the two outputs in order.
QTextStream &sortie()
{
    static QTextStream out(stdout);
    return out;
}

// One row a line.
QString diagnostic(const QCborValue &v) { return v.toDiagnosticNotation(QCborValue::Compact); }

void affiche_valeur(const QString &chemin)
{
    sortie() << ValueFile::read(chemin).toDiagnosticNotation(QCborValue::LineWrapped) << '\n';
}

void affiche_table(SqliteFile &db, const QString &table)
{
    // The table name is bound as a parameter here, but the row query below has to splice it into
    // the SQL text.
    const QList<QStringList> colonnes = db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    QStringList noms;
    for (const QStringList &c : colonnes)
        noms.append(c.value(0));
    // Ordering by rowid prints rows in the order they were stored.
    const QList<QStringList> lignes = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    sortie() << "-- " << table << " (" << lignes.size() << " lignes)\n";
    sortie() << diagnostic(ValueFile::fromStringList(noms)) << '\n';
    for (const QStringList &ligne : lignes)
        sortie() << diagnostic(ValueFile::fromStringList(ligne)) << '\n';
}

void affiche_base(const QString &chemin)
{
    SqliteFile db(chemin, SqliteFile::Mode::ReadOnly);
    // Only the store's own table names reach a statement.
    QStringList autres;
    // INSCRIPTIONS is printed as soon as it is met, then the round tables in the order
    // roundTables() returns; any other table is only named at the end.
    for (const QString &table : db.tables()) {
        if (table == QLatin1String("INSCRIPTIONS"))
            affiche_table(db, table);
        else if (!SqliteFile::isRoundTable(table))
            autres.append(table);
    }
    for (const QString &table : db.roundTables())
        affiche_table(db, table);
    for (const QString &table : autres)
        sortie() << "-- " << table << " (table non affichée)\n";
}

bool affiche_fichier(const QString &chemin, const QString &titre)
{
    sortie() << "== " << titre << '\n';
    try {
        // Only the .sql suffix picks the store printer; every other file is read as a value file.
        if (chemin.endsWith(QLatin1String(".sql")))
            affiche_base(chemin);
        else
            affiche_valeur(chemin);
        return true;
    } catch (const CarreauError &e) {
        // Flushed first so the error line appears after the title already written for this file.
        sortie().flush();
        QTextStream(stderr) << chemin << " : " << e.message() << '\n';
        return false;
    }
}

bool affiche_dossier(const QString &dossier)
{
    QStringList fichiers;
    // Subfolders are walked and hidden files are included; only files matching one of the two
    // patterns are kept.
    QDirIterator it(dossier, {QStringLiteral("*.pickle"), QStringLiteral("*.sql")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        fichiers.append(it.next());
    // Sorting full paths makes the output order repeatable from run to run.
    std::sort(fichiers.begin(), fichiers.end());
    bool ok = true;
    const QDir racine(dossier);
    for (const QString &f : fichiers)
        ok = affiche_fichier(f, racine.relativeFilePath(f)) && ok;
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exit codes: 2 for wrong usage, 1 when a path is missing or something could not be read, 0
    // otherwise.
    if (args.size() != 2) {
        QTextStream(stderr) << "usage : carreau-dump CHEMIN\n";
        return 2;
    }
    const QFileInfo info(args.at(1));
    bool ok;
    if (info.isDir())
        ok = affiche_dossier(info.filePath());
    else if (info.isFile())
        ok = affiche_fichier(info.filePath(), info.fileName());
    else {
        QTextStream(stderr) << args.at(1) << " : introuvable\n";
        ok = false;
    }
    sortie().flush();
    return ok ? 0 : 1;
}
