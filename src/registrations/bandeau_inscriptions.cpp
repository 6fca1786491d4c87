/*
 * Builds the texts of the registration window's header band and menus from plain values: the
 * competition number, the step mode, the unpaid count, the number of 3-team pools and the
 * homogeneity case. Each function stands alone and returns a new string or list, except
 * lignes_precisions, which hands out one static list built at its first call.
 * texte_homogeneite_suite reuses the menu text of a case and only breaks it over two lines.
 */
#include "registrations/bandeau_inscriptions.h"

#include "stores/mode_etape.h"

namespace bandeau_inscriptions {

QString titre(int numconcours) { return QStringLiteral("INSCRIPTIONS CONCOURS N° %1").arg(numconcours); }

QString message_mode(const QString &mode)
{
    if (mode == mode_etape::APRES_COUP_ET_RETIRAGE)
        return QStringLiteral("MODE APRÈS COUP ET RETIRAGE");
    if (mode == mode_etape::APRES_COUP)
        return QStringLiteral("MODE APRÈS COUP");
    // The normal mode, or any mode string other than the two above, gives an empty string, so the
    // band shows no mode line.
    return QString("");
}

QString texte_impayes(int nb_impayes) { return QStringLiteral("Nb mises impayées: %1").arg(nb_impayes); }

QList<Morceau> avertissement_poules3(int nb_Poules3)
{
    // The pieces alternate red and yellow: the pool count and the zero stand out in yellow inside
    // the red warning.
    return {{QStringLiteral("ATTENTION lorsque le nombre Poules de 3 ("), QStringLiteral("red")},
            {QString::number(nb_Poules3), QStringLiteral("yellow")},
            {QStringLiteral(") sera égal à "), QStringLiteral("red")},
            {QStringLiteral("0"), QStringLiteral("yellow")},
            {QStringLiteral(" AUCUNE modification ne sera possible"), QStringLiteral("red")}};
}

QList<int> cas_homogeneite(const ConfigInscriptions &config)
{
    // Triplettes offer cases 1 and 2 besides 0; any other formation offers only case 3, the
    // whole-team rule, besides 0.
    return config.triplettes() ? QList<int>{0, 1, 2} : QList<int>{0, 3};
}

QString texte_homogeneite(int cas)
{
    switch (cas) {
    case 1:
        return QStringLiteral("2 ou 3 Joueurs d'une équipe appartenant à un même club constituent une équipe Homogène");
    case 2:
        return QStringLiteral("3 Joueurs d'une équipe appartenant à un même club constituent une équipe Homogène");
    case 3:
        return QStringLiteral("Tous les joueurs d'une équipe appartenant à un même club constituent une équipe Homogène");
    default:
        return QStringLiteral("Clubs SANS équipe homogène");
    }
}

QString texte_homogeneite_suite(int cas)
{
    QString texte = texte_homogeneite(cas);
    if (cas == 1 || cas == 2) {
        const QString coupure = QStringLiteral("appartenant à un");
        // The cut falls just after "appartenant à un". Case 2 becomes "3 Joueurs d'une équipe
        // appartenant à un", then "même club constituent une équipe Homogène" on a second line;
        // trimmed drops the blank left at the cut. Cases 0 and 3 stay on one line.
        const qsizetype i = texte.indexOf(coupure) + coupure.size();
        texte = texte.left(i) + QLatin1Char('\n') + texte.mid(i).trimmed();
    }
    return texte;
}

const QStringList &lignes_precisions()
{
    static const QStringList lignes{
        QStringLiteral("Précisions"),
        QStringLiteral("Il est parfois pénible d'attendre pour compléter les"),
        QStringLiteral("inscriptions afin d'éviter un IMPAIR ou simplement"),
        QStringLiteral("pour procéder au tirage"),
        QString(""),
        QStringLiteral("Pour assouplir cette attente nous avons prévu la"),
        QStringLiteral("possibilité d'une mixité de triplettes ou doublettes"),
        QStringLiteral("au cas prévu (Quadrettes, Triplettes, Doublettes)."),
        QStringLiteral("Il en résulte alors une compatibilité permettant le"),
        QStringLiteral("tirage."),
        QString(""),
        QStringLiteral("On observera en particulier le cas d'1 Joueur en"),
        QStringLiteral("IMPAIR qui en fait permet un minimum de Joueur"),
        QStringLiteral("exclus d'une unique partie."),
        QStringLiteral("Clic pour fermer"),
    };
    return lignes;
}

QString legende_T(bool tete_de_serie) { return tete_de_serie ? QStringLiteral(" T = Tête de série") : QString(""); }

} // namespace bandeau_inscriptions
