#pragma once

#include "registrations/config_inscriptions.h"

#include <QList>
#include <QString>
#include <QStringList>

// The texts of the registration window's header band and of its menus that
// depend on the competition.
namespace bandeau_inscriptions {

// "INSCRIPTIONS CONCOURS N° 12".
QString titre(int numconcours);
// "MODE APRÈS COUP", "MODE APRÈS COUP ET RETIRAGE", or nothing in the normal mode.
QString message_mode(const QString &mode);
inline const QString MESSAGE_COTA = QStringLiteral("Le cota des Inscriptions est atteint");
// "Nb mises impayées: 3".
QString texte_impayes(int nb_impayes);

// The five pieces of the warning of a pool structure with 3-team pools.
struct Morceau
{
    QString texte;
    QString couleur;
};
QList<Morceau> avertissement_poules3(int nb_Poules3);

// "Affiche CLUB".
inline const QString CLUBS_VISIBLES = QStringLiteral("Les CLUBS seront VISIBLES ");
inline const QString CLUBS_INVISIBLES = QStringLiteral("Les CLUBS ne seront PAS VISIBLES ");

// "Homogénéité CLUB": the cases offered (0, 1, 2 for triplettes; 0, 3 otherwise),
// the menu text of a case, and the text shown beside SUITE in a Marathon.
QList<int> cas_homogeneite(const ConfigInscriptions &config);
QString texte_homogeneite(int cas);
QString texte_homogeneite_suite(int cas);

// The lines of the "Précisions" panel of a rotating mêlée.
const QStringList &lignes_precisions();

// The seeded legend: " T = Tête de série" while seeds are used.
QString legende_T(bool tete_de_serie);

} // namespace bandeau_inscriptions
