/*
 * Draws the registered teams into a structure already built, or in late-entry mode merges the late
 * teams into the stored draw, then saves it all. The constructor reads the definition record and
 * shuffles the teams; in late-entry mode it also loads the stored game lines and checks them. A
 * placement fills `m_construction` from a fresh copy of `m_vierge`. `commandement()` then chooses
 * between a merge and that placement, settles the first-round byes and renumbers the games. It
 * puts the game lines, bags, titles, lanes, definitions and late extras into one file set and
 * writes it in one call. Each refusal is a CarreauError.
 */
#include "draw/Construction_datac_parties.h"

#include "draw/fichiers_du_tirage.h"
#include "draw/outils_construction.h"
#include "draw/placement_des_equipes.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Hasard.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "games/fichiers_parties.h"
#include "games/jeux_libres.h"
#include "registrations/fichiers_inscriptions.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QFileInfo>
#include <QSet>

namespace {

namespace cle = definitions_concours::cle;

// Compared without case with the `composition` definition; only a competition of chosen teams adds
// the late teams' registration lines to the registrations file.
const QString CHOISIES = QStringLiteral("Choisies");

} // namespace

Construction_datac_parties::Construction_datac_parties(const QString &path_concours, const QString &mode, famille f,
                                                       int cas, const construction &structure,
                                                       const QList<QStringList> &list_inscriptions,
                                                       const QList<QStringList> &listT_apres_coup,
                                                       const QList<QStringList> &listT_complementaire_apres_coup,
                                                       const QCborValue &dico_joueurs,
                                                       const QCborValue &dico_Eq_tousjoueurs)
    : m_path_concours(path_concours), m_apres_coup(mode == mode_etape::APRES_COUP), m_famille(f), m_cas(cas),
      m_vierge(structure), m_construction(structure), m_equipes(list_inscriptions), m_retardataires(listT_apres_coup),
      m_complementaires(listT_complementaire_apres_coup), m_dico_joueurs(dico_joueurs),
      m_dico_Eq_tousjoueurs(dico_Eq_tousjoueurs)
{
    // Checked before any file is read: a case outside 1..9, or a structure whose line A has no
    // first round, is refused at once.
    if (cas < 1 || cas > 9 || structure.datac.isEmpty() || structure.datac.first().isEmpty())
        throw CarreauError(QStringLiteral("Aucune structure n'est choisie : le tirage ne peut pas être fait."));
    m_definitions = definitions_concours::lecture_definitions(path_concours);
    m_ref_au_tirage = definitions_concours::texte(m_definitions, cle::ref_au_tirage, definitions_concours::EQUIPE_NUM);
    m_tetes_de_serie = definitions_concours::est_oui(definitions_concours::texte(m_definitions, cle::tete_de_serie));
    // Shuffled once, here: every later placement on this object draws from the same order.
    Hasard::melange(m_equipes);
    Hasard::melange(m_retardataires);
    // A plain draw stops here, so `m_stocke` stays empty and the stored first lane stays 1.
    if (!m_apres_coup)
        return;

    // The kind recorded by the last draw must equal this object's kind. For example, a stored
    // "AVEC_poules" with `cas` now 7 gives "RATTRAPAGE", and that is refused.
    if (definitions_concours::texte(m_definitions, cle::genre_origine) != genre_origine())
        throw CarreauError(QStringLiteral("Les sélections effectuées pour \"APRÈS COUP\" sont INCOMPATIBLES "
                                          "avec celles prévues antérieurement."));
    // The registration window hands its late lines over in a file; without
    // it, the lines given here are stored.
    if (ValueFile::exists(cheminJoint(path_concours, fichiers_du_tirage::COMPLEMENTAIRE_A_ENREGISTRER)))
        m_complementaires = fichiers_du_tirage::lecture_complementaire_a_enregistrer(path_concours);
    // All stored lines, rounds and games. `value(0)` below also covers a store with no line at
    // all; `first().first()` is then round 0 of line A.
    m_stocke = GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(path_concours).lecture_tous_les_datac();
    if (m_stocke.value(0).isEmpty() || m_stocke.first().first().isEmpty())
        throw CarreauError(QStringLiteral("Aucun tirage n'est enregistré : les retardataires ne peuvent pas être ajoutés."));
    // For a pool structure, the late teams may not outnumber the count that nb_Poules3 gives for
    // the stored first round.
    if (avec_poules() && m_retardataires.size() > nb_Poules3(m_stocke.first().first()))
        throw CarreauError(QStringLiteral("Le cota des Inscriptions est atteint"));
    // The stored games keep their lanes, so the merge counts from the first
    // lane they were numbered from.
    m_num_premier_jeu_stocke = fichiers_parties::lecture_num_premier_jeu_stocke(path_concours).value_or(1);
}

