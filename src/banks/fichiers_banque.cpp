#include "banks/fichiers_banque.h"

#include "banks/cbor_lignes.h"
#include "banks/ecriture_atomique.h"
#include "banks/index_noms.h"
#include "banks/note_banques.h"
#include "banks/un_joueur_une_ligne.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <QBuffer>
#include <QCborArray>

#include <bit>
#include <cstring>

QString dossier_banquesCR(const Paths &paths) { return cheminJoint(paths.donnees(), QStringLiteral("banquesCR")); }
QString chemin_bk_locale(const Paths &paths) { return cheminJoint(dossier_banquesCR(paths), QStringLiteral("bk_locale_CR.pickle")); }
QString chemin_bk_federale(const Paths &paths) { return cheminJoint(dossier_banquesCR(paths), QStringLiteral("bk_federale_CR.pickle")); }
QString chemin_dicoLicence_lineGC(const Paths &paths)
{
    return cheminJoint(dossier_banquesCR(paths), QStringLiteral("dicoLicence_lineGC.pickle"));
}
QString chemin_dico_nom_prenom__lineIns_bk_locale(const Paths &paths)
{
    return cheminJoint(dossier_banquesCR(paths), QStringLiteral("dico_nom_prenom__lineIns_bk_locale.pickle"));
}
QString chemin_dico_nomprenom_coche(const Paths &paths)
{
    return cheminJoint(dossier_banquesCR(paths), QStringLiteral("dico_nomprenom_coche.pickle"));
}

JournalEcritures journal_banques(const Paths &paths)
{
    return {cheminJoint(dossier_banquesCR(paths), QStringLiteral(".journal_banques.pickle")), paths.donnees()};
}

banque_adherents lecture_banque(const QString &chemin)
{
    banque_adherents banque;
    ValueFile::readBytes(chemin, [&banque](QByteArrayView octets) { return lit_cbor_banque(octets, banque); });
    return banque;
}

void enregistre_banque(const QString &chemin, const banque_adherents &banque)
{
    EcrituresAtomiques ecriture(journal_banques());
    ecriture.ajoute(chemin, [&banque](QIODevice &fichier) { ecrit_cbor_banque(fichier, banque); });
    ecriture.valide();
}

dico_adherents lecture_dico_adherents(const QString &chemin)
{
    dico_adherents dico;
    ValueFile::readBytes(chemin, [&dico](QByteArrayView octets) { return lit_cbor_dico(octets, dico); });
    return dico;
}

void enregistre_dico_adherents(const QString &chemin, const dico_adherents &dico)
{
    EcrituresAtomiques ecriture(journal_banques());
    ecriture.ajoute(chemin, [&dico](QIODevice &fichier) { ecrit_cbor_dico(fichier, dico); });
    ecriture.valide();
}

banque_adherents lecture_bk_locale(const Paths &paths) { return lecture_banque(chemin_bk_locale(paths)); }

namespace {

// `contenu` added to a save when the file at `chemin` does not hold it
// already: a save rewrites only what it changes.
void ajoute_si_change(EcrituresAtomiques &ecriture, const QString &chemin, const QByteArray &contenu)
{
    bool existe = false;
    bool identique = false;
    try {
        identique = ValueFile::readAll(chemin, &existe) == contenu && existe;
    } catch (const CarreauError &) {
        identique = false; // rewritten, or its failure reported by the write
    }
    if (!identique)
        ecriture.ajoute(chemin, contenu);
}

// The card-mark memory of the bank, added to a save.
void ajoute_coches(EcrituresAtomiques &ecriture, const banque_adherents &banque, const Paths &paths)
{
    ecriture.ajoute(chemin_dico_nomprenom_coche(paths), [dico = dico_nomprenom_coche(banque)](QIODevice &fichier) {
        ecrit_cbor_dico(fichier, dico);
    });
}

// The bank file, the index files its lines change and its name lookup, added
// to a save.
void ajoute_bk_locale(EcrituresAtomiques &ecriture, const banque_adherents &banque, const Paths &paths)
{
    ajoute_bk_locale_et_dico(ecriture, banque, paths);
    // An edit changes one or two initials: the files that already hold their
    // new content are left alone.
    for (const auto &[chemin, contenu] : fichiers_bd_noms_alpha(QStringLiteral("locale"), banque, paths))
        ajoute_si_change(ecriture, chemin, contenu);
}

} // namespace

void enregistre_bk_locale(const banque_adherents &banque, const Paths &paths)
{
    // The bank and its index are one change: renamed into place together,
    // once all of them are written.
    EcrituresAtomiques ecriture(journal_banques(paths));
    ajoute_bk_locale(ecriture, banque, paths);
    ecriture.valide();
}

