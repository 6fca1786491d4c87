#pragma once

#include "banks/lineAdherent.h"

#include <QList>
#include <QString>

// The search of the bank window: by name and first name, or by licence
// number, bringing the line found into view.
namespace recherche_banque {

// The subjects of the search: the grid column of what is searched.
constexpr int SUJET_NOM = 1;
constexpr int SUJET_LICENCE = 7;

struct Resultat
{
    QString texte; // as the result list shows it
    int position;  // the line in the bank
    int colonne;   // the cell that flashes: SUJET_NOM or SUJET_LICENCE
    friend bool operator==(const Resultat &, const Resultat &) = default;
};

// The subject that what is typed asks for, each time: a text beginning with
// a digit searches licences, any other text names; an empty text keeps
// `sujet`.
int sujet_du_texte(const QString &texte, int sujet);

// The lines found for `texte` (cle_cherchee: its search key without leading
// blanks, a blank ending it ending a word): by name, those whose name and first name, each without
// leading blanks, joined by one blank, begin with it on their base letters
// ("ET" finds ÉTIENNE, "COEUR" finds CŒUR; every line for an empty text); by
// licence, only for a text of more than 4 characters, those whose licence
// number without leading blanks begins with it. A result shows the player's
// name and first name and his licence (by licence: the licence first).
// Ordered by what is searched (names in the one order of names and first
// names, ordre_noms.h), then by position.
QList<Resultat> init_list_pour_recherche_nom(const banque_adherents &banque, const QString &texte, int sujet);

// The same search kept from key to key over one bank: each line's keys (of
// its name and first name, of its licence) and the order of its name are
// made once, as the search opens or at the first search that needs them,
// and made again only for a line whose name, first name or licence changed
// since (a line edited, added, deleted or sorted into another place). The
// results are those of init_list_pour_recherche_nom for the bank as it
// stands.
class Recherche
{
public:
    QList<Resultat> cherche(const banque_adherents &banque, const QString &texte, int sujet);
    // The keys of the names made beforehand, where a line needs them: as the
    // search opens, so that its first key costs what the others do.
    void prepare(const banque_adherents &banque);

private:
    // What a line's keys were made from, and what was made of it (empty
    // until a search needs it).
    struct Ligne
    {
        QString nom, prenom, licence;  // as the line held them
        QString nom_montre;            // name and first name, each without leading blanks, joined by one blank
        QString licence_montree;       // the licence without leading blanks
        QString cle_nom, cle_licence;  // their search keys
        QString ordre;                 // cle_ordre_nom_prenom
        bool vue = false; // made from a line at all
        bool cle_nom_faite = false, cle_licence_faite = false, ordre_fait = false;
    };
    // The line at `p` of the search's bank, made again where `l` differs.
    Ligne &a_jour(const lineAdherent &l, qsizetype p);
    static const QString &cle_du_nom(Ligne &l);

    QList<Ligne> m_lignes;
};

// Where the line at `position` comes into view: the first line drawn and
// the grid row of the line (the line stands on row 14 at most).
struct Vue
{
    int premiere;
    int rangee;
    friend bool operator==(const Vue &, const Vue &) = default;
};
Vue vue_pour(int position);

} // namespace recherche_banque
