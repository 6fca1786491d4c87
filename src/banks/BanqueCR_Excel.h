#pragma once

#include "banks/lineAdherent.h"
#include "banks/note_banques.h"
#include "common/Paths.h"

#include <QStringList>
#include <optional>

// The local bank as a workbook: one sheet, row 1 the 23 titles, then one row
// per player, columns A to W the fields 0 to 22. Written with libxlsxwriter,
// read back with classeur_xlsx.
class BanqueCR_Excel
{
public:
    static const QStringList &TITRES();
    static const QList<int> &LGS(); // column widths in characters

    // `banque`: the base name without extension ("banque localeCR");
    // `liste`: the lines to write (none to read).
    BanqueCR_Excel(const QString &banque, const banque_adherents &liste = {}, const Paths &paths = Paths::current());

    // The workbook in the workbook folder.
    QString chemin() const;

    // Writes the workbook (beside, then renamed over the old one, which
    // stays whole on any failure) and returns "OK EXCEL"; throws
    // CarreauError when it cannot be written.
    QString commandement();

    // Writes every line's fields 0 to 22: whole numbers as number cells,
    // everything else as text, never as a formula. Control characters that a
    // workbook cannot hold are left out of their text (said on the console).
    void ecriture();

    // What a restore brings back: the player lines, 23 fields each, and what
    // the organizer is told about the workbook (blank rows left out,
    // licences found twice, values left out).
    struct Restauration
    {
        banque_adherents lignes;
        QStringList rapport;
    };

    // The player lines of the workbook, nothing when it does not exist.
    // Cells are read as the bank holds them: licence, committee and club
    // numbers as their digits (a number cell with its leading zeros back),
    // birth dates as DD/MM/YYYY, whole numbers as whole numbers elsewhere;
    // control characters are left out. Throws CarreauError, naming the
    // problem (and the cell), when the file is not a readable workbook, its
    // first row is not the bank's titles, or a cell holds what the bank
    // cannot take as it stands.
    std::optional<Restauration> lecture_fichier_excel() const;

private:
    // A line that names the hidden sheet holding the bank's titles, to add
    // to the refusal of `feuille_lue`; empty when no hidden sheet holds them.
    QString feuille_de_la_banque_masquee(const QString &feuille_lue) const;

    QString m_banque;
    banque_adherents m_liste;
    Paths m_paths;
};

namespace classeur_banque {

// The base name of the local bank's workbook.
inline const QString BANQUE_LOCALE = QStringLiteral("banque localeCR");

// The save: "OK EXCEL", or CarreauError.
QString sauvegarde_sur_excel(const banque_adherents &banque, const Paths &paths = Paths::current());

// The lines of the local bank's workbook for a restore; nothing when there is
// no workbook. Throws CarreauError, saying that the bank is not changed, when
// it cannot be read (whatever the failure, memory included), its columns are
// not the bank's, or it holds no player.
std::optional<BanqueCR_Excel::Restauration> recupere_fichier_EXCEL(const Paths &paths = Paths::current());

// "Récupération de votre BANQUE LOCALE effectuée : 40 joueurs repris du
// classeur": what the organizer is told once a restore is saved.
QString restauration_effectuee(qsizetype nb_joueurs);

// A restore saved: what the organizer is told about the copy of an
// unreadable bank (empty when there was none), and the notes of the change,
// which the window removes once the organizer has seen them.
struct RestaurationEnregistree
{
    QString note;
    note_banques::Lot notes = note_banques::Lot::Aucun;
};

// Saves the restored lines as the local bank, with its name index and its
// card-mark memory, as one change. The workbook is the bank's backup: a bank
// file that cannot be read is first copied aside under a dated name, so that
// the restore repairs it and loses nothing. What the window says of the
// restore (how many players, the copy, the workbook's `rapport`) goes with the
// change and stays until the organizer has seen it
// (reprise_banques::notes_montrees()): a window closed or a program stopped
// before tells it at the next start. Throws CarreauError, the bank file then
// as it was.
RestaurationEnregistree enregistre_restauration(const banque_adherents &lignes, const QStringList &rapport = {},
                                                const Paths &paths = Paths::current());

// What the window says of a restore saved: restauration_effectuee(), then
// the copy of an unreadable bank (`note`) and the workbook's `rapport`.
QString message_restauration(qsizetype nb_joueurs, const QString &note, const QStringList &rapport);

} // namespace classeur_banque
