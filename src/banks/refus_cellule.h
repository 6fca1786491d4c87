#pragma once

#include <QString>

// Why a value typed in a cell of the bank grid (column 1 to 10) was refused,
// in a line that says what to type. `joueur_enregistre`: the cell is that of
// a stored player (whose birth date may not be emptied), not of the entry
// row. Empty text for a column that refuses nothing.
QString raison_refus_cellule(int colonne, bool joueur_enregistre);
