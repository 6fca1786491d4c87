#pragma once

#include "banks/lineAdherent.h"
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

    // The player lines of the workbook, nothing when it does not exist.
    // Each line has one value per column up to the sheet's last used one,
    // and at least 23. Throws CarreauError, naming the problem, when the
    // file is not a readable workbook or its first row is not the bank's
    // titles.
    std::optional<banque_adherents> lecture_fichier_excel() const;

private:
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
// no workbook. Throws CarreauError when it cannot be read, its columns are
// not the bank's, or it holds no player (the bank is then left as it is).
std::optional<banque_adherents> recupere_fichier_EXCEL(const Paths &paths = Paths::current());

} // namespace classeur_banque
