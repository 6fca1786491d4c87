#pragma once

#include <QString>

// Why a value typed in a cell of the bank grid (column 1 to 10) was refused,
// in a line that says what to type. `correction`: typed in the edit field
// over a cell (Escape keeps the cell's value; a birth date may not be
// emptied there), not in the entry field of a new player (Escape drops
// him). `tapee`: the text refused, which tells a name too long from one that
// names nobody. Empty text for a column that refuses nothing.
QString raison_refus_cellule(int colonne, bool correction, const QString &tapee = QString());

// The refusal of a name (`quoi`: "Le nom", "Le prénom") longer than
// LONGUEUR_MAX_NOM characters under the character rule, without its final
// stop: the same words wherever a name is typed. Empty for a name not too
// long, or one that names nobody (refused as such).
QString refus_nom_trop_long(QStringView tapee, const QString &quoi = QStringLiteral("Le nom"));

// What to do with a cell that a click leaves closed: an empty cell of a
// stored line (columns other than T/P and licence) is filled through the
// workbook; a cell of the entry row, or of a row below it, is typed in the
// entry field.
QString indication_case_fermee(bool rangee_saisie);
