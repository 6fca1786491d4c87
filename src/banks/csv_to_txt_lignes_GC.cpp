#include "banks/csv_to_txt_lignes_GC.h"

#include "banks/ecriture_atomique.h"
#include "banks/lecture_csv.h"
#include "banks/texte_windows1252.h"
#include "common/Erreur.h"
#include "common/Paths.h"

#include <QCborArray>
#include <QCborValue>
#include <QFileInfo>

namespace {

// Column of the file for each position of the line (-1: left empty).
constexpr int COLONNES[11] = {-1, 1, 2, 3, 4, -1, 8, 0, 6, 7, 10};

QString valeur_txt(const QString &valeur)
{
    if (!valeur.contains(QLatin1Char(',')) && !valeur.contains(QLatin1Char('"')))
        return valeur;
    return QLatin1Char('"') + QString(valeur).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

QString nettoyer(const QString &champ)
{
    QString v = champ.trimmed().toUpper();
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
        QStringList ligne;
        for (const int colonne : COLONNES)
            ligne.append(colonne >= 0 && colonne < champs.size() ? nettoyer(champs.at(colonne).toString()) : QString());
        lignes.append(ligne);
    }
    return lignes;
}

void csv_en_pickle_lignes_GC(const QString &source, const QString &cible)
{
    bool existe = false;
    const QByteArray octets = lecture_fichier(source, &existe);
    if (!existe)
        throw CarreauError(QStringLiteral("Le fichier %1 est introuvable.").arg(QFileInfo(source).fileName()));
    const QList<QStringList> lignes = lignes_GC(decode_utf8_ou_windows1252(octets));
    QCborArray valeur;
    QString texte;
    for (const QStringList &ligne : lignes) {
        valeur.append(QCborArray::fromStringList(ligne));
        QStringList champs;
        for (const QString &v : ligne)
            champs.append(valeur_txt(v));
        texte += champs.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    const QFileInfo info(cible);
    const QString txt = cheminJoint(info.absolutePath(), info.completeBaseName() + QStringLiteral(".txt"));
    ecritures_atomiques({{cible, QCborValue(valeur).toCbor()}, {txt, texte.toUtf8()}});
}
