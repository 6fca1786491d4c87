#include "banks/csv_to_txt_lignes_GC.h"

#include "banks/caracteres_banque.h"
#include "banks/cbor_lignes.h"
#include "banks/ecriture_atomique.h"
#include "banks/lecture_csv.h"
#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/ValueFile.h"

#include <QFileInfo>
#include <QIODevice>
#include <functional>

namespace {

// Column of the file for each position of the line (-1: left empty).
constexpr int COLONNES_GC[11] = {-1, 1, 2, 3, 4, -1, 8, 0, 6, 7, 10};

// The line of a row's fields.
QStringList ligne_GC(const QList<QStringView> &champs)
{
    QStringList ligne;
    for (const int colonne : COLONNES_GC)
        ligne.append(colonne >= 0 && colonne < champs.size() ? nettoyer(champs.at(colonne).toString()) : QString());
    return ligne;
}

// Calls `traite` with the line of every row of the bytes after the first,
// each decoded from its own lines: the file's whole text is never held.
void pour_chaque_ligne(QByteArrayView octets, const std::function<void(const QStringList &)> &traite)
{
    EnregistrementsCsv rangees(octets);
    QList<QStringView> champs;
    for (bool entete = true; rangees.suivant(champs); entete = false)
        if (!entete)
            traite(ligne_GC(champs));
}

QString valeur_txt(const QString &valeur)
{
    if (!valeur.contains(QLatin1Char(',')) && !valeur.contains(QLatin1Char('"')))
        return valeur;
    return QLatin1Char('"') + QString(valeur).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

QString nettoyer(const QString &champ)
{
    // A line break inside a quoted value is a blank, as in every bank field.
    QString v = capitales(texte_pour_banque(champ).trimmed());
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                          || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    return v.replace(QLatin1String("\"\""), QLatin1String("\""));
}

QList<QStringList> lignes_GC(const QString &texte)
{
    QList<QStringList> lignes;
    LecteurCsv lecteur(texte);
    QList<QStringView> champs;
    bool entete = true;
    while (lecteur.suivant(champs)) {
        if (entete) {
            entete = false;
            continue;
        }
        lignes.append(ligne_GC(champs));
    }
    return lignes;
}

void csv_en_pickle_lignes_GC(const QString &source, const QString &cible)
{
    bool existe = false;
    const QByteArray octets = ValueFile::readAll(source, &existe);
    if (!existe)
        throw CarreauError(QStringLiteral("Le fichier %1 est introuvable.").arg(QFileInfo(source).fileName()));
    // Both files written as the rows are read, row by row.
    qsizetype nb = 0;
    pour_chaque_ligne(octets, [&nb](const QStringList &) { ++nb; });
    const QFileInfo info(cible);
    const QString txt = cheminJoint(info.absolutePath(), info.completeBaseName() + QStringLiteral(".txt"));
    EcrituresAtomiques ecritures;
    ecritures.ajoute(cible, [&](QIODevice &fichier) {
        EcrivainCbor s(fichier);
        s.tete(EcrivainCbor::LISTE, quint64(nb));
        pour_chaque_ligne(octets, [&s](const QStringList &ligne) {
            s.tete(EcrivainCbor::LISTE, quint64(ligne.size()));
            for (const QString &v : ligne)
                s.texte(v);
        });
    });
    ecritures.ajoute(txt, [&](QIODevice &fichier) {
        pour_chaque_ligne(octets, [&fichier](const QStringList &ligne) {
            QStringList champs;
            for (const QString &v : ligne)
                champs.append(valeur_txt(v));
            fichier.write((champs.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8());
        });
    });
    ecritures.valide();
}
