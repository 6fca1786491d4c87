/*
 * Builds, reads and writes the simulator's list of fictitious players. creation_bd_simulation
 * samples a bank at random, shuffles names, first-name groups, dates and clubs separately, and
 * recombines them index by index, so a line's fields come from different players. The other
 * functions store and load that list as a CBOR array of string lists at a fixed path in the
 * program folder.
 */
#include "banks/creation_bd_simulation.h"

#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <algorithm>

namespace simulation {

QList<QStringList> creation_bd_simulation(const banque_adherents &banque)
{
    QList<QString> roles;
    roles.reserve(NB_MAX_BANQUE);
    // A pool of 41,000 roles, 4,100 "T", 10,250 "" and 26,650 "P", shuffled, then read from its
    // start.
    for (int i = 0; i < NB_MAX_BANQUE; ++i)
        roles.append(i < 4100 ? QStringLiteral("T") : i < 4100 + 10250 ? QString("") : QStringLiteral("P"));
    Hasard::melange(roles);

    banque_adherents copie = banque;
    Hasard::melange(copie);
    // Capped at 41,000 and rounded down to a multiple of 4: 4,103 lines give 4,100.
    const int n = int(std::min<qsizetype>(copie.size(), NB_MAX_BANQUE)) / 4 * 4;
    QList<QString> noms, dates, clubs;
    QList<QStringList> groupes; // first name, birth date, sex, T/P
    for (int i = 0; i < n; ++i) {
        const lineAdherent &l = copie.at(i);
        noms.append(l.valeur(champ_adherent::nom));
        // First name, date, sex and T/P stay together so the sex follows the first name; only
        // entries 0 and 2 are used below.
        groupes.append({l.valeur(champ_adherent::prenom), l.valeur(champ_adherent::Naissance),
                        l.valeur(champ_adherent::Sexe), l.valeur(champ_adherent::TouP)});
        dates.append(l.valeur(champ_adherent::Naissance));
        clubs.append(l.valeur(champ_adherent::Nom_Club));
    }
    Hasard::melange(noms);
    Hasard::melange(groupes);
    Hasard::melange(dates);
    Hasard::melange(clubs);

    QList<QStringList> liste;
    liste.reserve(n);
    for (int z = 0; z < n; ++z) {
        QStringList ligne(TAILLE_LIGNE, QString(""));
        ligne[1] = noms.at(z) + QLatin1Char(' ') + groupes.at(z).at(0);
        ligne[2] = dates.at(z);
        ligne[3] = groupes.at(z).at(2);
        ligne[4] = roles.at(z);
        ligne[11] = clubs.at(z);
        liste.append(ligne);
    }
    // Every line starts with "", so sorting puts equal name fields side by side for std::unique;
    // the shuffle afterwards undoes the sorted order.
    std::sort(liste.begin(), liste.end());
    liste.erase(std::unique(liste.begin(), liste.end(),
                            [](const QStringList &a, const QStringList &b) { return a.at(1) == b.at(1); }),
                liste.end());
    Hasard::melange(liste);
    if (liste.size() > NB_MAX_LISTE)
        liste.resize(NB_MAX_LISTE);
    return liste;
}

QString chemin_list_inscrits_simulation(const Paths &paths)
{
    return cheminJoint(paths.programme(), QStringLiteral("list_inscrits_simulation.pickle"));
}

QList<QStringList> lecture_list_inscrits_simulation(const Paths &paths)
{
    const QString chemin = chemin_list_inscrits_simulation(paths);
    const QCborValue v = ValueFile::read(chemin, QCborArray());
    // A file holding anything other than an array is refused.
    if (!v.isArray())
        throw CarreauError(QStringLiteral("La liste de simulation « %1 » n'est pas lisible.").arg(chemin));
    QList<QStringList> liste;
    const QCborArray a = v.toArray();
    liste.reserve(a.size());
    for (const QCborValue &l : a)
        liste.append(ValueFile::toStringList(l));
    return liste;
}

void enregistre_list_inscrits_simulation(const QList<QStringList> &liste, const Paths &paths)
{
    QCborArray a;
    for (const QStringList &l : liste)
        a.append(ValueFile::fromStringList(l));
    ValueFile::write(chemin_list_inscrits_simulation(paths), a);
}

} // namespace simulation