note_banques::Lot enregistre_bk_locale_et_coches(const banque_adherents &banque, const Paths &paths,
                                                 const QStringList &notes)
{
    EcrituresAtomiques ecriture(journal_banques(paths));
    ajoute_bk_locale(ecriture, banque, paths);
    ajoute_coches(ecriture, banque, paths);
    const note_banques::Lot lot =
        notes.isEmpty() ? note_banques::Lot::Aucun : note_banques::ajoute(ecriture, notes, paths);
    ecriture.valide();
    return lot;
}

void enregistre_bk_locale_avec_nouveau_joueur(const banque_adherents &banque, const Paths &paths, bool avec_coches)
{
    // A save left unfinished is settled before the index file is read.
    EcrituresAtomiques ecriture(journal_banques(paths));
    std::optional<QPair<QString, QByteArray>> ajout;
    try {
        ajout = banque.isEmpty() ? std::nullopt : fichier_ajout_joueur_index_local(banque.last(), paths);
    } catch (const ValueFile::LectureImpossible &e) {
        // The index file the disk did not give is made from the whole bank,
        // never from that failed read.
        qWarning("%s", e.what());
    }
    if (ajout) {
        ajoute_bk_locale_et_dico(ecriture, banque, paths);
        ecriture.ajoute(ajout->first, ajout->second);
    } else {
        ajoute_bk_locale(ecriture, banque, paths);
    }
    if (avec_coches)
        ajoute_coches(ecriture, banque, paths);
    ecriture.valide();
}

banque_adherents lecture_bk_federale(const Paths &paths) { return lecture_banque(chemin_bk_federale(paths)); }

void enregistre_bk_federale(const banque_adherents &banque, const Paths &paths)
{
    enregistre_banque(chemin_bk_federale(paths), banque);
}

dico_adherents dicoLicence_lineGC(const banque_adherents &federale)
{
    dico_adherents dico;
    dico.reserve(federale.size());
    for (const lineAdherent &ligne : federale)
        dico.insert(ligne.valeur(champ_adherent::Licence).toUpper(), ligne);
    return dico;
}

dico_adherents lecture_dicoLicence_lineGC(const Paths &paths) { return lecture_dico_adherents(chemin_dicoLicence_lineGC(paths)); }

void enregistre_dicoLicence_lineGC(const dico_adherents &dico, const Paths &paths)
{
    enregistre_dico_adherents(chemin_dicoLicence_lineGC(paths), dico);
}

dico_adherents dico_nom_prenom__lineIns_bk_locale(const banque_adherents &locale)
{
    dico_adherents dico;
    for (const lineAdherent &ligne : locale)
        dico.insert(cle_nom_prenom(ligne), ligne);
    return dico;
}

QByteArray fichier_dico_nom_prenom__lineIns_bk_locale(const banque_adherents &locale)
{
    // Each key where its first line stands, with its last line: the same bank
    // always gives the same bytes, so a save can tell the file unchanged.
    QList<QPair<QString, lineAdherent>> entrees;
    QHash<QString, qsizetype> places;
    entrees.reserve(locale.size());
    places.reserve(locale.size());
    for (const lineAdherent &ligne : locale) {
        const QString cle = cle_nom_prenom(ligne);
        if (const auto place = places.constFind(cle); place != places.cend()) {
            entrees[*place].second = ligne;
        } else {
            places.insert(cle, entrees.size());
            entrees.append({cle, ligne});
        }
    }
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    ecrit_cbor_dico(tampon, entrees);
    return tampon.data();
}

void ajoute_dico_nom_prenom__lineIns_bk_locale(EcrituresAtomiques &ecriture, const banque_adherents &locale,
                                               const Paths &paths)
{
    ajoute_si_change(ecriture, chemin_dico_nom_prenom__lineIns_bk_locale(paths),
                     fichier_dico_nom_prenom__lineIns_bk_locale(locale));
}

qint64 empreinte_octets(QByteArrayView octets)
{
    // Eight bytes at a time, each word mixed in by a rotation and the 64-bit
    // FNV prime: quick on files of megabytes, and the same at every run.
    constexpr quint64 PREMIER = 0x100000001b3ULL;
    quint64 h = 0xcbf29ce484222325ULL ^ quint64(octets.size());
    const char *p = octets.data();
    qsizetype reste = octets.size();
    for (; reste >= 8; p += 8, reste -= 8) {
        quint64 mot;
        std::memcpy(&mot, p, 8);
        h = std::rotl(h ^ mot, 29) * PREMIER;
    }
    quint64 fin = 0;
    std::memcpy(&fin, p, size_t(reste));
    h = std::rotl(h ^ fin, 29) * PREMIER;
    return qint64(h ^ (h >> 31));
}

QString chemin_dico_noms_en_accord(const Paths &paths)
{
    return cheminJoint(paths.donnees(), QStringLiteral(".dico_noms_en_accord.pickle"));
}

