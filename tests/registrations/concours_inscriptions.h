/*
 * Test helpers that set up a competition folder and open its registration state the way the
 * registration window does. prepare_concours starts from the default definitions, overwrites six
 * keys from a DefinitionTest, and stores them with a stage record. ligne_test and stocke_lignes
 * build registration lines and write them to the folder's SQLite store, and lignes_stockees reads
 * them back. ouvre_etat runs the construction for the folder and opens an EtatInscriptions on it.
 * The helpers keep no state of their own: everything goes through the folder P.
 */
#pragma once

#include "registrations/construction_inscriptions.h"
#include "registrations/etat_inscriptions.h"
#include "registrations/fichiers_inscriptions.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QCborMap>
#include <QList>
#include <QStringList>
#include <memory>

// A competition folder ready for the registration window: its definition,
// its stage record and, when given, stored registration lines.
struct DefinitionTest
{
    // The defaults describe chosen triplettes with no course, balancing by sex, no seeding and
    // registration by all names; a test overrides only what it needs, e.g. {.tete_de_serie =
    // "oui"}.
    QString composition = QStringLiteral("Choisies");
    QString formation = QStringLiteral("Triplettes");
    QString deroulement = QStringLiteral("Néant");
    QString equilibrage = QStringLiteral("FÉMININ / MASCULIN");
    QString tete_de_serie = QStringLiteral("non");
    QString ref_a_linscription = QStringLiteral("Tous les noms");
};

inline void prepare_concours(const QString &P, const DefinitionTest &d = {},
                             const QString &etape = mode_etape::DEFINITIONS)
{
    // Starting from the defaults keeps every other key as definitions_par_defaut gives it; only
    // these six fields are replaced.
    QCborMap def = definitions_concours::definitions_par_defaut();
    def[definitions_concours::cle::composition] = d.composition;
    def[definitions_concours::cle::formation] = d.formation;
    def[definitions_concours::cle::deroulement] = d.deroulement;
    def[definitions_concours::cle::equilibrage_melees] = d.equilibrage;
    def[definitions_concours::cle::tete_de_serie] = d.tete_de_serie;
    def[definitions_concours::cle::ref_a_linscription] = d.ref_a_linscription;
    definitions_concours::enregistre_definitions(P, def);
    // The stage record is an empty first entry, the stage, then the folder path.
    mode_etape::enregistre_mode_etape(P, {QString(""), etape, P});
}

// A stored line of 39 fields: number, names, colour.
inline QStringList ligne_test(int rang, const QStringList &noms, const QString &fg = QStringLiteral("grey30"))
{
    // Every field starts empty and the names fill fields from index 1 on: ligne_test(4, {"A",
    // "B"}) gives "A" and "B" at 1 and 2, "4" in the rank field and grey30 as the player colour.
    QStringList l(39, QString(""));
    l[champ_inscription::rang] = QString::number(rang);
    for (int x = 0; x < noms.size(); ++x)
        l[1 + x] = noms.at(x);
    l[champ_inscription::fg_joueur] = fg;
    return l;
}

inline void stocke_lignes(const QString &P, const QList<QStringList> &lignes)
{
    // The store is created first, then all the lines are added in one call.
    GESTION_BD_SQLITE::Gestion_bd_sqlite bd(fichiers_inscriptions::chemin_INSCRIPTIONS(P));
    bd.creation_bd();
    bd.ajout_lignes(lignes);
}

inline QList<QStringList> lignes_stockees(const QString &P)
{
    // A temporary handle reads back every stored line.
    return GESTION_BD_SQLITE::Gestion_bd_sqlite(fichiers_inscriptions::chemin_INSCRIPTIONS(P)).lecture_totale();
}

// Constructs and opens as the window does.
inline std::unique_ptr<EtatInscriptions> ouvre_etat(const QString &P, const QString &mode = QString(),
                                                    OrigineInscriptions origine = {}, int nb_Poules3 = 0)
{
    const ConstructionInscriptions c = construction_inscriptions(P, mode, nb_Poules3);
    // The construction's after-the-draw list and mêlée case overwrite those two fields of the
    // caller's origine, so the state sees what the window would; the other fields keep what was
    // passed.
    origine.cota_list_apres_coup = c.cota_list_apres_coup;
    origine.cas_meleesTP_selectionne = c.cas_meleesTP_selectionne;
    auto etat = std::make_unique<EtatInscriptions>(P, c.config, mode, origine);
    // CONSULTATION has its own opening; any other mode, the empty one included, opens at the stage
    // the construction found.
    if (mode == mode_etape::CONSULTATION)
        etat->ouverture_consultation();
    else
        etat->ouverture(c.etape);
    return etat;
}
