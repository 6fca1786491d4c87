// The lists that the formation window prints directly,
// through a private print queue (see FileCupsPrivee), read back from the PDF
// the queue wrote.

#include "formation/_FORMATION_MELEES.h"
#include "formation/fenetre_formation_test.h"
#include "formation/fichiers_formation.h"
#include "registrations/concours_inscriptions.h"
#include "support/EcranAvecFile.h"
#include "support/LecturePdf.h"

#include <QRegularExpression>

namespace fichier_ImpressionListesTest {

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
        declenche(formation_en_consultation(P), "action_imprimer_direct");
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

// With the print service down, the window says so rather than that no
// printer is installed.
TEST_F(ImpressionListes, FormationWindowSaysThePrintServiceIsDown)
{
    DefinitionTest d;
    d.composition = definitions_concours::MELEES;
    prepare_concours(P, d);
    lineFormation equipe = nouvelle_lineFormation(1);
    equipe[1] = QStringLiteral("JOUEUR1");
    enregistre_formation_melee_simple(P, {equipe});
    Formations_affichee *f = formation_en_consultation(P);
    file->arrete();
    declenche(f, "action_imprimer_direct");
    laisse_passer();
    EXPECT_TRUE(message_erreur(f).contains(QStringLiteral("Le service d'impression ne répond pas")))
        << qPrintable(message_erreur(f));
}

} // namespace fichier_ImpressionListesTest
