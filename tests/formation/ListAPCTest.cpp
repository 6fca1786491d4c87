/*
 * Tests how late registrations are spread into team columns for a mêlée. Each case seeds the
 * random draw, builds late lines and asks Calcul_list_APC_pour_melees to recompose them under a
 * balancing rule. The checks require players to go to columns by type, with each type's mark
 * written both into the column and into the late line. Players who do not complete a whole team
 * must be reported in non_places rather than lost.
 */
#include "common/Hasard.h"
#include "formation/calcul_list_APC_pour_melees.h"
#include "formation/inscriptions_test.h"

#include <gtest/gtest.h>

namespace fichier_ListAPCTest {

namespace {

// These are the balancing rules passed as the first constructor argument. The last case uses a
// third text that balances nothing.
const QString FM = QStringLiteral("FÉMININ / MASCULIN");
const QString TMP = QStringLiteral("TIREUR / MILIEU / POINTEUR");

QList<QStringList> retardataires(const QStringList &couleurs)
{
    QList<QStringList> lignes;
    for (int i = 0; i < couleurs.size(); ++i) {
        // Typed names come with stray blanks, which their mark replaces.
        const QString blanc = couleur_joueur::est_neutre(couleurs[i]) ? "" : "  ";
        lignes.append(inscription(200 + i, blanc + QStringLiteral("L%1").arg(i + 1), couleurs[i]));
    }
    return lignes;
}

QStringList noms_de_colonne(const QStringList &colonne)
{
    QStringList noms;
    // Entry 0 of a column is left empty, so names are read from index 1, and empty slots are
    // skipped.
    for (const QString &n : colonne.mid(1))
        if (!n.isEmpty())
            noms.append(n);
    return noms;
}

} // namespace

TEST(ListAPC, columnsFollowTheTypesWithTheirMarks)
{
    struct Cas
    {
        QString equilibrage;
        QStringList couleurs;
        int nb_noms;
        QList<QStringList> colonnes; // names of each column, in any order
    };
    const QString N = couleur_joueur::NEUTRE, F = couleur_joueur::FEMME, P = couleur_joueur::POINTEUR,
                  T = couleur_joueur::TIREUR;
    const Cas cas[] = {
        // Women keep the woman's mark "*".
        {FM, {F, N, F, N}, 2, {{"L2", "L4"}, {"*L1", "*L3"}}},
        // One late team: neutral, then shooter, then pointer.
        {TMP, {P, T, N}, 3, {{"L3"}, {"!L2"}, {":L1"}}},
        {TMP, {P, T, N, N, T, P}, 3, {{"L3", "L4"}, {"!L2", "!L5"}, {":L1", ":L6"}}},
        // Without balancing nothing is marked.
        {"SANS équilibrage", {F, P, T, N}, 2, {{"  L1", "  L2", "  L3", "L4"}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.equilibrage.toStdString());
        // Each case reseeds the draw, so the columns are the same on every run.
        Hasard::graine(21);
        QList<QStringList> lignes = retardataires(c.couleurs);
        const RepartitionAPC r = Calcul_list_APC_pour_melees(c.equilibrage, c.nb_noms, lignes).recompose_list_APC_pour_melees();
        ASSERT_EQ(r.colonnes.size(), c.nb_noms);
        EXPECT_TRUE(r.non_places.isEmpty());
        QStringList tous;
        for (int col = 0; col < c.nb_noms; ++col) {
            QStringList noms = noms_de_colonne(r.colonnes[col]);
            tous += noms;
            // With a single expected group, which is the no-balancing case, names are only checked
            // as a whole set and not column by column.
            if (c.colonnes.size() == 1)
                continue;
            noms.sort();
            EXPECT_EQ(noms, c.colonnes[col]) << "column " << col;
        }
        tous.sort();
        QStringList attendus;
        for (const QStringList &col : c.colonnes)
            attendus += col;
        attendus.sort();
        EXPECT_EQ(tous, attendus);
        // The marks are written into the late lines, from which the teams are built.
        QStringList dansLesLignes;
        for (const QStringList &l : lignes)
            dansLesLignes.append(l.at(1));
        dansLesLignes.sort();
        EXPECT_EQ(dansLesLignes, attendus);
        for (int col = 0; col < c.nb_noms; ++col)
            for (int t = 0; t < r.joueurs[col].size(); ++t)
                EXPECT_EQ(r.joueurs[col][t].at(1), r.colonnes[col][1 + t]);
    }
}

TEST(ListAPC, playersBeyondWholeTeamsAreReportedNotLost)
{
    struct Cas
    {
        int nbJoueurs, nb_noms, parColonne, longueur;
    };
    // Take {7, 3, 2, 30} as an example: 7 players in 3 columns make 2 whole teams, so each column
    // holds 2 names and 1 player is left over. Every column is 30 entries long, except that 61
    // players in 2 columns make 30 teams and columns 31 long.
    const Cas cas[] = {{7, 3, 2, 30}, {2, 3, 0, 30}, {3, 3, 1, 30}, {61, 2, 30, 31}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nbJoueurs);
        Hasard::graine(c.nbJoueurs);
        QList<QStringList> lignes = retardataires(QStringList(c.nbJoueurs, couleur_joueur::NEUTRE));
        const RepartitionAPC r = Calcul_list_APC_pour_melees(FM, c.nb_noms, lignes).recompose_list_APC_pour_melees();
        ASSERT_EQ(r.colonnes.size(), c.nb_noms);
        QStringList vus;
        for (const QStringList &colonne : r.colonnes) {
            EXPECT_EQ(colonne.size(), c.longueur);
            EXPECT_TRUE(colonne[0].isEmpty());
            EXPECT_EQ(noms_de_colonne(colonne).size(), c.parColonne);
            vus += noms_de_colonne(colonne);
        }
        EXPECT_EQ(r.non_places.size(), c.nbJoueurs - c.nb_noms * c.parColonne);
        for (const QStringList &l : r.non_places)
            vus.append(l.at(1));
        vus.sort();
        QStringList attendus;
        for (const QStringList &l : lignes)
            attendus.append(l.at(1));
        attendus.sort();
        // Every late name must appear exactly once, either in a column or among the unplaced.
        EXPECT_EQ(vus, attendus);
    }
}

} // namespace fichier_ListAPCTest
