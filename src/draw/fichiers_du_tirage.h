#pragma once

#include "draw/types_structure.h"
#include "stores/fichiers_datac.h"

#include <QCborMap>
#include <QString>
#include <QStringList>

// The files a draw leaves in its competition folder besides the game lines,
// their values, and how they are read back.
namespace fichiers_du_tirage {

inline const QString TITRES = QStringLiteral("tot_list_titres.pickle");
inline const QString SAQUET_JEUX = QStringLiteral("saquet_jeux.pickle");
inline const QString NUM_PREMIER_JEU = QStringLiteral("num_premier_jeu.pickle");
// The usable lanes of a first-lane renumbering: a new draw numbers its lanes
// from 1 again and removes it.
inline const QString LIST_NB_JEUX_UTILES = QStringLiteral("list_nb_jeux_utiles.pickle");
inline const QString DEJA_IMPAIR = QStringLiteral("list_deja_IMPAIR.pickle");
inline const QString ROUTES_POULES = QStringLiteral("tot_list_12_13_14_15_16_17_18.pickle");
inline const QString GAINS = QStringLiteral("tot_list_gains.pickle");
inline const QString POINTAGE_INDEM = QStringLiteral("POINTAGE_INDEM.pickle");
inline const QString INSCRIPTIONS = QStringLiteral("INSCRIPTIONS.sql");
inline const QString DICO_JOUEURS = QStringLiteral("dico_joueurs/dico_joueurs.pickle");
inline const QString DICO_EQ_TOUSJOUEURS = QStringLiteral("dico_Eq_tousjoueurs/dico_Eq_tousjoueurs.pickle");
// The late registration lines of chosen teams that SUITE of the registration
// window hands to the draw: written at SUITE (an empty list outside late
// entries), read back by the draw commit, which stores them and removes the
// file in the same save.
inline const QString COMPLEMENTAIRE_A_ENREGISTRER = QStringLiteral("listT_complementaire_apres_coup_a_enregistrer.pickle");

void enregistre_complementaire_a_enregistrer(const QString &path_concours, const QList<QStringList> &lignes);
// An empty list when the file is missing; CarreauError when it cannot be read.
QList<QStringList> lecture_complementaire_a_enregistrer(const QString &path_concours);

// The nine family-1 structures for the number of teams, written by the
// structure chooser when it opens and read back when family 1 is chosen:
// per case a list of lines, each a list of rounds [a, b], or null when the
// case is impossible.
inline const QString STRUCTURES_SANS_POULE = QStringLiteral("tot_list_nb_nb_sans_POULE.pickle");
void enregistre_structures_sans_poule(const QString &path_concours, const neuf_cas &cas);
// CarreauError when the file is missing or does not hold nine cases.
neuf_cas lecture_structures_sans_poule(const QString &path_concours);

// "A/saquetsG/sqG_3.pickle": the bag of round `tour` of line `ligne`.
QString chemin_saquet(int ligne, int tour);

// A bag as stored: a list of [slot, line, round] whole numbers, or null.
QCborValue valeur_saquet(const saquet &s);
saquet lecture_valeur_saquet(const QCborValue &v);

// Fields 12 to 18 (pionG, y_G, x_G, ordre, pionP, y_P, x_P) of each game of
// the first pool series, as whole numbers.
using routes_poules = QList<QList<int>>;
routes_poules calcul_routes_poules(const tour_datac &premiere_serie);

// What a draw saves besides its game lines.
struct contenu_tirage
{
    tot_list_saquetG saquets;            // per line, the bag of each round but the last
    QList<QStringList> titres;
    int num_premier_jeu = 1;
    QList<int> saquet_jeux;              // the free lanes, ascending
    QStringList list_deja_IMPAIR;
    std::optional<routes_poules> routes_premiere_serie; // pool draws only
    QCborMap definitions;                // written whole
    friend bool operator==(const contenu_tirage &, const contenu_tirage &) = default;
};

// The set of those files for the store's save: bags, titles, free lanes,
// first lane (the usable lanes of an earlier renumbering removed), bye list, pool routes (removed for a draw without pools), the
// definition record, the empty pending mode; the prize files removed.
fichiers_datac::ensemble_fichiers ensemble_du_tirage(const contenu_tirage &contenu);

// Read back from a competition folder (missing files as an empty draw would
// leave them; unreadable ones: CarreauError). `nb_tours` gives, per line,
// its number of rounds: bags are read for every round but the last.
contenu_tirage lecture_contenu_tirage(const QString &path_concours, const QList<int> &nb_tours);

} // namespace fichiers_du_tirage
