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
#include <optional>

namespace note_banques {

namespace {

// The notes' files, beside the banks' folder under the journal's root: files
// of the change like the others. The first is the notes' file; a change takes
// the next one while those before it cannot be read.
constexpr int NB_FICHIERS_NOTES = 8;

QString chemin_note(const Paths &paths, int rang)
{
    return cheminJoint(paths.donnees(), rang == 0 ? QStringLiteral(".notes_banques.pickle")
                                                  : QStringLiteral(".notes_banques-%1.pickle").arg(rang + 1));
}

const QString CLE_NOTES = QStringLiteral("notes");
// Set by an earlier version on the notes its window told itself: a start
// told them only of a change it finished.
const QString CLE_ECRIVAIN = QStringLiteral("dites_par_l_ecrivain");
// The licences that players share, whose list an import writes beside the
// bank listing.
const QString CLE_LICENCES_EN_DOUBLE = QStringLiteral("licences_en_double");

// The notes of one change, or those a start found in one file: their texts
// and what else they keep (an import's shared licences).
struct NotesDUnLot
{
    Lot lot = Lot::Aucun;
    QStringList notes;
    QCborMap valeurs;
};

// What this run knows of a notes file: each content it read or wrote there,
// with the lots that content holds. The file is written over, or removed,
// only while it holds one of them.
using Connues = QHash<QByteArray, QList<NotesDUnLot>>;

Connues &connues(const QString &chemin)
{
    static QHash<QString, Connues> parChemin;
    return parChemin[QFileInfo(chemin).absoluteFilePath()];
}

Lot nouveau_lot()
{
    static qint64 dernier = 0;
    return Lot(++dernier);
}

// The lots' notes in one file, in their order.
QByteArray contenu(const QList<NotesDUnLot> &lots)
{
    QCborMap note;
    QStringList notes;
    for (const NotesDUnLot &l : lots) {
        for (auto it = l.valeurs.cbegin(); it != l.valeurs.cend(); ++it)
            note.insert(it.key(), it.value());
        notes.append(l.notes);
    }
    note.insert(CLE_NOTES, ValueFile::fromStringList(notes));
    return note.toCborValue().toCbor();
}

// The notes of a file as one lot.
NotesDUnLot lot_de(const QCborMap &note)
{
    QCborMap valeurs = note;
    valeurs.remove(CLE_NOTES);
    valeurs.remove(CLE_ECRIVAIN);
    return {nouveau_lot(), ValueFile::toStringList(note.value(CLE_NOTES)), valeurs};
}

// A notes file's bytes and what they hold; nothing when there is no file.
// Throws ValueFile::LectureImpossible when the disk does not give it,
// CarreauError when it does not decode.
std::optional<QByteArray> lit(const QString &chemin, QCborMap &note)
{
    QByteArray octets;
    QCborValue lue;
    const bool existe = ValueFile::readBytes(chemin, [&octets, &lue](QByteArrayView vue) -> qsizetype {
        octets = vue.toByteArray();
        QCborStreamReader lecteur(octets);
        lue = QCborValue::fromCbor(lecteur);
        return lecteur.lastError() == QCborError::NoError ? qsizetype(lecteur.currentOffset()) : -1;
    });
    if (!existe)
        return std::nullopt;
    note = lue.toMap();
    return octets;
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

// The lots a notes file holds, to be kept with a change's own; throws
// CarreauError when it cannot be read (it is then never written over).
QList<NotesDUnLot> lots_non_montres(const QString &chemin)
{
    if (const QString pourquoi = place_inutilisable(chemin); !pourquoi.isEmpty())
        throw CarreauError(QStringLiteral("%1 : %2").arg(chemin, pourquoi));
    QCborMap note;
    const std::optional<QByteArray> octets = lit(chemin, note);
    if (!octets)
        return {};
    const Connues &c = connues(chemin);
    if (const auto it = c.constFind(*octets); it != c.cend())
        return *it;
    // Notes this run did not read (the disk refused them to the start), or
    // that an earlier version's window told itself.
    if (note.value(CLE_ECRIVAIN).toBool())
        return {};
    return {lot_de(note)};
}

Lot ajoute_note(EcrituresAtomiques &ecriture, const QStringList &notes, const QCborMap &valeurs, const Paths &paths)
{
    // Something else there would refuse the whole change: the change is made
    // without its notes, which the start says.
    if (const QString pourquoi = place_inutilisable(chemin_note(paths, 0)); !pourquoi.isEmpty()) {
        qWarning("Notes des banques non gardées : %s (%s)", qPrintable(chemin_note(paths, 0)), qPrintable(pourquoi));
        return Lot::Aucun;
    }
    // The notes not shown yet are kept with the new ones; a file the disk
    // does not give is never written over: the change keeps its notes in the
    // next file.
    for (int rang = 0; rang < NB_FICHIERS_NOTES; ++rang) {
        const QString chemin = chemin_note(paths, rang);
        QList<NotesDUnLot> lots;
        try {
            lots = lots_non_montres(chemin);
        } catch (const CarreauError &e) {
            qWarning("%s", e.what());
            continue;
        }
        lots.append({nouveau_lot(), notes, valeurs});
        const QByteArray octets = contenu(lots);
        ecriture.ajoute(chemin, octets);
        connues(chemin).insert(octets, lots);
        return lots.last().lot;
    }
    qWarning("Notes des banques non gardées : aucun de leurs fichiers ne peut être lu");
    return Lot::Aucun;
}

// The notes a start finds in one file (see trouvees()).
QStringList trouvees_dans(const QString &chemin, const QStringList &acheves, const Paths &paths)
{
    QByteArray octets;
    QCborMap note;
    try {
        if (const QString pourquoi = place_inutilisable(chemin); !pourquoi.isEmpty())
            return {QStringLiteral("Banques : le chemin %1, où une modification des banques garde ce qu'elle a à dire "
                                   "jusqu'à ce que ce soit montré, ne mène pas à un fichier ordinaire (%2) : rien n'y "
                                   "est lu ni gardé, et les banques sont enregistrées sans lui ; ce qu'une "
                                   "modification interrompue par un arrêt brutal avait à dire serait perdu. Retirez-le "
                                   "du dossier.")
                        .arg(QDir::toNativeSeparators(chemin), pourquoi)};
        const std::optional<QByteArray> lus = lit(chemin, note);
        if (!lus)
            return {};
        octets = *lus;
    } catch (const ValueFile::LectureImpossible &e) {
        // Kept, unread, for a start that reads it; no change writes over it.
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
    // Nothing to tell: the file goes once the start has shown its notes.
    c.insert(octets, {});
    if (note.isEmpty())
        return {};
    const bool du_changement_acheve = std::any_of(acheves.cbegin(), acheves.cend(), [&chemin](const QString &f) {
        return QFileInfo(f).absoluteFilePath() == QFileInfo(chemin).absoluteFilePath();
    });
    NotesDUnLot lot = lot_de(note);
    if (note.value(CLE_ECRIVAIN).toBool()) {
        // An earlier version's window told them itself.
        if (!du_changement_acheve)
            return {};
        // Finished here, it is this start's to tell: a start stopped before
        // it shows them leaves them to the next.
        try {
            const QByteArray reecrits = contenu({lot});
            ecriture_atomique(chemin, reecrits);
            octets = reecrits;
        } catch (const CarreauError &e) {
            qWarning("%s", e.what());
        }
    }
    // The list of an import told here is the one its window writes: a window
    // stopped before it wrote it leaves no earlier list in its place.
    if (const QStringList licences = ValueFile::toStringList(note.value(CLE_LICENCES_EN_DOUBLE)); !licences.isEmpty()) {
        const QString ecrite = joueurs_partis::liste_licences_en_double_ecrite(paths);
        const QString dite = joueurs_partis::ecrit_liste_licences_en_double(licences, paths);
        if (dite != ecrite)
            lot.notes.replaceInStrings(ecrite, dite);
    }
    c.insert(octets, {lot});
    return lot.notes;
}

// Removes the shown notes (those of `lot`, or all) from the files that hold
// what this run read or wrote there: a file left with none is removed.
void retire(const std::optional<Lot> &lot, const Paths &paths)
{
    try {
        // A change still to finish would miss them.
        if (ValueFile::exists(journal_banques(paths).chemin))
            return;
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        return;
    }
    for (int rang = 0; rang < NB_FICHIERS_NOTES; ++rang) {
        const QString chemin = chemin_note(paths, rang);
        Connues &c = connues(chemin);
        if (c.isEmpty())
            continue;
        try {
            bool existe = false;
            const QByteArray octets = ValueFile::readAll(chemin, &existe);
            if (!existe)
                continue;
            const auto it = c.constFind(octets);
            // Only what was read or written here was shown: a file the disk
            // did not give, or one changed since, is told by the next start.
            if (it == c.cend()) {
                qWarning("Le fichier %s n'a pas été montré : il est gardé", qPrintable(chemin));
                continue;
            }
            QList<NotesDUnLot> reste;
            if (lot) {
                reste = *it;
                if (reste.removeIf([&lot](const NotesDUnLot &l) { return l.lot == *lot; }) == 0)
                    continue;
            }
            if (reste.isEmpty()) {
                if (!QFile::remove(chemin))
                    qWarning("Le fichier %s ne peut pas être effacé", qPrintable(chemin));
                continue;
            }
            // The notes not shown stay for the next start.
            const QByteArray gardes = contenu(reste);
            ecriture_atomique(chemin, gardes);
            c.insert(gardes, reste);
        } catch (const CarreauError &e) {
            // A look the disk refused decides nothing: the notes stay.
            qWarning("%s", e.what());
        }
    }
}

} // namespace

Lot ajoute(EcrituresAtomiques &ecriture, const QStringList &notes, const Paths &paths)
{
    return ajoute_note(ecriture, notes, QCborMap(), paths);
}

Lot ajoute_rapport_import(EcrituresAtomiques &ecriture, const RapportImport &rapport, const Paths &paths)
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
    return ajoute_note(ecriture, {notes.join(QLatin1Char('\n'))},
                       QCborMap{{CLE_LICENCES_EN_DOUBLE, ValueFile::fromStringList(rapport.licences_en_double)}}, paths);
}

QStringList trouvees(const QStringList &acheves, const Paths &paths)
{
    QStringList notes;
    for (int rang = 0; rang < NB_FICHIERS_NOTES; ++rang)
        notes.append(trouvees_dans(chemin_note(paths, rang), acheves, paths));
    return notes;
}

void efface(const Paths &paths) { retire(std::nullopt, paths); }

void efface(Lot lot, const Paths &paths)
{
    if (lot != Lot::Aucun)
        retire(lot, paths);
}

} // namespace note_banques
