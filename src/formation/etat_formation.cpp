/*
 * Holds the screen-free rules of the team formation view: its column and row counts, scroll
 * limits, a sorted name search, and the placing of late players into empty name places.
 * modif_list_formation_apres_coup fills those places and reports each one as a PlaceRemplie.
 * mise_a_jour_datac_suite_apres_coup_dans_espace_disponible then takes those places and writes the
 * longer names into the game lines held in datac_total. It returns one keyed update for each field
 * it changes.
 */
#include "formation/etat_formation.h"

#include "banks/cle_recherche.h"
#include "banks/ordre_noms.h"
#include "common/Blancs.h"
#include "common/Hasard.h"
#include "stores/GESTION_BD_SQLITE.h"

#include <algorithm>

namespace etat_formation {

namespace {

// A team's names text with a late player added, in the layout the draw gave
// it: " A, B " becomes " A, B, C "; the pool draw's " A , B " (each name
// between blanks) becomes " A , B , C ".
QString noms_avec(const QString &noms, const QString &nom)
{
    // The name is trimmed before being appended, so " C " is added as ", C".
    const QString ajout = QStringLiteral(", ") + nom.trimmed();
    // Any " ," marks the pool layout. A text lacking its final blank gets one first, so " A , B"
    // also becomes " A , B , C ".
    if (noms.contains(QStringLiteral(" ,")))
        return (noms.endsWith(u' ') ? noms : noms + u' ') + ajout + u' ';
    // Trailing blanks are kept after the insert: with " A, B ", fin stops at 5, giving " A, B" +
    // ", C" + " " = " A, B, C ".
    qsizetype fin = noms.size();
    while (fin > 0 && noms.at(fin - 1).isSpace())
        --fin;
    return noms.left(fin) + ajout + noms.mid(fin);
}

} // namespace

int nb_colonnes_nom(int nbQ, int nbT, int nbD, const QString &formation)
{
    // Doublettes need no test because they give the default of 3.
    Q_UNUSED(nbD);
    // The counts set the default and a recognised formation name overrides it, so nbQ=2 with
    // "Doublettes" gives 3; any other name keeps the count-based value.
    int n = nbQ != 0 ? 5 : nbT != 0 ? 4 : 3;
    if (formation == QLatin1String("Quadrettes"))
        n = 5;
    else if (formation == QLatin1String("Triplettes"))
        n = 4;
    else if (formation == QLatin1String("Doublettes"))
        n = 3;
    return n;
}

// Every size below 16, including 15, gives 13 rows.
int nbl_pour_lettre(int dim_lettre) { return dim_lettre >= 16 ? 7 : 13; }

// With 20 teams and 13 rows this gives 7. With fewer teams than rows it gives 0, so the first
// index never goes negative.
int premier_max(int nb_equipes, int NBL) { return std::max(0, nb_equipes - NBL); }

QList<Trouve> recherche_noms(const formation &equipes, int nb_noms, const QString &texte)
{
    // The search key is computed once, not for each place.
    const QString t = cle_cherchee(texte);
    QList<Trouve> r;
    for (int y = 0; y < equipes.size(); ++y)
        for (int x = 1; x <= nb_noms; ++x) {
            const QString nom = sans_blancs_devant(equipes.at(y).value(x));
            if (cle_trouvee(cle_recherche(nom), t))
                r.append({nom, y, x});
        }
    // Order is by compare_noms, then team index, then column, so equal names from several teams
    // come out in team order.
    std::stable_sort(r.begin(), r.end(), [](const Trouve &a, const Trouve &b) {
        if (const int c = compare_noms(a.nom, b.nom))
            return c < 0;
        if (a.equipe != b.equipe)
            return a.equipe < b.equipe;
        return a.colonne < b.colonne;
    });
    return r;
}

std::pair<int, int> position_pour(int y, int NBL)
{
    // The scroll stops so that team y sits on the last row: with NBL 13 and y 20, the grid shows
    // teams 8 to 20 and y is row 12.
    if (y >= NBL)
        return {y - NBL + 1, NBL - 1};
    return {0, y};
}

int taille_equipe(int nbQ, int nbT, int nbD, const QString &formation)
{
    // Any non-zero count wins, checked in the order Q, T, D; an unrecognised formation name falls
    // to 2.
    if (nbQ)
        return 4;
    if (nbT)
        return 3;
    if (nbD)
        return 2;
    if (formation == QLatin1String("Quadrettes"))
        return 4;
    if (formation == QLatin1String("Triplettes"))
        return 3;
    return 2;
}

Remplissage modif_list_formation_apres_coup(formation &equipes, formation &sans_violet,
                                             const QList<QStringList> &tardifs, int taille)
{
    Remplissage r;
    for (const QStringList &l : tardifs) {
        // Every late player, placed or not, gets a fresh registration line holding only rank,
        // trimmed name, colour and club; all other fields stay empty.
        QStringList ligne(GESTION_BD_SQLITE::NB_CHAMPS, QString(""));
        ligne[champ_inscription::rang] = l.value(champ_inscription::rang);
        ligne[champ_inscription::joueur1] = l.value(champ_inscription::joueur1).trimmed();
        ligne[champ_inscription::fg_joueur] = l.value(champ_inscription::fg_joueur);
        ligne[champ_inscription::club1] = l.value(champ_inscription::club1);
        r.a_inscrire.append(ligne);
    }
    // A shuffled copy makes the placing order random and leaves `tardifs` untouched.
    QList<QStringList> restants = tardifs;
    Hasard::melange(restants);
    // sans_violet restarts as a copy of equipes, so the same indices reach the same teams in both.
    sans_violet = equipes;
    for (int y = 0; y < equipes.size() && !restants.isEmpty(); ++y) {
        lineFormation &e = equipes[y];
        // The column is bounded by both the team size and NB_NOMS.
        for (int c = 1; c <= taille && c <= champ_formation::NB_NOMS; ++c) {
            // A place counts as free when its name is blank after trimming.
            if (!e.value(c).trimmed().isEmpty())
                continue;
            const QStringList joueur = restants.takeFirst();
            const QString nom = joueur.value(champ_inscription::joueur1).trimmed();
            // Both lines are padded to NB_CHAMPS so that the offsets c+6 (colour) and c+10 (club)
            // can be indexed.
            while (e.size() < champ_formation::NB_CHAMPS)
                e.append(QString(""));
            lineFormation &s = sans_violet[y];
            while (s.size() < champ_formation::NB_CHAMPS)
                s.append(QString(""));
            // The name and club are the same in both lists; only the colour differs.
            e[c] = s[c] = nom;
            e[c + 10] = s[c + 10] = joueur.value(champ_inscription::club1);
            s[c + 6] = joueur.value(champ_inscription::fg_joueur);
            e[c + 6] = QStringLiteral("violet");
            // The recorded team number is what the game-line update later matches against.
            r.places.append({y, c, e.value(champ_formation::numero), nom});
            // With 3 teams that have a free place and 5 late players, 2 players are left in
            // `restants`.
            break; // one late player per team
        }
    }
    r.restants = restants;
    return r;
}

QList<fichiers_datac::MajChamps>
mise_a_jour_datac_suite_apres_coup_dans_espace_disponible(const QString &path_concours, tot_datac &datac_total,
                                                         const QList<PlaceRemplie> &places, bool tous_les_tours)
{
    QList<fichiers_datac::MajChamps> maj;
    // With no lines, or an empty line A, nothing changes and no update is returned.
    if (datac_total.isEmpty() || datac_total.first().isEmpty())
        return maj;
    // Each call writes into datac_total and records the file of line `ligne`, the table of `tour`,
    // the field name and the value, keyed by the game's ordre.
    const auto change = [&](int ligne, int tour, int index, int champ_noms, const QString &valeur) {
        datac &partie = datac_total[ligne][tour][index];
        partie[champ_noms] = valeur;
        maj.append({fichiers_datac::fichier_lettre(path_concours, ligne), fichiers_datac::table_tour(tour),
                    {noms_champs_datac().at(champ_noms)}, {valeur}, partie.value(champ::ordre)});
    };
    // Without tous_les_tours only round 0 of line A is searched.
    const int nb_tours = tous_les_tours ? int(datac_total.first().size()) : 1;
    for (const PlaceRemplie &p : places) {
        const QString numero = p.numero.trimmed();
        for (int t = 0; t < nb_tours; ++t) {
            const tour_datac &tour = datac_total[0][t];
            for (int g = 0; g < tour.size(); ++g) {
                // `partie` is a copy, so the checks below read the values as they were before
                // `change` wrote.
                const datac partie = tour.at(g);
                // Cote 0 reads side A's fields; champ::B offsets to the same fields of side B.
                for (const int cote : {0, champ::B}) {
                    if (partie.value(cote + champ::numEqA).trimmed() != numero)
                        continue;
                    const QString noms = noms_avec(partie.value(cote + champ::noms1a4A), p.nom);
                    change(0, t, g, cote + champ::noms1a4A, noms);
                    // The next game is followed only in first-round mode, for the team on side A,
                    // when side B holds IMPAIR.
                    if (tous_les_tours || cote != 0 || partie.value(champ::numEqB).trimmed() != IMPAIR)
                        continue;
                    bool ok1 = false, ok2 = false, ok3 = false;
                    const int pion = partie.value(champ::pionG).toInt(&ok1);
                    const int y = partie.value(champ::y_G).toInt(&ok2);
                    const int x = partie.value(champ::x_G).toInt(&ok3);
                    // If the pawn or grid coordinates do not parse, or point outside datac_total,
                    // the next game is left alone.
                    if (ok1 && ok2 && ok3 && y >= 0 && y < datac_total.size() && x >= 0 && x < datac_total[y].size()) {
                        const tour_datac &suivant = datac_total[y][x];
                        for (int j = 0; j < suivant.size(); ++j)
                            if (suivant.at(j).value(champ::ordre).toInt() == pion / 2) {
                                change(y, x, j, pion % 2 == 0 ? champ::noms1a4A : champ::noms1a4B, noms);
                                break;
                            }
                    }
                }
            }
        }
    }
    return maj;
}

} // namespace etat_formation
