/*
 * Stores the game lines of a competition played to points in SQLite files, one folder per letter:
 * the drawn rounds of line A in folder A, and the elimination brackets in <L>_elimin folders.
 * Every write goes through the shared helpers of fichiers_datac. Whole-folder replacement goes
 * through remplace_dossiers_lettres, bracket saving through ecrit_tours, and field updates through
 * applique, which validates each update and runs them in one transaction. Whether folder A_elimin
 * exists decides which file later whole-line updates reach, so it has to be created last when
 * brackets are saved.
 */
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/FichierEndommage.h"
#include "common/SqliteFile.h"
#include "stores/lignes_endommagees.h"

#include <QDir>
#include <QFileInfo>

namespace GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE {

using namespace fichiers_datac;

namespace {
// Index of line A, both in the [line][round][game] lists and among the letters.
constexpr int LIGNE_A = 0;

// False for a line with no rounds or only empty rounds, so such a bracket gets no folder at all.
bool a_des_parties(const ligne_datac &ligne)
{
    for (const tour_datac &tour : ligne)
        if (!tour.isEmpty())
            return true;
    return false;
}
} // namespace

// The base store is given NB_POINTS as its field count, which sets how many fields whole-line
// updates and saves write; m_tour_max is only kept.
Gestion_bd_sqlite::Gestion_bd_sqlite(const QString &path_concours, const tot_datac &tot_list_datac_parties,
                                     const QString &nom_bd, const QString &nom_table, const QString &numconcours,
                                     int tour_max)
    : Magasin_datac(champ::NB_POINTS, path_concours, tot_list_datac_parties, nom_bd, nom_table, numconcours),
      m_tour_max(tour_max)
{
}

// QList::value gives an empty line when m_tot has no line A; folder A is then replaced by a file
// with no round tables.
void Gestion_bd_sqlite::enregistre_tous_les_datac() const { enregistre_tous_les_datac(m_tot.value(LIGNE_A)); }

void Gestion_bd_sqlite::enregistre_tous_les_datac(const ligne_datac &tours_de_A) const
{
    // Letter A is listed both for removal and as the new set, so the old folder is moved aside and
    // the new one swapped in; true makes a table even for a round without games.
    remplace_dossiers_lettres(m_path_concours, {LIGNE_A}, {{LIGNE_A, tours_de_A}}, champ::NB_POINTS, true);
}

void Gestion_bd_sqlite::enregistre_tous_les_datac_si_ABC_elimination() const
{
    enregistre_tous_les_datac_si_ABC_elimination(m_tot);
}

void Gestion_bd_sqlite::enregistre_tous_les_datac_si_ABC_elimination(const tot_datac &brackets) const
{
    // Checked before any folder or file is touched, so too many brackets leave the disk unchanged.
    if (brackets.size() > LETTRES().size())
        throw CarreauError(QStringLiteral("Au plus six tableaux d'élimination ; rien n'est enregistré."));
    verifie_longueurs(brackets, champ::NB_POINTS);
    // A last: its folder is what marks the elimination phase.
    QList<int> ordre;
    // Example: brackets [A with games, B empty, C with games] give ordre [2, 0]: B is skipped and
    // A comes last.
    for (int i = 1; i < brackets.size(); ++i)
        if (a_des_parties(brackets.at(i)))
            ordre.append(i);
    if (!brackets.isEmpty() && a_des_parties(brackets.at(LIGNE_A)))
        ordre.append(LIGNE_A);

    QStringList crees;
    try {
        for (int i : ordre) {
            const QString dossier = dossier_lettre(m_path_concours, i, ELIMIN);
            // A folder that existed before is not recorded in crees, so a failure never removes
            // it.
            if (!QFileInfo(dossier).isDir()) {
                if (const int erreur = FichierAtomique::cree_dossiers(dossier))
                    throw CarreauError(message_dossier_impossible(dossier, erreur));
                crees.append(dossier);
            }
            // Each bracket commits on its own: if a later bracket fails, earlier ones stay
            // committed in folders that existed before this call.
            SqliteFile db(fichier_lettre(m_path_concours, i, ELIMIN), SqliteFile::Mode::ReadWriteCreate);
            SqliteTransaction transaction(db);
            ecrit_tours(db, brackets.at(i), champ::NB_POINTS, true);
            transaction.commit();
        }
    } catch (const CarreauError &e) {
        qWarning("Enregistrement des tableaux d'élimination impossible : %s", e.what());
        for (const QString &dossier : crees)
            QDir(dossier).removeRecursively();
        throw CarreauError(QStringLiteral("Les tableaux d'élimination n'ont pas pu être enregistrés."));
    }
}

tot_datac Gestion_bd_sqlite::lecture_tous_les_datac(const QString &elimin) const
{
    // Only "" (the drawn rounds) and ELIMIN are accepted, so no other suffix can reach the file
    // paths.
    if (!elimin.isEmpty() && elimin != ELIMIN)
        throw CarreauError(QStringLiteral("Dossier de parties inconnu : %1.").arg(elimin));
    tot_datac tot = lecture_lettres(m_path_concours, elimin);
    lignes_endommagees::verifie(m_path_concours, elimin, tot);
    return tot;
}

void Gestion_bd_sqlite::update_fields_resultats_rA_pointA_rB_pointB(const QString &nom_bd, const QString &nom_table,
                                                                    const QStringList &champs,
                                                                    const QStringList &valeurs,
                                                                    const QString &ordre) const
{
    Q_UNUSED(champs);
    // The names are fixed and matched by position to valeurs: valeurs[0] goes to rA, valeurs[5] to
    // scoreIMP.
    static const QStringList noms{"rA", "pointA", "rB", "pointB", "scoreMAX", "scoreIMP"};
    if (valeurs.size() != noms.size())
        throw CarreauError(QStringLiteral("Résultat incomplet : il n'est pas enregistré."));
    update_champs(nom_bd, nom_table, noms, valeurs, ordre);
}

void Gestion_bd_sqlite::update_fields_score_max_et_IMPAIR(const QString &nom_bd, const QString &nom_table,
                                                          const QStringList &champs, const QStringList &valeurs,
                                                          const QString &ordre) const
{
    // The caller's names go through as given; applique rejects a list whose length differs from
    // valeurs or that is empty.
    update_champs(nom_bd, nom_table, champs, valeurs, ordre);
}

void Gestion_bd_sqlite::update_tous_les_jeux_datac_parties_a_points(int cc, int num_tour,
                                                                    const QStringList &list_jeux) const
{
    Q_UNUSED(cc);
    // Value i of list_jeux goes to field jeu of the row keyed i in round num_tour of A.sql.
    update_tous_les_jeux_datac(LIGNE_A, num_tour, list_jeux);
}

void Gestion_bd_sqlite::update_datac_ref_au_tirage(const QString &nom_bd) const
{
    // By default the drawn file of line A, never its _elimin file, whatever the phase.
    const QString fichier = nom_bd.isEmpty() ? fichier_de_ligne(LIGNE_A) : nom_bd;
    QList<MajChamps> maj;
    const ligne_datac tours = m_tot.value(LIGNE_A);
    // Round n goes to table tour<n>; all updates are gathered first so applique writes them in one
    // transaction, and an empty line A writes nothing.
    for (int n = 0; n < tours.size(); ++n)
        for (const datac &ligne : tours.at(n))
            maj.append(maj_ref_au_tirage(fichier, n, ligne, ligne.value(champ::ordre)));
    applique(maj);
}

bool Gestion_bd_sqlite::en_phase_elimination() const
{
    // Only the folder's existence counts, not what it holds.
    return QFileInfo(dossier_lettre(m_path_concours, LIGNE_A, ELIMIN)).isDir();
}

QString Gestion_bd_sqlite::fichier_ligne_entiere(int cc) const
{
    // Called for whole-line updates of any line cc: once A_elimin exists, line C, for example, is
    // written to C_elimin/C.sql.
    return fichier_lettre(m_path_concours, cc, en_phase_elimination() ? ELIMIN : QString());
}

} // namespace GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE
