#include "banks/note_banques.h"

#include "banks/ecriture_atomique.h"
#include "banks/fichiers_banque.h"
#include "banks/joueurs_partis.h"
#include "banks/recupere_bk_federale_de_GC.h"
#include "common/Erreur.h"
#include "common/FichierEndommage.h"
#include "common/NatureChemin.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace note_banques {

namespace {

// Beside the banks' folder, under the journal's root: a file of the change
// like the others.
QString chemin_note(const Paths &paths)
{
    return cheminJoint(paths.donnees(), QStringLiteral(".notes_banques.pickle"));
}

const QString CLE_NOTES = QStringLiteral("notes");
// Set by an earlier version on the notes its window told itself: a start
// told them only of a change it finished.
const QString CLE_ECRIVAIN = QStringLiteral("dites_par_l_ecrivain");
// The licences that players share, whose list an import writes beside the
// bank listing.
const QString CLE_LICENCES_EN_DOUBLE = QStringLiteral("licences_en_double");

// What this run knows of a notes file: the contents it read or wrote there
// (the file is removed, once shown, only while it holds one of them), and
// the notes it read there and has not shown yet.
struct Connues
{
    QList<QByteArray> octets;
    QStringList a_montrer;
};

Connues &connues(const QString &chemin)
{
    static QHash<QString, Connues> parChemin;
    return parChemin[QFileInfo(chemin).absoluteFilePath()];
}

// Why the notes' place holds something else than a file or nothing (a
// folder, a pipe, a link that leads back to itself); empty when it is a
// file, nothing, or a look the disk refused for another reason.
QString place_inutilisable(const QString &chemin)
{
    const NatureChemin::Etat etat = NatureChemin::examine(chemin);
    if (etat.nature == NatureChemin::Nature::Autre)
        return QStringLiteral("c'est un dossier, un tube ou un périphérique");
    if (etat.nature == NatureChemin::Nature::Refuse && etat.erreur == ELOOP)
        return cause_erreur_disque(ELOOP);
    return QString();
}

void ajoute_note(EcrituresAtomiques &ecriture, const QStringList &notes, QCborMap note, const Paths &paths)
{
    const QString chemin = chemin_note(paths);
    // Something else there would refuse the whole change: the change is made
    // without its notes, which the start says.
    if (const QString pourquoi = place_inutilisable(chemin); !pourquoi.isEmpty()) {
        qWarning("Notes des banques non gardées : %s (%s)", qPrintable(chemin), qPrintable(pourquoi));
        return;
    }
    Connues &c = connues(chemin);
    // The notes found and not shown yet are kept with the new ones.
    note.insert(CLE_NOTES, ValueFile::fromStringList(c.a_montrer + notes));
    const QByteArray octets = note.toCborValue().toCbor();
    ecriture.ajoute(chemin, octets);
    c.octets.append(octets);
}

} // namespace

void ajoute(EcrituresAtomiques &ecriture, const QStringList &notes, const Paths &paths)
{
    ajoute_note(ecriture, notes, QCborMap(), paths);
}

void ajoute_rapport_import(EcrituresAtomiques &ecriture, const RapportImport &rapport, const Paths &paths)
{
    QStringList notes{QStringLiteral("Récupération des licenciés : %1 licenciés dans la banque fédérale, %2 joueurs "
                                     "dans la banque locale.")
                          .arg(rapport.nb_licencies)
                          .arg(rapport.nb_locaux)};
    // The list of the licences players share is written by whoever tells
    // the report: said as written, its failure said in its place.
    const QString details =
        rapport.message({}, [&paths](const QStringList &) { return joueurs_partis::liste_licences_en_double_ecrite(paths); });
    if (!details.isEmpty())
        notes.append(details);
    ajoute_note(ecriture, {notes.join(QLatin1Char('\n'))},
                QCborMap{{CLE_LICENCES_EN_DOUBLE, ValueFile::fromStringList(rapport.licences_en_double)}}, paths);
}

QStringList trouvees(const QStringList &acheves, const Paths &paths)
{
    const QString chemin = chemin_note(paths);
    QByteArray octets;
    QCborValue lue;
    try {
        if (const QString pourquoi = place_inutilisable(chemin); !pourquoi.isEmpty())
            return {QStringLiteral("Banques : le chemin %1, où une modification des banques garde ce qu'elle a à dire "
                                   "jusqu'à ce que ce soit montré, ne mène pas à un fichier ordinaire (%2) : rien n'y "
                                   "est lu ni gardé, et les banques sont enregistrées sans lui ; ce qu'une "
                                   "modification interrompue par un arrêt brutal avait à dire serait perdu. Retirez-le "
                                   "du dossier.")
                        .arg(QDir::toNativeSeparators(chemin), pourquoi)};
        const bool existe = ValueFile::readBytes(chemin, [&octets, &lue](QByteArrayView vue) -> qsizetype {
            octets = vue.toByteArray();
            QCborStreamReader lecteur(octets);
            lue = QCborValue::fromCbor(lecteur);
            return lecteur.lastError() == QCborError::NoError ? qsizetype(lecteur.currentOffset()) : -1;
        });
        if (!existe)
            return {};
    } catch (const ValueFile::LectureImpossible &e) {
        // Kept, unread, for a start that reads it.
        return {QStringLiteral("Banques : ce que la dernière modification des banques avait à dire n'a pas pu être lu ; "
                               "c'est gardé et sera dit au prochain démarrage. %1")
                    .arg(e.message())};
    } catch (const CarreauError &e) {
        // Damaged: kept aside under a dated name, as a damaged journal is;
        // what it held is lost, and that is said.
        qWarning("%s", e.what());
        try {
            const QString garde = renomme_fichier_endommage(chemin);
            return {QStringLiteral("Banques : le fichier %1, qui gardait ce que la dernière modification des banques "
                                   "avait à dire, est endommagé : il est gardé sous le nom « %2 » ; les banques ne "
                                   "sont pas touchées.")
                        .arg(QFileInfo(chemin).fileName(), QFileInfo(garde).fileName())};
        } catch (const CarreauError &r) {
            qWarning("%s", r.what());
            return {};
        }
    }
    Connues &c = connues(chemin);
    c.octets.append(octets);
    const QCborMap note = lue.toMap();
    if (note.isEmpty())
        return {};
    const bool du_changement_acheve = std::any_of(acheves.cbegin(), acheves.cend(), [&chemin](const QString &f) {
        return QFileInfo(f).absoluteFilePath() == QFileInfo(chemin).absoluteFilePath();
    });
    if (note.value(CLE_ECRIVAIN).toBool()) {
        // An earlier version's window told them itself.
        if (!du_changement_acheve)
            return {};
        // Finished here, it is this start's to tell: a start stopped before
        // it shows them leaves them to the next.
        QCborMap du_demarrage = note;
        du_demarrage.remove(CLE_ECRIVAIN);
        try {
            const QByteArray reecrits = du_demarrage.toCborValue().toCbor();
            ecriture_atomique(chemin, reecrits);
            c.octets.append(reecrits);
        } catch (const CarreauError &e) {
            qWarning("%s", e.what());
        }
    }
    QStringList notes = ValueFile::toStringList(note.value(CLE_NOTES));
    // The list of an import told here is the one its window writes: a window
    // stopped before it wrote it leaves no earlier list in its place.
    if (const QStringList licences = ValueFile::toStringList(note.value(CLE_LICENCES_EN_DOUBLE)); !licences.isEmpty()) {
        const QString ecrite = joueurs_partis::liste_licences_en_double_ecrite(paths);
        const QString dite = joueurs_partis::ecrit_liste_licences_en_double(licences, paths);
        if (dite != ecrite)
            notes.replaceInStrings(ecrite, dite);
    }
    c.a_montrer = notes;
    return notes;
}

void efface(const Paths &paths)
{
    const QString chemin = chemin_note(paths);
    Connues &c = connues(chemin);
    // Shown: a change made later does not carry them again.
    c.a_montrer.clear();
    const QList<QByteArray> octets = std::exchange(c.octets, {});
    try {
        // A change still to finish would miss it.
        if (ValueFile::exists(journal_banques(paths).chemin) || !ValueFile::exists(chemin))
            return;
        // Only what was read or written here was shown: a file the disk did
        // not give, or one changed since, is told by the next start.
        if (!octets.contains(ValueFile::readAll(chemin))) {
            qWarning("Le fichier %s n'a pas été montré : il est gardé", qPrintable(chemin));
            return;
        }
    } catch (const CarreauError &e) {
        // A look the disk refused decides nothing: the notes stay.
        qWarning("%s", e.what());
        return;
    }
    if (!QFile::remove(chemin))
        qWarning("Le fichier %s ne peut pas être effacé", qPrintable(chemin));
}

} // namespace note_banques
