/*
 * These tests cover the registration grid's row model. derouler_grille_inscriptions turns an
 * opened registration state into RangeeGrille rows of cells, each with text, colours and a hidden
 * flag, starting at the first visible line chosen by premier_visible_fin or premier_visible_borne.
 * clubs_de_l_equipe and club_du_nom build the hover text and colours for a team's clubs from a raw
 * line. The first test stores lines, opens the state in a late-entry mode and types a late name
 * before reading the rows. The second test works on bare 39-field lines.
 */
#include "registrations/concours_inscriptions.h"
#include "registrations/grille_inscriptions.h"
#include "support/RacineTemporaire.h"

namespace fichier_GrilleInscriptionsTest {

using namespace champ_inscription;

namespace {

class GrilleInscriptions : public ConcoursTemporaire
{
};

TEST_F(GrilleInscriptions, LignesVisiblesCouleursEtLigneDeSaisie)
{
    // The third argument is the stored step, so the state opens as one whose games already exist.
    prepare_concours(P, {.composition = "Mêlées"}, "parties,3");
    QList<QStringList> lignes;
    for (int i = 1; i <= 25; ++i)
        lignes.append(ligne_test(i, {QStringLiteral("J%1").arg(i)}, i == 25 ? "red" : "grey30"));
    lignes[20][0] = "=====";
    stocke_lignes(P, lignes);
    auto etat = ouvre_etat(P, mode_etape::APRES_COUP);
    etat->Return_WN("*tard");

    const int fin = premier_visible_fin(etat->nb_lignes());
    EXPECT_EQ(fin, 16);
    // A negative first line is clamped to 0.
    EXPECT_EQ(premier_visible_borne(-3, etat->nb_lignes()), 0);
    const QList<RangeeGrille> g = derouler_grille_inscriptions(*etat, fin, false);
    ASSERT_EQ(g.size(), 11);
    EXPECT_EQ(g[0][rang].texte, "17");
    EXPECT_EQ(g[0][1].fg, "grey65"); // drawn before the window opened: locked
    EXPECT_EQ(g[4][rang].texte, "=====");
    EXPECT_EQ(g[9][1].texte, "TARD");
    EXPECT_EQ(g[9][1].fg, "red"); // a late woman, not locked
    EXPECT_EQ(g[9][rang].fg, "grey30");
    EXPECT_EQ(g[10][rang].texte, "27");
    EXPECT_EQ(g[10][rang].bg, "lightblue");
    // The entry row hides MP, and a stored line hides TS in this mêlée.
    EXPECT_TRUE(g[10][MP].cachee);
    EXPECT_TRUE(g[3][TS].cachee);

    auto retirage = ouvre_etat(P, mode_etape::APRES_COUP_ET_RETIRAGE);
    // In the late-entry-with-redraw mode the first stored line keeps its own grey30 colour, not
    // the locked grey65.
    EXPECT_EQ(derouler_grille_inscriptions(*retirage, 0, false)[0][1].fg, "grey30");
}

TEST(ClubsSurvoles, CouleursSelonLesClubsDeLEquipe)
{
    struct Cas
    {
        QStringList clubs;
        QString texte, fg, bg;
    };
    const QList<Cas> cas{
        {{"A", "A", "B"}, " A ,    A ,    B ", "darkblue", "#ddffee"},
        {{"A", "A", "A"}, " A ,    A ,    A ", "ivory", "grey15"},
        {{"", "", ""}, " ? ,    ? ,    ? ", "grey15", "ivory"},
    };
    for (const Cas &c : cas) {
        // A bare line of 39 empty fields; club x sits at index x + DECALAGE_CLUB.
        QStringList ligne(39, QString(""));
        for (int x = 1; x <= 3; ++x)
            ligne[x + DECALAGE_CLUB] = c.clubs.at(x - 1);
        // The 3 is the team's name count. Each club is shown padded between blanks and joined by
        // commas. Mixed clubs give darkblue on #ddffee, one shared club swaps to ivory on grey15,
        // and unknown clubs show "?" in grey15 on ivory.
        const InfoClub info = clubs_de_l_equipe(ligne, 3);
        EXPECT_EQ(info.texte, c.texte);
        EXPECT_EQ(info.fg, c.fg);
        EXPECT_EQ(info.bg, c.bg);
    }
    QStringList ligne(39, QString(""));
    // An empty club field gives " ? " for a single name too.
    EXPECT_EQ(club_du_nom(ligne, 2).texte, " ? ");
}

} // namespace

} // namespace fichier_GrilleInscriptionsTest
