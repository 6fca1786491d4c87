#include "banks/reprise_banques.h"

#include "banks/banque_sous_la_regle.h"
#include "banks/ecriture_atomique.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/note_banques.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QCborMap>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace reprise_banques {

namespace {

QString nom_banque(const QString &bk)
{
    if (bk == QStringLiteral("federale"))
        return QStringLiteral("la banque fédérale");
    if (bk == QStringLiteral("generale"))
        return QStringLiteral("la banque générale");
    return QStringLiteral("la banque locale");
}

// The name index files last found sound, by their size and time of change:
// a start checks only the files that changed since (a save rolled forward, a
// copy, a damage by another program), not the whole index every time.
QString chemin_index_sains(const Paths &paths)
{
    return cheminJoint(paths.donnees(), QStringLiteral(".index_noms_verifies.pickle"));
}

// Records in `sains` the files of bank `bk`'s index as they are now on the
// disk; a file that is not there leaves the record.
void note_fichiers_index(const QString &bk, const Paths &paths, QCborMap &sains)
{
    const QString dossier = dossier_index(bk, paths);
    for (const QString &initiale : initiales_fichiers_index()) {
        const QString cle = bk + QLatin1Char('/') + initiale;
        const QFileInfo info(cheminJoint(dossier, initiale + QStringLiteral(".txt")));
        if (info.exists())
            sains.insert(cle, signature(info));
        else
            sains.remove(cle);
    }
}

} // namespace

// Size, times of change of content and of inode (to the nanosecond, which
// no program sets back) and inode: any write or replacement changes it.
QCborArray signature(const QFileInfo &info)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(info.filePath()).constData(), &st) == 0)
        return QCborArray{qint64(st.st_size), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec),
                          qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec), qint64(st.st_ino)};
#endif
    return QCborArray{info.size(), info.lastModified().toMSecsSinceEpoch()};
}

QString enregistrement_acheve(const QStringList &fichiers, const QString &changement, const Paths &paths)
{
    if (changement == REMISE_EN_ORDRE_LOCALE)
        return QStringLiteral("La remise en ordre de la banque locale laissée par une version antérieure, interrompue "
                              "par un arrêt brutal, a été achevée au démarrage : la banque locale n'a plus qu'une "
                              "ligne par joueur.");
    const auto contient = [&fichiers](const QString &chemin) {
        return std::any_of(fichiers.cbegin(), fichiers.cend(), [&chemin](const QString &f) {
            return QFileInfo(f).absoluteFilePath() == QFileInfo(chemin).absoluteFilePath();
        });
    };
    // The import writes both banks; the start's merge of the federal bank an
    // earlier version left writes that bank alone.
    if (contient(chemin_bk_federale(paths)) && !contient(chemin_bk_locale(paths)))
        return QStringLiteral("La réunion des lignes d'un même joueur dans la banque fédérale laissée par une version "
                              "antérieure, interrompue par un arrêt brutal, a été achevée au démarrage : la banque "
                              "fédérale n'a plus qu'une ligne par joueur.");
    if (contient(chemin_bk_federale(paths)))
        return QStringLiteral("La récupération des licenciés, interrompue par un arrêt brutal, a été achevée au "
                              "démarrage : les banques fédérale et locale sont celles de cette récupération.");
    if (contient(chemin_bk_locale(paths)))
        return QStringLiteral("Le dernier enregistrement de la banque locale, interrompu par un arrêt brutal, a été "
                              "achevé au démarrage : la banque locale est à jour.");
    return QStringLiteral("Le dernier enregistrement des banques de joueurs, interrompu par un arrêt brutal, a été "
                          "achevé au démarrage.");
}

