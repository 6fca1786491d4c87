/*
 * Tests the identity-photo capture: the zoom width and the box cut from a frame, storing the
 * chosen player's photo and marking their bank line, the phone stream address check, and reading
 * pictures from an MJPEG stream. SourceEssai stands in for a camera, emitting frames or a failure
 * when a test asks, so the capture's reaction can be checked right after each call. The HTTP test
 * runs a loopback server and an event loop that stops when the source reports its end.
 */
#include "banks/capture_photo.h"
#include "banks/flux_mjpeg.h"
#include "banks/photos_identite.h"
#include "common/ValueFile.h"
#include "support/RacineTemporaire.h"

#include <QBuffer>
#include <QCborArray>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace fichier_CapturePhotoTest {

using namespace capture_photo;

namespace {

// Frames given by the test.
class SourceEssai : public SourceTrames
{
public:
    bool ouvrable = true;
    bool ouverte = false;
    // Opening succeeds only while `ouvrable` is true, which lets a test make `demarre` fail.
    bool ouvre() override { return ouverte = ouvrable; }
    void ferme() override { ouverte = false; }
    // Sender and receiver share one thread, so the default connection delivers the frame before
    // `envoie` returns and counters can be checked at once.
    void envoie(const QImage &image) { Q_EMIT trame(image); }
    void casse() { Q_EMIT echec(); }
};

// A frame of `taille`, grey, its centre pixel red.
QImage trame(QSize taille = {640, 480})
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::gray);
    // Paints a 7 × 7 block, not one pixel: for 640 × 480 it covers x 317–323 and y 237–243.
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            image.setPixel(taille.width() / 2 + dx, taille.height() / 2 + dy, qRgb(255, 0, 0));
    return image;
}

// Encodes in memory through a QBuffer, giving the JPEG bytes that the stream tests put between
// boundaries.
QByteArray jpeg(const QImage &image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "JPEG");
    return octets;
}

class CapturePhotoTest : public RacineTemporaire
{
};

} // namespace

