/*
 * Saves the local player bank to an xlsx workbook and reads such a workbook back for a restore.
 * Writing goes through libxlsxwriter into a temporary folder: a title row from TITRES(), then one
 * row per line. The finished file is then put in place by ecriture_atomique. Reading first checks
 * that row 1 holds the bank's titles. LectureRestauration then turns each later row into a line
 * and gathers notes on the rows left out, the rows of one player are merged, and the lines come
 * back with their report. The classeur_banque functions wrap both directions for the local bank
 * and turn read failures into CarreauError messages.
 */
#include "banks/BanqueCR_Excel.h"

#include "banks/caracteres_banque.h"
#include "banks/classeur_xlsx.h"
#include "banks/ecriture_atomique.h"
#include "banks/fichiers_banque.h"
#include "banks/forme_licence.h"
#include "banks/un_joueur_une_ligne.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "common/FichierEndommage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr lxw_color_t ROUGE = 0xFF0000;
constexpr lxw_color_t NOIR = 0x000000;

// Columns B, C and G keep the general alignment.
bool alignement_general(int colonne)
{
    // Apart from the title row, every other column gets the centered format in ecriture.
    return colonne == champ_adherent::nom || colonne == champ_adherent::prenom || colonne == champ_adherent::Nom_Club;
}

// Each call adds a new format to the workbook, which owns it until workbook_close. Every format
// uses a 12-point font, and `centre` adds both horizontal and vertical centering.
lxw_format *format(lxw_workbook *classeur, lxw_color_t couleur, bool centre)
{
    lxw_format *f = workbook_add_format(classeur);
    format_set_font_size(f, 12);
    format_set_font_color(f, couleur);
    format_set_font_extend(f);
    if (centre) {
        format_set_align(f, LXW_ALIGN_CENTER);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    }
    return f;
}

// The text without the control characters XML 1.0 cannot hold (tab and line
// breaks stay).
QString texte_ecrivable(const QString &texte, int ligne, int colonne)
{
    // Keeps characters from U+0020 up, plus tab, LF and CR, and drops U+FFFE and U+FFFF. Every
    // other character below U+0020 is removed.
    QString propre;
    propre.reserve(texte.size());
    for (const QChar c : texte)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            if (c.unicode() != 0xFFFE && c.unicode() != 0xFFFF)
                propre.append(c);
    if (propre.size() != texte.size())
        qWarning("Classeur : caractères de contrôle retirés de la ligne %d, colonne %d", ligne + 1, colonne + 1);
    return propre;
}

void verifie(lxw_error erreur, const QString &quoi)
{
    // Turns any libxlsxwriter error into a CarreauError carrying `quoi` (a column title, a row or
    // the closing step) and the library's text for that code.
    if (erreur != LXW_NO_ERROR)
        throw CarreauError(QStringLiteral("Le classeur n'a pas pu être écrit (%1 : %2).")
                               .arg(quoi, QString::fromUtf8(lxw_strerror(erreur))));
}

} // namespace

const QStringList &BanqueCR_Excel::TITRES()
{
    // Index c is both column c and field c. ecriture and the restore both use TITRES().at(c) for c
    // below champ_adherent::NB, so this order must follow the field numbering. On restore the
    // comparison is trimmed and case-insensitive.
    static const QStringList titres{
        QStringLiteral("Rang"),    QStringLiteral("Nom"),     QStringLiteral("Prénom"),   QStringLiteral("Naissance"),
        QStringLiteral("Sexe"),    QStringLiteral("TouP"),    QStringLiteral("Nom_Club"), QStringLiteral("Licence"),
        QStringLiteral("CD"),      QStringLiteral("N°_club"), QStringLiteral("Reprise"),  QStringLiteral("ILi"),
        QStringLiteral("r13"),     QStringLiteral("r14"),     QStringLiteral("r15"),      QStringLiteral("r16"),
        QStringLiteral("r17"),     QStringLiteral("r18"),     QStringLiteral("r19"),      QStringLiteral("r20"),
        QStringLiteral("bg_case"), QStringLiteral("fg_reprise"), QStringLiteral("LicenceCR")};
    return titres;
}

