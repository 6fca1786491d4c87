#pragma once

#include "banks/lineAdherent.h"

#include <QString>

// The colours of the card-year text, by how far a player's card year lags
// behind the reference year of the member cards.

// The rule of the reference-year editor, whose result is stored in field 21:
// card year = reference year gives `fg_ok`, one year behind `fg_moins1`, any
// other year `fg_no`. Years are whole numbers or their decimal text
// (`dtDatetime` is not used); a card year or reference year that is not a
// whole number gives `fg_ok`, as the grid draws it.
QString calcul(const QString &dtRepere, const QString &dtDatetime, const QString &dtInscrite, const QString &fg_ok,
               const QString &fg_moins1, const QString &fg_no);

// The colour in which the grid draws a line's card year. With a reference
// year: "grey20" for an empty card year, a card year that is not a whole number,
// one that is up to date or later; "orange" one year behind; "red" two or more.
// With an empty reference year: the colour stored in field 21 ("grey20" when
// empty).
QString couleur_annee_grille(const QString &annee_reference, const lineAdherent &ligne);
