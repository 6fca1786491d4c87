#include "banks/ecriture_atomique.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void ecriture_atomique(const QString &chemin, const QByteArray &contenu) { ecritures_atomiques({{chemin, contenu}}); }

void ecritures_atomiques(const QList<QPair<QString, QByteArray>> &fichiers)
{
    EcrituresAtomiques groupe;
    groupe.ajoute(fichiers);
    groupe.valide();
}

EcrituresAtomiques::EcrituresAtomiques() = default;

// The temporaries not renamed are discarded by their writers.
EcrituresAtomiques::~EcrituresAtomiques() = default;

void EcrituresAtomiques::ajoute(const QString &chemin, const QByteArray &contenu)
{
    ajoute(chemin, [&contenu](QIODevice &fichier) { fichier.write(contenu); });
}

void EcrituresAtomiques::ajoute(const QString &chemin, const std::function<void(QIODevice &)> &ecrivain)
{
    auto fichier = std::make_unique<FichierAtomique>(chemin);
    fichier->ouvre();
    ecrivain(*fichier);
    // A failed write is remembered by the file: found here, before any
    // file of the group is renamed.
    fichier->termine();
    m_fichiers.push_back(std::move(fichier));
}

void EcrituresAtomiques::ajoute(const QList<QPair<QString, QByteArray>> &fichiers)
{
    for (const auto &[chemin, contenu] : fichiers)
        ajoute(chemin, contenu);
}

void EcrituresAtomiques::valide()
{
    for (auto &fichier : m_fichiers)
        fichier->commit();
    m_fichiers.clear();
}

QByteArray lecture_fichier(const QString &chemin, bool *existe)
{
    const QFileInfo info(chemin);
    if (existe)
        *existe = info.exists();
    if (!info.exists())
        return QByteArray();
    QFile fichier(chemin);
    if (!info.isFile() || !fichier.open(QIODevice::ReadOnly)) {
        qWarning("Lecture impossible de %s", qPrintable(chemin));
        throw CarreauError(QStringLiteral("Le fichier %1 ne peut pas être lu.").arg(info.fileName()));
    }
    return fichier.readAll();
}