const QList<int> &BanqueCR_Excel::LGS()
{
    // One width per title, in the same order as TITRES(). ecriture reads LGS().at(c) for every
    // column, so both lists need at least champ_adherent::NB entries.
    static const QList<int> largeurs{7, 35, 35, 12, 4, 4, 50, 12, 6, 8, 8, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8, 8, 18};
    return largeurs;
}

BanqueCR_Excel::BanqueCR_Excel(const QString &banque, const banque_adherents &liste, const Paths &paths)
    : m_banque(banque), m_liste(liste), m_paths(paths)
{
}

// The name is m_banque with ".xlsx" appended, e.g. "banque localeCR.xlsx" for BANQUE_LOCALE.
QString BanqueCR_Excel::chemin() const { return cheminJoint(m_paths.excel(), m_banque + QStringLiteral(".xlsx")); }

QString BanqueCR_Excel::commandement()
{
    // Any failure of ecriture propagates as an exception, so "OK EXCEL" is returned only after the
    // file has been put in place.
    ecriture();
    return QStringLiteral("OK EXCEL");
}

void BanqueCR_Excel::ecriture()
{
    // The draft is built in a fresh temporary folder, so the existing workbook is touched only by
    // the final ecriture_atomique. The folder and the draft go away when `dossier` leaves scope,
    // after their bytes have been read.
    QTemporaryDir dossier;
    if (!dossier.isValid())
        throw CarreauError(QStringLiteral("Le classeur n'a pas pu être écrit : pas de dossier temporaire."));
    const QString provisoire = dossier.filePath(QStringLiteral("classeur.xlsx"));
    // encodeName gives the path in the file system's encoding, since libxlsxwriter takes a C
    // string. A null workbook means the library could not start one.
    lxw_workbook *classeur = workbook_new(QFile::encodeName(provisoire).constData());
    if (!classeur)
        throw CarreauError(QStringLiteral("Le classeur n'a pas pu être créé."));
    lxw_worksheet *feuille = workbook_add_worksheet(classeur, nullptr);
    lxw_format *titre = format(classeur, ROUGE, true);
    lxw_format *centre = format(classeur, NOIR, true);
    lxw_format *general = format(classeur, NOIR, false);
    // From here on, any throw closes the workbook before rethrowing, so its memory and formats are
    // released. Whatever draft that leaves is discarded with the temporary folder.
    try {
        for (int c = 0; c < champ_adherent::NB; ++c) {
            // Sets the column widths and writes the red, centered titles on row 0, one column per
            // field.
            verifie(worksheet_set_column(feuille, lxw_col_t(c), lxw_col_t(c), LGS().at(c), nullptr), TITRES().at(c));
            verifie(worksheet_write_string(feuille, 0, lxw_col_t(c), TITRES().at(c).toUtf8().constData(), titre),
                    TITRES().at(c));
        }
        for (int n = 0; n < m_liste.size(); ++n) {
            const lineAdherent &ligne = m_liste.at(n);
            for (int c = 0; c < champ_adherent::NB; ++c) {
                lxw_format *f = alignement_general(c) ? general : centre;
                // Row 0 holds the titles, so line n goes to zero-based row n + 1. The error text
                // names it as row n + 2, as a spreadsheet shows it.
                const auto r = lxw_row_t(n + 1);
                // A field becomes a number cell only when it is marked whole and holds a value.
                // Everything else, empty fields included, is written as a string, so a licence
                // stored as "01234567" keeps its leading zero.
                if (ligne.estEntier(c) && ligne.entier(c)) {
                    verifie(worksheet_write_number(feuille, r, lxw_col_t(c), double(*ligne.entier(c)), f),
                            QStringLiteral("ligne %1").arg(n + 2));
                } else {
                    // Control characters are stripped per cell before the UTF-8 conversion.
                    // `texte` keeps the buffer alive while write_string reads it.
                    const QByteArray texte = texte_ecrivable(ligne.valeur(c), n + 1, c).toUtf8();
                    verifie(worksheet_write_string(feuille, r, lxw_col_t(c), texte.constData(), f),
                            QStringLiteral("ligne %1").arg(n + 2));
                }
            }
        }
    } catch (...) {
        workbook_close(classeur);
        throw;
    }
    // Closing is the step that actually produces the xlsx file, so its error is checked too. Only
    // a closed, complete draft is read back and written over chemin().
    verifie(workbook_close(classeur), QStringLiteral("fermeture"));
    ecriture_atomique(chemin(), ValueFile::readAll(provisoire));
}

