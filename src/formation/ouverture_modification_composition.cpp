/*
 * Builds the formation window's arguments from a competition folder and opens it in place of the
 * games window. arguments settles any change a crash left half done, reads the definitions and
 * refuses a competition that is not a mêlée, one already in direct elimination, or one not yet
 * drawn. It reads the game lines from the letter files or the database, then the rotating rounds
 * or the simple teams with their counts by size. Every refusal is a CarreauError, which
 * ouvre_modification_composition logs and shows over the games window before returning nullptr.
 */
#include "formation/ouverture_modification_composition.h"

#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/ValueFile.h"
#include "formation/_FORMATION_MELEES.h"
#include "formation/fichiers_formation.h"
#include "points/stockage_tours.h"
#include "registrations/suite_melees.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/definitions_concours.h"
#include "stores/fichiers_datac.h"
#include "stores/reprise_concours.h"

#include <QDir>

namespace dc = definitions_concours;

namespace {

ArgumentsFormation arguments(const QString &P)
{
    // A change that a crash left half done is settled before the stores are read.
    reprise_concours::regle_journal_operation(P);
    const QCborMap definitions = dc::lecture_definitions(P);
    const QString deroulement = dc::texte(definitions, dc::cle::deroulement);
    // Both tests must fail to refuse: a rotating mêlée passes whatever its composition.
    if (dc::texte(definitions, dc::cle::composition) != dc::MELEES && deroulement != dc::MELEES_TOURNANTES)
        throw CarreauError(QStringLiteral("Ce concours n'est pas une mêlée : ses équipes se changent par le changement de nom."));
    // With no schedule or with pools the game lines come from the letter files and the elimination
    // check is skipped.
    const bool elimination = dc::est_neant(deroulement) || deroulement == QLatin1String("AVEC_poules");

    // The brackets of the direct elimination hold the teams as they were
    // continued: a change now would leave them naming other players.
    if (!elimination && GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(P).en_phase_elimination())
        throw CarreauError(QStringLiteral("Les parties continuent en élimination directe : "
                                          "la composition des équipes ne peut plus être modifiée."));

    ArgumentsFormation a;
    a.path_concours = P;
    a.genre_origine = dc::texte(definitions, dc::cle::genre_origine);
    a.cas_origine = dc::texte(definitions, dc::cle::cas_origine);
    a.datac_total = elimination ? fichiers_datac::lecture_lettres(P)
                                : GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(P).lecture_tous_les_datac();
    // No line, or a first line without rounds, means the teams are not drawn.
    if (a.datac_total.isEmpty() || a.datac_total.first().isEmpty())
        throw CarreauError(QStringLiteral("Les équipes de ce concours ne sont pas encore tirées : rien n'est à changer après coup."));
    // Only the first round of line A is kept as the origin.
    a.datac_origine = {{a.datac_total.first().first()}};
    // The titles are read only when their file exists.
    if (ValueFile::exists(QDir(P).filePath(QStringLiteral("tot_list_titres.pickle"))))
        a.tot_list_titres = points::lecture_titres(P);

    if (deroulement == dc::MELEES_TOURNANTES) {
        a.mode = QStringLiteral("apres_coup");
        a.tours = lecture_formation_melees_MT(P);
        if (a.tours.isEmpty())
            throw CarreauError(QStringLiteral("Les équipes des parties de cette mêlée tournante sont introuvables."));
        return a;
    }
    a.mode = QStringLiteral("sans_fermer_inscriptions");
    a.list_formations = lecture_formation_melee_simple(P);
    if (a.list_formations.isEmpty())
        throw CarreauError(QStringLiteral("Les équipes de cette mêlée sont introuvables."));
    const choix_melees::Comptes comptes = suite_melees::comptes_par_taille(a.list_formations);
    a.nbQ = comptes.nbQ;
    a.nbT = comptes.nbT;
    a.nbD = comptes.nbD;
    a.nb_equipes = int(a.list_formations.size());
    return a;
}

} // namespace

Formations_affichee *ouvre_modification_composition(QWidget *parent, const QString &dossierConcours)
{
    Formations_affichee *fenetre = nullptr;
    try {
        // The window is built only when arguments succeed, so the games window is handed over only
        // then.
        fenetre = new Formations_affichee(arguments(dossierConcours));
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        affiche_erreur(parent, e.message());
        return nullptr;
    }
    Ecran::passe_la_main(parent, fenetre);
    return fenetre;
}
