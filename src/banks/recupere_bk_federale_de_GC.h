#pragma once

#include "banks/lineAdherent.h"
#include "banks/noms_des_clubs.h"
#include "banks/note_banques.h"
#include "common/Paths.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

// The import of the federation's licensee export into the federal and local
// banks.

// The progress bar: this many cells.
constexpr int nb_lb_case_slider = 90;
// Called as the import goes: the first `nb_cases` cells are lit ("blue"), the
// others empty ("ivory"); the window redraws the bar.
using ProgressionImport = std::function<void(int nb_cases)>;

// A field of the export longer than this refuses its line.
constexpr int LONGUEUR_MAX_CHAMP_EXPORT = 100;
// An export of more lines than this (five times a whole federation) is
// refused before it is read: the import's memory stays bounded.
constexpr qsizetype NB_MAX_LIGNES_EXPORT = 1500000;
// The most players the local bank takes from an export, as many as a bank
// restored from its workbook.
constexpr int NB_MAX_LOCAUX = 50000;

struct RapportImport
{
    int nb_licencies = 0;          // kept rows, the federal bank's lines
    int nb_locaux = 0;             // the new local bank's lines
    int nb_lignes_incompletes = 0; // rows with too few fields, left out
    // Players given on several rows (the same licence and name), each made
    // one line: their licences, each once, in the order of their first row,
    // and the rows that went into another.
    QStringList licences_fusionnees;
    int nb_lignes_fusionnees = 0;
    // Players of the old local bank kept beside the export (without a
    // committee) that were on several lines, each made one line: how each
    // is named (un_joueur_une_ligne::designation).
    QStringList joueurs_reunis;
    // Players of the export whose row gives their club without its name,
    // which neither the federation's club list nor the banks replaced give,
    // though those banks gave them one (of another club): how each is named
    // (un_joueur_une_ligne::designation). His line has no club name.
    QStringList clubs_sans_nom;
    // The files the import replaces that were read for those names and could
    // not be (noms_clubs_repris::NomsRepris::illisibles): the licence lookup,
    // then the federal bank read in its place.
    QStringList fichiers_illisibles;
    int nb_licences_en_double = 0; // kept lines whose licence an earlier kept line of another player has
    // Those licences, that different players share, each once, in the order
    // of their first row: every player keeps his line, the lookup holds the
    // last row of each licence.
    QStringList licences_en_double;
    QList<int> lignes_malformees;   // lines (from 1) with a quote left open, left out
    QList<int> lignes_trop_longues; // lines with a field over LONGUEUR_MAX_CHAMP_EXPORT characters, left out
    int nb_lignes_nettoyees = 0;    // kept rows whose control characters were removed
    // Rows left out because their name or first name holds no letter or
    // digit: each named by its licence ("ligne <n>" without one).
    QStringList lignes_sans_nom;
    // The lines of the previous local bank that the new one no longer holds,
    // in their former order, one each (namesakes included): trimmed name, a
    // blank, trimmed first name and the licence in brackets, or
    // "(sans licence)".
    QStringList joueurs_partis;
    // The players of the previous local bank, named alike, whom a new line
    // under their licence may be though the import cannot tell
    // (un_joueur_une_ligne::joueurs_apres_import): neither said gone nor
    // given back their marks.
    QStringList joueurs_incertains;
    // Those of them typed with a committee number and no licence: only the
    // lines without a committee are kept from the old bank, so they leave;
    // the message says why.
    int nb_saisis_sans_licence = 0;
    // The lines of the message that say why, when there are some.
    static constexpr int NB_LIGNES_SANS_LICENCE = 3;
    int nb_lignes_sans_licence() const { return nb_saisis_sans_licence > 0 ? NB_LIGNES_SANS_LICENCE : 0; }

    // What the organizer is told besides the new bank, one sentence a line;
    // empty when every row was read and every player stayed. The names of the
    // players that left follow their count, six a line, the first sixty;
    // or as `noms`, when given, lays them out. The count of the licences found on several
    // rows by different players is followed by what `liste_licences` says
    // of their list, if given.
    QString message() const;
    QString message(const std::function<QString(const QStringList &)> &noms,
                    const std::function<QString(const QStringList &)> &liste_licences = {}) const;
};

struct ResultatImport
{
    banque_adherents bk_locale; // the new local bank, as written
    RapportImport rapport;
    // Not empty when some files of the import are not in place yet (a full
    // disk): they will be at the next start. Says so to the organizer.
    QString inacheve;
    // The report kept with the change, which the window removes once the
    // organizer has seen it.
    note_banques::Lot notes = note_banques::Lot::Aucun;
};

struct SaisieImport
{
    QString num_comite; // 3 digits
    QString num_club;   // 4 digits
    int annee_courante = QDate::currentDate().year();
    // The card-mark memory is first made again from the stored local bank
    // (its roles and marks as they stand, set by hand included) and written
    // with the import's files, as one change; otherwise the stored memory is
    // read as it is.
    bool coches_de_la_banque = false;
    // The federation's club list, read with the export: a player's rows
    // merged into a line without a club name take the one it gives his club.
    NomsDesClubs clubs{};
};

// The import proper, from the text of the export (UTF-8, or Windows-1252 when
// it is not valid UTF-8; RFC 4180 quoting, a quoted field holding a line
// break read as LecteurCsv reads it, its break a blank):
// - the federal bank: every kept row's line, sorted by its values as texts;
// - one line per player (un_joueur_une_ligne::cle_joueur): the rows of a
//   player given on several rows made one at the place of his last, holding
//   every filled value (un_joueur_une_ligne::origines: the later row's where
//   several are filled, his committee, club and club name one club that his rows give);
// - a row alone or a merged one that gives its club without its name: the
//   name `saisie.clubs` gives that club, else the one the stored local bank
//   or licence lookup gave that licence for that club (noms_clubs_repris.h);
//   one left without it that they gave another club's name is reported, as
//   is a lookup that could not be read;
// - the licence lookup: licence in capitals to the line both banks hold for
//   that player (merged or given his club's name alike), the later of two
//   players sharing a licence winning (both stay in the federal bank);
// - the local bank: the lines whose (committee, club) pair is the one typed or
//   the pair of a line of the stored local bank, with the stored lines without
//   committee whatever their names (rank emptied; one the export gives again
//   is not kept twice), sorted; then each line found in the card-mark
//   memory (as its player; reprend_coches) takes its role
//   (field 5) and card mark (field 11) from there, rank emptied;
// - the name indexes: federal and local from those banks, general empty;
// - the local bank's name lookup, and the card-mark memory when
//   `saisie.coches_de_la_banque`.
// Control characters are removed from every field; a line with a quote left
// open or a field longer than LONGUEUR_MAX_CHAMP_EXPORT is left out, and
// counted in the report with the players that leave the local bank.
// Every file is written beside the old one and all are swapped in at the end:
// on any failure (a stored file unreadable, a file unwritable, an export that
// holds no licensee of the current year or later, too many lines or local
// players, memory running out) nothing has changed and CarreauError is thrown.
// Once they are in place, the federal bank is recorded as one line per player
// under today's rule and the name indexes as checked (banque_sous_la_regle.h,
// reprise_banques.h): the next start reads none of them.
ResultatImport recupere_bk_federale_de_GC(const QByteArray &export_csv, const SaisieImport &saisie,
                                          const ProgressionImport &progression = {},
                                          const Paths &paths = Paths::current());
