/*
 * Builds, for the SUITE step of a competition to points, the clubs file of the teams and the draw
 * of its game lines. A registration line is valid when its number (`rang`) holds no "="; `valides`
 * keeps only those lines, and both the clubs file and the normal draw use it. `tirage` reads the
 * competition's definition and chooses by kind and mode: the Marathon draws from every line, and
 * the other kinds either merge the late lines into the stored draw ("apres_coup") or draw afresh
 * from the valid lines. The pending late lines are cleared only after they have been handled.
 */
#include "registrations/suite_points.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Paths.h"
#include "points/calcul_APC_datac_parties_a_points_SAUF_MT.h"
#include "points/calcul_datac_parties_MARATHON.h"
#include "points/calcul_datac_parties_a_points.h"
#include "points/definition_points.h"
#include "points/reglages_score.h"
#include "points/stockage_tours.h"
#include "registrations/fichiers_inscriptions.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QFile>

namespace suite_points {

namespace {

const QString FICHIER_CLUBS = QStringLiteral("lineTXT_Eq_Clubs.txt");

// A line whose number holds "=" is left out of both the clubs file and the draw. value() gives an
// empty string for a line too short to have that field, and such a line counts as valid.
bool valide(const QStringList &ligne) { return !ligne.value(champ_inscription::rang).contains(u'='); }

QList<QStringList> valides(const QList<QStringList> &listT)
{
    QList<QStringList> l;
    for (const QStringList &ligne : listT)
        if (valide(ligne))
            l.append(ligne);
    return l;
}

// Late lines stored as registration lines of 39 texts, then no longer pending.
void enregistre_retardataires(const QString &path_concours, const QList<QStringList> &lignes)
{
    // With no late line nothing is added to the registrations, but the pending late lines are
    // still cleared below.
    if (!lignes.isEmpty()) {
        QList<QStringList> completes;
        for (QStringList l : lignes) {
            // `l` is a copy, so reserve16 is blanked only on the stored lines and the caller's
            // list stays unchanged.
            l[champ_inscription::reserve16] = QString("");
            completes.append(l);
        }
        GESTION_BD_SQLITE::Gestion_bd_sqlite bd(fichiers_inscriptions::chemin_INSCRIPTIONS(path_concours));
        bd.creation_bd();
        bd.ajout_lignes(completes);
    }
    // This runs after the lines have been added to the registrations, so the pending list is
    // cleared only once they are stored.
    fichiers_inscriptions::enregistre_apres_coup_en_attente(path_concours, {});
}

} // namespace

bool est_genre_points(const QString &deroulement)
{
    static const QStringList genres{QStringLiteral("Marathon"), QStringLiteral("Parties G/G P/P"), points::JEU_DE_CARTES,
                                    QStringLiteral("Parties en X points atteints")};
    return genres.contains(deroulement);
}

bool ecrit_lineTXT_Eq_Clubs(bool choisies, const QString &deroulement)
{
    // For example, chosen teams with "Marathon" give true; the rotating mêlée, the card game, or
    // teams that were not chosen give false.
    return choisies && deroulement != definitions_concours::MELEES_TOURNANTES && deroulement != points::JEU_DE_CARTES;
}

void enregistre_lineTXT_Eq_Clubs(const QString &path_concours, const QList<QStringList> &listT)
{
    const QString chemin = cheminJoint(path_concours, FICHIER_CLUBS);
    QByteArray texte;
    for (const QStringList &ligne : listT) {
        if (!valide(ligne))
            continue;
        QStringList clubs;
        // Up to four clubs are read from the consecutive fields club1 to club1+3, and blank ones
        // are dropped.
        for (int p = 0; p < 4; ++p) {
            const QString club = ligne.value(champ_inscription::club1 + p);
            if (!club.trimmed().isEmpty())
                clubs.append(club);
        }
        // For example, number "7" with clubs "A" and "B" gives "7,  A, B": the ", " after the
        // number and the blank before the clubs make two spaces. A team without a club gives just
        // "7, ".
        QString l = ligne.value(champ_inscription::rang) + QStringLiteral(", ");
        if (!clubs.isEmpty())
            l += QStringLiteral(" ") + clubs.join(QStringLiteral(", "));
        texte += l.toUtf8() + '\n';
    }
    // With no valid line, an older file is removed rather than left stale or written empty.
    // Failing to remove it throws.
    if (texte.isEmpty()) {
        if (QFile::exists(chemin) && !QFile::remove(chemin))
            throw CarreauError(QStringLiteral("Le fichier des clubs des équipes ne peut pas être effacé."));
        return;
    }
    FichierAtomique::ecrit(chemin, texte);
}

Tirage tirage(const QString &path_concours, const QString &mode, const QList<QStringList> &listT,
              const QList<QStringList> &listT_complementaire_apres_coup)
{
    const points::DefinitionPoints d = points::lecture_definition(path_concours);
    Tirage t;
    // The Marathon draws from every line of listT, invalid ones included. The team size comes from
    // the definition's formation. Its one set of rounds becomes the only entry of
    // tot_list_datac_parties.
    if (d.deroulement == QStringLiteral("Marathon")) {
        calcul_datac_parties_MARATHON::Marathon m(listT, points::nb_noms_formation(d.formation), QStringLiteral("NON"),
                                                  d.ref_au_tirage, path_concours);
        const calcul_datac_parties_MARATHON::Marathon::Resultat r = m.commandement();
        // In "apres_coup" the valid late lines are appended to the registrations only after the
        // Marathon draw has succeeded.
        if (mode == mode_etape::APRES_COUP)
            enregistre_retardataires(path_concours, valides(listT_complementaire_apres_coup));
        t.tot_list_datac_parties = {r.tours};
        t.tot_list_titres = r.tot_list_titres;
    } else if (mode == mode_etape::APRES_COUP) {
        // Other kinds in "apres_coup": all the late lines, valid or not, are merged into the
        // stored draw according to the definition's composition. The titles are then read back
        // from the store rather than taken from the merge.
        calcul_APC_datac_parties_a_points_SAUF_MT::Datac_parties_a_points fusion(
            d.composition, QString(), 0, listT_complementaire_apres_coup, path_concours);
        t.tot_list_datac_parties = fusion.commandement();
        fichiers_inscriptions::enregistre_apres_coup_en_attente(path_concours, {});
        t.tot_list_titres = points::lecture_titres(path_concours);
    } else {
        // Normal mode draws afresh from the valid lines only.
        const calcul_datac_parties_a_points::Tirage r = calcul_datac_parties_a_points::calcul(valides(listT), path_concours);
        t.tot_list_datac_parties = r.tot_list_datac_parties;
        t.tot_list_titres = r.tot_list_titres;
    }
    return t;
}

} // namespace suite_points
