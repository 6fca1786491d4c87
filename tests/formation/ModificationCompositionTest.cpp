// Names changed, added and swapped in the teams of a drawn mêlée: the team
// file, the registrations and the game lines are changed together, or not at
// all.
#include "composition_test.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/SqliteFile.h"
#include "formation/fichiers_formation.h"
#include "formation/modification_composition.h"
#include "games/changement_nom.h"
#include "registrations/concours_inscriptions.h"
#include "registrations/identite_inscrite.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "stores/fichiers_datac.h"
#include "stores/reprise_concours.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <gtest/gtest.h>

namespace fichier_ModificationCompositionTest {

using namespace modification_composition;
using composition_test::lit;
using composition_test::verifie_accord;

namespace {

class ModificationComposition : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        // The base set-up runs first; melee_tiree then draws a mêlée in P, and its teams are kept
        // as the starting point that every change is computed from.
        ConcoursTemporaire::SetUp();
        equipes = composition_test::melee_tiree(P);
    }
    // Every call reads the stores again: the game lines come from the game file as it is now, and
    // the text comes from the ref_au_tirage key of the definitions. A context taken after
    // enregistre therefore sees the stored change.
    Contexte contexte() const
    {
        return {P, fichiers_datac::lecture_lettres(P),
                definitions_concours::texte(definitions_concours::lecture_definitions(P),
                                            definitions_concours::cle::ref_au_tirage)};
    }
    // Stores the change, checks that it is what the stores hold, before and
    // after the competition is reopened, and that they agree.
    void enregistre_et_verifie(const Modification &m)
    {
        // An empty change would give the store checks below nothing to compare, so it stops the
        // test instead.
        ASSERT_FALSE(m.vide);
        ASSERT_NO_THROW(enregistre(P, m));
        // There are two passes. The first compares the stores right after the write. The second
        // compares them after reprise_concours::reprend has reopened the competition at the end of
        // the first pass, so the change must also survive reopening.
        for (int ouverture = 0; ouverture < 2; ++ouverture) {
            EXPECT_EQ(lecture_formation_melee_simple(P), m.equipes);
            EXPECT_EQ(GESTION_BD_SQLITE::Gestion_bd_sqlite(P + "/INSCRIPTIONS.sql").lecture_totale(), m.inscriptions);
            EXPECT_EQ(fichiers_datac::lecture_lettres(P), m.parties);
            verifie_accord(P);
            reprise_concours::reprend(P);
        }
    }
    // Where team `numero` stands in line A: (round, game, side) of each game.
    QList<std::tuple<int, int, int>> parties_de(const QString &numero) const
    {
        QList<std::tuple<int, int, int>> r;
        // Only line A, the first element of the game lines, is searched.
        const ligne_datac a = fichiers_datac::lecture_lettres(P).at(0);
        for (int t = 0; t < a.size(); ++t)
            for (int y = 0; y < a.at(t).size(); ++y)
                for (int d : {0, int(champ::B)})
                    if (a.at(t).at(y).at(champ::numEqA + d).trimmed() == numero)
                        r.append({t, y, d});
        return r;
    }
    QString bye() const
    {
        // Only the first round of line A is searched, and the number of the first bye game's team
        // is returned. If that round has no bye game, the result is an empty string.
        const tot_datac tot = fichiers_datac::lecture_lettres(P);
        for (const datac &g : tot.at(0).at(0))
            if (est_IMPAIR(g))
                return g.at(champ::numEqA).trimmed();
        return {};
    }

    // The formation the next change starts from. Tests that chain several changes assign m.equipes
    // back to it after each one.
    formation equipes;
};

} // namespace

TEST(SaisieNom, prefixesAndCapitals)
{
    // The prefixes !, * and : give the colours blue, red and darkorange, and no prefix gives
    // grey30. Names come out in capitals, with tabs and line breaks folded into single spaces and
    // the outer spaces trimmed. Empty input gives an empty name in grey30.
    const struct
    {
        QString tape, nom, couleur, saisie;
    } cas[] = {
        {"!dupont", "DUPONT", "blue", "!DUPONT"},
        {"  *Léa Martin ", "LÉA MARTIN", "red", "*LÉA MARTIN"},
        {":  o'neil", "O'NEIL", "darkorange", ":O'NEIL"},
        {"durand", "DURAND", "grey30", "DURAND"},
        {"groß\thans", "GROß HANS", "grey30", "GROß HANS"},
        {"*dupont\r\njean", "DUPONT JEAN", "red", "*DUPONT JEAN"},
        {"", "", "grey30", ""},
    };
    for (const auto &c : cas) {
        const NomSaisi s = lecture_saisie(c.tape);
        EXPECT_EQ(s.nom, c.nom) << c.tape.toStdString();
        EXPECT_EQ(s.couleur, c.couleur) << c.tape.toStdString();
        // This is the round trip back to the typed form: the prefix is rebuilt from the colour, so
        // ":  o'neil" comes back as ":O'NEIL" without the inner spaces.
        EXPECT_EQ(texte_pour_saisie(s.nom, s.couleur), c.saisie);
    }
    // frappe normalises the text the same way but reads no colour prefix.
    EXPECT_EQ(frappe("  du\npont\tjürg"), "DU PONT JÜRG");
}

