/*
 * Prepares the member bank for its paged grid. derouler_grille_adherents picks the visible window,
 * renumbers and tidies those lines, builds their cells and flags when nettoyage_banque has work to
 * do on the whole bank.
 */
#include "banks/grille_adherents.h"

#include "banks/calcul_fg_case_reprise.h"

namespace grille_adherents {

namespace {

bool role_admis(const QString &role)
{
    return role == QLatin1String("T") || role == QLatin1String("P") || role == QLatin1String("=");
}

// Only these exact zero strings count as empty; "00" or "0000" are kept as typed.
bool nombre_de_zeros(const QString &valeur)
{
    return valeur == QLatin1String("0") || valeur == QLatin1String("000") || valeur == QLatin1String("00000000");
}

} // namespace

const QList<Colonne> &colonnes()
{
    static const QList<Colonne> liste{
        {QStringLiteral("Rang"), 6, true},
        {QStringLiteral("Nom"), 24, false},
        {QStringLiteral("Prénom"), 24, false},
        {QStringLiteral("Naissance"), 9, true},
        {QStringLiteral("Sx"), 2, true},
        {QStringLiteral("T/P"), 2, true},
        {QStringLiteral("Nom Club"), 36, false},
        {QStringLiteral("Licence"), 8, true},
        {QStringLiteral("N°\nComité"), 5, true},
        {QStringLiteral("N°\nClub"), 5, true},
        {QStringLiteral("Carte\nAnnée"), 5, true},
        {QString(), 2, true},
    };
    return liste;
}

RangeeGrille rangee_vide() { return RangeeGrille(NB_COLONNES); }

// The first line of the last page; with no more lines than NB_JOUEURS the grid starts at 0.
int derniere_page(int n) { return std::max(0, n - NB_JOUEURS); }

int premiere_ligne_bornee(int i, int n) { return std::clamp(i, 0, derniere_page(n)); }

// The entry row is the row after the last line, or the grid's last row once the bank fills the
// grid.
int rangee_entree(int n) { return n < NB_RANGEES ? n : NB_RANGEES - 1; }

Deroulement derouler_grille_adherents(banque_adherents &banque, int i, const QString &annee_reference)
{
    const int n = int(banque.size());
    Deroulement d;
    d.premiere = premiere_ligne_bornee(i, n);
    d.rangee_entree = rangee_entree(n);
    const int nb = std::min(NB_JOUEURS, n - d.premiere);
    for (int r = 0; r < nb; ++r) {
        lineAdherent &ligne = banque[d.premiere + r];
        // Ranks are written into the bank itself, counted from one, so each shown line carries its
        // position.
        ligne.metEntier(champ_adherent::rang, d.premiere + r + 1);
        for (const int c : {champ_adherent::Licence, champ_adherent::Num_comite, champ_adherent::Num_club}) {
            // Zero-only licence, committee and club numbers are cleared in the bank itself, and
            // zeros_effaces tells the caller the bank changed.
            if (nombre_de_zeros(ligne.valeur(c).trimmed())) {
                ligne.met(c, QString());
                d.zeros_effaces = true;
            }
        }
        QString fond = ligne.valeur(champ_adherent::coul_case).trimmed();
        if (fond.isEmpty())
            fond = FOND_CASE;
        RangeeGrille rangee;
        rangee.reserve(NB_COLONNES);
        for (int c = 0; c < NB_COLONNES; ++c)
            rangee.append({ligne.valeur(c).trimmed(), fond, ENCRE_CASE});
        const QString annee = ligne.valeur(champ_adherent::Reprise);
        // The year column keeps its untrimmed text and takes its ink from couleur_annee_grille
        // against the reference year instead of ENCRE_CASE.
        rangee[champ_adherent::Reprise].texte = annee;
        rangee[champ_adherent::Reprise].encre = couleur_annee_grille(annee_reference, ligne);
        // An empty role also fails role_admis, so it raises the flag just as an unknown role or a
        // missing year does.
        if (!role_admis(ligne.valeur(champ_adherent::TouP)) || annee.isEmpty())
            d.nettoyage = true;
        d.rangees.append(std::move(rangee));
    }
    return d;
}

bool nettoyage_banque(banque_adherents &banque, const QString &dtDatetime)
{
    bool change = false;
    for (lineAdherent &ligne : banque) {
        const QString role = ligne.valeur(champ_adherent::TouP);
        // Empty roles stay empty; only roles other than T, P and = are cleared. A line without a
        // year takes dtDatetime, and nothing is filled when dtDatetime is empty too.
        if (!role.isEmpty() && !role_admis(role)) {
            ligne.met(champ_adherent::TouP, QString());
            change = true;
        }
        if (ligne.valeur(champ_adherent::Reprise).isEmpty() && !dtDatetime.isEmpty()) {
            ligne.met(champ_adherent::Reprise, dtDatetime);
            change = true;
        }
    }
    return change;
}

} // namespace grille_adherents
