/*
 * Shows a live camera view on a support widget, fed either by a local camera or by a phone's MJPEG
 * stream at an address. Both paths start m_capture: its preview frames fill m_image, and its end
 * deletes the view. The view holds a zoom scroll bar that drives m_capture, and a click on the
 * picture emits clic_photo. The phone path checks the connection through m_sonde first. It then
 * reads the stored address or asks for one in a panel, and stores it once a first frame arrives.
 */
#include "banks/module_webcam_IPcam.h"

#include "banks/flux_mjpeg.h"
#include "banks/source_camera.h"
#include "common/Ecran.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Pause.h"
#include "common/Polices.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// How long the "no connection" message stays on screen and blocks.
constexpr int DUREE_PAS_DE_CONNEXION_MS = 5000;
constexpr int X_VUE = 93;
// Where the view goes. Messages are placed at the same height.
constexpr int Y_VUE = 60;

} // namespace

Webcam_IPcam::Webcam_IPcam(QWidget *support, const QString &coul_support)
    : QObject(support), m_support(support), m_coul_support(coul_support)
{
    // The default factories, which utilise replaces for all later calls.
    m_camera = [](int index) { return new capture_photo::SourceCamera(index); };
    m_sonde = [] { return voir_si_internet_disponible(adresse_sonde_connexion(), 5); };
    connect(&m_capture, &capture_photo::CapturePhoto::apercu, this, [this](const QImage &photo) {
        if (m_image)
            m_image->setPixmap(QPixmap::fromImage(photo));
    });
    // m_vue is read through data(), so once the view is gone the delete does nothing.
    connect(&m_capture, &capture_photo::CapturePhoto::fin, this, [this] { delete m_vue.data(); });
}

Webcam_IPcam::~Webcam_IPcam() = default;

void Webcam_IPcam::utilise(std::function<capture_photo::SourceTrames *(int)> camera, SondeConnexion sonde)
{
    m_camera = std::move(camera);
    m_sonde = std::move(sonde);
}

// The label is centred across the support at Y_VUE. Pause::bloque is then called with the same
// duration before returning.
QLabel *Webcam_IPcam::message(const QStringList &lignes, const QString &couleur, int taille, int millisecondes)
{
    QLabel *label = message_transitoire(m_support, lignes.join(QLatin1Char('\n')), couleur, m_coul_support,
                                        Polices::arial(taille), QPoint(), millisecondes);
    label->setObjectName(QStringLiteral("message_webcam"));
    label->setAlignment(Qt::AlignCenter);
    label->adjustSize();
    label->move((m_support->width() - label->width()) / 2, Y_VUE);
    Pause::bloque(millisecondes);
    return label;
}

// A read error is shown and gives an empty address. OK_creation_module_smartphone treats that as
// no stored address and asks for one.
QString Webcam_IPcam::lecture_IP_tel_portable()
{
    try {
        return capture_photo::lecture_IP_tel_portable();
    } catch (const CarreauError &e) {
        affiche_erreur(m_support, e.message());
        return {};
    }
}

void Webcam_IPcam::enregistre_IP_tel_portable(const QString &adresse)
{
    try {
        capture_photo::enregistre_IP_tel_portable(adresse);
    } catch (const CarreauError &e) {
        affiche_erreur(m_support, e.message());
    }
}

// Without a probe, there is no connection.
bool Webcam_IPcam::voir_si_connecte() { return m_sonde && m_sonde(); }

void Webcam_IPcam::creation_module_webcam()
{
    Fermer_Webcam();
    // Indexes 1 to 29 are tried in order, and the first source m_capture starts wins. A null from
    // the factory skips that index.
    for (int index = 1; index <= 29; ++index)
        if (capture_photo::SourceTrames *source = m_camera(index)) {
            if (m_capture.demarre(source)) {
                suite_creation_module_webcam(nullptr);
                return;
            }
        }
    // No camera: the capture stays closed and nothing is shown.
}

void Webcam_IPcam::suite_creation_module_webcam(capture_photo::SourceTrames *source)
{
    // With a null source, the capture must already be started by the caller, as both callers do.
    if (source && !m_capture.demarre(source))
        return;
    // Any earlier view is removed before the new one is built.
    delete m_vue.data();
    auto *vue = new QFrame(m_support);
    vue->setObjectName(QStringLiteral("vue_webcam"));
    auto *boite = new QHBoxLayout(vue);
    boite->setContentsMargins(0, 0, 0, 0);
    m_image = new QLabel(vue);
    m_image->setObjectName(QStringLiteral("image_webcam"));
    // A 175 x 225 picture plus a 1 px border on each side.
    m_image->setFixedSize(175 + 2, 225 + 2);
    m_image->setStyleSheet(QStringLiteral("QLabel { border: 1px solid black; }"));
    m_image->setCursor(Qt::PointingHandCursor);
    m_image->installEventFilter(this);
    boite->addWidget(m_image);
    m_zoom = new QScrollBar(Qt::Vertical, vue);
    m_zoom->setObjectName(QStringLiteral("zoom_webcam"));
    m_zoom->setRange(0, capture_photo::NB_LARGEURS - capture_photo::EN_VUE);
    m_zoom->setPageStep(1);
    // The scroll position is the number of zoom steps above the smallest width: a width one
    // PAS_ZOOM above LARGEUR_MIN gives position 1.
    m_zoom->setValue((m_capture.largeur() - capture_photo::LARGEUR_MIN) / capture_photo::PAS_ZOOM);
    connect(m_zoom, &QScrollBar::valueChanged, this, [this](int position) { m_capture.change_zoom(position); });
    boite->addWidget(m_zoom);
    vue->adjustSize();
    vue->move(X_VUE, Y_VUE);
    vue->show();
    vue->raise();
    m_vue = vue;
}

