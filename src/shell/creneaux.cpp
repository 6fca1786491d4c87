/*
 * Keeps the two lists behind the menu's slots, a date and a mark per competition, in the model's
 * gestion folder. It also holds the changes that a box click, GO, a typed date or a deletion make
 * to them. Lists read from disk are padded or cut to nb_concours_max entries, and a missing file
 * reads as defaults. Creneaux holds a copy in memory. A read that failed is remembered, and writes
 * throw until a read succeeds. Writes of both lists go through ecrit, which saves the dates, then
 * the marks, and puts memory and the date file back when the second write fails.
 */
#include "shell/creneaux.h"

#include "banks/verifie_date.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "shell/suppression_concours.h"

#include <QCborArray>
#include <QDir>
#include <QFileInfo>

namespace creneaux {

namespace {

// Only the date list has a non-empty default, date_vierge; marks default to empty text.
QString valeur_par_defaut(const QString &fichier) { return fichier == LIST_DATES ? date_vierge : QString(); }

QString chemin_liste(const QString &dossier_courant, const QString &fichier, const Paths &paths)
{
    return cheminJoint(dossier_gestion(dossier_courant, paths), fichier + QStringLiteral(".pickle"));
}

} // namespace

QString date_du_jour(const QDate &jour) { return jour.toString(QStringLiteral("dd/MM/yyyy")); }

QString dossier_gestion(const QString &dossier_courant, const Paths &paths)
{
    return cheminJoint(cheminJoint(paths.donnees(), dossier_courant), QStringLiteral("gestion"));
}

QStringList lecture_list_valeur(const QString &dossier_courant, const QString &fichier, const Paths &paths)
{
    const QString chemin = chemin_liste(dossier_courant, fichier, paths);
    const QString defaut = valeur_par_defaut(fichier);
    // No file yet: a full list of defaults, with nothing written.
    if (!ValueFile::exists(chemin))
        return QStringList(nb_concours_max, defaut);
    const QCborValue valeur = ValueFile::read(chemin);
    // A file holding anything but an array is refused and left untouched.
    if (!valeur.isArray())
        throw CarreauError(QStringLiteral("Le fichier « %1 » ne contient pas une liste : il est laissé tel quel.")
                               .arg(QDir::toNativeSeparators(chemin)));
    QStringList liste = ValueFile::toStringList(valeur);
    // A short list gains default entries up to nb_concours_max; a longer one loses its tail.
    while (liste.size() < nb_concours_max)
        liste.append(defaut);
    return liste.mid(0, nb_concours_max);
}

void enregistre_list_valeur(const QString &dossier_courant, const QString &fichier, const QStringList &liste,
                            const Paths &paths)
{
    ValueFile::write(chemin_liste(dossier_courant, fichier, paths), ValueFile::fromStringList(liste));
}

void cree_listes_manquantes(const QString &dossier_courant, const Paths &paths)
{
    // Only missing files are created; existing ones are left as they are, even malformed ones.
    for (const QString &fichier : {LIST_DATES, LIST_CASE_A_COCHER})
        if (!ValueFile::exists(chemin_liste(dossier_courant, fichier, paths)))
            enregistre_list_valeur(dossier_courant, fichier, QStringList(nb_concours_max, valeur_par_defaut(fichier)), paths);
}

} // namespace creneaux

using namespace creneaux;

Creneaux::Creneaux(const QString &dossier_courant, const QString &date_du_jour, const Paths &paths)
    : m_dossier_courant(dossier_courant)
    , m_date_du_jour(date_du_jour)
    , m_paths(paths)
    , m_dates(nb_concours_max, date_vierge)
    , m_marques(nb_concours_max, QString())
{
}

void Creneaux::recupere_fichier_pickle_date_case_a_cocher()
{
    QStringList dates;
    QStringList marques;
    try {
        dates = lecture_list_valeur(m_dossier_courant, LIST_DATES, m_paths);
        marques = lecture_list_valeur(m_dossier_courant, LIST_CASE_A_COCHER, m_paths);
    } catch (const CarreauError &e) {
        // The message is kept so that exige_lues refuses writes that would replace a file never
        // read. The lists in memory keep their previous values.
        m_lecture_refusee = e.message();
        throw;
    }
    m_lecture_refusee.clear();
    // Empty dates become date_vierge, so every slot has a date text; marks stay as read.
    for (QString &d : dates)
        if (d.isEmpty())
            d = date_vierge;
    m_dates = dates;
    m_marques = marques;
}

