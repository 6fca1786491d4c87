#pragma once

#include "banks/capture_photo.h"
#include "banks/voir_si_internet_disponible.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

// The capture of identity photos over a window: a USB camera, or a phone's
// camera-streaming application at its address, port 8080, path "/video".
// It shows the picture with its zoom bar at the left of the window; a click
// on the picture is handed to the host (clic_photo), which stores it through
// capture(). No window of the program opens it yet.
class Webcam_IPcam : public QObject
{
    Q_OBJECT

public:
    // `support`: the window it draws in; `coul_support`: the background of
    // its messages.
    explicit Webcam_IPcam(QWidget *support, const QString &coul_support = QStringLiteral("blue"));
    ~Webcam_IPcam() override;

    // The cameras tried (their index in the system's list) and the probe of
    // the phone's stream; tests give their own.
    void utilise(std::function<capture_photo::SourceTrames *(int)> camera, SondeConnexion sonde);

    capture_photo::CapturePhoto &capture() { return m_capture; }

    QString lecture_IP_tel_portable();
    void enregistre_IP_tel_portable(const QString &adresse);
    bool voir_si_connecte();

    // The USB camera: a running capture ends, then indices 1 to 29 are tried
    // in turn and the first that opens is used; when none opens nothing
    // else happens.
    void creation_module_webcam();
    void suite_creation_module_webcam(capture_photo::SourceTrames *source);

    // The phone: the probe, then the stored address or the address panel.
    void creation_module_smartphone();
    void OK_creation_module_smartphone();
    // Runs the capture on the stream; the address is stored once a frame came.
    bool suite_creation_module_smartphone(const QString &adresse);
    void fermer_repetiteur_IP_Webcam();
    // Forgets the address and asks again.
    void change_serveur_camera_smartphone();

    void Fermer_Webcam();

    QLabel *image() const { return m_image; }

Q_SIGNALS:
    void clic_photo();

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    QLabel *message(const QStringList &lignes, const QString &couleur, int taille, int millisecondes);
    void Return_adresse();

    QWidget *m_support;
    QString m_coul_support;
    capture_photo::CapturePhoto m_capture;
    std::function<capture_photo::SourceTrames *(int)> m_camera;
    SondeConnexion m_sonde;
    QPointer<QFrame> m_vue;
    QLabel *m_image = nullptr;
    QScrollBar *m_zoom = nullptr;
    QPointer<QFrame> m_panneau_adresse;
    QLineEdit *m_entree_adresse = nullptr;
};