namespace {

using classeur_xlsx::Cellule;

// The digits a number written by a spreadsheet keeps for sure: beyond 15
// significant digits the program rounds them.
constexpr double ENTIER_EXACT_MAX = 1e15;
// How many rows a note of the restore names.
constexpr int NUMEROS_CITES = 10;

// Examples: 1234.0 passes; 12.5 fails on floor; 1e15 fails on the bound; NaN fails since it never
// equals itself. Negative whole numbers pass, so callers test the sign themselves.
bool entier_exact(double d) { return std::floor(d) == d && std::abs(d) < ENTIER_EXACT_MAX; }

// The width the bank gives a number: the leading zeros a number cell lost.
int largeur_numero(int colonne)
{
    // Examples: a club number typed as 12 in a number cell comes back as "0012", and a licence
    // 1234567 as "01234567". The width is a minimum: rightJustified does not cut longer digit
    // strings.
    switch (colonne) {
    case champ_adherent::Licence:
        return 8;
    case champ_adherent::Num_comite:
        return 3;
    case champ_adherent::Num_club:
        return 4;
    default:
        return 0;
    }
}

// LicenceCR counts as a number column with width 0, so its digits are kept without padding.
bool colonne_de_numero(int colonne) { return largeur_numero(colonne) > 0 || colonne == champ_adherent::LicenceCR; }

// In these columns, whole numbers are read back as their digits in text, not as whole-number
// fields.
bool colonne_de_texte(int colonne)
{
    return colonne == champ_adherent::nom || colonne == champ_adherent::prenom || colonne == champ_adherent::Sexe
        || colonne == champ_adherent::TouP || colonne == champ_adherent::Nom_Club;
}

// Up to 15 significant digits, the same precision ENTIER_EXACT_MAX relies on; e.g. 0.1 reads "0.1"
// rather than its binary expansion.
QString nombre_lu(double d) { return QString::number(d, 'g', 15); }

// "3, 5, 8" or "3, 5, 8, …" past the rows a note names.
QString numeros(const QList<int> &lignes, int total)
{
    QStringList textes;
    for (const int n : lignes)
        textes.append(QString::number(n));
    // Example: rows 3, 5, 8 with a total of 12 give "3, 5, 8, …". The ellipsis is added only when
    // more rows were counted than kept.
    return textes.join(QStringLiteral(", ")) + (total > lignes.size() ? QStringLiteral(", …") : QString());
}

// Rows named by a note: the first ones, and how many there are.
struct Releve
{
    QList<int> lignes;
    int total = 0;
    // Only the first NUMEROS_CITES rows are kept for the text, but `total` counts every call. For
    // example, 14 blank rows keep the first 10 and a total of 14.
    void ajoute(int ligne)
    {
        if (lignes.size() < NUMEROS_CITES)
            lignes.append(ligne);
        ++total;
    }
};

// Reads a restored sheet row by row and collects everything the organizer must be told: blank,
// nameless, too long and repeated rows, licences found more than once, values past the last
// column, stripped control characters and hidden sheets. A cell the bank cannot take throws
// through refus(), which stops the whole restore.
class LectureRestauration
{
public:
    // Only the file name, not the full path, goes into the refusals.
    explicit LectureRestauration(const QString &chemin) : m_fichier(QFileInfo(chemin).fileName()) {}

    enum Sorte { Joueur, Vide, Refusee };

