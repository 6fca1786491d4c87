#pragma once

#include "registrations/etat_inscriptions.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// What the registration grid shows: the texts and colours of its visible
// rows, worked out from the registrations alone so that a redraw only
// relabels NBL + 1 rows whatever the length of the list.

struct CaseGrille
{
    QString texte;
    QString fg;
    QString bg;
    bool cachee = false; // the seeded column while seeds are not used
    bool operator==(const CaseGrille &) const = default;
};
using RangeeGrille = std::array<CaseGrille, 7>; // grid columns 0 to 6

// The first line shown: 0 to nb_lignes - NBL.
// Horizontal spacing in pixels on each side of the cells of grid columns 0
// to 7 (recale_avec_repadx), by composition, formation (without regard to
// case) and the seeds setting.
QList<int> recale_avec_repadx(const ConfigInscriptions &config, bool tete_de_serie);

int premier_visible_borne(int premier, int nb_lignes);
int premier_visible_fin(int nb_lignes);

// Rows 0 to NBL (0 to NBL - 1 read-only) from line `premier`: the lines, in
// grey65 when locked, names in their type colour, the struck-out marks, and
// the row of the entry box with the number the line being built will get
// (none once the late-entry quota is reached).
QList<RangeeGrille> derouler_grille_inscriptions(const EtatInscriptions &etat, int premier, bool tete_de_serie);

// The club label of a hovered cell.
struct InfoClub
{
    QString texte;
    QString fg;
    QString bg;
};
// Over name column x of a line: its club between blanks, "?" when empty.
InfoClub club_du_nom(const QStringList &ligne, int x);
// Over the number of a team of two or more: every club, "ivory" on "grey15"
// while they are all the same, "darkblue" on "#ddffee" when two differ,
// "grey15" on "ivory" when none is known.
InfoClub clubs_de_l_equipe(const QStringList &ligne, int nb_noms);
