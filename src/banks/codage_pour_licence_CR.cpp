/*
 * Computes a player's LicenceCR code from name, first name and birth date, then stores it in the
 * line; the two helpers strip blanks and accept digit-only numbers.
 */
#include "banks/codage_pour_licence_CR.h"

namespace {

QString sans_blancs(const QString &texte)
{
    QString resultat;
    for (const QChar c : texte)
        if (!c.isSpace())
            resultat.append(c);
    return resultat;
}

// A whole number written with digits only.
std::optional<int> nombre(const QString &texte)
{
    if (texte.isEmpty())
        return std::nullopt;
    for (const QChar c : texte)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return texte.toInt();
}

} // namespace

std::optional<QString> encodage_pour_licence(const lineAdherent &line)
{
    const QString nom = sans_blancs(line.valeur(champ_adherent::nom));
    const QString prenom = sans_blancs(line.valeur(champ_adherent::prenom));
    const QString date = QString(line.valeur(champ_adherent::Naissance)).remove(QLatin1Char('/'));
    // With "05/03/1987" the date becomes "05031987": jour 5, mois 3, so 3 × 31 + 5 = 98 is written
    // "098", and mid(5) adds "987".
    const auto jour = nombre(date.mid(0, 2));
    const auto mois = nombre(date.mid(2, 2));
    if (!jour || !mois)
        return std::nullopt;
    QString code = QStringLiteral("%1").arg(*mois * 31 + *jour, 3, 10, QLatin1Char('0')) + date.mid(5)
                   + nom.left(4).toUpper() + prenom.left(4).toUpper();
    // A code already 13 characters or longer is kept whole; e.g. empty names leave "098987",
    // padded with seven zeros.
    while (code.size() < 13)
        code.append(QLatin1Char('0'));
    return code;
}

void met_code_licenceCR(lineAdherent &line)
{
    // The line is widened first so the LicenceCR position exists when met writes it.
    line.etend(champ_adherent::NB);
    line.met(champ_adherent::LicenceCR, encodage_pour_licence(line).value_or(QString()));
}
