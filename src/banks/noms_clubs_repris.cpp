#include "banks/noms_clubs_repris.h"

#include "banks/cbor_lignes.h"
#include "banks/fichiers_banque.h"
#include "banks/forme_licence.h"
#include "banks/numero_club.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace noms_clubs_repris {

namespace {

// A club's committee and number in their digits, joined by a blank (42 is
// 0042); a number that is none stays as it is.
QString club_de(const QString &comite, const QString &club)
{
    const QString c = comite.trimmed();
    const QString n = club.trimmed();
    return numero_comite_complet(c).value_or(c) + QLatin1Char(' ') + numero_club_complet(n).value_or(n);
}

// What the line `ligne`, of the row's licence, says of the row's club name.
void regarde(const lineAdherent &ligne, const ClubSansNom &demande, NomRepris &repris)
{
    const QString nom = ligne.valeur(champ_adherent::Nom_Club).trimmed();
    if (nom.isEmpty() || !repris.nom.isEmpty())
        return;
    if (club_de(ligne.valeur(champ_adherent::Num_comite), ligne.valeur(champ_adherent::Num_club))
        == club_de(demande.comite, demande.club))
        repris.nom = nom;
    else
        repris.perdu = true;
}

// The lines the licence lookup the import replaces gives the licences
// `licences` (each in capitals, its key); nothing when the disk does not give
// it or it is damaged. Only their lines are decoded.
std::optional<QMultiHash<QString, lineAdherent>> lignes_de_la_table(const QSet<QString> &licences, const Paths &paths)
{
    QMultiHash<QString, lineAdherent> lignes;
    try {
        const QByteArray octets = ValueFile::readAll(chemin_dicoLicence_lineGC(paths));
        if (!cbor_dico_lisible(octets)) {
            // Written by the generic stream classes: read whole.
            const dico_adherents table = lecture_dicoLicence_lineGC(paths);
            for (const QString &licence : licences)
                if (const auto ligne = table.constFind(licence); ligne != table.cend())
                    lignes.insert(licence, *ligne);
            return lignes;
        }
        QSet<QByteArray> cles;
        for (const QString &licence : licences)
            cles.insert(licence.toUtf8());
        parcourt_cbor_dico(octets, [&](QByteArrayView cle, QByteArrayView ligne) {
            if (cles.contains(QByteArray::fromRawData(cle.data(), cle.size())))
                lignes.insert(QString::fromUtf8(cle), lit_cbor_ligne(ligne));
        });
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        return std::nullopt;
    }
    return lignes;
}

// The lines the federal bank the import replaces holds for the licences
// `licences` (each in capitals), by licence; nothing when the disk does not
// give it or it is damaged. Only their lines are decoded.
std::optional<QMultiHash<QString, lineAdherent>> lignes_de_la_banque_federale(const QSet<QString> &licences,
                                                                             const Paths &paths)
{
    QMultiHash<QString, lineAdherent> lignes;
    try {
        LignesCbor banque;
        if (banque.charge(ValueFile::readAll(chemin_bk_federale(paths)))) {
            for (qsizetype i = 0; i < banque.size(); ++i)
                if (const QString licence = banque.valeur(i, champ_adherent::Licence).toUpper(); licences.contains(licence))
                    lignes.insert(licence, banque.ligne(i));
            return lignes;
        }
        // Written by the generic stream classes: read whole.
        for (const lineAdherent &ligne : lecture_bk_federale(paths))
            if (const QString licence = ligne.valeur(champ_adherent::Licence).toUpper(); licences.contains(licence))
                lignes.insert(licence, ligne);
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        return std::nullopt;
    }
    return lignes;
}

} // namespace

NomsRepris noms(const std::vector<ClubSansNom> &clubs_sans_nom, const NomsDesClubs &liste,
                const banque_adherents &ancienne_locale, const Paths &paths)
{
    NomsRepris resultat;
    std::vector<NomRepris> &repris = resultat.noms;
    repris.resize(clubs_sans_nom.size());
    QHash<QString, QList<qsizetype>> lignes_locales; // licence to its lines
    for (qsizetype i = 0; i < ancienne_locale.size(); ++i)
        if (const QString licence = licence_en_forme(ancienne_locale.at(i).valeur(champ_adherent::Licence));
            !licence.isEmpty())
            lignes_locales[licence].append(i);
    QSet<QString> a_chercher; // in the licence lookup
    for (size_t k = 0; k < clubs_sans_nom.size(); ++k) {
        const ClubSansNom &demande = clubs_sans_nom[k];
        NomRepris &r = repris[k];
        r.nom = liste.nom_a_donner(QString(), demande.comite, demande.club);
        if (!r.nom.isEmpty())
            continue;
        for (const qsizetype i : lignes_locales.value(demande.licence))
            regarde(ancienne_locale.at(i), demande, r);
        if (r.nom.isEmpty() && !demande.licence.isEmpty())
            a_chercher.insert(demande.licence.toUpper());
    }
    if (a_chercher.isEmpty())
        return resultat;
    // The federal bank holds the lines the lookup holds: it answers in its
    // place when the lookup cannot be read.
    std::optional<QMultiHash<QString, lineAdherent>> lignes = lignes_de_la_table(a_chercher, paths);
    if (!lignes) {
        resultat.illisibles.append(chemin_dicoLicence_lineGC(paths));
        lignes = lignes_de_la_banque_federale(a_chercher, paths);
        if (!lignes) {
            resultat.illisibles.append(chemin_bk_federale(paths));
            return resultat;
        }
    }
    for (size_t k = 0; k < clubs_sans_nom.size(); ++k) {
        if (!repris[k].nom.isEmpty() || !a_chercher.contains(clubs_sans_nom[k].licence.toUpper()))
            continue;
        for (const lineAdherent &ligne : lignes->values(clubs_sans_nom[k].licence.toUpper()))
            regarde(ligne, clubs_sans_nom[k], repris[k]);
    }
    return resultat;
}

} // namespace noms_clubs_repris
