/*
 * The rules behind the bank grid's corrections, working on a banque_adherents and plain values.
 * Return_WModif passes a typed value through valeur_admise, which loosens saisie_adherent's
 * entry-row checks for the birth date and the club. It then checks for a duplicate licence or
 * name, stores the value in the line and refreshes the fields that derive from it. renomme_club
 * and applique_annee_reference walk every line. ouvre_champ_modif, bascule_marque and
 * annee_reference_admise each decide on one value.
 */
#include "banks/edition_banque.h"

#include "banks/calcul_fg_case_reprise.h"
#include "banks/caracteres_banque.h"
#include "banks/codage_pour_licence_CR.h"
#include "banks/saisie_adherent.h"
#include "banks/verifie_date.h"

#include <QDate>

namespace edition_banque {

using namespace champ_adherent;

bool ouvre_champ_modif(int colonne, const QString &texte_cellule)
{
    if (colonne < nom || colonne > Reprise)
        return false;
    // An empty cell opens the field only in the T/P and licence columns, so an empty birth-date
    // cell does not open one.
    return !texte_cellule.isEmpty() || colonne == TouP || colonne == Licence;
}

QString bascule_marque(const QString &marque)
{
    if (marque == QStringLiteral("✓") || marque == QStringLiteral("✔"))
        return QString();
    if (marque.isEmpty())
        return QStringLiteral("✓");
    // Any other mark, such as "-", comes back unchanged, and the caller then neither redraws nor
    // writes.
    return marque;
}

namespace {

// A cell corrected in the grid takes the entry row's checks, but a stored
// player keeps a birth date, and his club may be emptied.
std::optional<QString> valeur_admise(int colonne, const QString &valeur, QString &dtDatetime)
{
    if (colonne == Naissance && valeur.isEmpty())
        return std::nullopt;
    // The club is taken as it is, an empty one included, without saisie_adherent's check.
    if (colonne == Nom_Club)
        return valeur;
    return saisie_adherent::valeur_admise(colonne, valeur, dtDatetime);
}

} // namespace

ResultatModif Return_WModif(banque_adherents &banque, std::optional<int> ligne, int colonne, const QString &texte,
                            QString &dtDatetime)
{
    if (colonne < nom || colonne > Reprise)
        return {};
    // The value is trimmed and put in capitals before any check, so " f " is checked as "F".
    const auto admise = valeur_admise(colonne, capitales(texte.trimmed()), dtDatetime);
    if (!admise)
        return {};
    const QString &valeur = *admise;
    if (colonne == Licence) {
        // A licence belongs to one line: another line's is refused.
        const std::optional<int> soi =
            ligne && *ligne >= 0 && *ligne < banque.size() ? ligne : std::optional<int>();
        if (const auto trouvee = saisie_adherent::voir_si_licence_deja_prise(banque, valeur, soi))
            return {ResultatModif::Doublon, valeur, *trouvee, saisie_adherent::message_licence_deja_prise(banque, *trouvee)};
    }
    // Here the entry row gets its accepted value with position -1. The name check below needs a
    // stored line, so it is skipped for this row.
    if (!ligne || *ligne < 0 || *ligne >= banque.size())
        return {ResultatModif::Accepte, valeur, -1, {}};

    lineAdherent &l = banque[*ligne];
    if (colonne == nom || colonne == prenom) {
        // The new value is paired with the other half of the name as stored: editing the name to
        // "DUPONT" on a line whose first name is "JEAN" checks DUPONT/JEAN against every other
        // line.
        const QString n = colonne == nom ? valeur : l.valeur(nom);
        const QString p = colonne == prenom ? valeur : l.valeur(prenom);
        if (const auto trouvee = saisie_adherent::voir_si_nom_prenom_deja_inscrit(banque, n, p, *ligne))
            return {ResultatModif::Doublon, valeur, *trouvee, {}};
    }
    l.met(colonne, valeur);
    if (colonne == Reprise && l.valeur(Imprim_licence).isEmpty())
        l.met(Imprim_licence, QStringLiteral("-"));
    // The player code names his photo: a corrected name keeps it. A birth
    // date corrected makes it again; a card year gives one to a line that
    // has none (an imported line).
    if (colonne == Naissance || (colonne == Reprise && l.valeur(LicenceCR).isEmpty()))
        met_code_licenceCR(l);
    return {ResultatModif::Accepte, valeur, *ligne, {}};
}

int renomme_club(banque_adherents &banque, const QString &club_clique, const QString &nouveau)
{
    // Both sides are trimmed and upper-cased before comparing, so a stored " pc vallee" matches a
    // clicked "PC VALLEE".
    const QString ancien = club_clique.trimmed().toUpper();
    const QString nom_club = capitales(texte_pour_banque(nouveau).trimmed());
    int changees = 0;
    for (lineAdherent &l : banque) {
        if (l.valeur(Nom_Club).trimmed().toUpper() != ancien)
            continue;
        l.met(Nom_Club, nom_club);
        ++changees;
    }
    return changees;
}

std::optional<QString> annee_reference_admise(const QString &texte)
{
    const QString annee = texte.trimmed();
    // The length is checked after trimming: "  0123 " gives "0123", and "012" gives nothing.
    if (annee.size() != 4)
        return std::nullopt;
    // Only the ASCII digits 0 to 9 pass.
    for (const QChar c : annee)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return annee;
}

void applique_annee_reference(banque_adherents &banque, const QString &annee_reference)
{
    const QString courante = QString::number(QDate::currentDate().year());
    for (lineAdherent &l : banque) {
        const QString annee = l.valeur(Reprise).trimmed();
        // Every line is recomputed on each call. A line with no card year gets "grey20", and the
        // others get what calcul gives from the reference year, the current year and the line's
        // year.
        l.met(fg_case_reprise, annee.isEmpty() ? QStringLiteral("grey20")
                                               : calcul(annee_reference, courante, annee, QStringLiteral("grey20"),
                                                        QStringLiteral("red"), QStringLiteral("red")));
    }
}

} // namespace edition_banque
