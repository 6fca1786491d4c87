#include "common/FichierEndommage.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct Place
{
    QString dossier;
    int numero = 0;
    QString relatif; // the path from the competition folder
};

// The last "concours<n>" piece of the path, with the folder above it.
Place place(const QString &chemin)
{
    static const QRegularExpression concours(QStringLiteral("^concours([0-9]{1,6})$"));
    const QStringList pieces = QDir::fromNativeSeparators(chemin).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = pieces.size() - 1; i >= 1; --i) {
        const QRegularExpressionMatch m = concours.match(pieces.at(i));
        if (m.hasMatch())
            return {pieces.at(i - 1), m.captured(1).toInt(), pieces.mid(i + 1).join(QLatin1Char('/'))};
    }
    return {};
}

} // namespace

QString designation_concours(const QString &dossier, int numero)
{
    return QStringLiteral("concours n° %1 (%2)").arg(numero).arg(dossier);
}

QString designation_concours(const QString &chemin)
{
    const Place p = place(chemin);
    return p.dossier.isEmpty() ? QString() : designation_concours(p.dossier, p.numero);
}

QString nom_du_concours(const QString &chemin)
{
    const QString designation = designation_concours(chemin);
    return designation.isEmpty() ? QStringLiteral("concours") : designation;
}

QString du_concours(const QString &chemin)
{
    const QString designation = designation_concours(chemin);
    return designation.isEmpty() ? QString() : QStringLiteral(" du ") + designation;
}

QString entete_concours(const QString &chemin)
{
    const Place p = place(chemin);
    return p.dossier.isEmpty() ? QString() : QStringLiteral("Concours n° %1 (%2) : ").arg(p.numero).arg(p.dossier);
}

QString chemin_dans_concours(const QString &chemin)
{
    const Place p = place(chemin);
    return p.relatif.isEmpty() ? QFileInfo(chemin).fileName() : p.relatif;
}

QString message_fichier_endommage(const QString &chemin)
{
    const QString nom = chemin_dans_concours(chemin);
    return QStringLiteral("Le fichier %1%2 est endommagé : il n'est ni lu ni remplacé. "
                          "Remettez-le depuis une sauvegarde.")
        .arg(nom, du_concours(chemin));
}

QString garde_fichier_endommage(const QString &chemin, const QDateTime &quand)
{
    const QFileInfo info(chemin);
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        throw CarreauError(QStringLiteral("Le fichier %1 ne peut pas être mis de côté : il ne s'ouvre pas (%2).")
                               .arg(QDir::toNativeSeparators(chemin), fichier.errorString()));
    const QByteArray octets = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError)
        throw CarreauError(QStringLiteral("Le fichier %1 ne peut pas être mis de côté : il ne se lit pas (%2).")
                               .arg(QDir::toNativeSeparators(chemin), fichier.errorString()));
    const QString base = info.completeBaseName() + QStringLiteral(".endommage-")
        + quand.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString extension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString copie = info.dir().filePath(base + extension);
    for (int n = 2; QFileInfo::exists(copie); ++n)
        copie = info.dir().filePath(base + QLatin1Char('-') + QString::number(n) + extension);
    FichierAtomique::ecrit(copie, octets);
    return copie;
}
