#include "banks/ecriture_atomique.h"

#include "banks/en_parallele.h"
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/PointDArret.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>

namespace {

// The most syncs waited for at once.
constexpr std::size_t NB_SYNCHRONISATIONS = 16;

} // namespace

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
    // file of the group is renamed. Its sync waits for valide().
    fichier->acheve_ecriture();
    const std::lock_guard verrou(m_garde);
    m_fichiers.push_back(std::move(fichier));
}

void EcrituresAtomiques::ajoute(const QList<QPair<QString, QByteArray>> &fichiers)
{
    for (const auto &[chemin, contenu] : fichiers)
        ajoute(chemin, contenu);
}

void EcrituresAtomiques::valide()
{
    // Every temporary reaches the disk before any is renamed. The syncs run
    // side by side: the file system then commits many of them at once,
    // where one after the other each would wait for its own commit.
    for (std::size_t k = 0; k < m_fichiers.size(); ++k)
        PointDArret::etape();
    en_parallele(m_fichiers.size(), NB_SYNCHRONISATIONS, [this](std::size_t k) { m_fichiers[k]->synchronise(); });
    // A failed sync is thrown here, before any rename.
    for (auto &fichier : m_fichiers)
        fichier->termine();
    std::set<QString> dossiers;
    for (auto &fichier : m_fichiers) {
        fichier->renomme();
        dossiers.insert(QFileInfo(fichier->chemin()).absolutePath());
    }
    for (const QString &dossier : dossiers)
        FichierAtomique::synchronise_dossier(dossier);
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