QStringList repare_index(const Paths &paths)
{
    QStringList notes;
    QCborMap sains;
    // A list the disk did not give is not written over: it is read again at
    // the next start.
    bool sains_lus = true;
    try {
        sains = ValueFile::read(chemin_index_sains(paths)).toMap();
    } catch (const ValueFile::LectureImpossible &e) {
        qWarning("%s", e.what());
        sains_lus = false;
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
    }
    QCborMap trouves_sains;
    for (const QString &bk : banques_avec_index()) {
        const QString dossier = dossier_index(bk, paths);
        if (!QFileInfo(dossier).isDir())
            continue;
        QStringList abimes;
        try {
            for (const QString &initiale : initiales_fichiers_index()) {
                const QFileInfo info(cheminJoint(dossier, initiale + QStringLiteral(".txt")));
                if (!ValueFile::exists(info.filePath()))
                    continue;
                const QString cle = bk + QLatin1Char('/') + initiale;
                const QCborArray vu = signature(info);
                if (sains.value(cle) == QCborValue(vu) || !fichier_index_abime(dossier, initiale))
                    trouves_sains.insert(cle, vu);
                else
                    abimes.append(initiale + QStringLiteral(".txt"));
            }
        } catch (const CarreauError &e) {
            notes.append(e.message());
            continue;
        }
        if (abimes.isEmpty())
            continue;
        qWarning("Index des noms de %s abîmé : %s", qPrintable(bk), qPrintable(abimes.join(QLatin1Char(' '))));
        const QString fichiers = abimes.size() == 1 ? QStringLiteral("Le fichier %1").arg(abimes.first())
                                                    : QStringLiteral("Les fichiers %1").arg(abimes.join(QStringLiteral(", ")));
        const QString dossier_natif = QDir::toNativeSeparators(dossier);
        try {
            banque_adherents banque;
            if (bk == QStringLiteral("locale")) {
                banque = lecture_bk_locale(paths);
            } else if (bk == QStringLiteral("federale")) {
                // Without the federal bank the index cannot be made again:
                // an empty one would drop every licensee.
                if (!ValueFile::exists(chemin_bk_federale(paths)))
                    throw CarreauError(QStringLiteral("la banque fédérale est absente"));
                banque = lecture_bk_federale(paths);
            }
            enregistre_bd_noms_alpha_pour_inscription(bk, banque, paths);
            // Rewritten whole: the next start reads none of it.
            note_fichiers_index(bk, paths, trouves_sains);
            notes.append(QStringLiteral("%1 de l'index des noms de %2 (%3) %4 : l'index a été refait à partir "
                                        "de %2.")
                             .arg(fichiers, nom_banque(bk), dossier_natif,
                                  abimes.size() == 1 ? QStringLiteral("était abîmé") : QStringLiteral("étaient abîmés")));
        } catch (const CarreauError &e) {
            notes.append(QStringLiteral("%1 de l'index des noms de %2 (%3) %4 et l'index ne peut pas être refait "
                                        "(%5) : des joueurs manquent aux listes de noms. Refaites la récupération "
                                        "des licenciés, ou enregistrez la banque locale.")
                             .arg(fichiers, nom_banque(bk), dossier_natif,
                                  abimes.size() == 1 ? QStringLiteral("est abîmé") : QStringLiteral("sont abîmés"),
                                  e.message()));
        }
    }
    if (sains_lus && trouves_sains != sains) {
        try {
            ValueFile::write(chemin_index_sains(paths), trouves_sains);
        } catch (const CarreauError &e) {
            // Only the next start is longer: it checks the files again.
            qWarning("%s", e.what());
        }
    }
    return notes;
}

void note_index_verifies(const QStringList &bks, const Paths &paths)
{
    QCborMap sains;
    try {
        sains = ValueFile::read(chemin_index_sains(paths)).toMap();
    } catch (const ValueFile::LectureImpossible &e) {
        // A list the disk did not give is not written over.
        qWarning("%s", e.what());
        return;
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
    }
    const QCborMap avant = sains;
    for (const QString &bk : bks)
        note_fichiers_index(bk, paths, sains);
    if (sains == avant)
        return;
    try {
        ValueFile::write(chemin_index_sains(paths), sains);
    } catch (const CarreauError &e) {
        // Only the next start is longer: it checks the files again.
        qWarning("%s", e.what());
    }
}

namespace {

// The files' signatures of the local bank and of its name lookup.
QCborArray signatures_dico_noms(const Paths &paths)
{
    return {signature(QFileInfo(chemin_bk_locale(paths))),
            signature(QFileInfo(chemin_dico_nom_prenom__lineIns_bk_locale(paths)))};
}

// Records the pair as in step, by their bytes and by their files, so that the
// next starts read neither while both stay so; a record that cannot be
// written only means the next start compares them again.
void note_dico_noms_en_accord(qint64 empreinte_banque, qint64 empreinte_noms, const Paths &paths)
{
    QCborMap marque = marque_dico_noms_en_accord(empreinte_banque, empreinte_noms);
    marque.insert(QStringLiteral("signatures"), signatures_dico_noms(paths));
    try {
        ValueFile::write(chemin_dico_noms_en_accord(paths), marque);
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
    }
}

} // namespace

