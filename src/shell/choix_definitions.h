#pragma once

#include <QCborMap>
#include <QList>
#include <QString>

// The rules of the definitions window: its five groups of radios, what a
// click writes into the definition (with the links between groups), what
// each group shows for a definition, the one-line summary, and what SUITE
// stores. The definition is the record of definitions_concours.
namespace choix_definitions {

enum class Groupe { Formation, Composition, Deroulement, Ref_inscription, Ref_tirage };

inline const QList<Groupe> GROUPES = {Groupe::Formation, Groupe::Composition, Groupe::Deroulement,
                                      Groupe::Ref_inscription, Groupe::Ref_tirage};

struct Radio
{
    QString texte;
    bool actif = true; // "Parties G/G P/P à venir" and "Réserve" take no click
};

// The group's title and radios, in screen order, and the key it fills.
QString titre(Groupe g);
const QList<Radio> &radios(Groupe g);
QString cle(Groupe g);

// A click on radio `texte` of group `g`: the radio's text goes into the
// group's key, then the links apply. A disabled or unknown radio changes
// nothing. Returns whether the definition changed.
bool clic(QCborMap &definition, Groupe g, const QString &texte);

// The radio group `g` shows for `definition`: its stored value ("Tous les
// noms" shows as "Tous les Noms", "Neant" as "Néant"); the empty text when the
// value is none of the group's radios.
QString radio_affichee(const QCborMap &definition, Groupe g);

// The mask over the Formation radios: shown exactly while the teams are mêlées.
bool masque_formation(const QCborMap &definition);

// "Équipes Choisies, Triplettes", "Équipes Mêlées tournantes", ...
QString rappel_intitule_genre_concours(const QCborMap &definition);

// SUITE: stores the summary and "OUI" for the numbered lanes in `definition`,
// writes it whole, then sets the stage to "definitions" unless it is already
// "inscriptions". Throws CarreauError when a record cannot be read or written.
void enregistre_suite(const QString &path_concours, QCborMap &definition);

// The letter size of the window: dim_lettre_definitions.pickle of banquesCR,
// 12 when missing or not a usable size. Unreadable: CarreauError.
int lecture_dim_lettre_definitions();

// "Définitions du Concours <N> <model>" for the competition folder: N follows
// "concours" in the folder's name; the model is "CLASSIQUE" or "AVEC TOURNOI"
// when the folder path holds that name, else "EN MITIGÉ".
QString titre_fenetre(const QString &path_concours);

} // namespace choix_definitions
