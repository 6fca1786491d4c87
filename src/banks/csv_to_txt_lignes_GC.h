#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A converter of a federation licensee file that no screen calls: each row
// after the header becomes an 11-position line of the player line's
// fields 0 to 10 (1 name, 2 first name, 3 birth date, 4 sex, 6 club name,
// 7 licence, 8 committee, 9 club number, 10 licence year; 0 and 5 empty)
// from the file's columns (1, 2, 3, 4, 8, 0, 6, 7 and 10).

// Under the bank's character rule (a line break a blank), trimmed, in
// capitals, one pair of surrounding double or single quotes
// removed, doubled double quotes made single.
QString nettoyer(const QString &champ);

// The lines of the text of a licensee file (RFC 4180 quoting), its first row
// skipped.
QList<QStringList> lignes_GC(const QString &texte);

// Reads `source` (UTF-8, or Windows-1252 when it is not valid UTF-8) and
// writes the list of lines to `cible` as one value, and to `cible` with the
// extension ".txt" as UTF-8 text, one line each, its values joined by commas
// (a value holding a comma or a double quote is quoted). Both files are
// written as the rows are read, never held whole, and put in place together
// or not at all. Throws CarreauError when the source cannot
// be read or a file cannot be written.
void csv_en_pickle_lignes_GC(const QString &source, const QString &cible);
