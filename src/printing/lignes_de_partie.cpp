#include "printing/lignes_de_partie.h"

#include <algorithm>

namespace lignes_de_partie {

QStringList pieces_de_noms(const QString &noms)
{
    QStringList out;
    for (const QString &piece : noms.split(QLatin1Char(','))) {
        const QString nom = piece.trimmed();
        if (!nom.isEmpty() && nom != IMPAIR)
            out.append(piece);
    }
    return out;
}

int noms_par_equipe(const tour_datac &partie, int nb_noms)
{
    qsizetype plus = nb_noms;
    for (const datac &ligne : partie) {
        plus = std::max(plus, pieces_de_noms(ligne.value(champ::noms1a4A)).size());
        plus = std::max(plus, pieces_de_noms(ligne.value(champ::noms1a4B)).size());
    }
    return static_cast<int>(std::clamp<qsizetype>(plus, 1, 4));
}

int nb_pages(qsizetype nb, int premiere, int suivantes)
{
    if (nb <= premiere)
        return 1;
    return 1 + static_cast<int>((nb - premiere + suivantes - 1) / suivantes);
}

std::pair<qsizetype, qsizetype> tranche(qsizetype nb, int premiere, int suivantes, int page)
{
    const qsizetype debut = page == 0 ? 0 : premiere + qsizetype(page - 1) * suivantes;
    const qsizetype capacite = page == 0 ? premiere : suivantes;
    const qsizetype debut_borne = std::min(debut, nb);
    return {debut_borne, std::min(capacite, nb - debut_borne)};
}

} // namespace lignes_de_partie