    // One row's player line: a player, a row that holds nothing for the
    // bank, or one that a bank can't hold (noted, left out): without a name
    // or a first name, or with one longer than a card carries. A name
    // without a letter, a placeholder first name (« - », « ? ») are players
    // a bank holds, and its workbook gives them back.
    Sorte ligne(const classeur_xlsx::Ligne &rangee, lineAdherent &sortie)
    {
        // The line is reset to champ_adherent::NB empty fields first, so a short row leaves its
        // trailing fields empty and nothing remains from a previous row.
        sortie = lineAdherent(champ_adherent::NB);
        // `vide` stays true while every text cell is blank after trimming; any number or date cell
        // makes the row non-blank. `retires` is set by texte_pour_banque when it strips
        // characters.
        bool vide = true;
        bool retires = false;
        for (int c = 0; c < rangee.cellules.size(); ++c) {
            const Cellule &cel = rangee.cellules.at(c);
            if (cel.type == Cellule::Texte) {
                QString texte = texte_pour_banque(cel.texte, &retires);
                // A name and a first name as the start keeps them: the bank's
                // own come back whole, and a later start rewrites none.
                if (c == champ_adherent::nom || c == champ_adherent::prenom)
                    texte = nom_garde_pour_banque(cel.texte);
                // Name and first name still go through texte_pour_banque before being replaced, so
                // control characters in them are still flagged.
                sortie.met(c, texte);
                vide = vide && texte.trimmed().isEmpty();
            } else if (cel.type != Cellule::Vide) {
                valeur(rangee.numero, c, cel, sortie);
                vide = false;
            }
        }
        // Stripped characters are noted even for a row that then turns out blank or refused.
        if (retires)
            m_controles.ajoute(rangee.numero);
        // A licence written without its leading zero, or in other digits, is
        // the same licence.
        const QString licence = sortie.valeur(champ_adherent::Licence);
        // The licence is put in form before any check, so the value stored and the one later keyed
        // in m_licences are the same.
        if (!licence.isEmpty() && !licence_deja_en_forme(licence))
            sortie.met(champ_adherent::Licence, licence_en_forme(licence));
        // A blank row returns before any other note, so it is neither refused nor counted as past
        // the columns. The caller decides whether it is reported.
        if (vide)
            return Vide;
        // A row is refused here only when both name and first name are blank after trimming; a row
        // with one of them filled goes on to the length check.
        if (sortie.valeur(champ_adherent::nom).trimmed().isEmpty() && sortie.valeur(champ_adherent::prenom).trimmed().isEmpty()) {
            m_sans_nom.ajoute(rangee.numero);
            return Refusee;
        }
        // Lengths are measured after trimming, so surrounding spaces never push a name over
        // LONGUEUR_MAX_NOM.
        if (sortie.valeur(champ_adherent::nom).trimmed().size() > LONGUEUR_MAX_NOM
            || sortie.valeur(champ_adherent::prenom).trimmed().size() > LONGUEUR_MAX_NOM) {
            m_trop_longs.append(designation(sortie, rangee.numero));
            return Refusee;
        }
        // Cells beyond the bank's columns are noted only for rows kept as players.
        if (rangee.hors_colonnes > 0)
            m_hors_colonnes.ajoute(rangee.numero);
        return Joueur;
    }

    // A row that repeats the player of a later row (same licence, same name
    // on its base letters): merged into that later one.
    void repetee(const lineAdherent &joueur, int ligne) { m_repetees.append(designation(joueur, ligne)); }

    // rapport() uses the chosen sheet to name the hidden sheets that were passed over.
    void feuille(const classeur_xlsx::FeuilleChoisie &choisie) { m_feuille = choisie; }

    // The reader calls this for each row in the gap between two non-blank rows.
    void vide(int ligne) { m_vides.ajoute(ligne); }

    // The licence of a row kept, with the name the row gives.
    void licence(const lineAdherent &joueur, int ligne)
    {
        // Blank licences are not recorded, so players without a licence never appear as
        // duplicates.
        const QString licence = joueur.valeur(champ_adherent::Licence).trimmed();
        if (!licence.isEmpty())
            m_licences[licence].append({ligne, cle_nom_prenom_nette(joueur).trimmed()});
    }

