/*
 * Builds the club list and the map of club codes to names from Base.club in the
 * competition-management folder, and caches both as CBOR files under the data root.
 * liste_clubs_pour_inscription prefers the cached list and rebuilds it from Base.club only when
 * that file is missing.
 */
#include "banks/I_maj_base_nom_clubs.h"

#include "banks/lecture_base_club.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QFileInfo>

QString chemin_list_clubs_GC(const Paths &paths)
{
    return cheminJoint(paths.donnees(), QStringLiteral("bd_clubsGC/list_clubs_GC.pickle"));
}

QString chemin_dico_ComiteNumclub_Nomclub(const Paths &paths)
{
    return cheminJoint(paths.donnees(), QStringLiteral("dico_ComiteNumclub_NomclubGC/dico_ComiteNumclub_Nomclub.pickle"));
}

QString chemin_base_club(const Paths &paths) { return cheminJoint(paths.gestionConcours(), QStringLiteral("Base.club")); }

LISTE_CLUBS::LISTE_CLUBS(const Paths &paths) : m_paths(paths)
{
    // The cache folders are created up front so that the writes in recupere_clubs_de_GC can find
    // them.
    QDir().mkpath(QFileInfo(chemin_list_clubs_GC(paths)).absolutePath());
    QDir().mkpath(QFileInfo(chemin_dico_ComiteNumclub_Nomclub(paths)).absolutePath());
}

QPair<QStringList, QMap<QString, QString>> LISTE_CLUBS::recupere_clubs_de_GC()
{
    // Both members are cleared first. When Base.club cannot be read, the method returns an empty
    // pair and writes no file, leaving any earlier cache files as they are.
    m_list_clubs.clear();
    m_dico_clubs.clear();
    const auto lignes = lecture_fichier_base_club(chemin_base_club(m_paths), {.nom_en_majuscules = true});
    if (!lignes)
        return {};
    m_dico_clubs = dico_codes_clubs(*lignes);
    for (const LigneClub &l : *lignes)
        m_list_clubs.append(l.nom);
    // Names are deduplicated and sorted, so a name shared by several clubs appears once.
    m_list_clubs.removeDuplicates();
    m_list_clubs.sort();

    QCborMap dico;
    for (auto it = m_dico_clubs.cbegin(); it != m_dico_clubs.cend(); ++it)
        dico.insert(it.key(), it.value());
    ValueFile::write(chemin_list_clubs_GC(m_paths), ValueFile::fromStringList(m_list_clubs));
    ValueFile::write(chemin_dico_ComiteNumclub_Nomclub(m_paths), dico);
    return {m_list_clubs, m_dico_clubs};
}

QStringList liste_clubs_pour_inscription(const Paths &paths)
{
    if (ValueFile::exists(chemin_list_clubs_GC(paths)))
        return ValueFile::toStringList(ValueFile::read(chemin_list_clubs_GC(paths)));
    return LISTE_CLUBS(paths).recupere_clubs_de_GC().first;
}