TEST(SaisieNom, aNameAlreadyInTheFormationIsFoundAnywhereButAtThePlaceEdited)
{
    // Place is {team index, column}, and names sit in columns 1 and up. The second argument of
    // voir_si_figure_deja is the number of name columns searched.
    formation f{{"1", "A", "B", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
                {"2", "C", "D", "E", "", "", "", "", "", "", "", "", "", "", "", "", ""}};
    // The typed text is normalised before it is compared, so "!e " still finds "E" in team index
    // 1, column 3.
    EXPECT_EQ(voir_si_figure_deja(f, 3, "!e ", {0, 3}), (Place{1, 3}));
    EXPECT_EQ(voir_si_figure_deja(f, 3, "b", {1, 1}), (Place{0, 2}));
    // The only "B" is at the place being edited, and that place is never reported.
    EXPECT_FALSE(voir_si_figure_deja(f, 3, "b", {0, 2}));
    EXPECT_FALSE(voir_si_figure_deja(f, 2, "e", {0, 3})); // beyond the columns shown
    // An empty name is never reported as already present.
    EXPECT_FALSE(voir_si_figure_deja(f, 3, "", {0, 3}));
    // Team indices are shown counting from 1 (index 11 is "Équipe 12"), and column 2 is shown as
    // Nom2.
    EXPECT_EQ(message_deja_present({11, 2}), "Déjà présent dans Équipe 12 colonne Nom2");
}

// A name changed in any column, the bye team's included: its registration
// line and every game line of its team follow.
TEST_F(ModificationComposition, aChangedNameReachesTheRegistrationAndEveryGameOfTheTeam)
{
    // The bye team must exist, and it must have at least two entries in line A for its rename to
    // reach more than one game line.
    const QString b = bye();
    ASSERT_FALSE(b.isEmpty());
    ASSERT_GE(parties_de(b).size(), 2); // the bye and the game it leads to
    const struct
    {
        Place place;
        QString tape;
    } cas[] = {{{1, 2}, "!dupont"}, {{b.toInt() - 1, 1}, "o'brien"}, {{2, 1}, "*j5b"}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.tape.toStdString());
        // The old name is kept so that the loop below can check that no registration still holds
        // it.
        const QString ancien = equipes.at(c.place.equipe).at(c.place.colonne);
        // Renaming an occupied place must not change the number of registration lines.
        const int lignes = int(GESTION_BD_SQLITE::Gestion_bd_sqlite(P + "/INSCRIPTIONS.sql").lecture_totale().size());
        const Modification m = change_nom(contexte(), equipes, c.place, lecture_saisie(c.tape));
        enregistre_et_verifie(m);
        const NomSaisi s = lecture_saisie(c.tape);
        // Each name's colour is stored six columns after it, for example column 7 for Nom1.
        EXPECT_EQ(m.equipes.at(c.place.equipe).at(c.place.colonne + 6), s.couleur);
        EXPECT_EQ(m.inscriptions.size(), lignes);
        bool trouve = false;
        for (const QStringList &l : m.inscriptions) {
            EXPECT_NE(l.at(champ_inscription::joueur1), ancien);
            // Exactly one registration is expected to carry the new name together with its new
            // colour.
            trouve = trouve || (l.at(champ_inscription::joueur1) == s.nom && l.at(champ_inscription::fg_joueur) == s.couleur);
        }
        EXPECT_TRUE(trouve);
        // The next case starts from this result, which is also what the stores now hold.
        equipes = m.equipes;
    }
}

TEST_F(ModificationComposition, aNameInTheFreePlaceOfTheDoubletteAddsARegistrationLine)
{
    // Team index 6 (team 7) is a doublette, so its column 3 is free, and filling it creates a new
    // player.
    const Modification m = change_nom(contexte(), equipes, {6, 3}, lecture_saisie(":nouveau"));
    enregistre_et_verifie(m);
    const QStringList derniere = m.inscriptions.last();
    // The new line is appended with the next rank, 21, and an empty club.
    EXPECT_EQ(m.inscriptions.size(), 21);
    EXPECT_EQ(derniere.at(champ_inscription::rang), "21");
    EXPECT_EQ(derniere.at(champ_inscription::joueur1), "NOUVEAU");
    EXPECT_EQ(derniere.at(champ_inscription::fg_joueur), "darkorange");
    EXPECT_EQ(derniere.at(champ_inscription::club1), "");
    const auto [t, y, d] = parties_de("7").first();
    // The names field of team 7's first game side lists its players with the new name last.
    EXPECT_EQ(m.parties.at(0).at(t).at(y).at(champ::noms1a4A + d), " J19, J20, NOUVEAU");
}

