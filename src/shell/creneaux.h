#pragma once

#include "common/Paths.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The competition slots of a model folder: slot N (1 to 15) is entry N − 1 of
// the date list list_dates.pickle and of the mark list
// list_case_a_cocher.pickle, both in <data root>/<model>/gestion, and holds a
// competition when the folder <data root>/<model>/concours<N> exists.
namespace creneaux {

// The date of a slot without date (dots and blanks, 17 characters).
inline const QString date_vierge = QStringLiteral(". . /. . /. . . .");
inline const QString MARQUE = QStringLiteral("X");
inline const QString LIST_DATES = QStringLiteral("list_dates");
inline const QString LIST_CASE_A_COCHER = QStringLiteral("list_case_a_cocher");
constexpr int nb_concours_max = 15;

// DD/MM/YYYY.
QString date_du_jour(const QDate &jour = QDate::currentDate());

QString dossier_gestion(const QString &dossier_courant, const Paths &paths = Paths::current());

// The stored list `fichier` ("list_dates" or "list_case_a_cocher"), always of
// 15 entries (missing ones take the default). A missing file reads as its
// default (15 blank dates, or 15 empty marks); nothing is written. A file
// that is not a list throws CarreauError and is left as it is.
QStringList lecture_list_valeur(const QString &dossier_courant, const QString &fichier,
                                const Paths &paths = Paths::current());
// Writes `liste` whole (the folders are created when missing).
void enregistre_list_valeur(const QString &dossier_courant, const QString &fichier, const QStringList &liste,
                            const Paths &paths = Paths::current());
// The program's first start on a data root that takes writes: each list the
// system says is missing is written with its default; a list that is there,
// whatever it holds, is left as it is. Throws CarreauError when one cannot
// be written, ValueFile::LectureImpossible when one cannot be looked at.
void cree_listes_manquantes(const QString &dossier_courant, const Paths &paths = Paths::current());

} // namespace creneaux

class Effaceur;

// The slots of one model as the main menu holds them. Every change writes the
// lists; when a write fails the change is undone in memory and CarreauError
// is thrown.
class Creneaux
{
public:
    Creneaux(const QString &dossier_courant, const QString &date_du_jour = creneaux::date_du_jour(),
             const Paths &paths = Paths::current());

    // Reads both lists and gives the blank date to empty dates. Nothing is
    // written: the lists reach the disk, mended, with the next change, so a
    // start writes nothing and a folder that accepts only reads opens. A list
    // that cannot be read throws CarreauError, and every later change then
    // throws it too, without writing: the lists held are not what the disk
    // holds.
    void recupere_fichier_pickle_date_case_a_cocher();

    const QStringList &list_valeur_date() const { return m_dates; }
    const QStringList &list_valeur_case_a_cocher() const { return m_marques; }
    QString date(int N) const { return m_dates.at(N - 1); }
    bool est_marque(int N) const { return m_marques.at(N - 1) == creneaux::MARQUE; }
    bool est_datee(int N) const { return date(N) != creneaux::date_vierge; }
    QString path_concours(int N) const;
    bool a_un_concours(int N) const;

    // A click on the mark of slot N: an empty mark becomes "X" with today's
    // date; "X" on a slot without competition is cleared with the blank date;
    // "X" on a slot holding a competition asks for its deletion and changes
    // nothing.
    enum class Clic { Marque, Efface, DemandeSuppression };
    Clic clic_case_a_cocher(int N);

    // The date typed for slot N: line breaks removed; only blanks leave the
    // date unchanged; a text the date check refuses changes nothing; any
    // other becomes the slot's date and is written.
    enum class Saisie { Inchangee, Refusee, Enregistree };
    Saisie saisie_date(int N, const QString &tape);

    // GO on slot N: a slot with the blank date gets today's date and the mark
    // "X", both written. True when the slot changed.
    bool date_au_GO(int N);

    // Deletes competition N: its folder first (symbolic links are removed, not
    // followed); only once the folder is gone is the slot made blank and
    // written; then the PDF folder of its date is removed. When the
    // folder stays, CarreauError is thrown and the slot is unchanged. A PDF
    // folder that stays throws too, the slot being blank by then.
    void supprime_concours(int N, const Effaceur &effaceur);

private:
    // Throws why the lists could not be read, if they could not.
    void exige_lues() const;
    void ecrit(const QStringList &dates, const QStringList &marques);

    QString m_dossier_courant;
    QString m_date_du_jour;
    Paths m_paths;
    QStringList m_dates;
    QStringList m_marques;
    // Why the lists could not be read; empty once they were.
    QString m_lecture_refusee;
};
