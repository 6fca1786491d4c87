#pragma once

#include <QString>
#include <QStringList>

// Small pieces of SQL text shared by the stores. Column and table names given
// here come only from the stores' fixed lists.
namespace outils_sqlite {

// `valeurs` cut or completed with empty texts to exactly `n` items.
QStringList ajuste_longueur(const QStringList &valeurs, int n);

// "CREATE TABLE IF NOT EXISTS <table> (c1 TEXT, c2 TEXT, ...)".
QString creation_table(const QString &table, const QStringList &colonnes);

// "INSERT INTO <table> VALUES (?, ?, ...)" for `n` columns.
QString insertion(const QString &table, int n);

// "c1 = ?, c2 = ?" for an UPDATE.
QString affectations(const QStringList &colonnes);

} // namespace outils_sqlite