QString Creneaux::path_concours(int N) const { return m_paths.concours(m_dossier_courant, N); }

bool Creneaux::a_un_concours(int N) const { return QFileInfo(path_concours(N)).isDir(); }

void Creneaux::exige_lues() const
{
    if (!m_lecture_refusee.isEmpty())
        throw CarreauError(m_lecture_refusee);
}

void Creneaux::ecrit(const QStringList &dates, const QStringList &marques)
{
    exige_lues();
    const QStringList anciennes_dates = m_dates;
    const QStringList anciennes_marques = m_marques;
    try {
        enregistre_list_valeur(m_dossier_courant, LIST_DATES, dates, m_paths);
        m_dates = dates;
        enregistre_list_valeur(m_dossier_courant, LIST_CASE_A_COCHER, marques, m_paths);
        m_marques = marques;
    } catch (const CarreauError &) {
        // Put the date list back as it was, so that the two lists agree.
        if (m_dates != anciennes_dates) {
            // A failed restore is swallowed so that the original error is the one rethrown.
            try {
                enregistre_list_valeur(m_dossier_courant, LIST_DATES, anciennes_dates, m_paths);
            } catch (const CarreauError &) {
            }
        }
        // Memory returns to the old lists even when the file restore failed.
        m_dates = anciennes_dates;
        m_marques = anciennes_marques;
        throw;
    }
}

Creneaux::Clic Creneaux::clic_case_a_cocher(int N)
{
    QStringList dates = m_dates;
    QStringList marques = m_marques;
    // N is 1-based. An unmarked slot is dated today and marked. A marked slot with a competition
    // folder is left for the caller to confirm a deletion. A marked slot without one is cleared.
    if (!est_marque(N)) {
        dates[N - 1] = m_date_du_jour;
        marques[N - 1] = MARQUE;
        ecrit(dates, marques);
        return Clic::Marque;
    }
    if (a_un_concours(N))
        return Clic::DemandeSuppression;
    dates[N - 1] = date_vierge;
    marques[N - 1] = QString();
    ecrit(dates, marques);
    return Clic::Efface;
}

bool Creneaux::date_au_GO(int N)
{
    // Writes nothing when the slot already has a date; otherwise the slot is dated and marked as
    // in a box click.
    if (est_datee(N))
        return false;
    QStringList dates = m_dates;
    QStringList marques = m_marques;
    dates[N - 1] = m_date_du_jour;
    marques[N - 1] = MARQUE;
    ecrit(dates, marques);
    return true;
}

Creneaux::Saisie Creneaux::saisie_date(int N, const QString &tape)
{
    QString texte = tape;
    // Line breaks are dropped. Blank input changes nothing, and an invalid date is refused before
    // any write.
    texte.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    if (texte.trimmed().isEmpty())
        return Saisie::Inchangee;
    const QString date = voir_si_date_correcte(QString(), texte);
    if (date == DATE_INCORRECTE)
        return Saisie::Refusee;
    exige_lues();
    QStringList dates = m_dates;
    // Only the date file is written, and memory is updated only after it succeeds; the mark stays
    // as it was.
    dates[N - 1] = date;
    enregistre_list_valeur(m_dossier_courant, LIST_DATES, dates, m_paths);
    m_dates = dates;
    return Saisie::Enregistree;
}

void Creneaux::supprime_concours(int N, const Effaceur &effaceur)
{
    // The folder is removed first, so if that removal throws, the lists are unchanged.
    remove_concours_folder(path_concours(N), effaceur);
    // Its printouts are in the folder of its date, read before the slot is
    // blanked.
    const QString date_du_concours = date(N);
    QStringList dates = m_dates;
    QStringList marques = m_marques;
    dates[N - 1] = date_vierge;
    marques[N - 1] = QString();
    ecrit(dates, marques);
    // The printouts go last, found through the date captured before the slot was blanked.
    supprime_dossier_pdf(N, date_du_concours, effaceur, m_paths);
}
