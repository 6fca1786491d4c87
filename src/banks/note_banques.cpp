#include "banks/note_banques.h"

#include "banks/ecriture_atomique.h"
#include "banks/fichiers_banque.h"
#include "banks/recupere_bk_federale_de_GC.h"
#include "common/Erreur.h"
#include "common/FichierEndommage.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QCborMap>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace note_banques {

namespace {

// Beside the banks' folder, under the journal's root: a file of the change
// like the others.
QString chemin_note(const Paths &paths)
{
    return cheminJoint(paths.donnees(), QStringLiteral(".notes_banques.pickle"));
}

const QString CLE_NOTES = QStringLiteral("notes");
const QString CLE_ECRIVAIN = QStringLiteral("dites_par_l_ecrivain");

} // namespace

void ajoute(EcrituresAtomiques &ecriture, const QStringList &notes, Qui qui, const Paths &paths)
{
    const QCborMap note{{CLE_NOTES, ValueFile::fromStringList(notes)}, {CLE_ECRIVAIN, qui == Qui::Ecrivain}};
    ecriture.ajoute(chemin_note(paths), note.toCborValue().toCbor());
}

void ajoute_rapport_import(EcrituresAtomiques &ecriture, const RapportImport &rapport, const Paths &paths)
{
    QStringList notes{QStringLiteral("Récupération des licenciés : %1 licenciés dans la banque fédérale, %2 joueurs "
                                     "dans la banque locale.")
                          .arg(rapport.nb_licencies)
                          .arg(rapport.nb_locaux)};
    if (const QString details = rapport.message(); !details.isEmpty())
        notes.append(details);
    ajoute(ecriture, {notes.join(QLatin1Char('\n'))}, Qui::Ecrivain, paths);
}

QStringList trouvees(const QStringList &acheves, bool &presente, const Paths &paths)
{
    const QString chemin = chemin_note(paths);
    QCborValue lue;
    presente = false;
    try {
        if (!ValueFile::exists(chemin))
            return {};
        presente = true;
        lue = ValueFile::read(chemin);
    } catch (const ValueFile::LectureImpossible &e) {
        presente = false;
        // Kept for a start that reads it.
        qWarning("%s", e.what());
        return {};
    } catch (const CarreauError &e) {
        // Damaged: kept aside under a dated name, as a damaged journal is;
        // what it held is lost, and that is said.
        qWarning("%s", e.what());
        try {
            const QString garde = renomme_fichier_endommage(chemin);
            presente = false;
            return {QStringLiteral("Banques : le fichier %1, qui gardait ce que la dernière modification des banques "
                                   "avait à dire, est endommagé : il est gardé sous le nom « %2 » ; les banques ne "
                                   "sont pas touchées.")
                        .arg(QFileInfo(chemin).fileName(), QFileInfo(garde).fileName())};
        } catch (const CarreauError &r) {
            qWarning("%s", r.what());
            return {};
        }
    }
    const QCborMap note = lue.toMap();
    if (note.isEmpty())
        return {};
    const bool du_changement_acheve = std::any_of(acheves.cbegin(), acheves.cend(), [&chemin](const QString &f) {
        return QFileInfo(f).absoluteFilePath() == QFileInfo(chemin).absoluteFilePath();
    });
    // A change its window made whole was told by it.
    if (note.value(CLE_ECRIVAIN).toBool() && !du_changement_acheve)
        return {};
    return ValueFile::toStringList(note.value(CLE_NOTES));
}

void efface(const Paths &paths)
{
    const QString chemin = chemin_note(paths);
    try {
        // A change still to finish would miss it.
        if (ValueFile::exists(journal_banques(paths).chemin) || !ValueFile::exists(chemin))
            return;
    } catch (const CarreauError &e) {
        // A look the disk refused decides nothing: the notes stay.
        qWarning("%s", e.what());
        return;
    }
    if (!QFile::remove(chemin))
        qWarning("Le fichier %s ne peut pas être effacé", qPrintable(chemin));
}

} // namespace note_banques