QCborMap marque_dico_noms_en_accord(qint64 empreinte_banque, qint64 empreinte_noms)
{
    return {{QStringLiteral("empreintes"), QCborArray{empreinte_banque, empreinte_noms}}};
}

std::optional<BanqueLocaleLue> lecture_bk_locale_empreinte(const Paths &paths)
{
    BanqueLocaleLue lue;
    if (!ValueFile::readBytes(chemin_bk_locale(paths), [&lue](QByteArrayView octets) {
            lue.empreinte = empreinte_octets(octets);
            return lit_cbor_banque(octets, lue.banque);
        }))
        return std::nullopt;
    return lue;
}

void ajoute_bk_locale_et_dico(EcrituresAtomiques &ecriture, const banque_adherents &locale, const Paths &paths)
{
    un_joueur_une_ligne::verifie(locale);
    QBuffer banque;
    banque.open(QIODevice::WriteOnly);
    ecrit_cbor_banque(banque, locale);
    const QByteArray noms = fichier_dico_nom_prenom__lineIns_bk_locale(locale);
    ecriture.ajoute(chemin_bk_locale(paths), banque.data());
    ajoute_si_change(ecriture, chemin_dico_nom_prenom__lineIns_bk_locale(paths), noms);
    ecriture.ajoute(chemin_dico_noms_en_accord(paths),
                    marque_dico_noms_en_accord(empreinte_octets(banque.data()), empreinte_octets(noms)).toCborValue().toCbor());
}

dico_adherents lecture_dico_nom_prenom__lineIns_bk_locale(const Paths &paths)
{
    return lecture_dico_adherents(chemin_dico_nom_prenom__lineIns_bk_locale(paths));
}

void enregistre_dico_nom_prenom__lineIns_bk_locale(const banque_adherents &locale, const Paths &paths)
{
    EcrituresAtomiques ecriture(journal_banques(paths));
    ajoute_dico_nom_prenom__lineIns_bk_locale(ecriture, locale, paths);
    ecriture.valide();
}

QString cle_coche(const lineAdherent &ligne)
{
    const QString licence = ligne.valeur(champ_adherent::Licence).trimmed();
    return licence.isEmpty() ? cle_nom_prenom_nette(ligne) : licence;
}

dico_adherents dico_nomprenom_coche(const banque_adherents &locale)
{
    dico_adherents dico;
    for (const lineAdherent &ligne : locale) {
        // Two lines holding one licence (a bank of an earlier build) each
        // keep their marks: the second under its licence and its name.
        QString cle = cle_coche(ligne);
        if (dico.contains(cle) && !ligne.valeur(champ_adherent::Licence).trimmed().isEmpty())
            cle += QLatin1Char(' ') + cle_nom_prenom_nette(ligne);
        dico.insert(cle, ligne);
    }
    return dico;
}

void reprend_coches(banque_adherents &locale, const dico_adherents &memoire)
{
    // A mark goes back to its player alone: a stored line with a licence to
    // the line of the same player across the import (a newcomer under that
    // licence, beside him or in his place, starts without marks), one without
    // a licence by the name.
    const banque_adherents avant = memoire.values();
    const QList<int> memes = un_joueur_une_ligne::joueurs_apres_import(avant, locale).memes;
    QHash<QString, const lineAdherent *> par_nom;
    for (const lineAdherent &ligne : avant)
        if (un_joueur_une_ligne::cle_joueur(ligne).isEmpty())
            par_nom.insert(cle_nom_prenom_nette(ligne), &ligne);
    QHash<QString, int> porteurs;
    for (const lineAdherent &ligne : locale)
        ++porteurs[cle_nom_prenom_nette(ligne)];
    for (qsizetype i = 0; i < locale.size(); ++i) {
        lineAdherent &ligne = locale[i];
        const lineAdherent *coche = memes.at(i) >= 0 ? &avant.at(memes.at(i)) : nullptr;
        if (const QString nom = cle_nom_prenom_nette(ligne); !coche && porteurs.value(nom) == 1)
            coche = par_nom.value(nom);
        if (!coche)
            continue;
        ligne.met(champ_adherent::TouP, coche->valeur(champ_adherent::TouP));
        ligne.met(champ_adherent::Imprim_licence, coche->valeur(champ_adherent::Imprim_licence));
        ligne.met(champ_adherent::rang, QString());
    }
}

dico_adherents lecture_dico_nomprenom_coche(const Paths &paths) { return lecture_dico_adherents(chemin_dico_nomprenom_coche(paths)); }

void enregistre_dico_nomprenom_coche(const dico_adherents &dico, const Paths &paths)
{
    enregistre_dico_adherents(chemin_dico_nomprenom_coche(paths), dico);
}
