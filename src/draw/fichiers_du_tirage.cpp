/*
 * Turns the draw's side data into CBOR values for its competition files and reads them back. The
 * nine family-1 structures and the late registration lines are written and read on their own.
 * ensemble_du_tirage gathers bags, titles, free lanes, first lane, bye list and pool routes into
 * one set of values and removals for the store's save. lecture_contenu_tirage reads the same files
 * back into a contenu_tirage. Bags are stored per line and round under chemin_saquet, so a reader
 * must be told each line's number of rounds.
 */
#include "draw/fichiers_du_tirage.h"

#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QCborArray>
#include <QDir>
#include <QFileInfo>

namespace fichiers_du_tirage {

namespace {

QString nom_de(const QString &chemin) { return QFileInfo(chemin).fileName(); }

// Throws instead of returning 0, so an empty or non-numeric route field is never read as slot 0.
int entier(const QString &texte)
{
    bool ok = false;
    const int n = texte.toInt(&ok);
    if (!ok)
        throw CarreauError(QStringLiteral("Une route de la première série de poules n'est pas un nombre (%1).").arg(texte));
    return n;
}

} // namespace

void enregistre_structures_sans_poule(const QString &path_concours, const neuf_cas &cas)
{
    QCborArray tous;
    // An impossible case is written as null, so the array keeps nine positions and case k stays at
    // index k.
    for (const std::optional<tot_list_nbnb> &c : cas) {
        if (!c) {
            tous.append(QCborValue(QCborValue::Null));
            continue;
        }
        QCborArray lignes;
        for (const ligne_nbnb &l : *c) {
            QCborArray tours;
            for (const nbnb &t : l)
                tours.append(QCborArray{t.premier, t.second});
            lignes.append(tours);
        }
        tous.append(lignes);
    }
    ValueFile::write(QDir(path_concours).filePath(STRUCTURES_SANS_POULE), tous);
}

neuf_cas lecture_structures_sans_poule(const QString &path_concours)
{
    const QString chemin = QDir(path_concours).filePath(STRUCTURES_SANS_POULE);
    const QCborValue v = ValueFile::read(chemin);
    const QCborArray tous = v.toArray();
    // Rejects a non-array value and a count other than nine alike, before any case is read.
    if (!v.isArray() || tous.size() != 9)
        throw CarreauError(QStringLiteral("Le fichier %1 ne contient pas les neuf cas attendus.").arg(chemin));
    neuf_cas cas;
    for (int k = 0; k < 9; ++k) {
        // A null entry leaves cas[k] absent, matching an impossible case as it was written.
        if (!tous.at(k).isArray())
            continue;
        tot_list_nbnb lignes;
        for (const QCborValue &l : tous.at(k).toArray()) {
            ligne_nbnb tours;
            for (const QCborValue &t : l.toArray())
                tours.append({int(t.toArray().at(0).toInteger()), int(t.toArray().at(1).toInteger())});
            lignes.append(tours);
        }
        cas[k] = lignes;
    }
    return cas;
}

QString chemin_saquet(int ligne, int tour)
{
    // Rounds are counted from 0 in the file name.
    return QStringLiteral("%1/saquetsG/sqG_%2.pickle").arg(LETTRES().value(ligne)).arg(tour);
}

QCborValue valeur_saquet(const saquet &s)
{
    // An absent bag is stored as null, and lecture_valeur_saquet reads it back as absent. An empty
    // bag stays an empty array.
    if (!s)
        return QCborValue(nullptr);
    QCborArray sac;
    for (const route &r : *s)
        sac.append(QCborArray{r.pion, r.ligne, r.tour});
    return sac;
}

saquet lecture_valeur_saquet(const QCborValue &v)
{
    if (!v.isArray())
        return std::nullopt;
    QList<route> sac;
    for (const QCborValue &t : v.toArray()) {
        const QCborArray triple = t.toArray();
        sac.append({int(triple.at(0).toInteger()), int(triple.at(1).toInteger()), int(triple.at(2).toInteger())});
    }
    return sac;
}

routes_poules calcul_routes_poules(const tour_datac &premiere_serie)
{
    routes_poules routes;
    for (const datac &partie : premiere_serie) {
        QList<int> sept;
        // Walks the consecutive fields from pionG to x_P, so the field order in champ fixes the
        // order of the seven numbers.
        for (int c = champ::pionG; c <= champ::x_P; ++c)
            sept.append(entier(partie.value(c)));
        routes.append(sept);
    }
    return routes;
}

fichiers_datac::ensemble_fichiers ensemble_du_tirage(const contenu_tirage &contenu)
{
    fichiers_datac::ensemble_fichiers e;
    // Writes one file per line and per round held in contenu.saquets.
    for (int l = 0; l < contenu.saquets.size(); ++l)
        for (int t = 0; t < contenu.saquets.at(l).size(); ++t)
            e.valeurs.append({chemin_saquet(l, t), valeur_saquet(contenu.saquets.at(l).at(t))});
    QCborArray titres;
    for (const QStringList &ligne : contenu.titres)
        titres.append(ValueFile::fromStringList(ligne));
    e.valeurs.append({TITRES, titres});
    QCborArray libres;
    for (int j : contenu.saquet_jeux)
        libres.append(j);
    e.valeurs.append({SAQUET_JEUX, libres});
    e.valeurs.append({NUM_PREMIER_JEU, contenu.num_premier_jeu});
    e.valeurs.append({DEJA_IMPAIR, ValueFile::fromStringList(contenu.list_deja_IMPAIR)});
    // A draw without pool routes removes the routes file instead of leaving an earlier one behind.
    if (contenu.routes_premiere_serie) {
        QCborArray routes;
        for (const QList<int> &sept : *contenu.routes_premiere_serie) {
            QCborArray nombres;
            for (int n : sept)
                nombres.append(n);
            routes.append(nombres);
        }
        e.valeurs.append({ROUTES_POULES, routes});
    }
    else
        e.retires.append(ROUTES_POULES);
    // The definitions and pending-mode files are named from their paths under ".", so only the
    // file name serves as the key.
    e.valeurs.append({nom_de(definitions_concours::chemin_definitions(QStringLiteral("."))), contenu.definitions});
    e.valeurs.append({nom_de(mode_etape::chemin_mode(QStringLiteral("."))), QString("")});
    // The prize files, the late-entry hand-over and the earlier lane list are removed in the same
    // save.
    e.retires << GAINS << POINTAGE_INDEM << COMPLEMENTAIRE_A_ENREGISTRER << LIST_NB_JEUX_UTILES;
    return e;
}

void enregistre_complementaire_a_enregistrer(const QString &path_concours, const QList<QStringList> &lignes)
{
    QCborArray a;
    for (const QStringList &l : lignes)
        a.append(ValueFile::fromStringList(l));
    ValueFile::write(cheminJoint(path_concours, COMPLEMENTAIRE_A_ENREGISTRER), a);
}

QList<QStringList> lecture_complementaire_a_enregistrer(const QString &path_concours)
{
    QList<QStringList> lignes;
    // The empty-array default makes a missing file read as no lines.
    for (const QCborValue &l : ValueFile::read(cheminJoint(path_concours, COMPLEMENTAIRE_A_ENREGISTRER), QCborArray()).toArray())
        lignes.append(ValueFile::toStringList(l));
    return lignes;
}

contenu_tirage lecture_contenu_tirage(const QString &path_concours, const QList<int> &nb_tours)
{
    contenu_tirage lu;
    // A missing file falls back to `defaut`, which is null unless a caller gives another value.
    auto lit = [&](const QString &nom, const QCborValue &defaut = QCborValue(nullptr)) {
        return ValueFile::read(cheminJoint(path_concours, nom), defaut);
    };
    for (int l = 0; l < nb_tours.size(); ++l) {
        saquets_ligne sacs;
        // Reads bags for rounds 0 to nb_tours - 2. A line of 4 rounds reads bags 0, 1 and 2, and
        // none for its last round.
        for (int t = 0; t + 1 < nb_tours.at(l); ++t)
            sacs.append(lecture_valeur_saquet(lit(chemin_saquet(l, t))));
        lu.saquets.append(sacs);
    }
    for (const QCborValue &ligne : lit(TITRES).toArray())
        lu.titres.append(ValueFile::toStringList(ligne));
    // A missing or non-integer first lane becomes 1.
    lu.num_premier_jeu = int(lit(NUM_PREMIER_JEU, 1).toInteger(1));
    for (const QCborValue &j : lit(SAQUET_JEUX, QCborArray()).toArray())
        lu.saquet_jeux.append(int(j.toInteger()));
    lu.list_deja_IMPAIR = ValueFile::toStringList(lit(DEJA_IMPAIR));
    const QCborValue routes = lit(ROUTES_POULES);
    // Only an array sets routes_premiere_serie; anything else leaves it absent, as for a draw
    // without pools.
    if (routes.isArray()) {
        routes_poules r;
        for (const QCborValue &sept : routes.toArray()) {
            QList<int> nombres;
            for (const QCborValue &n : sept.toArray())
                nombres.append(int(n.toInteger()));
            r.append(nombres);
        }
        lu.routes_premiere_serie = r;
    }
    // The definitions are read through definitions_concours rather than through `lit`.
    lu.definitions = definitions_concours::lecture_definitions(path_concours);
    return lu;
}

} // namespace fichiers_du_tirage
