/*
 * Probes whether the network answers. The address comes from the settings file, and a HEAD request
 * is sent to it. A local event loop waits for the answer under a guard timer. sonde_connexion
 * wraps this in a callable that reads the address again at each call.
 */
#include "banks/voir_si_internet_disponible.h"

#include "common/Reglages.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace {
const QString CLE_ADRESSE = QStringLiteral("import/adresse_sonde_connexion");
}

QString chemin_carreau_ini(const Paths &paths) { return Reglages::chemin(paths); }

QUrl adresse_sonde_connexion(const Paths &paths)
{
    QVariant adresse = Reglages::valeur(CLE_ADRESSE, QVariant(), paths);
    if (!adresse.isValid()) {
        // A missing key is written with the default, so later reads find it in the file.
        adresse = ADRESSE_SONDE_PAR_DEFAUT;
        Reglages::ecrit(CLE_ADRESSE, adresse, paths);
    }
    return QUrl(adresse.toString().trimmed());
}

bool voir_si_internet_disponible(const QUrl &url, int timeout)
{
    QNetworkAccessManager reseau;
    QNetworkRequest requete(url);
    requete.setTransferTimeout(timeout * 1000);
    // The reply is owned here and deleted on return.
    std::unique_ptr<QNetworkReply> reponse(reseau.head(requete));
    QEventLoop boucle;
    QObject::connect(reponse.get(), &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    // The transfer time-out may not cover every stage (a name lookup):
    // the whole probe never waits much longer than asked.
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, reponse.get(), &QNetworkReply::abort);
    garde.start(timeout * 1000 + 500);
    if (!reponse->isFinished())
        boucle.exec(QEventLoop::ExcludeUserInputEvents);
    // Any HTTP status, 404 or 500 included, counts as an answer; an aborted or failed request
    // carries none.
    if (reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return true;
    qWarning("Pas de réponse de %s : %s", qPrintable(url.toString()), qPrintable(reponse->errorString()));
    return false;
}

SondeConnexion sonde_connexion(const Paths &paths)
{
    return [paths] { return voir_si_internet_disponible(adresse_sonde_connexion(paths), 3); };
}
