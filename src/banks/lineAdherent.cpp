/*
 * Builds and reads player lines. Every value is kept as text in one list, and a 64-bit mask notes
 * which of the first 64 were set as whole numbers. met and metEntier keep the mask in step, while
 * readers see only the text. Setting any place first pads the line with empty texts up to it.
 */
#include "banks/lineAdherent.h"

const QStringList &noms_fields()
{
    static const QStringList noms{
        "rang", "nom", "prenom", "Naissance", "Sexe", "TouP", "Nom_Club", "Licence",
        "Num_comite", "Num_club", "Reprise", "Imprim_licence", "photo", "r14", "r15", "r16",
        "r17", "r18", "r19", "r20", "coul_case", "fg_case_reprise", "LicenceCR"};
    return noms;
}

lineAdherent::lineAdherent(int taille) { etend(taille); }

lineAdherent::lineAdherent(QStringList valeurs) : m_valeurs(std::move(valeurs)) {}

std::optional<qint64> lineAdherent::entier(int i) const
{
    bool ok = false;
    // Parses the text whatever the mask says: " 2025 " gives 2025, while an empty or non-numeric
    // text gives nothing.
    const qint64 n = valeur(i).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

void lineAdherent::etend(int taille)
{
    // Only grows: a line that is already longer keeps all its values.
    while (m_valeurs.size() < taille)
        m_valeurs.append(QString());
}

void lineAdherent::met(int i, const QString &texte)
{
    etend(i + 1);
    m_valeurs[i] = texte;
    if (i < 64)
        m_entiers &= ~(std::uint64_t(1) << i);
}

void lineAdherent::metEntier(int i, qint64 nombre)
{
    etend(i + 1);
    m_valeurs[i] = QString::number(nombre);
    // A whole number at place 64 or beyond is kept only as text, so estEntier reports false there.
    if (i < 64)
        m_entiers |= std::uint64_t(1) << i;
}

lineAdherent nouvelle_lineAdherent() { return lineAdherent(champ_adherent::NB); }

QString cle_nom_prenom(const lineAdherent &ligne)
{
    return ligne.valeur(champ_adherent::nom) + QLatin1Char(' ') + ligne.valeur(champ_adherent::prenom);
}

QString cle_nom_prenom_nette(const lineAdherent &ligne)
{
    return ligne.valeur(champ_adherent::nom).trimmed() + QLatin1Char(' ')
           + ligne.valeur(champ_adherent::prenom).trimmed();
}