// The box kept runs from half the frame's height across and half its width
// down, left of and below the centre; a phone's picture is 30 pixels wider.
TEST(CapturePhoto, zoomFrameAndItsBox)
{
    struct Cas
    {
        int position;
        bool telephone;
        int largeur;
        QSize trame;
        QRect boite;
    };
    // Positions 0 and -3 both give width 580 and a 580 × 451 frame, and 90 and 99 both give 1030.
    // The camera box from (138,178) to (306,401) is 169 × 224 pixels, and the phone's right edge
    // of 336 makes it 199 wide.
    for (const Cas &c : {Cas{0, false, 580, {580, 451}, {QPoint(138, 178), QPoint(306, 401)}},
                         Cas{-3, false, 580, {580, 451}, {QPoint(138, 178), QPoint(306, 401)}},
                         Cas{0, true, 580, {580, 451}, {QPoint(138, 178), QPoint(336, 401)}},
                         Cas{90, false, 1030, {1030, 801}, {QPoint(313, 403), QPoint(481, 626)}},
                         Cas{99, true, 1030, {1030, 801}, {QPoint(313, 403), QPoint(511, 626)}}}) {
        SCOPED_TRACE(testing::Message() << c.position << (c.telephone ? " phone" : " camera"));
        EXPECT_EQ(largeur_zoom(c.position), c.largeur);
        EXPECT_EQ(taille_trame(c.largeur), c.trame);
        EXPECT_EQ(boite(c.largeur, c.telephone), c.boite);
        // The box must stay inside the frame, or the crop would take pixels the frame lacks.
        EXPECT_TRUE(QRect(QPoint(), c.trame).contains(c.boite));
        // A frame of the zoomed size, red in the box only: the photo is the
        // box, whole and nothing more, at 175 × 225 in RGBA.
        QImage image(c.trame, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // QRect's right and bottom are inclusive, so the loops stop at them with `<=`.
        for (int y = c.boite.top(); y <= c.boite.bottom(); ++y)
            for (int x = c.boite.left(); x <= c.boite.right(); ++x)
                image.setPixel(x, y, qRgb(255, 0, 0));
        const QImage photo = photo_de_trame(image, c.largeur, c.telephone);
        EXPECT_EQ(photo.size(), QSize(175, 225));
        EXPECT_EQ(photo.format(), QImage::Format_RGBA8888);
        // Red at the corners and centre of the photo shows the blue around the box never reaches
        // its edges.
        for (const QPoint &p : {QPoint(0, 0), QPoint(174, 0), QPoint(0, 224), QPoint(174, 224), QPoint(87, 112)})
            EXPECT_EQ(photo.pixel(p), qRgb(255, 0, 0)) << p.x() << "," << p.y();
    }
    // A null frame gives a null photo, with the phone flag left at its default.
    EXPECT_TRUE(photo_de_trame(QImage(), 580).isNull());
}

TEST_F(CapturePhotoTest, theChosenPlayersPhotoIsStoredAndMarkedByAClickOnThePicture)
{
    banque_adherents banque{nouvelle_lineAdherent(), nouvelle_lineAdherent()};
    banque[1].met(champ_adherent::LicenceCR, "19900101MAJE");
    CapturePhoto capture;
    auto *source = new SourceEssai;
    // A source that will not open makes `demarre` return false and leaves the webcam unused.
    source->ouvrable = false;
    EXPECT_FALSE(capture.demarre(source));
    EXPECT_FALSE(capture.utilisation_webcam());

    source = new SourceEssai;
    ASSERT_TRUE(capture.demarre(source));
    int apercus = 0;
    int fins = 0;
    QObject::connect(&capture, &CapturePhoto::apercu, [&apercus] { ++apercus; });
    QObject::connect(&capture, &CapturePhoto::fin, [&fins] { ++fins; });
    // No player chosen yet: the click stores nothing.
    source->envoie(trame());
    EXPECT_EQ(apercus, 1);
    EXPECT_FALSE(capture.enregistre_photo_identite(banque));

    // A larger 1280 × 720 frame at zoom 90 still comes out as 175 × 225, stored under the licence
    // given to `choisit_joueur`.
    capture.change_zoom(90);
    capture.choisit_joueur(1, "19900101MAJE");
    source->envoie(trame({1280, 720}));
    ASSERT_TRUE(capture.enregistre_photo_identite(banque));
    const QString chemin = photos_identite::chemin_photo("19900101MAJE.png");
    const QImage stockee(chemin);
    EXPECT_EQ(stockee.size(), QSize(175, 225));
    // Only the chosen line gets the mark, and the choice is cleared once stored.
    EXPECT_EQ(banque[1].valeur(champ_adherent::photo), "✓");
    EXPECT_EQ(banque[0].valeur(champ_adherent::photo), "");
    EXPECT_FALSE(capture.joueur_choisi());

    // A source that stops ends the capture.
    source->casse();
    EXPECT_EQ(fins, 1);
    EXPECT_FALSE(capture.utilisation_webcam());
}

TEST_F(CapturePhotoTest, phoneAddressIsCheckedAndKept)
{
    EXPECT_EQ(lecture_IP_tel_portable(), "");
    // Reading the address leaves a file at `chemin_IP`, even though it returned nothing.
    EXPECT_TRUE(QFile::exists(chemin_IP()));
    ValueFile::write(chemin_IP(), QCborArray{QStringLiteral("http://1.2.3.4:8080/video")});
    EXPECT_EQ(lecture_IP_tel_portable(), "");
    enregistre_IP_tel_portable("http://192.168.1.20:8080/video");
    EXPECT_EQ(lecture_IP_tel_portable(), "http://192.168.1.20:8080/video");

    for (const auto &[saisie, attendu] : std::initializer_list<std::pair<QString, QString>>{
             {"192.168.1.20", "http://192.168.1.20:8080/video"},
             {" telephone.local ", "http://telephone.local:8080/video"},
             {"", ""},
             {"1.2.3.4/../admin", ""},
             {"a b", ""},
             {"user@host", ""}}) {
        const std::optional<QString> adresse = adresse_flux(saisie);
        EXPECT_EQ(adresse.value_or(QString()), attendu) << qPrintable(saisie);
    }
}

TEST(FluxMjpeg, picturesAreCutFromAStreamInAnyChunks)
{
    const QByteArray a = jpeg(trame({40, 30}));
    const QByteArray b = jpeg(trame({20, 10}));
    // The second part has no header, and a cut-off boundary `--fr` ends the stream and must yield
    // no picture.
    const QByteArray flux = "--frame\r\nContent-Type: image/jpeg\r\n\r\n" + a + "\r\n--frame\r\n\r\n" + b + "\r\n--fr";
    for (const int morceau : {1, 7, 4096}) {
        LecteurMjpeg lecteur;
        QList<QByteArray> images;
        for (qsizetype i = 0; i < flux.size(); i += morceau)
            images += lecteur.ajoute(flux.mid(i, morceau));
        EXPECT_EQ(images, (QList<QByteArray>{a, b})) << morceau;
    }
}

TEST(FluxMjpeg, framesOfAStreamServedOverHttpThenItsEnd)
{
    // A phone's camera application on this machine's loopback.
    QTcpServer serveur;
    ASSERT_TRUE(serveur.listen(QHostAddress::LocalHost));
    QObject::connect(&serveur, &QTcpServer::newConnection, [&serveur] {
        QTcpSocket *client = serveur.nextPendingConnection();
        // The reply is sent once the request has arrived: a multipart header, three JPEGs 64, 65
        // and 66 wide, then the connection is closed.
        QObject::connect(client, &QTcpSocket::readyRead, client, [client] {
            client->readAll();
            client->write("HTTP/1.1 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=frame\r\n"
                          "Connection: close\r\n\r\n");
            for (int i = 0; i < 3; ++i)
                client->write("--frame\r\nContent-Type: image/jpeg\r\n\r\n" + jpeg(trame({64 + i, 48})) + "\r\n");
            client->disconnectFromHost();
        });
    });
    SourceFluxMjpeg source(QUrl(QStringLiteral("http://127.0.0.1:%1/video").arg(serveur.serverPort())));
    int premieres = 0;
    QObject::connect(&source, &SourceFluxMjpeg::premiere_trame, [&premieres] { ++premieres; });
    QList<QSize> tailles;
    QObject::connect(&source, &SourceTrames::trame, [&tailles](const QImage &i) { tailles.append(i.size()); });
    QEventLoop boucle;
    // Closing the connection makes the source emit `echec`, which ends the loop.
    QObject::connect(&source, &SourceTrames::echec, &boucle, &QEventLoop::quit);
    QTimer::singleShot(30000, &boucle, &QEventLoop::quit); // a guard, not a wait
    ASSERT_TRUE(source.ouvre());
    boucle.exec();
    // The frames arrive in order, and `premiere_trame` fires once, not once per frame.
    EXPECT_EQ(tailles, (QList<QSize>{{64, 48}, {65, 48}, {66, 48}}));
    EXPECT_EQ(premieres, 1);
    // A `file:` URL is refused by `ouvre`.
    EXPECT_FALSE(SourceFluxMjpeg(QUrl("file:///etc/passwd")).ouvre());
}

} // namespace fichier_CapturePhotoTest
