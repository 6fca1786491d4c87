/*
 * Gives the colour of a player's card year: calcul compares it with the reference year,
 * couleur_annee_grille measures the lag or falls back to the colour stored on the line.
 */
#include "banks/calcul_fg_case_reprise.h"

#include <optional>

namespace {

std::optional<qint64> annee(const QString &texte)
{
    bool ok = false;
    const qint64 n = texte.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

const QString GREY20 = QStringLiteral("grey20");

} // namespace

QString calcul(const QString &dtRepere, const QString & /*dtDatetime*/, const QString &dtInscrite, const QString &fg_ok,
               const QString &fg_moins1, const QString &fg_no)
{
    const auto r = annee(dtRepere);
    const auto c = annee(dtInscrite);
    if (!r || !c || *c == *r)
        return fg_ok;
    // A card year later than the reference is neither equal nor one behind, so it gives fg_no.
    return *c == *r - 1 ? fg_moins1 : fg_no;
}

QString couleur_annee_grille(const QString &annee_reference, const lineAdherent &ligne)
{
    if (annee_reference.isEmpty()) {
        const QString stockee = ligne.valeur(champ_adherent::fg_case_reprise);
        return stockee.isEmpty() ? GREY20 : stockee;
    }
    const auto r = annee(annee_reference);
    const auto c = ligne.entier(champ_adherent::Reprise);
    if (!r || !c)
        return GREY20;
    // A card year after the reference gives a negative lag, which stays grey20.
    const qint64 retard = *r - *c;
    if (retard == 1)
        return QStringLiteral("orange");
    return retard >= 2 ? QStringLiteral("red") : GREY20;
}
