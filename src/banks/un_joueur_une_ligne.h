#pragma once

#include "banks/lineAdherent.h"
#include "banks/noms_des_clubs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What every line typed or taken from the federation's export holds: a name
// that holds a letter or a digit under the character rule, a first name that
// does too or is empty (banks hold lines typed without one); and what every
// writer keeps, the start too: one line per player, a player being his
// licence and his name. A line already stored stays, whatever its name: the
// start, the import (the lines it keeps beside the export) and the restore of
// the bank's own workbook keep it.
namespace un_joueur_une_ligne {

// The player a line is: its licence in its one form, its name and first name
// (trimmed, joined by a blank as every screen shows them) on their base
// letters, as every search compares them (cle_recherche.h: ÉMILE is EMILE,
// GROß is GROSS, İLHAN is ILHAN, ŒUVRE is OEUVRE, ﬁ is FI, D’ARC is D'ARC;
// がとう is not かとう), a first name without a letter or a digit (« - », « ? »,
// a placeholder an earlier version stored) being no first name; empty for a line
// without a licence (such lines are told apart by nothing but their names,
// and stay as they are). A registered player, whose one text holds both
// names, is keyed with that text as `nom` and an empty `prenom`. The one
// answer to "are these two lines one player", for every path: the entry, the
// grid, the federation import, the workbook restore, the start and the
// registrations.
QString cle_joueur(const lineAdherent &ligne);
QString cle_joueur(QStringView licence, QStringView nom, QStringView prenom);

// Whether two lines are one player: the same licence and the same names on
// their base letters. Two lines without a licence are never one player here.
bool meme_joueur(const lineAdherent &a, const lineAdherent &b);

// What a federation import makes of the players of `avant` (the bank it
// replaces, or its card-mark memory) in `apres`, the one reading of the marks
// it gives back and of the players it says left.
struct JoueursApresImport
{
    // For each line of `apres`, the line of `avant` it is: the line of the
    // same player (cle_joueur); else, where a licence holds one player in
    // `avant` and one in `apres` and their birth dates agree (the same date,
    // or one of them has none), that one whatever his new spelling (the
    // federation corrected his name); where the licence holds several
    // players before or after, the one new player under it born the same day
    // as a player before who is nobody after, their names sharing a word,
    // when no other such player before may be he; -1 for none (a line
    // without a licence, a newcomer). Birth dates are compared as the days
    // they name; one that names none (00/00/0000) is none.
    QList<int> memes;
    // The lines of `avant` (in order) that no line of `apres` surely is, but
    // that a line of `apres` may be: a player under the same licence who is
    // nobody of `avant`, born the same day or of a birth date one of them
    // lacks, where the licence holds several players before or after. The
    // import cannot tell which line he became: he has not surely left, and
    // his marks go to nobody. Every other line of `avant` with a licence that
    // no line of `apres` is has left.
    QList<int> incertains;
};
JoueursApresImport joueurs_apres_import(const banque_adherents &avant, const banque_adherents &apres);

// A name (or a registration's one text of both names) as a registration
// compares it with another: its key on base letters (cle_recherche.h), every
// punctuation sign but the apostrophe and the dash read as a blank, without
// blanks around it. A stray dot, comma or semicolon makes no other name
// (« DUPONT JEAN. », « DUPONT, JEAN » and « DUPONT JEAN; » are DUPONT JEAN);
// « DUPONT-JEAN » and « D'ARC » keep their signs. The key the name indexes
// and cle_joueur store stays the search key itself.
QString cle_nom_de_joueur(QStringView nom);

// Whether the name `texte` has `cle` (a cle_nom_de_joueur) for its key; a
// plain ASCII name without such a sign is compared without making its key.
bool a_pour_nom_de_joueur(QStringView texte, const QString &cle);

// Whether two names (or a registration's one texts of both names) are one
// name: the same cle_nom_de_joueur. The one comparison of names of the
// registrations: a name typed kept as the player it named, and a name
// refused as a player registered already (the registration, the teams of a
// mêlée, the games' name change), where players are known by their names.
bool meme_nom_de_joueur(QStringView a, QStringView b);

// The one rule of every merge of a player's rows (the start, the federation
// import, the lines it keeps beside the export, the workbook restore): for
// his `nb_rangees` rows, from the oldest, of `nb_champs` fields (places of
// champ_adherent), `valeur(r, champ)` being what row r holds there, the row
// each field of his one line is taken from. Each field comes from the latest
// row that fills it, so that nothing a row held is lost. The committee, the
// club number and the club's name name one club together: where his rows
// agree on it (no field that two rows give differs; the numbers compared in
// their digits, 42 being 0042, the name on its base letters) they fill each
// other field by field. Where they disagree, each row with the rows that
// surely go with it (they agree with it and with one another, and with none
// of the rows that disagree with it) names a club once they give its
// committee and its number, as recently as the older of the latest rows
// giving each; the club named the latest is his, its fields from those rows
// alone (without one named: the latest of the rows that give the most of the
// three, with the rows that surely go with it). The line never names a club
// made of two, and a club given on split rows is a club named.
QList<int> origines(int nb_rangees, int nb_champs, const std::function<QString(int, int)> &valeur);

// The one line of a player given on the lines `lignes`, from the oldest
// (origines): the latest line with the fields that others fill taken from
// them; a club name still empty then is the one `clubs` gives his club.
lineAdherent fusionne(const QList<lineAdherent> &lignes, const NomsDesClubs &clubs = NomsDesClubs());

// Every player given on several lines of `banque` made one line (fusionne),
// in the place of his latest line. Lines are the older the earlier they come,
// except the last `nb_rendues`, lines given back from an earlier version's
// file at the start, which are older than all the others. Returns how each
// merged player is named to the organizer (designation), in the order of his
// first line.
QStringList fusionne_repetitions(banque_adherents &banque, qsizetype nb_rendues = 0,
                                 const NomsDesClubs &clubs = NomsDesClubs());

// "licence 01234567" or "sans licence", with the name: how a line set aside
// is named to the organizer.
QString designation(const lineAdherent &ligne);

// The first `nb` of `qui` joined by commas, then how many others: the lines
// a note names.
QString cites(const QStringList &qui, int nb);

// A note on the lines `qui` names: `modele` with its two lowest placeholders
// filled by how many they are, then cites(qui, nb).
QString note_lignes(const QString &modele, const QStringList &qui, int nb);

// The positions of the lines that a later line of the same player replaces,
// in order (lines later as fusionne_repetitions says).
QList<int> lignes_remplacees(const banque_adherents &banque, qsizetype nb_rendues = 0);

// The refusal of a save of `banque` when a player is on two of its lines
// (naming the lines); empty when it can be stored. Names are not looked at
// here: entries refuse them, and a stored line stays whatever its name.
QString refus(const banque_adherents &banque);

// Throws CarreauError with `refus` when it is not empty: the last check of
// every writer of the local bank.
void verifie(const banque_adherents &banque);

} // namespace un_joueur_une_ligne
