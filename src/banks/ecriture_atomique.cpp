#include "banks/ecriture_atomique.h"

#include "common/Erreur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <vector>

namespace {

[[noreturn]] void echec_ecriture(const QString &chemin, const QString &raison)
{
    qWarning("Écriture impossible de %s : %s", qPrintable(chemin), qPrintable(raison));
    throw CarreauError(QStringLiteral("Le fichier %1 n'a pas pu être enregistré.").arg(QFileInfo(chemin).fileName()));
}

} // namespace

void ecriture_atomique(const QString &chemin, const QByteArray &contenu) { ecritures_atomiques({{chemin, contenu}}); }

void ecritures_atomiques(const QList<QPair<QString, QByteArray>> &fichiers)
{
    std::vector<std::unique_ptr<QSaveFile>> ouverts;
    ouverts.reserve(fichiers.size());
    for (const auto &[chemin, contenu] : fichiers) {
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        auto fichier = std::make_unique<QSaveFile>(chemin);
        if (!fichier->open(QIODevice::WriteOnly) || fichier->write(contenu) != contenu.size())
            echec_ecriture(chemin, fichier->errorString()); // the temporaries are discarded
        ouverts.push_back(std::move(fichier));
    }
    for (auto &fichier : ouverts)
        if (!fichier->commit())
            echec_ecriture(fichier->fileName(), fichier->errorString());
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
