/*
 * Maps club codes to club names, built either from given lines or, for the federation folder,
 * lazily from the file on the first question.
 */
#include "banks/noms_des_clubs.h"

#include "banks/I_maj_base_nom_clubs.h"
#include "banks/caracteres_banque.h"
#include "banks/numero_club.h"

NomsDesClubs::NomsDesClubs(const QList<LigneClub> &lignes)
{
    for (const LigneClub &ligne : lignes) {
        QString nom = capitales(ligne.nom).remove(u'"').trimmed();
        // Skipping a blank name leaves any earlier name for the same code in place.
        if (!nom.isEmpty())
            m_noms.insert(ligne.code.trimmed(), std::move(nom));
    }
}

NomsDesClubs NomsDesClubs::du_dossier_federation(const Paths &paths)
{
    NomsDesClubs clubs;
    clubs.m_chemin = chemin_base_club(paths);
    // Only this factory clears m_lu, so a default or line-built list never reads any file.
    clubs.m_lu = false;
    return clubs;
}

void NomsDesClubs::lit() const
{
    m_lu = true;
    // When the file cannot be read, m_noms stays empty and m_lu stays true, so the file is not
    // tried again.
    if (const auto lignes = lecture_fichier_base_club(m_chemin))
        m_noms = NomsDesClubs(*lignes).m_noms;
}

QString NomsDesClubs::nom_a_donner(QStringView nom_club, QStringView comite, QStringView club) const
{
    if (!nom_club.trimmed().isEmpty())
        return QString();
    if (!m_lu)
        lit();
    if (m_noms.isEmpty())
        return QString();
    const std::optional<QString> c = numero_comite_complet(comite.trimmed().toString());
    const std::optional<QString> n = numero_club_complet(club.trimmed().toString());
    // The key is the committee digits followed directly by the club digits; a number that does not
    // parse gives an empty name.
    return c && n ? m_noms.value(*c + *n) : QString();
}