TEST_F(ModificationComposition, anEmptyOrUnchangedNameChangesNothing)
{
    // A name of only spaces is empty, and retyping what place {0, 1} already holds, prefix
    // included, is no change; both give a Modification with vide set.
    EXPECT_TRUE(change_nom(contexte(), equipes, {0, 1}, lecture_saisie("  ")).vide);
    EXPECT_TRUE(change_nom(contexte(), equipes, {0, 1}, lecture_saisie("!j1")).vide);
}

// Before the draw there are no game lines: the file and the registrations change.
TEST_F(ModificationComposition, beforeTheDrawOnlyTheFormationAndRegistrationsChange)
{
    Contexte c = contexte();
    // Clearing the game lines of the context makes the change behave as if it came before the
    // draw, while the game file on disk stays untouched. The last check confirms that the file
    // stayed untouched.
    c.parties.clear();
    const tot_datac parties = fichiers_datac::lecture_lettres(P);
    const Modification m = change_nom(c, equipes, {0, 2}, lecture_saisie("autre"));
    ASSERT_NO_THROW(enregistre(P, m));
    EXPECT_EQ(lecture_formation_melee_simple(P).at(0).at(2), "AUTRE");
    EXPECT_EQ(m.maj.size(), 1);
    EXPECT_EQ(fichiers_datac::lecture_lettres(P), parties);
}

TEST_F(ModificationComposition, aSwapMovesNameColourAndClubAndLeavesTheRegistrationsAlone)
{
    // The registrations are kept so that, after both swaps and a reopening, they can be checked as
    // unchanged.
    const auto inscrits = GESTION_BD_SQLITE::Gestion_bd_sqlite(P + "/INSCRIPTIONS.sql").lecture_totale();
    // J4 (team 2, Nom1) with J14 (team 5, Nom2), then J5, a woman, into the
    // doublette's free place.
    Modification m = inverse_noms(contexte(), equipes, {1, 1}, {4, 2});
    EXPECT_TRUE(m.inscriptions.isEmpty());
    ASSERT_NO_THROW(enregistre(P, m));
    // After the first swap, J14 is Nom1 of team index 1 and J4 is Nom2 of team index 4.
    EXPECT_EQ(m.equipes.at(1).mid(1, 3), (QStringList{"J14", "J5", "J6"}));
    EXPECT_EQ(m.equipes.at(4).mid(1, 3), (QStringList{"J13", "J4", "J15"}));
    // The club follows the name: the club column of Nom1 (column 11) now holds what was the club
    // of J14 in column 12.
    EXPECT_EQ(m.equipes.at(1).at(11), equipes.at(4).at(12));
    verifie_accord(P);

    // This swap sends J5 into the empty place, so its colour moves with it to column 9 and its old
    // place is left empty.
    m = inverse_noms(contexte(), m.equipes, {1, 2}, {6, 3});
    ASSERT_NO_THROW(enregistre(P, m));
    EXPECT_EQ(m.equipes.at(6).at(3), "J5");
    EXPECT_EQ(m.equipes.at(6).at(9), "red");
    EXPECT_EQ(m.equipes.at(1).at(2), "");
    reprise_concours::reprend(P);
    EXPECT_EQ(lecture_formation_melee_simple(P), m.equipes);
    EXPECT_EQ(fichiers_datac::lecture_lettres(P), m.parties);
    EXPECT_EQ(GESTION_BD_SQLITE::Gestion_bd_sqlite(P + "/INSCRIPTIONS.sql").lecture_totale(), inscrits);
    verifie_accord(P);
}

