#pragma once

#include "banks/lineAdherent.h"

#include <QList>
#include <QString>
#include <QStringList>

// What every line a bank takes in holds, whichever path brings it (the entry,
// the grid, the federation import, the workbook restore): a name that holds a
// letter or a digit under the character rule, a first name that does too or
// is empty (banks hold lines typed without one); and what every writer keeps,
// the start too: one line per player, a player being his licence and his
// name. A line already stored stays, whatever its name.
namespace un_joueur_une_ligne {

// The player a line is: its licence in its one form, its name and first name
// (trimmed, joined by a blank as every screen shows them) on their base
// letters, as every search compares them (cle_recherche.h: ÉMILE is EMILE,
// GROß is GROSS, İLHAN is ILHAN, ŒUVRE is OEUVRE, ﬁ is FI, D’ARC is D'ARC;
// がとう is not かとう); empty for a line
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

// Whether two names (or a registration's one texts of both names) are one
// name as cle_joueur compares them: on their base letters, without blanks
// around them. Where the players drawn are known by their names alone (the
// teams of a mêlée, the games' name change), such a name is the same player.
bool meme_nom_de_joueur(QStringView a, QStringView b);

// The one line of a player given on two lines: `plus_tard` with each of its
// empty fields taken from `avant` (the later line's value where both are
// filled), so that nothing either line held is lost.
lineAdherent fusionne(const lineAdherent &avant, const lineAdherent &plus_tard);

// Every player given on several lines of `banque` made one line, in the place
// of his last line, holding every filled field (fusionne). Returns how each
// merged player is named to the organizer (designation), in order.
QStringList fusionne_repetitions(banque_adherents &banque);

// Whether the line's name holds a letter or a digit, and its first name too
// unless it is empty under the rule.
bool nom_lisible(const lineAdherent &ligne);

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
// in order.
QList<int> lignes_remplacees(const banque_adherents &banque);

// The refusal of a save of `banque` when a player is on two of its lines
// (naming the lines); empty when it can be stored. Names are not looked at
// here: entries refuse them, and a stored line stays whatever its name.
QString refus(const banque_adherents &banque);

// Throws CarreauError with `refus` when it is not empty: the last check of
// every writer of the local bank.
void verifie(const banque_adherents &banque);

} // namespace un_joueur_une_ligne