    // Notes come in a fixed order: blank rows, licences found more than once, values past column
    // W, rows without a name, names too long, repeated rows, stripped control characters, hidden
    // sheets. Each note appears only when its list or count is not empty.
    QStringList rapport() const
    {
        QStringList notes;
        if (m_vides.total > 0)
            notes.append(m_vides.total == 1
                             ? QStringLiteral("1 ligne vide du classeur n'est pas reprise : ligne %1.").arg(m_vides.lignes.first())
                             : QStringLiteral("%1 lignes vides du classeur ne sont pas reprises : lignes %2.")
                                   .arg(m_vides.total)
                                   .arg(numeros(m_vides.lignes, m_vides.total)));
        // A licence is a double when more than one kept line carries it. Each double is paired
        // with the first row recorded for it, so sorting the pairs orders the notes by that row,
        // then by licence.
        QList<QPair<int, QString>> doubles;
        for (auto it = m_licences.cbegin(); it != m_licences.cend(); ++it)
            if (it.value().size() > 1)
                doubles.append({it.value().first().first, it.key()});
        std::sort(doubles.begin(), doubles.end());
        // Example: licence X on rows 5 and 9 gives "La licence X figure 2 fois, lignes 5 (…), 9
        // (…)". At most NUMEROS_CITES licences are detailed, each with at most NUMEROS_CITES rows,
        // and the remaining licences are counted afterwards.
        for (int i = 0; i < doubles.size() && i < NUMEROS_CITES; ++i) {
            const QList<QPair<int, QString>> &lignes = m_licences.value(doubles.at(i).second);
            // Each row named by its number and its player, as the grid names
            // the holder of a licence.
            QStringList qui;
            for (qsizetype k = 0; k < lignes.size() && k < NUMEROS_CITES; ++k)
                qui.append(QStringLiteral("%1 (%2)").arg(lignes.at(k).first).arg(lignes.at(k).second));
            if (lignes.size() > NUMEROS_CITES)
                qui.append(QStringLiteral("…"));
            notes.append(QStringLiteral("La licence %1 figure %2 fois, lignes %3 : les %2 joueurs sont repris.")
                             .arg(doubles.at(i).second)
                             .arg(lignes.size())
                             .arg(qui.join(QStringLiteral(", "))));
        }
        if (doubles.size() > NUMEROS_CITES)
            notes.append(QStringLiteral("… et %1 autres licences en double.").arg(doubles.size() - NUMEROS_CITES));
        if (m_hors_colonnes.total > 0)
            notes.append(QStringLiteral("Les valeurs au-delà de la colonne W (LicenceCR) ne sont pas reprises : lignes %1.")
                             .arg(numeros(m_hors_colonnes.lignes, m_hors_colonnes.total)));
        if (m_sans_nom.total > 0)
            notes.append(m_sans_nom.total == 1
                             ? QStringLiteral("1 ligne du classeur sans nom ni prénom n'est pas reprise : ligne %1.")
                                   .arg(m_sans_nom.lignes.first())
                             : QStringLiteral("%1 lignes du classeur sans nom ni prénom ne sont pas reprises : lignes %2.")
                                   .arg(m_sans_nom.total)
                                   .arg(numeros(m_sans_nom.lignes, m_sans_nom.total)));
        using un_joueur_une_ligne::note_lignes;
        if (!m_trop_longs.isEmpty())
            notes.append(note_lignes(QStringLiteral("%2 ligne(s) du classeur dont le nom ou le prénom dépasse %1 "
                                                    "caractères ne sont pas reprises : %3.")
                                         .arg(LONGUEUR_MAX_NOM),
                                     m_trop_longs, NUMEROS_CITES));
        if (!m_repetees.isEmpty())
            notes.append(note_lignes(QStringLiteral("%1 ligne(s) du classeur répètent le joueur d'une ligne suivante "
                                                    "(même licence, même nom) : chacune est réunie à la dernière ligne "
                                                    "de son joueur, qui garde chaque valeur remplie (la sienne quand "
                                                    "les deux en ont une). Lignes réunies : %2."),
                                     m_repetees, NUMEROS_CITES));
        if (m_controles.total > 0)
            notes.append(QStringLiteral("Des caractères de contrôle ont été retirés : lignes %1.")
                             .arg(numeros(m_controles.lignes, m_controles.total)));
        // Hidden sheets that were passed over are named together with the sheet actually read.
        const QStringList &masquees = m_feuille.masquees;
        if (!masquees.isEmpty())
            notes.append((masquees.size() == 1 ? QStringLiteral("La feuille masquée « %1 » du classeur n'est pas reprise")
                                               : QStringLiteral("Les feuilles masquées « %1 » du classeur ne sont pas reprises"))
                             .arg(masquees.join(QStringLiteral(" », « ")))
                         + QStringLiteral(" : seule la feuille « %1 » l'est.").arg(m_feuille.nom));
        return notes;
    }

private:
    // A number or a date, as the column's field holds it.
    void valeur(int ligne, int c, const Cellule &cel, lineAdherent &sortie) const
    {
        // Dates are accepted only in the birth column, stored as DD/MM/YYYY text. A date anywhere
        // else stops the restore, and the message says whether a number or a text was expected
        // there.
        if (cel.type == Cellule::Date) {
            if (c != champ_adherent::Naissance)
                throw refus(ligne, c, QStringLiteral("contient une date (%1) au lieu d'un %2")
                                          .arg(cel.date.toString(QStringLiteral("dd/MM/yyyy")),
                                               colonne_de_numero(c) ? QStringLiteral("numéro") : QStringLiteral("texte")));
            sortie.met(c, cel.date.toString(QStringLiteral("dd/MM/yyyy")));
            return;
        }
        const double d = cel.nombre;
        // A number in the birth column is refused rather than guessed as a date.
        if (c == champ_adherent::Naissance)
            throw refus(ligne, c, QStringLiteral("contient le nombre %1 au lieu d'une date JJ/MM/AAAA").arg(nombre_lu(d)));
        // Examples: Licence 1234567 gives "01234567" and N°_club 12 gives "0012"; -3, 12.5 or 1e16
        // are refused with a request to write the value as text.
        if (colonne_de_numero(c)) {
            if (!entier_exact(d) || d < 0)
                throw refus(ligne, c, QStringLiteral("contient le nombre %1, dont les chiffres ne peuvent pas être "
                                                     "ceux d'un numéro : écrivez-le comme un texte")
                                          .arg(nombre_lu(d)));
            sortie.met(c, QString::number(qint64(d)).rightJustified(largeur_numero(c), QLatin1Char('0')));
        } else if (entier_exact(d) && colonne_de_texte(c)) {
            sortie.met(c, QString::number(qint64(d)));
        } else if (entier_exact(d)) {
            sortie.metEntier(c, qint64(d));
        } else {
            sortie.met(c, nombre_lu(d));
        }
    }

