#pragma once

#include "formation/lineFormation.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

// The balancing of a mêlée draw: "FM" women / others, "TMP" pointers /
// shooters / others, "SANS" none (any other text).
enum class TypeMelees { FM, TMP, SANS };
TypeMelees type_melees_depuis_texte(const QString &type_melees);

// One player of the draw, taken from a valid registration line.
struct JoueurMelee
{
    QString nom;
    QString couleur;
    QString club;
    int indice = 0; // place of the line among the valid registrations
};
QList<JoueurMelee> joueurs_depuis_inscriptions(const QList<QStringList> &inscriptions_valides);

// The pairs of players who must not play in the same team, compared in either order.
class PairesIncompatibles
{
public:
    PairesIncompatibles() = default;
    // Each pair a list of two names; other items are ignored.
    explicit PairesIncompatibles(const QList<QStringList> &paires);
    bool contient(const QString &a, const QString &b) const;
    bool est_vide() const { return m_paires.isEmpty(); }

private:
    QSet<QPair<QString, QString>> m_paires;
};

// An incompatible pair found in one team.
struct PaireEnsemble
{
    QString nom1;
    QString nom2;
    QString equipe; // the team number
    bool operator==(const PaireEnsemble &) const = default;
};

// The incompatible pairs that share a team, team by team, each team's places
// taken in the order (1,2), (1,3), (1,4), (2,3), (2,4), (3,4). With
// `premiere_seulement` the search stops at the first one.
QList<PaireEnsemble> paires_incompatibles_ensemble(const formation &equipes, const PairesIncompatibles &paires,
                                                   bool premiere_seulement = false);

// The players in dealing order: the typed groups shuffled, the larger group
// first (the first group when equal), then, with "TMP", the others as given.
QList<JoueurMelee> ordre_des_joueurs(const QList<JoueurMelee> &joueurs, TypeMelees type);

// One deal of ordered players into nbQ + nbT + nbD teams of 30-field lines
// numbered from `premier_numero`: the order cut into as many segments as
// names per team, some segments reversed, team y taking the y-th player of
// each segment. `non_places` lists the players (places in `ordre`) that the
// segments leave out of every team.
struct Repartition
{
    formation equipes;
    QList<int> non_places;
};
Repartition calcul_la_repartition_FMTNP(const QList<JoueurMelee> &ordre, int nbQ, int nbT, int nbD,
                                        int premier_numero = 1);

struct ResultatFormationMelee
{
    bool incompatible = false;            // a team kept still holds an incompatible pair
    QList<PaireEnsemble> paires_ensemble; // which pairs, for the organizer
    formation equipes;                    // the teams as stored
    QList<QStringList> non_places;        // registration lines of the players in no team
    int nb_retirages = 0;                 // redraws made (at most 50)
};

// The draw without files: deals the valid registration lines, redrawing up to
// 50 times while a team holds an incompatible pair; the last deal stands.
// With `melange_initial` the players are shuffled once before the first deal.
ResultatFormationMelee tirage_melee_simple(const QList<QStringList> &inscriptions_valides, int nbQ, int nbT, int nbD,
                                           TypeMelees type, const PairesIncompatibles &paires,
                                           bool melange_initial = false, int premier_numero = 1);

// The simple mêlée draw of a competition. Draws from the valid lines of
// `listT_complementaire_APC` when that is not empty, else of
// `list_inscriptions`, and writes `list_formation_melee_simple.pickle`. In
// mode "apres_coup" the new teams are appended to the stored formation and
// numbered on from it. Throws CarreauError when the stored formation is
// missing in that mode or a file cannot be read or written.
class Calcul_formation_melee_simple
{
public:
    Calcul_formation_melee_simple(QString path_concours, QString mode, QList<QStringList> list_inscriptions,
                                  QList<QStringList> listT_complementaire_APC, int nbQ, int nbT, int nbD,
                                  QString type_melees = QStringLiteral("FM"),
                                  QList<QStringList> paires_incompatibles = {});

    ResultatFormationMelee commandement();

private:
    QString m_path_concours;
    QString m_mode;
    QList<QStringList> m_list_inscriptions;
    QList<QStringList> m_listT_complementaire_APC;
    int m_nbQ, m_nbT, m_nbD;
    TypeMelees m_type;
    PairesIncompatibles m_paires;
};
