/*
 * Exercises the webcam and phone camera panel with fake cameras injected through utilise, and with
 * a phone stream served by a local TCP server. Each test builds a Webcam_IPcam inside a shown
 * window, opens a module, then checks what the panel shows and keeps through named child widgets,
 * the capture object and the stored phone address. Pause's scale is zeroed for each test and put
 * back afterwards.
 */
#include "banks/capture_photo.h"
#include "banks/module_webcam_IPcam.h"
#include "common/Pause.h"
#include "support/RacineTemporaire.h"

#include <QBuffer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace fichier_WebcamTest {

using namespace capture_photo;

namespace {

// Stands in for a camera: opening succeeds only when built as present, and envoie pushes a frame
// through the trame signal as a real source would.
class CameraEssai : public SourceTrames
{
public:
    explicit CameraEssai(bool presente) : m_presente(presente) {}
    bool ouvre() override { return m_presente; }
    void ferme() override {}
    void envoie(const QImage &image) { Q_EMIT trame(image); }

private:
    bool m_presente;
};

class WebcamTest : public RacineTemporaire
{
protected:
    void SetUp() override
    {
        RacineTemporaire::SetUp();
        // The scale is saved before being zeroed so that TearDown can restore it for the tests
        // that follow.
        m_echelle = Pause::echelle();
        Pause::setEchelle(0);
        m_fenetre.resize(1200, 800);
        // Qt reports a widget visible only when its ancestors are shown, so the window is shown
        // for the isVisible checks.
        m_fenetre.show();
    }
    void TearDown() override
    {
        Pause::setEchelle(m_echelle);
        RacineTemporaire::TearDown();
    }
    // The first label named message_webcam among the window's children, or null when no message
    // was put up.
    QLabel *message() const
    {
        for (QLabel *l : m_fenetre.findChildren<QLabel *>("message_webcam"))
            return l;
        return nullptr;
    }
    QWidget m_fenetre;
    double m_echelle = 1;
};

// A frame with a white band that, zoomed to 580 pixels, lies right of the
// camera's box and inside the phone's wider one.
QImage trame()
{
    // The white band covers columns 440 to 479 of the 800, over every row.
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 440; x < 480; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    return image;
}

// The stored picture's right edge: white from a phone's box only.
bool bord_droit_blanc(const QImage &photo) { return qGray(photo.pixel(170, 112)) > 200; }

} // namespace

TEST_F(WebcamTest, theFirstCameraFromIndexOneIsUsedOrNothingHappens)
{
    Webcam_IPcam webcam(&m_fenetre);
    QList<int> essayees;
    // Every index gets an absent camera, so the search runs to its end without opening anything.
    webcam.utilise([&essayees](int i) { essayees.append(i); return new CameraEssai(false); }, [] { return true; });
    webcam.creation_module_webcam();
    // 29 indices are asked for, from 1 upward, before the search gives up.
    EXPECT_EQ(essayees.size(), 29);
    EXPECT_EQ(essayees.first(), 1);
    EXPECT_EQ(message(), nullptr) << "no camera: nothing is said";
    EXPECT_FALSE(webcam.capture().utilisation_webcam());

    // Cameras at indices 2 and 5: the one at 2 is used.
    essayees.clear();
    CameraEssai *utilisee = nullptr;
    webcam.utilise(
        [&](int i) {
            essayees.append(i);
            auto *c = new CameraEssai(i == 2 || i == 5);
            if (i == 2)
                utilisee = c;
            return c;
        },
        [] { return true; });
    webcam.creation_module_webcam();
    // The search stops at the first camera that opens, so index 5 is never asked for.
    EXPECT_EQ(essayees, (QList<int>{1, 2}));
    ASSERT_NE(webcam.image(), nullptr);
    EXPECT_TRUE(webcam.image()->isVisible());
    utilisee->envoie(trame());
    // The 800 by 600 frame is shown as a 175 by 225 picture.
    EXPECT_EQ(webcam.image()->pixmap().size(), QSize(175, 225));
    EXPECT_FALSE(bord_droit_blanc(webcam.capture().img_webcam_a_enregistrer())) << "the camera's box";

    // The zoom bar moves the width in use; a click on the picture goes to the host.
    auto *zoom = m_fenetre.findChild<QScrollBar *>("zoom_webcam");
    zoom->setValue(zoom->maximum());
    EXPECT_EQ(webcam.capture().largeur(), 1030);
    int clics = 0;
    QObject::connect(&webcam, &Webcam_IPcam::clic_photo, [&clics] { ++clics; });
    QTest::mouseClick(webcam.image(), Qt::LeftButton);
    EXPECT_EQ(clics, 1);

    webcam.Fermer_Webcam();
    EXPECT_FALSE(webcam.capture().utilisation_webcam());
    // Closing takes the view widget out of the window as well as ending camera use.
    EXPECT_EQ(m_fenetre.findChild<QWidget *>("vue_webcam"), nullptr);
}