    CarreauError refus(int ligne, int c, const QString &quoi) const
    {
        // The message names the file, the cell through designation_cellule, and the column's
        // title, then the problem.
        return CarreauError(QStringLiteral("Le classeur %1 ne peut pas être repris : %2 « %3 » %4.")
                                .arg(m_fichier, classeur_xlsx::designation_cellule(ligne, c), BanqueCR_Excel::TITRES().at(c), quoi));
    }

    // "ligne 7, licence 01234567 (DUPONT JEAN)": a row not taken.
    static QString designation(const lineAdherent &joueur, int ligne)
    {
        return QStringLiteral("ligne %1, %2").arg(ligne).arg(un_joueur_une_ligne::designation(joueur));
    }

    QString m_fichier;
    // Rows that are too long and rows that were merged are kept as full descriptions because their
    // notes name the player. note_lignes cuts each list to NUMEROS_CITES entries.
    QStringList m_trop_longs;
    QStringList m_repetees;
    // The Releve fields hold only row numbers.
    Releve m_vides;
    Releve m_controles;
    Releve m_hors_colonnes;
    Releve m_sans_nom;
    classeur_xlsx::FeuilleChoisie m_feuille;
    QHash<QString, QList<QPair<int, QString>>> m_licences; // rows and names of each licence
};

} // namespace

QString BanqueCR_Excel::feuille_de_la_banque_masquee(const QString &feuille_lue) const
{
    // A hidden sheet qualifies only when each of its first champ_adherent::NB cells matches that
    // column's title, trimmed and ignoring case; a missing cell reads as empty and fails. The
    // first such sheet is named, and the text begins with a newline because it is appended to the
    // column refusal.
    const auto titres_de_la_banque = [](const QStringList &ligne) {
        for (int c = 0; c < champ_adherent::NB; ++c)
            if (ligne.value(c).trimmed().compare(TITRES().at(c), Qt::CaseInsensitive) != 0)
                return false;
        return true;
    };
    for (const auto &[nom, ligne] : classeur_xlsx::premieres_lignes_masquees(chemin()))
        if (titres_de_la_banque(ligne))
            return QStringLiteral("\nLes colonnes de la banque sont sur la feuille « %1 », qui est masquée : "
                                  "affichez-la et placez-la avant la feuille « %2 », puis recommencez.")
                .arg(texte_pour_banque(nom), texte_pour_banque(feuille_lue));
    return QString();
}

