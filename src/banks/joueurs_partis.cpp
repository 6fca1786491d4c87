/*
 * Writes the lists a federation import leaves for the organizer (players taken out of the bank,
 * licences found on several rows) as UTF-8 text files in the listing folder, and lays names out on
 * lines of bounded width. Both lists go through ecrit_lignes, which makes the folder and hands the
 * bytes to ecriture_atomique. ecrit_liste_licences_en_double turns a CarreauError into a message
 * rather than letting it through. en_lignes touches no file: it fills lines greedily using the
 * caller's width measure.
 */
#include "banks/joueurs_partis.h"

#include "banks/ecriture_atomique.h"
#include "common/Erreur.h"

#include <QDir>

namespace joueurs_partis {

QString chemin_liste(const Paths &paths)
{
    return cheminJoint(paths.pdf(), QStringLiteral("joueurs_sortis_banque_locale.txt"));
}

namespace {

// One text a line, UTF-8, in the listing folder.
void ecrit_lignes(const QString &chemin, const QStringList &lignes, const Paths &paths)
{
    QDir().mkpath(paths.pdf());
    QByteArray contenu;
    // Every line ends with LF, the last one included, so an empty list gives an empty file.
    for (const QString &ligne : lignes)
        contenu += ligne.toUtf8() + '\n';
    ecriture_atomique(chemin, contenu);
}

} // namespace

void enregistre_liste(const QStringList &noms, const Paths &paths) { ecrit_lignes(chemin_liste(paths), noms, paths); }

QString chemin_licences_en_double(const Paths &paths)
{
    return cheminJoint(paths.pdf(), QStringLiteral("licences_en_double.txt"));
}

void enregistre_licences_en_double(const QStringList &licences, const Paths &paths)
{
    ecrit_lignes(chemin_licences_en_double(paths), licences, paths);
}

QString ecrit_liste_licences_en_double(const QStringList &licences, const Paths &paths)
{
    try {
        enregistre_licences_en_double(licences, paths);
    } catch (const CarreauError &e) {
        // On failure the message gives the reason in place of the file's place.
        return QStringLiteral("Leur liste n'a pu être écrite : %1").arg(e.message());
    }
    return liste_licences_en_double_ecrite(paths);
}

QString liste_licences_en_double_ecrite(const Paths &paths)
{
    return QStringLiteral("Leur liste est dans le fichier %1").arg(QDir::toNativeSeparators(chemin_licences_en_double(paths)));
}

Disposition en_lignes(const QStringList &noms, const std::function<int(const QString &)> &largeur, int largeur_max,
                      int nb_lignes_max)
{
    Disposition d;
    qsizetype i = 0;
    // Each pass opens a line with the next name, even one wider than largeur_max, then adds names
    // while the joined text fits. Example: with A, B and C, where "A, B" fits and "A, B, C" does
    // not, and nb_lignes_max 1, the line is "A, B", i stops at 2 and nb_omis is 1.
    while (i < noms.size() && d.lignes.size() < nb_lignes_max) {
        QString ligne = noms.at(i++);
        while (i < noms.size()) {
            const QString plus = ligne + QStringLiteral(", ") + noms.at(i);
            if (largeur(plus) > largeur_max)
                break;
            ligne = plus;
            ++i;
        }
        d.lignes.append(ligne);
    }
    // A nb_lignes_max of zero or less gives no lines, and every name is counted as omitted.
    d.nb_omis = int(noms.size() - i);
    return d;
}

} // namespace joueurs_partis