// Family 1 gives "SANS_poule" whatever the case. Family 2 gives "AVEC_poules" for cases 1 to 6 and
// "RATTRAPAGE" for 7 to 9.
QString Construction_datac_parties::genre_origine() const
{
    if (m_famille == famille::SANS_poule)
        return QStringLiteral("SANS_poule");
    return m_cas <= 6 ? QStringLiteral("AVEC_poules") : QStringLiteral("RATTRAPAGE");
}

void Construction_datac_parties::calcul_repatition_equipes_AVEC_poules()
{
    if (!avec_poules())
        throw CarreauError(QStringLiteral("Cette structure n'a pas de poules."));
    // Works on a copy of the bare structure, so a second call draws again from scratch. If
    // `place_AVEC_poules` throws, the previous placement is kept.
    construction c = m_vierge;
    m_deja_IMPAIR = place_AVEC_poules(c, m_equipes, m_ref_au_tirage);
    m_construction = c;
    m_place = true;
}

void Construction_datac_parties::calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE()
{
    if (avec_poules())
        throw CarreauError(QStringLiteral("Cette structure a des poules."));
    construction c = m_vierge;
    // This placement returns no bye list, so any list left by an earlier pool placement is cleared
    // below.
    place_SANS_poule_ou_RATTRAPAGE(c, m_equipes, m_tetes_de_serie, m_ref_au_tirage);
    m_construction = c;
    m_deja_IMPAIR.clear();
    m_place = true;
}

void Construction_datac_parties::place()
{
    if (avec_poules())
        calcul_repatition_equipes_AVEC_poules();
    else
        calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE();
}

QList<resultat_efface> Construction_datac_parties::resultats_effaces() const
{
    if (!m_apres_coup)
        return {};
    // The second argument is true only for a pool merge that really adds teams.
    return ::resultats_effaces(m_stocke, avec_poules() && !m_retardataires.isEmpty());
}

QList<QStringList> Construction_datac_parties::inscriptions_a_ajouter() const
{
    if (definitions_concours::texte(m_definitions, cle::composition).compare(CHOISIES, Qt::CaseInsensitive) != 0)
        return {};
    const QString chemin = cheminJoint(m_path_concours, fichiers_du_tirage::INSCRIPTIONS);
    // The count of stored registration rows, or 0 when there is no registrations file.
    const qsizetype stockees =
        ValueFile::exists(chemin) ? GESTION_BD_SQLITE::Gestion_bd_sqlite(chemin).lecture_totale().size() : 0;
    QList<QStringList> lignes;
    QSet<int> vus;
    for (const QStringList &ligne : m_complementaires) {
        bool ok = false;
        const int rang = ligne.value(champ_inscription::rang).trimmed().toInt(&ok);
        // Keeps a line only if its rank parses and lies past the stored rows, and only the first
        // line of each rank. With 12 stored rows and ranks 12, 13, 13, 14, one line each of 13 and
        // 14 is kept.
        if (ok && rang > stockees && !vus.contains(rang)) {
            vus.insert(rang);
            lignes.append(ligne);
        }
    }
    return lignes;
}

