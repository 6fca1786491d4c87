/*
 * Builds SQL text for the stores from table and column names: a table whose columns are all TEXT,
 * an INSERT with one ? per column, and the assignment list of an UPDATE.
 */
#include "stores/outils_sqlite.h"

namespace outils_sqlite {

QStringList ajuste_longueur(const QStringList &valeurs, int n)
{
    // mid keeps at most n items; a shorter list is then padded, so ["a"] with n = 3 gives ["a",
    // "", ""].
    QStringList out = valeurs.mid(0, n);
    while (out.size() < n)
        out.append(QString(""));
    return out;
}

QString creation_table(const QString &table, const QStringList &colonnes)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 TEXT)").arg(table, colonnes.join(QStringLiteral(" TEXT, ")));
}

QString insertion(const QString &table, int n)
{
    QStringList marques;
    for (int i = 0; i < n; ++i)
        marques.append(QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marques.join(QStringLiteral(", ")));
}

QString affectations(const QStringList &colonnes)
{
    return colonnes.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
}

} // namespace outils_sqlite
