/*
 * Names, finds and prepares the players' identity photos on disk. The three name builders reduce a
 * licence, a name or a code to a file name through nom_fichier_sur and add ".png". chemin_photo
 * and photo_a_montrer turn that name into a path in the identity folder, falling back to the
 * placeholder when the file is not there. prepare_dossiers_photos moves or adopts the BANQUES CR
 * folder according to its marker file, creates the identity folder and copies the stock images
 * from PHOTOS_CR where missing; a folder or image that cannot be made throws CarreauError.
 */
#include "banks/photos_identite.h"

#include "banks/ecriture_atomique.h"
#include "banks/nom_fichier_sur.h"
#include "common/Erreur.h"
#include "common/FichierEndommage.h"
#include "common/NatureChemin.h"
#include "common/ValueFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace photos_identite {

namespace {

QString nom_png(const QString &cle)
{
    const QString sur = nom_fichier_sur(cle);
    // Empty when nom_fichier_sur leaves nothing, so no name ever reduces to a bare ".png".
    return sur.isEmpty() ? QString() : sur + QStringLiteral(".png");
}

[[noreturn]] void echec(const QString &message, const QString &chemin)
{
    qWarning("%s : %s", qPrintable(message), qPrintable(chemin));
    // The warning names the path; the exception carries only the message shown to the user.
    throw CarreauError(message);
}

void cree_dossier(const QString &dossier)
{
    // Both results are checked: the folder must stand as a directory afterwards, not merely be
    // reported as made.
    if (!QDir().mkpath(dossier) || !QFileInfo(dossier).isDir())
        echec(QStringLiteral("Le dossier %1 n'a pas pu être créé.").arg(QFileInfo(dossier).fileName()), dossier);
}

void copie_si_absente(const QString &source, const QString &destination)
{
    // An image already at the destination is never overwritten.
    if (QFileInfo::exists(destination))
        return;
    // A missing source only warns, and the preparation goes on with the other images.
    if (!QFileInfo(source).isFile()) {
        qWarning("Image absente du dossier PHOTOS_CR : %s", qPrintable(source));
        return;
    }
    // Copied through the program's own reads and writes: a failure names the
    // image and the disk's answer (a full disk, a refused folder).
    ecriture_atomique(destination, ValueFile::readAll(source));
}

} // namespace

QString nom_fichier_licence(const QString &licence) { return nom_png(licence.trimmed()); }

QString nom_fichier_nom_prenom(const QString &nomPrenom)
{
    QString sans_blancs;
    // Every blank is dropped, inner ones included: "DUPONT  Jean" gives "DUPONTJean" before
    // nom_fichier_sur.
    for (const QChar c : nomPrenom)
        if (!c.isSpace())
            sans_blancs.append(c);
    return nom_png(sans_blancs);
}

QString nom_fichier_code(const QString &licenceCR) { return nom_png(licenceCR.trimmed()); }

QString chemin_photo(const QString &nomFichier, const Paths &paths)
{
    return nomFichier.isEmpty() ? QString() : cheminJoint(paths.photosIdentite(), nomFichier);
}

QString chemin_remplacant(Remplacant ou, const Paths &paths)
{
    return cheminJoint(ou == Remplacant::Bristol ? paths.bristol() : paths.photosIdentite(), PENGUIN);
}

QString photo_a_montrer(const QString &nomFichier, Remplacant ou, const Paths &paths)
{
    const QString chemin = chemin_photo(nomFichier, paths);
    // The placeholder is used both for an empty file name and for a name whose file is absent or
    // is not a regular file.
    return !chemin.isEmpty() && QFileInfo(chemin).isFile() ? chemin : chemin_remplacant(ou, paths);
}

QString prepare_dossiers_photos(bool demarrage, const Paths &paths)
{
    const QString racine = paths.banquesCR();
    const QString marque = cheminJoint(racine, MARQUE_BANQUES_CR);
    // What could not be looked at says nothing of who made the folder: it
    // is neither moved nor adopted.
    const auto non_examine = [](const QString &quoi, int erreur) {
        const QString message =
            QStringLiteral("%1 n'a pas pu être examiné : %2. Le dossier BANQUES CR, avec les images des cartes et les "
                           "photos d'identité, est laissé en place tel quel.")
                .arg(quoi, cause_erreur_disque(erreur));
        qWarning("%s", qPrintable(message));
        return message;
    };
    // Stays empty unless the marker or the copy could not be examined.
    QString avertissement;
    const NatureChemin::Etat etat_marque = NatureChemin::examine(marque);
    bool marque_absente = etat_marque.nature == NatureChemin::Nature::Absent;
    // With the marker's state unknown, marque_absente stays false, so the folder is neither moved
    // nor marked below.
    if (etat_marque.nature == NatureChemin::Nature::Refuse) {
        avertissement = non_examine(QStringLiteral("Le marqueur BANQUES CR/%1").arg(MARQUE_BANQUES_CR), etat_marque.erreur);
    } else if (demarrage && marque_absente && QFileInfo(racine).isDir()) {
        const QString copie = racine + QStringLiteral("_copie");
        const NatureChemin::Etat etat_copie = NatureChemin::examine(copie);
        if (etat_copie.nature == NatureChemin::Nature::Refuse) {
            avertissement = non_examine(QStringLiteral("Le dossier BANQUES CR_copie"), etat_copie.erreur);
            // The copy's state is unknown, so the folder stays unmarked and may be moved at a
            // later start.
            marque_absente = false;
        } else if (etat_copie.nature == NatureChemin::Nature::Absent && !QDir().rename(racine, copie)) {
            echec(QStringLiteral("Le dossier BANQUES CR n'a pas pu être renommé en BANQUES CR_copie."), racine);
        }
    }
    // mkpath also creates any missing parent folders of the identity folder.
    cree_dossier(paths.photosIdentite());
    // The empty marker is written after the folder exists, on the fresh root after a move or on
    // the root kept in place, so a later start moves nothing.
    if (marque_absente)
        ecriture_atomique(marque, QByteArray());

    const QString source = cheminJoint(paths.programme(), QStringLiteral("PHOTOS_CR"));
    // The three stock images go into the bristol folder, each only when missing there.
    for (const QString &image : {QStringLiteral("blanc.png"), QStringLiteral("tgv.png"), PENGUIN})
        copie_si_absente(cheminJoint(source, image), cheminJoint(paths.bristol(), image));
    copie_si_absente(cheminJoint(source, PENGUIN), chemin_remplacant(Remplacant::IdentiteRecto, paths));
    return avertissement;
}

} // namespace photos_identite
