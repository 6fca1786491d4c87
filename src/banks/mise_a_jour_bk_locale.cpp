/*
 * Rebuilds the local bank, saves it and returns it. Clubs are collected from the stored local bank
 * as committee/club pairs. The federal players of those clubs are then taken with their rank
 * cleared and a licence code set, and the shown players with no number are kept. Everything is
 * sorted by name and numbered from 1 before saving.
 */
#include "banks/mise_a_jour_bk_locale.h"

#include "banks/codage_pour_licence_CR.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/mise_en_ordre.h"
#include "banks/ordre_noms.h"

#include <QSet>

namespace {

using namespace champ_adherent;

QString club_de(const lineAdherent &l)
{
    // Both numbers together name a club, so "13/0042" and "84/0042" are different clubs.
    return l.valeur(Num_comite).trimmed() + QLatin1Char('/') + l.valeur(Num_club).trimmed();
}

bool sans_numeros(const lineAdherent &l)
{
    return l.valeur(Num_comite).trimmed().isEmpty() || l.valeur(Num_club).trimmed().isEmpty();
}

} // namespace

banque_adherents mise_a_jour_bk_locale(const banque_adherents &shown, const Paths &paths)
{
    QSet<QString> clubs;
    for (const lineAdherent &l : lecture_bk_locale(paths))
        if (!sans_numeros(l))
            clubs.insert(club_de(l));

    banque_adherents nouvelle;
    for (const lineAdherent &l : lecture_bk_federale(paths)) {
        if (sans_numeros(l) || !clubs.contains(club_de(l)))
            continue;
        lineAdherent ligne = l;
        ligne.met(rang, QString());
        met_code_licenceCR(ligne);
        nouvelle.append(std::move(ligne));
    }
    for (const lineAdherent &l : shown) {
        if (!sans_numeros(l))
            continue;
        lineAdherent ligne = l;
        ligne.met(rang, QString());
        nouvelle.append(std::move(ligne));
    }
    trie_par_nom(nouvelle);
    numerote_banque(nouvelle);
    enregistre_bk_locale(nouvelle, paths);
    return nouvelle;
}
