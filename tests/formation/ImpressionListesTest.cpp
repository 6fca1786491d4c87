// The lists that the registration and formation windows print directly,
// through a private print queue (see FileCupsPrivee), read back from the PDF
// the queue wrote.

#include "formation/_FORMATION_MELEES.h"
#include "formation/fichiers_formation.h"
#include "registrations/_INSCRIPTIONS.h"
#include "registrations/concours_inscriptions.h"
#include "support/EcranAvecFile.h"
#include "support/LecturePdf.h"

#include <QRegularExpression>

namespace {

class ImpressionListes : public EcranAvecFile
{
protected:
    // The text of each job the queue printed since the last call.
    QStringList travaux()
    {
        QStringList textes;
        for (const QString &pdf : file->travaux_termines())
            textes.append(pagesPdf(pdf).join(QString()));
        return textes;
    }

};

int occurrences(const QString &texte, const QString &mot)
{
    return int(texte.count(QRegularExpression(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(mot)))));
}

} // namespace

TEST_F(ImpressionListes, RegistrationWindowPrintsTheMeleeRegistrationList)
{
    prepare_concours(P, {.composition = definitions_concours::MELEES}, mode_etape::DEFINITIONS);
    QList<QStringList> lignes;
    for (int j = 1; j <= 45; ++j)
        lignes.append(ligne_test(j, {QStringLiteral("JOUEUR%1").arg(j)}, j % 5 == 0 ? "red" : "grey30"));
    stocke_lignes(P, lignes);
    auto *f = new Inscriptions(QString(), P, mode_etape::CONSULTATION, QString(), QString(), {}, 0);
    f->commandement_consultation();
    laisse_passer();
    // No menu of the registration window offers it: the command itself.
    f->commande_impression_inscriptions_directe();
    laisse_passer();
    const QStringList t = travaux();
    ASSERT_EQ(t.size(), 1);
    EXPECT_TRUE(t[0].contains(QStringLiteral("Concours n° 1 du 02/09/2024")));
    for (int j = 1; j <= 45; ++j)
        EXPECT_EQ(occurrences(t[0], QStringLiteral("JOUEUR%1").arg(j)), 1) << j;
    EXPECT_EQ(occurrences(t[0], QStringLiteral("F")), 9) << "a woman's letter before each of the nine";
}

// With the print service down, the window says so rather than that no
// printer is installed.
TEST_F(ImpressionListes, RegistrationWindowSaysThePrintServiceIsDown)
{
    prepare_concours(P, {.composition = definitions_concours::MELEES}, mode_etape::DEFINITIONS);
    stocke_lignes(P, {ligne_test(1, {QStringLiteral("JOUEUR1")}, "grey30")});
    auto *f = new Inscriptions(QString(), P, mode_etape::CONSULTATION, QString(), QString(), {}, 0);
    f->commandement_consultation();
    laisse_passer();
    file->arrete();
    // No menu of the registration window offers it: the command itself.
    f->commande_impression_inscriptions_directe();
    laisse_passer();
    EXPECT_TRUE(message_erreur(f).contains(QStringLiteral("Le service d'impression ne répond pas")))
        << qPrintable(message_erreur(f));
}

TEST_F(ImpressionListes, FormationWindowPrintsTheTeamsOfASimpleOrARotatingMelee)
{
    for (const bool tournante : {false, true}) {
        DefinitionTest d;
        d.composition = definitions_concours::MELEES;
        if (tournante)
            d.deroulement = QStringLiteral("Mêlées tournantes");
        prepare_concours(P, d);
        const int nb_tours = tournante ? 4 : 1;
        formations_MT tours;
        for (int k = 1; k <= nb_tours; ++k) {
            formation tour;
            for (int i = 1; i <= 12; ++i) {
                lineFormation e = nouvelle_lineFormation(i);
                for (int n = 1; n <= 3; ++n)
                    e[n] = QStringLiteral("T%1E%2N%3").arg(k).arg(i).arg(n);
                tour.append(e);
            }
            tours.append(tour);
        }
        if (tournante)
            enregistre_formation_melees_MT(P, tours);
        else
            enregistre_formation_melee_simple(P, tours.first());
        ArgumentsFormation a;
        a.path_concours = P;
        a.mode = "consultation";
        auto *f = new Formations_affichee(a);
        f->commandement_consultation();
        laisse_passer();
        declenche(f, "action_imprimer_direct");
        const QStringList t = travaux();
        // A rotating mêlée prints its first three rounds, one job each.
        ASSERT_EQ(t.size(), tournante ? 3 : 1) << tournante;
        for (int k = 1; k <= t.size(); ++k) {
            if (tournante) {
                EXPECT_TRUE(t[k - 1].contains(QStringLiteral("Partie n° %1").arg(k)));
            }
            for (int i = 1; i <= 12; ++i)
                for (int n = 1; n <= 3; ++n)
                    EXPECT_EQ(occurrences(t[k - 1], QStringLiteral("T%1E%2N%3").arg(k).arg(i).arg(n)), 1) << tournante;
        }
        ferme_les_ecrans();
    }
}