std::optional<BanqueCR_Excel::Restauration> BanqueCR_Excel::lecture_fichier_excel() const
{
    // A missing workbook is not an error: the caller gets nothing back.
    if (!ValueFile::exists(chemin()))
        return std::nullopt;
    classeur_xlsx::FeuilleChoisie choisie;
    // `choisie` receives the sheet that was read and the hidden sheets passed over, both used in
    // the notes.
    const classeur_xlsx::Feuille feuille = classeur_xlsx::lecture_premiere_feuille(chemin(), {}, &choisie);
    // The columns must be the bank's: a sheet of other columns would fill
    // the bank with shifted fields.
    const QList<Cellule> premiere =
        !feuille.isEmpty() && feuille.first().numero == 1 ? feuille.first().cellules : QList<Cellule>();
    // If the first row read is not sheet row 1, `premiere` is empty and column 1 is reported with
    // an empty title, so a sheet whose titles were moved down is refused too. The title shown is
    // cut to 30 characters.
    for (int c = 0; c < champ_adherent::NB; ++c) {
        const QString lu = c < premiere.size() ? premiere.at(c).texte.trimmed() : QString();
        if (lu.compare(TITRES().at(c), Qt::CaseInsensitive) != 0)
            throw CarreauError(QStringLiteral("Le classeur %1 n'a pas les colonnes de la banque : la colonne %2 "
                                              "s'intitule « %3 » au lieu de « %4 ».")
                                   .arg(QFileInfo(chemin()).fileName())
                                   .arg(c + 1)
                                   .arg(texte_pour_banque(lu.left(30)), TITRES().at(c))
                               + feuille_de_la_banque_masquee(choisie.nom));
    }
    LectureRestauration lecture(chemin());
    lecture.feuille(choisie);
    Restauration restauration;
    QList<int> numeros; // the row of each line read
    int suivante = 2; // the row after the last one read
    for (const classeur_xlsx::Ligne &rangee : feuille) {
        // Row 1, the titles, is skipped.
        if (rangee.numero < 2)
            continue;
        lineAdherent ligne;
        const LectureRestauration::Sorte sorte = lecture.ligne(rangee, ligne);
        if (sorte == LectureRestauration::Vide)
            continue;
        // A blank row does not advance `suivante`, so blank rows are reported only when a
        // non-blank row follows them, and trailing blank rows go unmentioned. Example: after row
        // 3, reading row 7 reports rows 4, 5 and 6, whether they were absent or blank. A refused
        // row still advances `suivante`, so it is not reported as blank.
        for (int vide = suivante; vide < rangee.numero; ++vide)
            lecture.vide(vide);
        suivante = rangee.numero + 1;
        if (sorte == LectureRestauration::Refusee)
            continue;
        // `numeros` keeps the row of each appended line at the same index, so the merge below can
        // map lines back to rows.
        restauration.lignes.append(ligne);
        numeros.append(rangee.numero);
    }
    // One player is one line, at the place of his last row, holding every
    // filled value of his rows; a club name still empty is the federation's
    // club list's.
    const QList<int> repetees = un_joueur_une_ligne::lignes_remplacees(restauration.lignes);
    QList<int> gardes;
    gardes.reserve(numeros.size() - repetees.size());
    // `repetees` holds indexes into restauration.lignes, and `r` advances only on a match, so the
    // walk expects them in ascending order. Each listed line is noted with its row; the rows of
    // the others go to `gardes`, in order.
    for (int i = 0, r = 0; i < numeros.size(); ++i) {
        if (r < repetees.size() && repetees.at(r) == i) {
            ++r;
            lecture.repetee(restauration.lignes.at(i), numeros.at(i));
            continue;
        }
        gardes.append(numeros.at(i));
    }
    // Afterwards, gardes.at(i) must be the row of restauration.lignes.at(i), so
    // fusionne_repetitions has to remove exactly the lines listed in `repetees` and keep the rest
    // in order.
    un_joueur_une_ligne::fusionne_repetitions(restauration.lignes, 0, NomsDesClubs::du_dossier_federation(m_paths));
    // Licences are recorded after the merge, so a repeated row merged into another does not make
    // its licence a double.
    for (int i = 0; i < restauration.lignes.size(); ++i)
        lecture.licence(restauration.lignes.at(i), gardes.at(i));
    restauration.rapport = lecture.rapport();
    return restauration;
}

