/*
 * Checks the connection probe. An HTTP answer of any status counts as reachable, while a closed
 * port or an invalid address does not. The probe's address is read from carreau.ini, with the
 * default written there. ServeurQuiRepond is a local server that answers every request with 404.
 */
#include "banks/voir_si_internet_disponible.h"
#include "support/RacineTemporaire.h"

#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>

namespace fichier_SondeConnexionTest {

namespace {

// A web server on this machine that answers every request.
class ServeurQuiRepond
{
public:
    // Each pending connection reads what arrives, answers 404 with Connection: close and
    // disconnects. The socket is deleted once it has disconnected.
    ServeurQuiRepond()
    {
        QObject::connect(&m_serveur, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *client = m_serveur.nextPendingConnection()) {
                QObject::connect(client, &QTcpSocket::readyRead, client, [client] {
                    client->readAll();
                    client->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    client->disconnectFromHost();
                });
                QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            }
        });
        m_serveur.listen(QHostAddress::LocalHost);
    }
    // Built from the port the server actually took, since it listens on any free port.
    QUrl adresse() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_serveur.serverPort())); }

private:
    QTcpServer m_serveur;
};

} // namespace

using SondeConnexionTest = RacineTemporaire;

TEST_F(SondeConnexionTest, anAnswerOfAnyKindPassesARefusalFails)
{
    ServeurQuiRepond serveur;
    EXPECT_TRUE(voir_si_internet_disponible(serveur.adresse(), 3));

    QTcpServer ferme;
    ASSERT_TRUE(ferme.listen(QHostAddress::LocalHost));
    // The port of a listener that has just closed, so a connection to it is refused.
    const quint16 port = ferme.serverPort();
    ferme.close(); // nobody listens there any more
    EXPECT_FALSE(voir_si_internet_disponible(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), 3));
    EXPECT_FALSE(voir_si_internet_disponible(QUrl(QStringLiteral("pas une adresse")), 3));
}

TEST_F(SondeConnexionTest, theAddressIsASettingOfCarreauIni)
{
    EXPECT_EQ(adresse_sonde_connexion(), QUrl(ADRESSE_SONDE_PAR_DEFAUT));
    // The default is written, for the organizer to change.
    EXPECT_EQ(QSettings(chemin_carreau_ini(), QSettings::IniFormat).value("import/adresse_sonde_connexion").toString(),
              ADRESSE_SONDE_PAR_DEFAUT);

    ServeurQuiRepond serveur;
    QSettings(chemin_carreau_ini(), QSettings::IniFormat).setValue("import/adresse_sonde_connexion",
                                                                     serveur.adresse().toString());
    EXPECT_EQ(adresse_sonde_connexion(), serveur.adresse());
    // sonde_connexion returns a callable that probes the address now set.
    EXPECT_TRUE(sonde_connexion()());
}

} // namespace fichier_SondeConnexionTest
