/*
 * Builds, for one competition, a map from trimmed team number to its players' names and uses it to
 * tell which names each side of a game line prints. The map comes from the formed teams when the
 * competition's definitions say mêlée, else from the registration database. When a side's number
 * is not in the map, `noms` falls back to the names read from the game line itself.
 * `noms_par_equipe` uses `noms` to size a round's name columns. `nb_pages` and `tranche` share one
 * rule: page 0 holds `premiere` games and every later page holds `suivantes`.
 */
#include "printing/lignes_de_partie.h"

#include "common/Paths.h"
#include "common/ValueFile.h"
#include "formation/fichiers_formation.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"

#include <algorithm>

namespace lignes_de_partie {

namespace {

// Trims the name and drops it when blank, so a team with empty player fields gets a shorter list
// rather than empty entries.
void ajoute_nom(QStringList &noms, const QString &nom)
{
    const QString net = nom.trimmed();
    if (!net.isEmpty())
        noms.append(net);
}

} // namespace

NomsDesEquipes NomsDesEquipes::du_concours(const QString &path_concours)
{
    QHash<QString, QStringList> par_numero;
    const auto definitions = definitions_concours::lecture_definitions_si_presentes(path_concours);
    // Without definitions, or when they do not say mêlée, the registration lines are used instead.
    // Among formed teams, a repeated number replaces the earlier entry.
    if (definitions && definitions_concours::est_melees(*definitions)) {
        for (const lineFormation &equipe : lecture_formation_melee_simple(path_concours)) {
            QStringList noms;
            for (int i = 0; i < champ_formation::NB_NOMS; ++i)
                ajoute_nom(noms, equipe.value(champ_formation::nom1 + i));
            par_numero.insert(equipe.value(champ_formation::numero).trimmed(), noms);
        }
        return NomsDesEquipes(std::move(par_numero));
    }
    const QString chemin = cheminJoint(path_concours, QStringLiteral("INSCRIPTIONS.sql"));
    if (!ValueFile::exists(chemin))
        return {};
    for (const QStringList &ligne : GESTION_BD_SQLITE::Gestion_bd_sqlite(chemin).lecture_totale()) {
        const QString numero = ligne.value(champ_inscription::rang).trimmed();
        // Rows with no rank or a struck-out rank are skipped, and so is any later row repeating a
        // rank, so the first registration of a number wins.
        if (numero.isEmpty() || numero == GESTION_BD_SQLITE::RANG_RADIE || par_numero.contains(numero))
            continue;
        QStringList noms;
        for (int p = 1; p <= 4; ++p)
            ajoute_nom(noms, ligne.value(champ_inscription::joueur1 + p - 1));
        par_numero.insert(numero, noms);
    }
    return NomsDesEquipes(std::move(par_numero));
}

QStringList NomsDesEquipes::noms(const datac &partie, int cote) const
{
    // A bye's side B has no opponent, so it prints no name even when it holds a number.
    if (cote == champ::B && est_IMPAIR(partie))
        return {};
    // The side's number is trimmed to match the keys, which were trimmed when inserted.
    if (const auto equipe = m_par_numero.constFind(partie.value(cote + champ::numEqA).trimmed());
        equipe != m_par_numero.cend())
        return *equipe;
    return noms_du_cote(partie, cote);
}

int noms_par_equipe(const tour_datac &partie, int nb_noms, const NomsDesEquipes &equipes)
{
    // Starting from `nb_noms` keeps the result at least the count asked. Example: `nb_noms` 2 with
    // one side holding 3 names gives 3, while `nb_noms` 0 with no names gives 1 after the clamp.
    qsizetype plus = nb_noms;
    for (const datac &ligne : partie) {
        plus = std::max(plus, equipes.noms(ligne, 0).size());
        plus = std::max(plus, equipes.noms(ligne, champ::B).size());
    }
    return static_cast<int>(std::clamp<qsizetype>(plus, 1, 4));
}

int nb_pages(qsizetype nb, int premiere, int suivantes)
{
    // Rounds the games left after page 0 up to whole pages. Example: nb 65, premiere 29, suivantes
    // 35 gives 1 + (36 + 34) / 35 = 3. Zero games still give one page.
    if (nb <= premiere)
        return 1;
    return 1 + static_cast<int>((nb - premiere + suivantes - 1) / suivantes);
}

std::pair<qsizetype, qsizetype> tranche(qsizetype nb, int premiere, int suivantes, int page)
{
    // Example: nb 70, premiere 29, suivantes 35, page 2 starts at 29 + 35 = 64 and holds min(35,
    // 6) = 6 games. A page past the end starts at `nb` and holds 0.
    const qsizetype debut = page == 0 ? 0 : premiere + qsizetype(page - 1) * suivantes;
    const qsizetype capacite = page == 0 ? premiere : suivantes;
    const qsizetype debut_borne = std::min(debut, nb);
    return {debut_borne, std::min(capacite, nb - debut_borne)};
}

} // namespace lignes_de_partie
