/*
 * Works out, from an EtatInscriptions, the texts and colours of the registration grid's visible
 * rows, plus the club labels shown on hover. derouler_grille_inscriptions clamps the first visible
 * line and fills up to NBL rows from the list. It then overwrites the entry row unless the grid is
 * read-only or the late quota is reached, and last hides the seed column when seeds are off.
 * recale_avec_repadx picks per-column paddings from the chosen formation.
 */
#include "registrations/grille_inscriptions.h"

#include "stores/GESTION_BD_SQLITE.h"

using namespace champ_inscription;
using namespace style_inscriptions;

// For example, with NBL = 10, 25 lines give 15, and fewer than NBL lines give 0.
int premier_visible_fin(int nb_lignes) { return std::max(0, nb_lignes - NBL); }

int premier_visible_borne(int premier, int nb_lignes)
{
    return std::clamp(premier, 0, premier_visible_fin(nb_lignes));
}

QList<RangeeGrille> derouler_grille_inscriptions(const EtatInscriptions &etat, int premier, bool tete_de_serie)
{
    const bool lecture_seule = etat.consultation();
    const int N = etat.config().NB_COLONNES_NOM();
    const int n = etat.nb_lignes();
    premier = premier_visible_borne(premier, n);
    const CaseGrille vide{QString(""), COUL_LETTRE, COUL_CASE_INS};
    // Editing adds one row for the entry box. Every row starts blank in default colours, so rows
    // past the list's end show empty.
    QList<RangeeGrille> rangees(lecture_seule ? NBL : NBL + 1);
    for (RangeeGrille &r : rangees)
        r.fill(vide);

    // After clamping, premier + k never exceeds n, so at(i) stays in range.
    const int k = std::min(n, NBL);
    for (int row = 0; row < k; ++row) {
        const int i = premier + row;
        const QStringList &ligne = etat.listT().at(i);
        const bool radiee = etat.est_radiee(i);
        const bool verrou = etat.affichee_verrouillee(i);
        RangeeGrille &r = rangees[row];
        // Columns 0 to MP take the line's fields directly, and a struck-out line loses its seed
        // mark.
        for (int c = 0; c <= MP; ++c)
            r[c].texte = ligne.value(c);
        if (radiee)
            r[TS].texte = QString("");
        // Names use the colour stored in fg_joueur, or COUL_LETTRE when it is empty or the line is
        // struck out. A locked line then greys every cell, overriding both.
        QString fg_nom = ligne.value(fg_joueur);
        if (fg_nom.isEmpty() || radiee)
            fg_nom = COUL_LETTRE;
        for (int x = 1; x <= N; ++x)
            r[x].fg = fg_nom;
        if (verrou)
            for (CaseGrille &c : r)
                c.fg = FG_VERROU;
    }

    if (!lecture_seule && !etat.cota_apres_coup_poules_atteint()) {
        // The row of the entry box: the number the line will get, and the
        // names already placed in it.
        RangeeGrille &r = rangees[etat.ligne_WN_grille()];
        r.fill(vide);
        r[rang] = {etat.line_ins().value(rang), COUL_LETTRE, COUL_CASE_RANG};
        const QString fg = etat.line_ins().value(fg_joueur).isEmpty() ? COUL_LETTRE : etat.line_ins().value(fg_joueur);
        // Only the name columns before colonne_WN, those already entered, are copied. at() needs
        // line_ins to hold at least that many fields.
        for (int x = 1; x < etat.colonne_WN(); ++x)
            r[x] = {etat.line_ins().at(x), fg, COUL_CASE_INS};
        if (etat.ligne_WN_grille() == NBL) {
            // The entry row beyond the tenth line has no marks.
            r[TS] = {QString(""), COUL_FOND_ECRAN, COUL_FOND_ECRAN, true};
            r[MP] = {QString(""), COUL_FOND_ECRAN, COUL_FOND_ECRAN, true};
        }
    }
    // This runs after the entry row is drawn, so the seed column is hidden on that row too.
    if (!tete_de_serie)
        for (RangeeGrille &r : rangees)
            r[TS] = {QString(""), COUL_FOND_ECRAN, COUL_FOND_ECRAN, true};
    return rangees;
}

InfoClub club_du_nom(const QStringList &ligne, int x)
{
    const QString club = ligne.value(x + DECALAGE_CLUB);
    return {club.isEmpty() ? QStringLiteral(" ? ") : QLatin1Char(' ') + club + QLatin1Char(' '),
            QStringLiteral("darkblue"), QStringLiteral("#ddffee")};
}

InfoClub clubs_de_l_equipe(const QStringList &ligne, int nb_noms)
{
    QStringList textes;
    bool differents = false;
    bool aucun = true;
    for (int x = 1; x <= nb_noms; ++x) {
        const QString club = ligne.value(x + DECALAGE_CLUB);
        textes.append(club.isEmpty() ? QStringLiteral(" ? ") : QLatin1Char(' ') + club + QLatin1Char(' '));
        aucun = aucun && club.isEmpty();
        // Each club is compared with the previous one, and empty counts as a value. So one known
        // club and one empty club make the team mixed, shown darkblue.
        if (x > 1 && club != ligne.value(x - 1 + DECALAGE_CLUB))
            differents = true;
    }
    const QString texte = textes.join(QStringLiteral(",   "));
    if (aucun)
        return {texte, QStringLiteral("grey15"), QStringLiteral("ivory")};
    if (differents)
        return {texte, QStringLiteral("darkblue"), QStringLiteral("#ddffee")};
    return {texte, QStringLiteral("ivory"), QStringLiteral("grey15")};
}

QList<int> recale_avec_repadx(const ConfigInscriptions &config, bool tete_de_serie)
{
    // Without a chosen configuration, the fixed default is returned. Otherwise the lowercased
    // formation picks the layout, and any unlisted formation gets the tête-à-tête one.
    if (!config.choisies())
        return {1, 0, 0, 0, 0, 0, 1, 0};
    const QString f = config.formation.toLower();
    if (f == QLatin1String("quadrettes"))
        return tete_de_serie ? QList<int>{1, 0, 1, 0, 1, 0, 1, 0} : QList<int>{1, 0, 1, 0, 1, 0, 0, 1};
    if (f == QLatin1String("triplettes"))
        return tete_de_serie ? QList<int>{1, 0, 1, 0, 0, 1, 0, 1} : QList<int>{1, 0, 1, 0, 0, 0, 1, 0};
    if (f == QLatin1String("doublettes"))
        return tete_de_serie ? QList<int>{1, 0, 1, 0, 0, 0, 1, 0} : QList<int>{1, 0, 1, 0, 0, 0, 0, 1};
    // "Tête à tête" and a single name.
    return tete_de_serie ? QList<int>{1, 0, 0, 0, 0, 1, 0, 1} : QList<int>{1, 0, 0, 0, 0, 0, 1, 0};
}
