#pragma once

#include "banks/lineAdherent.h"
#include "common/Paths.h"

#include <QString>
#include <QStringList>
#include <optional>

// The rules of the entry row of the bank window, where a new player is typed
// column by column (1 name to 10 card year), each Return checking the value
// of its column.
namespace saisie_adherent {

// The year check: `an` without its surrounding blanks is accepted when it is
// empty or made of exactly 4 digits; an accepted value becomes `dtDatetime`,
// the card year proposed to the next players.
bool verifie_annee_reprise(const QString &an, QString &dtDatetime);

// The value of a column of the entry row once checked (a birth date that is
// a day of the calendar, in its stored form; a licence in its one form
// (forme_licence.h); a committee and a club number in their 3 and 4 digits;
// the text under the bank's character rule); nothing when it is refused. An
// empty birth date, licence, committee or club number is admitted.
std::optional<QString> valeur_admise(int colonne, const QString &tapee, QString &dtDatetime);

// The position of the first line holding the same player as `nom` and
// `prenom` (each trimmed and in capitals, joined by one blank, against the
// same key of every line), the line at `indW` being skipped; nothing when
// there is none.
std::optional<int> voir_si_nom_prenom_deja_inscrit(const banque_adherents &banque, const QString &nom,
                                                   const QString &prenom, std::optional<int> indW = std::nullopt);

// The position of the first line holding the licence `licence` (each side
// in its one form; an empty licence is nobody's), the line at `indW`
// skipped: a licence belongs to one line of a bank.
std::optional<int> voir_si_licence_deja_prise(const banque_adherents &banque, const QString &licence,
                                              std::optional<int> indW = std::nullopt);
// The message of a licence refused so, naming its holder.
QString message_licence_deja_prise(const banque_adherents &banque, int position);

// The switches of the window's menus that the entry follows.
struct OptionsSaisie
{
    bool clubauto = true;          // CLUB auto: the club is the organizing club's
    bool racourci_clavier = false; // Raccourci Saisie: the line completes without the number columns
    QString nom_logo;              // the organizing club's display name
};

// What a Return in the entry field leads to.
struct SuiteReturn
{
    enum Genre {
        Refus,     // nothing changes, the field keeps its text
        Colonne,   // the field moves to `colonne`, holding `texte_WN`
        Doublon,   // the name and first name, or the licence (`message`), are those of line `position`
        Completion // the row is complete: its cells make the new line
    };
    Genre genre = Refus;
    int colonne = 0;
    QString texte_WN;
    int position = -1;
    QString message; // a licence refused: says whose it is
};

// Return in the entry field standing in `colonne` with the text `texte`.
// `cellules` are the 12 cells of the entry row (0 its rank): an accepted value
// is written in capitals into the cell of its column, and the club cell
// (CLUB auto) and the card-year cell are filled as the row goes on.
SuiteReturn Return_WN(int colonne, const QString &texte, QStringList &cellules, QString &dtDatetime,
                      const banque_adherents &banque, const OptionsSaisie &options);

// The new line of a completed entry row: fields 0 to 11 from its 12 cells,
// 12 to 19 empty, row colour "ivory", card-year colour "grey20" and the
// player code (empty when the birth date gives none): 23 fields.
lineAdherent ligne_saisie(const QStringList &cellules);

// The file kept for each player typed: <data root>/bk_locale/nom_prenom/<name
// and first name>, holding the line. The name is written as a file name that
// no other name gives (nom_fichier_injectif): two players never share a file.
// The folders bk_locale/nom_prenom and bk_generale/nom_prenom are made when
// missing. Throws CarreauError when the file cannot be written.
void enregistre_fiche_joueur(const lineAdherent &ligne, const Paths &paths = Paths::current());
QString chemin_fiche_joueur(const lineAdherent &ligne, const Paths &paths = Paths::current());

} // namespace saisie_adherent
