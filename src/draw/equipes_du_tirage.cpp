/*
 * Reads team records for the draw and writes them into the sides of game lines. A record is padded
 * to six fields, and its names text and reference text are built from fields 0 to 4. Other helpers
 * set, clear or decide fields of one game. route_gagnant reads the winner's slot, line and round
 * from a game. copie_equipe uses such a route to carry a team's identity fields into a later game,
 * and throws CarreauError when the route leaves the draw.
 */
#include "draw/equipes_du_tirage.h"

#include "common/Erreur.h"
#include "stores/definitions_concours.h"

namespace {

// The six fields are the number, four names and the seed mark, at indices 0 to 5.
constexpr int NB_CHAMPS_EQUIPE = 6;

// Formats field 1 with `premier`, then each later non-blank name among fields 2 to 4 with
// `suivant`, then appends `fin`. A blank name is skipped, so names "A", "", "C" give premier(A) +
// suivant(C) + fin.
QString texte_noms(const equipe_tirage &e, const QString &premier, const QString &suivant, const QString &fin)
{
    QString texte = premier.arg(e.value(1));
    for (int j = 2; j <= 4; ++j)
        if (!e.value(j).trimmed().isEmpty())
            texte += suivant.arg(e.value(j));
    return texte + fin;
}

// The identity of a team as it moves from game to game.
constexpr int CHAMPS_IDENTITE[] = {champ::numEqA, champ::nom1A, champ::noms1a4A, champ::reserve4,
                                   champ::ref_au_tirageA};

} // namespace

equipe_tirage six_premiers_champs(const QStringList &ligne)
{
    // mid keeps at most six fields, and the loop pads a shorter line, so the record always has
    // exactly six entries.
    equipe_tirage e = ligne.mid(0, NB_CHAMPS_EQUIPE);
    while (e.size() < NB_CHAMPS_EQUIPE)
        e.append(QString(""));
    return e;
}

QList<equipe_tirage> six_premiers_champs(const QList<QStringList> &lignes)
{
    QList<equipe_tirage> equipes;
    equipes.reserve(lignes.size());
    for (const QStringList &l : lignes)
        equipes.append(six_premiers_champs(l));
    return equipes;
}

bool est_tete_de_serie(const equipe_tirage &e)
{
    // Surrounding blanks and case are ignored, so " x " counts as a seed mark.
    return e.value(5).trimmed().compare(QStringLiteral("X"), Qt::CaseInsensitive) == 0;
}

QString texte_noms_elimination(const equipe_tirage &e)
{
    return texte_noms(e, QStringLiteral(" %1"), QStringLiteral(", %1"), QStringLiteral(" "));
}

QString texte_noms_poules(const equipe_tirage &e)
{
    return texte_noms(e, QStringLiteral(" %1 "), QStringLiteral(", %1 "), QString(""));
}

QString texte_reference(const equipe_tirage &e, const QString &ref_au_tirage)
{
    if (ref_au_tirage == definitions_concours::EQUIPE_NUM)
        return QStringLiteral(" Equipe n° ") + e.value(0);
    return QStringLiteral(" ") + e.value(1);
}

void pose_equipe(datac &partie, int cote, const equipe_tirage &e, const QString &noms, const QString &reference)
{
    partie[cote + champ::numEqA] = e.value(0);
    partie[cote + champ::nom1A] = e.value(1);
    partie[cote + champ::noms1a4A] = noms;
    partie[cote + champ::ref_au_tirageA] = reference;
}

void vide_cote(datac &partie, int cote)
{
    for (int c : {champ::numEqA, champ::nom1A, champ::noms1a4A, champ::ref_au_tirageA})
        partie[cote + c] = QString("");
}

void efface_resultat(datac &partie)
{
    partie[champ::rA] = QString("");
    partie[champ::rB] = QString("");
}

void decide_IMPAIR(datac &partie)
{
    partie[champ::rA] = QStringLiteral("G");
    partie[champ::rB] = QStringLiteral("P");
}

std::optional<route> route_gagnant(const datac &partie)
{
    bool ok_pion = false, ok_ligne = false, ok_tour = false;
    // All three fields must parse as integers, so an empty or non-numeric field gives nullopt
    // rather than a route to slot 0.
    const route r{partie.value(champ::pionG).toInt(&ok_pion), partie.value(champ::y_G).toInt(&ok_ligne),
                  partie.value(champ::x_G).toInt(&ok_tour)};
    if (!ok_pion || !ok_ligne || !ok_tour)
        return std::nullopt;
    return r;
}

void copie_equipe(tot_datac &tot, const datac &source, int cote, const route &r)
{
    // Two slots share a game. Slots 4 and 5 both land in game 2, slot 4 on side A and slot 5 on
    // side B.
    const int partie = r.pion / 2;
    // The check runs before any write, so a bad route leaves `tot` unchanged. The message counts
    // rounds from 1.
    if (r.pion < 0 || r.ligne < 0 || r.ligne >= tot.size() || r.tour < 0 || r.tour >= tot.at(r.ligne).size()
        || partie >= tot.at(r.ligne).at(r.tour).size())
        throw CarreauError(QStringLiteral("Le tirage envoie une équipe vers une partie qui n'existe pas "
                                          "(place %1, ligne %2, tour %3).")
                               .arg(r.pion)
                               .arg(r.ligne)
                               .arg(r.tour + 1));
    datac &cible = tot[r.ligne][r.tour][partie];
    const int vers = r.pion % 2 == 0 ? COTE_A : COTE_B;
    // Only the identity fields move, so the target game's result and lane stay as they were.
    for (int c : CHAMPS_IDENTITE)
        cible[vers + c] = source.value(cote + c);
}

void garde_champs(datac &cible, const datac &source, std::initializer_list<int> champs)
{
    for (int c : champs)
        cible[c] = source.value(c);
}
