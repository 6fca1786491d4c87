#pragma once

#include "common/datac.h"
#include "formation/lineFormation.h"
#include "registrations/identite_inscrite.h"
#include "stores/fichiers_datac.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The changes the formation window makes to the teams of a mêlée: a name
// changed or put into a free place, two names swapped between teams, one
// player added to the doublette of a drawn rotating mêlée. Each change is
// computed whole (the teams, the registration rows, the game lines that show
// the players) and then stored as one change: the rows of INSCRIPTIONS and
// of the game lines in one transaction with the team file (see
// fichiers_datac::applique_tout_ou_rien), so that the three agree, or none
// changes.
namespace modification_composition {

// A typed name: under the bank's character rule, in capitals one character
// for one (ß stays ß), trimmed; a leading "*", ":" or "!" gives the
// colour "red", "darkorange" or "blue" and is removed; otherwise "grey30".
struct NomSaisi
{
    QString nom;
    QString couleur;
};
NomSaisi lecture_saisie(const QString &texte);

// What the entry field shows while typing: the text under the character rule
// (a tab or a line break a blank), in capitals one for one, no leading
// blanks.
QString frappe(const QString &texte);

// The name of a place as the entry field opens on it: its type prefix and
// the name in capitals, trimmed, without a leading prefix character.
QString texte_pour_saisie(const QString &nom, const QString &couleur);

// A name place: team index and name column 1 to 4.
struct Place
{
    int equipe = 0;
    int colonne = 1;
    bool operator==(const Place &) const = default;
};

// Where the typed name already stands among the first `nb_noms` names of
// every team, the place being edited excepted; teams then columns in order.
// The typed text is taken under the character rule, its prefix removed, and
// compared as one player's name (un_joueur_une_ligne::meme_nom_de_joueur:
// EMILE is ÉMILE, COEUR is CŒUR, D'ARC is D’ARC, DUPONT JEAN. is DUPONT JEAN).
std::optional<Place> voir_si_figure_deja(const formation &equipes, int nb_noms, const QString &texte,
                                         const Place &editee);
// "Déjà présent dans Équipe <n> colonne Nom<c>".
QString message_deja_present(const Place &trouvee);

// What a change reads besides the teams.
struct Contexte
{
    QString path_concours;
    // The game lines held by the window, [line][round][game]; empty before the draw.
    tot_datac parties;
    // The definition's `ref_au_tirage` (teams shown by number or by first name).
    QString ref_au_tirage;
};

// A change computed whole, not yet stored.
struct Modification
{
    bool vide = true; // nothing to change
    // Why the change is refused (nothing to store): the player the name
    // typed names is registered on another line (« Déjà inscrit … »), or a
    // namesake of his is (`homonyme`: « Homonyme : … »).
    QString refus;
    bool homonyme = false;
    formation equipes;
    formations_MT tours;
    tot_datac parties;
    // The registration lines after the change (INSCRIPTIONS as it will read).
    QList<QStringList> inscriptions;
    QList<fichiers_datac::MajChamps> maj;
    QList<fichiers_datac::fichier_valeur> fichiers;
};

// Type "1": the place takes the typed name and colour. A filled place
// changes name: the first registration line whose name is the old one takes
// the new name and colour, and the licence, club and bank name of the player
// it now names (identite_inscrite::apres_nom_tape): his own under his name
// corrected, the bank player of the name typed, or none. An empty place gains a player: a registration line
// numbered after the last one is added with the name and colour. Every game
// line where the team stands shows its new names. Nothing (`vide`) for an
// empty or unchanged name. CarreauError when INSCRIPTIONS cannot be read.
// `banques`: what the name typed is asked against, with the competition's
// reference bank.
Modification change_nom(const Contexte &c, const formation &equipes, const Place &place, const NomSaisi &saisi,
                        const identite_inscrite::BanquesDuNom &banques = {});

// Why the name `texte` typed at `place` is refused, `m` being its change
// (change_nom): a namesake registered on another line is told as the
// registration tells him, with how to add the other one, before the name's
// place in another team among the first `nb_noms` names (voir_si_figure_deja,
// « Déjà présent … »); then any other refusal of `m`. Empty: none.
QString refus_saisie(const formation &equipes, int nb_noms, const QString &texte, const Place &place,
                     const Modification &m);

// Type "2": the two places (of different teams) exchange name, colour and
// club; every game line of both teams shows their new names. The
// registrations do not change.
Modification inverse_noms(const Contexte &c, const formation &equipes, const Place &a, const Place &b);

// Whether the team at index `equipe` of a rotating mêlée is a doublette in
// every round (two names, the third place empty or holding `ajoute`), so
// that one player can be added to it.
bool peut_ajouter_MT(const formations_MT &tours, int equipe, const QString &ajoute = QString());

// Type "3", written at the hand-over: the team at index `equipe` of every
// round takes the name and colour as its third player, a registration line
// numbered after the last one is added, and in each round of line A the game
// of that round's team shows the three names.
Modification ajoute_nom_MT(const Contexte &c, const formations_MT &tours, int equipe, const NomSaisi &saisi,
                          const identite_inscrite::BanquesDuNom &banques = {});

// Stores a change as one (INSCRIPTIONS created when a line is added to a
// competition that has none). CarreauError when nothing was stored;
// reprise_concours::EcritureInachevee when the rows are stored and the team
// file is completed before the next change.
void enregistre(const QString &path_concours, const Modification &m);

} // namespace modification_composition