bool Webcam_IPcam::eventFilter(QObject *objet, QEvent *event)
{
    // Only a mouse press on the picture is consumed. Every other event goes on as usual.
    if (objet == m_image && event->type() == QEvent::MouseButtonPress) {
        Q_EMIT clic_photo();
        return true;
    }
    return QObject::eventFilter(objet, event);
}

void Webcam_IPcam::creation_module_smartphone()
{
    if (!voir_si_connecte()) {
        message({QStringLiteral(" Une connexion "), QStringLiteral(" internet est requise ")}, QStringLiteral("red"),
                16, DUREE_PAS_DE_CONNEXION_MS);
        return;
    }
    OK_creation_module_smartphone();
}

void Webcam_IPcam::OK_creation_module_smartphone()
{
    Fermer_Webcam();
    const QString adresse = lecture_IP_tel_portable();
    // A stored address is used at once. Only an empty one opens the entry panel.
    if (!adresse.isEmpty()) {
        suite_creation_module_smartphone(adresse);
        return;
    }
    // Removes any earlier panel, so only one exists.
    fermer_repetiteur_IP_Webcam();
    auto *panneau = new QFrame(m_support);
    panneau->setObjectName(QStringLiteral("panneau_adresse_telephone"));
    panneau->setStyleSheet(QStringLiteral("QFrame#panneau_adresse_telephone { border: 1px solid black; %1 }")
                               .arg(style_couleurs(QStringLiteral("grey15"), QStringLiteral("ivory"))));
    auto *lignes = new QVBoxLayout(panneau);
    auto *fermer = new QPushButton(QStringLiteral("Fermer"), panneau);
    fermer->setObjectName(QStringLiteral("bouton_fermer_adresse"));
    fermer->setFont(Polices::arial(10));
    fermer->setStyleSheet(QStringLiteral("QPushButton { %1 } QPushButton:hover { %2 }")
                              .arg(style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey15")),
                                   style_couleurs(QStringLiteral("black"), QStringLiteral("ivory"))));
    connect(fermer, &QPushButton::clicked, this, &Webcam_IPcam::fermer_repetiteur_IP_Webcam);
    lignes->addWidget(fermer, 0, Qt::AlignLeft);
    for (const QString &texte : {QStringLiteral(" L'application IP Webcam doit être "),
                                 QStringLiteral(" ouverte depuis votre portable tél."),
                                 QStringLiteral("Renseigner la valeur IP y figurant"), QStringLiteral("Exemple 192.168.1.20")}) {
        auto *label = new QLabel(texte, panneau);
        label->setFont(Polices::arial(10));
        label->setTextFormat(Qt::PlainText);
        lignes->addWidget(label);
    }
    m_entree_adresse = new QLineEdit(panneau);
    m_entree_adresse->setObjectName(QStringLiteral("entree_adresse_telephone"));
    m_entree_adresse->setFont(Polices::arial(14));
    m_entree_adresse->setAlignment(Qt::AlignCenter);
    m_entree_adresse->setFixedWidth(largeur_caracteres(m_entree_adresse->font(), 16));
    connect(m_entree_adresse, &QLineEdit::returnPressed, this, &Webcam_IPcam::Return_adresse);
    lignes->addWidget(m_entree_adresse);
    panneau->adjustSize();
    // The panel sits 100 px from the right edge of the support at height 37, and never left of 0.
    panneau->move(std::max(0, m_support->width() - panneau->width() - 100), 37);
    panneau->show();
    panneau->raise();
    m_entree_adresse->setFocus();
    m_panneau_adresse = panneau;
}

void Webcam_IPcam::Return_adresse()
{
    // An address that adresse_flux rejects shows a message and leaves the panel open for another
    // try.
    const std::optional<QString> adresse = capture_photo::adresse_flux(m_entree_adresse->text());
    if (!adresse) {
        message({QStringLiteral("Adresse invalide : quatre nombres séparés par des points, ou un nom d'appareil")},
                QStringLiteral("red"), 14, 3000);
        return;
    }
    fermer_repetiteur_IP_Webcam();
    suite_creation_module_smartphone(*adresse);
}

// The address is stored only when the stream delivers its first frame, so an address that never
// answers is not kept. Returns false when the capture does not start.
bool Webcam_IPcam::suite_creation_module_smartphone(const QString &adresse)
{
    auto *source = new capture_photo::SourceFluxMjpeg(QUrl(adresse));
    connect(source, &capture_photo::SourceFluxMjpeg::premiere_trame, this,
            [this, adresse] { enregistre_IP_tel_portable(adresse); });
    if (!m_capture.demarre(source, true))
        return false;
    suite_creation_module_webcam(nullptr);
    return true;
}

void Webcam_IPcam::fermer_repetiteur_IP_Webcam() { delete m_panneau_adresse.data(); }

// Stores an empty address, then starts the phone path again. That path asks for an address when
// the one read back is empty.
void Webcam_IPcam::change_serveur_camera_smartphone()
{
    enregistre_IP_tel_portable(QString());
    creation_module_smartphone();
}

// m_image and m_zoom were children of the view, so they are set to null after it is deleted.
void Webcam_IPcam::Fermer_Webcam()
{
    m_capture.arrete();
    delete m_vue.data();
    m_image = nullptr;
    m_zoom = nullptr;
}