TEST_F(WebcamTest, thePhonesStreamIsShownAndItsAddressKeptOnceAFrameCame)
{
    Webcam_IPcam webcam(&m_fenetre);
    // The connection check answers false, so the phone module only shows the connection message.
    webcam.utilise([](int) { return new CameraEssai(false); }, [] { return false; });
    webcam.creation_module_smartphone();
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->text(), " Une connexion \n internet est requise ");

    // No address stored: the panel asks for one, and refuses what is no address.
    webcam.utilise([](int) { return new CameraEssai(false); }, [] { return true; });
    webcam.creation_module_smartphone();
    auto *entree = m_fenetre.findChild<QLineEdit *>("entree_adresse_telephone");
    ASSERT_NE(entree, nullptr);
    // A host followed by a climbing path is refused, so Return leaves the panel open and stores
    // nothing.
    entree->setText("1.2.3.4/../admin");
    QTest::keyClick(entree, Qt::Key_Return);
    EXPECT_NE(m_fenetre.findChild<QWidget *>("panneau_adresse_telephone"), nullptr);
    EXPECT_EQ(lecture_IP_tel_portable(), "");
    webcam.fermer_repetiteur_IP_Webcam();

    // A phone's stream on this machine's loopback.
    QByteArray jpeg;
    QBuffer tampon(&jpeg);
    tampon.open(QIODevice::WriteOnly);
    trame().save(&tampon, "JPEG");
    QTcpServer serveur;
    ASSERT_TRUE(serveur.listen(QHostAddress::LocalHost));
    // Each client, once its request is drained, gets one multipart header and a single JPEG part
    // delimited by the boundary f.
    QObject::connect(&serveur, &QTcpServer::newConnection, [&] {
        QTcpSocket *client = serveur.nextPendingConnection();
        QObject::connect(client, &QTcpSocket::readyRead, client, [client, jpeg] {
            client->readAll();
            client->write("HTTP/1.1 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=f\r\n\r\n--f\r\n\r\n" + jpeg +
                          "\r\n");
        });
    });
    const QString adresse = QStringLiteral("http://127.0.0.1:%1/video").arg(serveur.serverPort());
    // Returns true once the address is taken; the frames themselves arrive later, through the
    // event loop below.
    ASSERT_TRUE(webcam.suite_creation_module_smartphone(adresse));
    QEventLoop boucle;
    // The loop runs until the capture emits apercu, letting the server and the stream's socket
    // exchange data meanwhile.
    QObject::connect(&webcam.capture(), &CapturePhoto::apercu, &boucle, &QEventLoop::quit);
    QTimer::singleShot(30000, &boucle, &QEventLoop::quit); // a guard, not a wait
    boucle.exec();
    EXPECT_EQ(webcam.image()->pixmap().size(), QSize(175, 225));
    EXPECT_TRUE(bord_droit_blanc(webcam.capture().img_webcam_a_enregistrer())) << "the phone's wider box";
    EXPECT_EQ(lecture_IP_tel_portable(), adresse);
    webcam.Fermer_Webcam();

    // A new address is asked for.
    webcam.change_serveur_camera_smartphone();
    // Asking for a new server forgets the stored address and reopens the address panel.
    EXPECT_EQ(lecture_IP_tel_portable(), "");
    EXPECT_NE(m_fenetre.findChild<QWidget *>("panneau_adresse_telephone"), nullptr);
}

} // namespace fichier_WebcamTest