tirage_des_parties Construction_datac_parties::commandement()
{
    // A merge starts again from the structure as built; a pool pass without
    // late team is a new draw of every team.
    construction c = m_vierge;
    QStringList deja_IMPAIR;
    fichiers_du_tirage::contenu_tirage contenu;
    // Family 1 or rattrapage in late-entry mode: the late teams are merged into round 0 of line A,
    // with lanes numbered from the stored first lane.
    if (m_apres_coup && !avec_poules()) {
        contenu.num_premier_jeu = m_num_premier_jeu_stocke;
        fusionne_SANS_poule_ou_RATTRAPAGE(c, m_stocke.first().first(), m_retardataires, m_ref_au_tirage,
                                          contenu.num_premier_jeu);
    } else if (m_apres_coup && !m_retardataires.isEmpty()) {
        contenu.num_premier_jeu = m_num_premier_jeu_stocke;
        deja_IMPAIR = fusionne_AVEC_poules(c, m_stocke.first(), m_retardataires, m_ref_au_tirage, contenu.num_premier_jeu);
    } else {
        // A placement already run by the caller is reused, so its draw is not redone.
        if (!m_place)
            place();
        c = m_construction;
        deja_IMPAIR = m_deja_IMPAIR;
    }

    // First-round byes decided; every game numbered in its round.
    for (datac &partie : c.datac[0][0])
        if (est_IMPAIR(partie)) {
            // A bye in line A's first round is settled at once: side A won ("G") and the bye lost
            // ("P").
            partie[champ::rA] = QStringLiteral("G");
            partie[champ::rB] = QStringLiteral("P");
        }
    // `ordre` becomes the game's index within its round, through nombre(). A field is rewritten
    // only when it differs.
    for (ligne_datac &ligne : c.datac)
        for (tour_datac &tour : ligne)
            for (int i = 0; i < tour.size(); ++i)
                if (tour.at(i).value(champ::ordre) != nombre(i))
                    tour[i][champ::ordre] = nombre(i);

    contenu.saquets = c.saquets;
    contenu.titres = c.titres;
    contenu.list_deja_IMPAIR = deja_IMPAIR;
    // The lane bag is computed from the final games, starting at the first lane chosen above.
    contenu.saquet_jeux = jeux_libres::saquet_jeux_du_tirage(c.datac, contenu.num_premier_jeu);
    // Pool routes come from the first round of line A alone.
    if (avec_poules())
        contenu.routes_premiere_serie = fichiers_du_tirage::calcul_routes_poules(c.datac.first().first());
    contenu.definitions = m_definitions;
    // Recorded so that a later late-entry pass can compare kinds in the constructor.
    contenu.definitions.insert(cle::genre_origine, genre_origine());
    contenu.definitions.insert(cle::cas_origine, m_cas);
    fichiers_datac::ensemble_fichiers ensemble = fichiers_du_tirage::ensemble_du_tirage(contenu);

    if (m_apres_coup) {
        // The late lines the registration window kept pending are merged now.
        ensemble.retires << QFileInfo(fichiers_inscriptions::chemin_apres_coup_en_attente(QStringLiteral("."))).fileName();
        if (!m_dico_joueurs.isUndefined())
            ensemble.valeurs.append({fichiers_du_tirage::DICO_JOUEURS, m_dico_joueurs});
        if (!m_dico_Eq_tousjoueurs.isUndefined())
            ensemble.valeurs.append({fichiers_du_tirage::DICO_EQ_TOUSJOUEURS, m_dico_Eq_tousjoueurs});
        const QList<QStringList> lignes = inscriptions_a_ajouter();
        if (!lignes.isEmpty()) {
            const QString source = cheminJoint(m_path_concours, fichiers_du_tirage::INSCRIPTIONS);
            // The lambda captures the source path and the lines by value, because it runs during
            // the save and receives the destination path. If the source exists, its bytes are
            // copied first; otherwise the destination starts empty. Then the table is created and
            // the late lines are appended.
            ensemble.prepares.append({fichiers_du_tirage::INSCRIPTIONS, [source, lignes](const QString &destination) {
                                          // Copied through the program's reads and writes: a
                                          // failure names the file and the disk's answer.
                                          bool existe = false;
                                          const QByteArray octets = ValueFile::readAll(source, &existe);
                                          if (existe)
                                              FichierAtomique::ecrit(destination, octets);
                                          GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(destination);
                                          inscriptions.creation_bd();
                                          inscriptions.ajout_lignes(lignes);
                                      }});
        }
    }

    // One save for the games and the whole set. The object's state below changes only once this
    // call has returned, so after a throw it holds the previous draw.
    GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(m_path_concours).enregistre_tous_les_datac(c.datac, ensemble);
    m_construction = c;
    m_deja_IMPAIR = deja_IMPAIR;
    m_definitions = contenu.definitions;
    return {c.datac, c.titres, contenu.num_premier_jeu, deja_IMPAIR};
}