TEST_F(ModificationComposition, aPlayerAddedToTheDoubletteOfARotatingMeleeIsInEveryRound)
{
    // The rotating mêlée is drawn in its own folder under the temporary root, apart from the
    // fixture's P.
    const QString Q = racine() + "/tournante";
    QDir().mkpath(Q);
    const formations_MT tours = composition_test::melee_tournante_tiree(Q);
    // Adding a player is refused for team index 0 and allowed for team index 4, the team the test
    // fills.
    EXPECT_FALSE(peut_ajouter_MT(tours, 0));
    ASSERT_TRUE(peut_ajouter_MT(tours, 4));
    // This context is given an empty text in place of the ref_au_tirage definition.
    const Contexte c{Q, fichiers_datac::lecture_lettres(Q), QString()};
    const Modification m = ajoute_nom_MT(c, tours, 4, lecture_saisie("!nouveau"));
    ASSERT_FALSE(m.vide);
    ASSERT_NO_THROW(enregistre(Q, m));
    for (int ouverture = 0; ouverture < 2; ++ouverture) {
        const formations_MT lus = lecture_formation_melees_MT(Q);
        ASSERT_EQ(lus, m.tours);
        for (const formation &tour : lus) {
            // The new player must be in column 3 of team index 4 in every round, with the blue
            // colour from the "!" prefix in column 9.
            EXPECT_EQ(tour.at(4).at(3), "NOUVEAU");
            EXPECT_EQ(tour.at(4).at(9), "blue");
        }
        const auto inscrits = GESTION_BD_SQLITE::Gestion_bd_sqlite(Q + "/INSCRIPTIONS.sql").lecture_totale();
        // The player's registration is appended with rank 15 and the name as its first two fields.
        EXPECT_EQ(inscrits.last().mid(0, 2), (QStringList{"15", "NOUVEAU"}));
        composition_test::verifie_accord_MT(Q);
        reprise_concours::reprend(Q);
    }
    // Once added, the same name may be typed again; a second player may not.
    EXPECT_TRUE(peut_ajouter_MT(m.tours, 4, "NOUVEAU"));
    EXPECT_FALSE(peut_ajouter_MT(m.tours, 4, "AUTRE"));
}

// A failure in any write of the change, or in its transaction, leaves the
// team file, the registrations and the game lines as they were.
TEST_F(ModificationComposition, aFailureAtAnyWriteLeavesTheThreeStoresAsTheyWere)
{
    // A name in the free place adds a registration line, so this one change writes all three
    // stores.
    const Modification m = change_nom(contexte(), equipes, {6, 3}, lecture_saisie("nouveau"));
    const composition_test::Stores avant = lit(P);
    // The three kinds of failure are a refused write(2), a refused fsync(2), and an SQLite trigger
    // that aborts any UPDATE of table tour0 in A/A.sql.
    enum class panne { ecriture, synchronisation, transaction };
    const struct
    {
        panne p;
        int rang; // the file write that fails: 1 the team file, 2 the journal
    } cas[] = {{panne::ecriture, 1}, {panne::ecriture, 2}, {panne::synchronisation, 1}, {panne::synchronisation, 2},
               {panne::transaction, 0}};
    for (const auto &c : cas) {
        // The trace code is ten times the kind of failure plus the rank, for example 12 for the
        // second fsync.
        SCOPED_TRACE(int(c.p) * 10 + c.rang);
        // appels counts the calls made through the replacement, which captures it by reference. It
        // starts again at zero for each case.
        int appels = 0;
        if (c.p == panne::ecriture)
            FichierAtomique::remplace_systeme({[&](int fd, const void *o, size_t n) -> ssize_t {
                                                   if (++appels == c.rang) {
                                                       errno = ENOSPC;
                                                       return -1;
                                                   }
                                                   return ::write(fd, o, n);
                                               },
                                               {}});
        else if (c.p == panne::synchronisation)
            FichierAtomique::remplace_systeme({{}, [&](int fd) {
                                                   if (++appels == c.rang) {
                                                       errno = EIO;
                                                       return -1;
                                                   }
                                                   return ::fsync(fd);
                                               }});
        else
            SqliteFile(P + "/A/A.sql").execute("CREATE TRIGGER refus BEFORE UPDATE ON tour0 BEGIN SELECT RAISE(ABORT, 'refus'); END");
        EXPECT_THROW(enregistre(P, m), CarreauError);
        // The real system calls are restored before the checks, so that reading, reopening and the
        // final store run normally.
        FichierAtomique::remplace_systeme({});
        if (c.p == panne::transaction)
            SqliteFile(P + "/A/A.sql").execute("DROP TRIGGER refus");
        EXPECT_EQ(lit(P), avant);
        reprise_concours::reprend(P);
        // Reopening after the failure must neither replay nor lose part of the change.
        EXPECT_EQ(lit(P), avant);
        // Hidden files in every subfolder are searched as well, so that no temporary file or file
        // starting with ".journal" is left behind.
        QDirIterator it(P, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString nom = QFileInfo(it.next()).fileName();
            EXPECT_FALSE(FichierAtomique::est_temporaire(nom) || nom.startsWith(".journal")) << nom.toStdString();
        }
    }
    // Nothing was left half done: the same change goes through afterwards.
    enregistre_et_verifie(m);
}

} // namespace fichier_ModificationCompositionTest