namespace classeur_banque {

QString sauvegarde_sur_excel(const banque_adherents &banque, const Paths &paths)
{
    // Writes under BANQUE_LOCALE; errors from ecriture pass through unchanged.
    return BanqueCR_Excel(BANQUE_LOCALE, banque, paths).commandement();
}

std::optional<BanqueCR_Excel::Restauration> recupere_fichier_EXCEL(const Paths &paths)
{
    // The list is empty because this object is only used to read.
    const BanqueCR_Excel classeur(BANQUE_LOCALE, {}, paths);
    const QString nom = QFileInfo(classeur.chemin()).fileName();
    const QString inchangee = QStringLiteral("\nLa banque locale n'est pas changée.");
    std::optional<BanqueCR_Excel::Restauration> restauration;
    // bad_alloc is caught before std::exception, from which it derives, so running out of memory
    // gets its own message. Every message ends with `inchangee`.
    try {
        restauration = classeur.lecture_fichier_excel();
    } catch (const CarreauError &e) {
        throw CarreauError(e.message() + inchangee);
    } catch (const std::bad_alloc &) {
        throw CarreauError(QStringLiteral("Le classeur %1 est trop grand pour la mémoire de l'ordinateur.").arg(nom) + inchangee);
    } catch (const std::exception &e) {
        throw CarreauError(QStringLiteral("Le classeur %1 ne peut pas être lu (%2).").arg(nom, QString::fromLocal8Bit(e.what()))
                           + inchangee);
    }
    // A workbook that exists but keeps no player is refused, so a restore cannot empty the bank. A
    // missing workbook returns nullopt as it is.
    if (restauration && restauration->lignes.isEmpty())
        throw CarreauError(QStringLiteral("Le classeur %1 ne contient aucun joueur.").arg(nom) + inchangee);
    return restauration;
}

QString restauration_effectuee(qsizetype nb_joueurs)
{
    // Example: "banque localeCR".chopped(2) drops "CR" and gives "BANQUE LOCALE". A count of 1
    // gives "joueur repris", 40 gives "joueurs repris".
    return QStringLiteral("Récupération de votre %1 effectuée : %2 %3 du classeur")
        .arg(BANQUE_LOCALE.chopped(2).toUpper())
        .arg(nb_joueurs)
        .arg(nb_joueurs == 1 ? QStringLiteral("joueur repris") : QStringLiteral("joueurs repris"));
}

RestaurationEnregistree enregistre_restauration(const banque_adherents &lignes, const QStringList &rapport,
                                                const Paths &paths)
{
    QString note;
    bool lisible = true;
    // Reading the current bank only tests whether it is readable; its content is not used. A disk
    // read failure stops everything and leaves the bank as it is, while any other CarreauError
    // marks it unreadable.
    try {
        lecture_bk_locale(paths);
    } catch (const ValueFile::LectureImpossible &e) {
        // The disk did not give it: nothing says it is bad, it is not replaced.
        throw CarreauError(e.message() + QStringLiteral(" La banque locale n'est pas remplacée par le classeur."));
    } catch (const CarreauError &) {
        lisible = false;
    }
    // The unreadable file is copied aside by garde_fichier_endommage before the save, and the note
    // names that copy with native separators.
    if (!lisible)
        note = QStringLiteral("La banque locale illisible est remplacée par celle du classeur ; elle est gardée dans "
                              "le fichier %1.")
                   .arg(QDir::toNativeSeparators(garde_fichier_endommage(chemin_bk_locale(paths))));
    // What the window then says goes with the change, kept until shown.
    return {note, enregistre_bk_locale_et_coches(lignes, paths, {message_restauration(lignes.size(), note, rapport)})};
}

QString message_restauration(qsizetype nb_joueurs, const QString &note, const QStringList &rapport)
{
    // The lines come in order: the count, then the copy note when there is one, then each report
    // note, all joined by newlines.
    QStringList dites{restauration_effectuee(nb_joueurs)};
    if (!note.isEmpty())
        dites.append(note);
    dites.append(rapport);
    return dites.join(QLatin1Char('\n'));
}

} // namespace classeur_banque
