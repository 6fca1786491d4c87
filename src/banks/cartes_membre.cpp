/*
 * Builds the member-card sheet from the bank lines whose card mark is empty, writes it with the
 * sheet builder with or without a verso, opens it, and only then marks those lines "✓". It also
 * clears every mark, replaces the verso picture and saves the bank with its marks. The selection
 * and the marking loop use the same test, an empty Imprim_licence value, so the lines marked
 * afterwards are the lines that were printed.
 */
#include "banks/cartes_membre.h"

#include "banks/creation_planche_licences_A4_avec_verso.h"
#include "banks/creation_planche_licences_A4_sans_verso.h"
#include "banks/fichiers_banque.h"
#include "common/Erreur.h"
#include "common/Ouvreur.h"
#include "banks/ecriture_atomique.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

namespace cartes_membre {

QString chemin_cartes_A4(const Paths &paths) { return cheminJoint(paths.programme(), QStringLiteral("cartes_A4.pdf")); }

QString chemin_verso(const Paths &paths) { return cheminJoint(paths.bristol(), QStringLiteral("tgv.png")); }

QList<planche_licences::Carte> cartes_a_imprimer(const banque_adherents &banque)
{
    QList<planche_licences::Carte> cartes;
    for (const lineAdherent &ligne : banque)
        if (ligne.valeur(champ_adherent::Imprim_licence).isEmpty())
            cartes.append(planche_licences::carte_de(ligne));
    return cartes;
}

// Marks change only after the sheet is built and the viewer has opened it. A throw from a builder
// or from the open leaves every mark as it was. The count returned is the number of cards, which
// is also the number of lines marked.
int imprimer_carte_membre_A4(banque_adherents &banque, bool verso, const Paths &paths)
{
    const QList<planche_licences::Carte> cartes = cartes_a_imprimer(banque);
    if (cartes.isEmpty())
        return 0;
    if (verso)
        creation_planche_licences_A4_avec_verso::aller(cartes, int(cartes.size()), paths);
    else
        creation_planche_licences_A4_sans_verso::aller(cartes, int(cartes.size()), paths);
    // The message tells the player that no card was checked, because this throw comes before the
    // marking loop.
    if (!Ouvreur::ouvre(chemin_cartes_A4(paths)))
        throw CarreauError(QStringLiteral("Les cartes ont été écrites dans %1, mais le fichier n'a pas pu être ouvert : "
                                          "aucune carte n'est cochée.")
                               .arg(chemin_cartes_A4(paths)));
    for (lineAdherent &ligne : banque)
        if (ligne.valeur(champ_adherent::Imprim_licence).isEmpty())
            ligne.met(champ_adherent::Imprim_licence, coche);
    return int(cartes.size());
}

void enregistre_verso(const QString &image, const Paths &paths)
{
    // An empty `image` takes the program's own picture from PHOTOS_CR and keeps its size. Any
    // other picture is stretched to 856 × 540, ignoring its aspect ratio.
    const QString source = image.isEmpty() ? cheminJoint(cheminJoint(paths.programme(), QStringLiteral("PHOTOS_CR")),
                                                         QStringLiteral("tgv.png"))
                                           : image;
    const QImage lue(source);
    if (lue.isNull())
        throw CarreauError(QStringLiteral("L'image %1 ne peut pas être lue.").arg(QFileInfo(source).fileName()));
    const QImage verso = image.isEmpty() ? lue : lue.scaled(856, 540, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    // The PNG is encoded in memory first, so ecriture_atomique replaces the verso file with its
    // whole bytes at once.
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    verso.save(&tampon, "PNG");
    ecriture_atomique(chemin_verso(paths), png);
}

void efface_marques(banque_adherents &banque)
{
    // Only marks that are not empty are rewritten; an empty one is left untouched.
    for (lineAdherent &ligne : banque)
        if (!ligne.valeur(champ_adherent::Imprim_licence).isEmpty())
            ligne.met(champ_adherent::Imprim_licence, QString());
}

void enregistre_marques(const banque_adherents &banque, const Paths &paths)
{
    // Delegates to enregistre_bk_locale_et_coches with the same paths.
    enregistre_bk_locale_et_coches(banque, paths);
}

} // namespace cartes_membre