QStringList accorde_dico_noms(const Paths &paths, const BanqueLocaleLue *lue)
{
    QCborMap marque;
    try {
        marque = ValueFile::read(chemin_dico_noms_en_accord(paths)).toMap();
        if (marque.value(QStringLiteral("signatures")) == QCborValue(signatures_dico_noms(paths)))
            return {};
    } catch (const CarreauError &e) {
        // An unreadable record only means the pair is compared again.
        qWarning("%s", e.what());
    }
    QByteArray attendu;
    qint64 empreinte_banque = 0;
    try {
        std::optional<BanqueLocaleLue> lue_ici;
        if (!lue) {
            lue_ici = lecture_bk_locale_empreinte(paths);
            if (!lue_ici)
                return {}; // no bank, no lookup to make
            lue = &*lue_ici;
        }
        empreinte_banque = lue->empreinte;
        bool existe = false;
        const QByteArray noms = ValueFile::readAll(chemin_dico_nom_prenom__lineIns_bk_locale(paths), &existe);
        // The bytes a save wrote together, as it recorded them.
        if (existe
            && marque.value(QStringLiteral("empreintes"))
                == QCborValue(QCborArray{empreinte_banque, empreinte_octets(noms)})) {
            note_dico_noms_en_accord(empreinte_banque, empreinte_octets(noms), paths);
            return {};
        }
        attendu = fichier_dico_nom_prenom__lineIns_bk_locale(lue->banque);
        if (existe && noms == attendu) {
            note_dico_noms_en_accord(empreinte_banque, empreinte_octets(noms), paths);
            return {};
        }
    } catch (const CarreauError &e) {
        // The bank window says so when it opens; nothing is written here.
        qWarning("%s", e.what());
        return {};
    }
    try {
        EcrituresAtomiques ecriture(journal_banques(paths));
        ecriture.ajoute(chemin_dico_nom_prenom__lineIns_bk_locale(paths), attendu);
        ecriture.valide();
        note_dico_noms_en_accord(empreinte_banque, empreinte_octets(attendu), paths);
        qInfo("Table des noms de la banque locale refaite à partir de la banque");
        return {};
    } catch (const CarreauError &e) {
        return {QStringLiteral("La table des noms de la banque locale (%1), que le lecteur de cartes consulte, n'a pas pu "
                               "être refaite à partir de la banque (%2) : ce sera refait au prochain démarrage.")
                    .arg(QDir::toNativeSeparators(chemin_dico_nom_prenom__lineIns_bk_locale(paths)), e.message())};
    }
}

QStringList reprend(const Paths &paths)
{
    QStringList notes;
    try {
        QStringList acheves;
        QString changement;
        const bool acheve = regle_journal_ecritures(journal_banques(paths), &notes, &acheves, &changement);
        // What the change said, or would have said, had it not been
        // interrupted: told with the line that says it was finished.
        const QStringList dites = note_banques::trouvees(acheves, paths);
        if (acheve)
            notes.append((QStringList{enregistrement_acheve(acheves, changement, paths)} + dites).join(QStringLiteral("\n\n")));
        else
            notes.append(dites);
    } catch (const CarreauError &e) {
        // Its temporaries are the new banks: they stay for the next try.
        notes.append(e.message());
        return notes;
    }
    notes.append(repare_index(paths));
    // The local bank, when these two need it, is read once.
    std::optional<BanqueLocaleLue> locale;
    const QStringList locale_reprise = banque_sous_la_regle::reprend_banque_locale(paths, &locale);
    notes.append(locale_reprise);
    notes.append(accorde_dico_noms(paths, locale ? &*locale : nullptr));
    // The notes stay on the disk until they have been shown: a start stopped
    // before its first window leaves them to the next.
    return notes;
}

void notes_montrees(const Paths &paths) { note_banques::efface(paths); }

void notes_montrees(note_banques::Lot lot, const Paths &paths) { note_banques::efface(lot, paths); }

} // namespace reprise_banques
