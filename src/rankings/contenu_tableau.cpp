/*
 * Assembles the content of the points ranking table. colonnes builds the title and width lists for
 * a kind and a mode. continue_apres_changement_choix_classement runs the ranking computation and
 * fills a Contenu with the kind, the name counts, the columns and the rows, dropping forfeited
 * teams for a Marathon. It also derives the shown team numbers and the elimination order.
 * texte_case and textes_rangee then turn a row into grid texts: rank, team, names from column 2,
 * then totals.
 */
#include "rankings/contenu_tableau.h"

#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QDir>

namespace contenu_tableau {

namespace {

// One name gives the single title "Nom"; more give "Nom 1" to "Nom n".
QStringList titres_noms(int nb_noms)
{
    if (nb_noms == 1)
        return {QStringLiteral("Nom")};
    QStringList t;
    for (int k = 1; k <= nb_noms; ++k)
        t.append(QStringLiteral("Nom %1").arg(k));
    return t;
}

} // namespace

Colonnes colonnes(const QString &deroulement, int nb_noms, int tour_max, Mode mode)
{
    Colonnes c;
    // The elimination mode has three narrow columns and no per-round strip, whatever the kind.
    if (mode == Mode::elimination) {
        c.L1_titres = {QStringLiteral("Ordre"), QStringLiteral("Rang"), QStringLiteral("Eq")};
        c.lt_width_label = {4, 4, 4};
        return c;
    }
    const bool cartes = deroulement == CARTES;
    // For example, two names outside card games give Rang, Eq *, Nom 1, Nom 2, Pt, GAV with widths
    // 4, 4, 22, 22, 4, 4.
    c.L1_titres = QStringList{QStringLiteral("Rang"), QStringLiteral("Eq *")} + titres_noms(nb_noms);
    c.lt_width_label = {4, 4};
    for (int k = 0; k < nb_noms; ++k)
        c.lt_width_label.append(22);
    if (cartes) {
        c.L1_titres.append(QStringLiteral("Score"));
        c.lt_width_label.append(6);
    } else {
        c.L1_titres += QStringList{QStringLiteral("Pt"), QStringLiteral("GAV")};
        c.lt_width_label += QList<int>{4, 4};
    }
    // The strip gets one "Sc" per round for card games, or a Pt and GAV pair otherwise; tour_max 3
    // gives boxes P1, P2 and P3.
    for (int t = 1; t <= tour_max; ++t) {
        if (cartes)
            c.L2_titres.append(QStringLiteral("Sc"));
        else
            c.L2_titres += QStringList{QStringLiteral("Pt"), QStringLiteral("GAV")};
        c.titres_strip.append(QStringLiteral("P%1").arg(t));
    }
    return c;
}

QList<QStringList> recupere_tot_list_numEquipe_abandon(const QString &path_concours)
{
    const QString fichier = cheminJoint(path_concours, QStringLiteral("tot_list_numEquipe_abandon.pickle"));
    // A missing file means no forfeits. A file whose content is not an array raises CarreauError
    // instead of being guessed at.
    if (!ValueFile::exists(fichier))
        return {};
    const QCborValue v = ValueFile::read(fichier);
    if (!v.isArray())
        throw CarreauError(QStringLiteral("La liste des abandons (%1) n'a pas la forme attendue ; elle est laissée telle quelle.")
                               .arg(QDir::toNativeSeparators(fichier)));
    QList<QStringList> abandons;
    for (const QCborValue &tour : v.toArray())
        abandons.append(ValueFile::toStringList(tour));
    return abandons;
}

QList<Ligne_resultat> retire_abandons(const QList<Ligne_resultat> &lignes, const QStringList &abandons)
{
    QList<Ligne_resultat> gardees;
    for (Ligne_resultat l : lignes) {
        // Team numbers are compared as text, so the list must hold them as plain decimals such as
        // "12".
        if (abandons.contains(QString::number(l.numEq)))
            continue;
        // Only the first name is kept. When noms was empty, resize adds a null string, which is
        // turned into an empty one.
        l.noms.resize(1);
        if (l.noms.first().isNull())
            l.noms.first() = QString("");
        gardees.append(l);
    }
    return gardees;
}

Contenu continue_apres_changement_choix_classement(const ligne_datac &list_datac_parties, int num_concours,
                                                   int tour_max, const QString &path_concours, Mode mode)
{
    Contenu c;
    c.mode = mode;
    c.tour_max = tour_max;
    // The kind and the names per team come from the definition, as the
    // ranking computation reads them.
    const result_Calcul_RESULTATS_UNIVERSEL::Calcul_Resultats calcul(list_datac_parties, num_concours, tour_max,
                                                                     QString(), 1, path_concours);
    c.deroulement = calcul.deroulement();
    // The value is 4 for card games and 1 for the others.
    c.choix_classement = c.cartes() ? 4 : 1;
    c.nb_noms_reel = calcul.nb_noms();
    // A Marathon shows one name per team; nb_noms_reel keeps the formation's true count.
    c.nb_noms = c.deroulement == MARATHON ? 1 : c.nb_noms_reel;
    c.colonnes = colonnes(c.deroulement, c.nb_noms, tour_max, mode);
    c.list_pour_affichage = calcul.commandement();
    // The forfeits used are those of the last counted round, tour_max - 1. value() gives an empty
    // list when the file lists fewer rounds, so nothing is removed.
    if (c.deroulement == MARATHON) {
        const QList<QStringList> abandons = recupere_tot_list_numEquipe_abandon(path_concours);
        c.list_pour_affichage = retire_abandons(c.list_pour_affichage, abandons.value(tour_max - 1));
    }
    for (const Ligne_resultat &l : std::as_const(c.list_pour_affichage))
        c.list_Eq_affichees.append(l.numEq);
    // In display order, the first shown team gets 1, the next 2, and so on, all in grey15.
    if (mode == Mode::elimination) {
        for (int k = 0; k < c.list_Eq_affichees.size(); ++k)
            c.list_ordre.append({k + 1, QStringLiteral("grey15"), c.list_Eq_affichees.at(k)});
    }
    return c;
}

// With two names shown, for example, the totals start at column 4.
int colonne_premier_total(const Contenu &contenu) { return colonne_premier_nom() + contenu.nb_noms; }

// Columns from 2 up to before the totals take names, with empty text when the row holds fewer.
// Later columns index the totals, and any past them are empty. With one name, column 3 is
// totaux[0].
QString texte_case(const Contenu &contenu, const Ligne_resultat &ligne, int colonne)
{
    if (colonne == 0)
        return QString::number(ligne.rang);
    if (colonne == 1)
        return QString::number(ligne.numEq);
    const int total = colonne_premier_total(contenu);
    if (colonne < total)
        return ligne.noms.value(colonne - colonne_premier_nom());
    if (colonne - total < ligne.totaux.size())
        return QString::number(ligne.totaux.at(colonne - total));
    return QString();
}

// One text per first-line title keeps the row aligned with the grid's columns.
QStringList textes_rangee(const Contenu &contenu, const Ligne_resultat &ligne)
{
    QStringList t;
    for (int x = 0; x < contenu.colonnes.L1_titres.size(); ++x)
        t.append(texte_case(contenu, ligne, x));
    return t;
}

} // namespace contenu_tableau
