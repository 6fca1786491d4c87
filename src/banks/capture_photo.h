#pragma once

#include "banks/lineAdherent.h"
#include "common/Paths.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <optional>

// The capture of identity photos from a camera or a phone's video stream:
// frames come from a source, are zoomed, cropped to the photo's 175 × 225
// and shown; a click on the picture stores it for the chosen player.
namespace capture_photo {

// The zoom: the frame's width, from 580 to 1075 by steps of 5; a list of ten
// in view, whose first is the one used, so 580 to 1030 are reachable.
constexpr int LARGEUR_MIN = 580;
constexpr int PAS_ZOOM = 5;
constexpr int NB_LARGEURS = 100;
constexpr int EN_VUE = 10;
int largeur_zoom(int position); // the position of the list, kept within 0 to 90

// A frame is resized to the width in use and the photo's proportions.
QSize taille_trame(int largeur);
// The part kept of the resized frame (w × h): its left edge at h/2 − 87, its
// right edge at h/2 + 82 (h/2 + 112 for a phone's stream, whose picture is
// wider), its top at w/2 − 112 and its bottom at w/2 + 112, halves rounded
// down. It lies left of and below the frame's centre, inside the frame at
// every zoom; the preview shows it as it is stored.
QRect boite(int largeur, bool flux_telephone = false);
// The photo of one frame: resized, RGBA, cropped to the box and resized to
// 175 × 225. A null image when the frame is null.
QImage photo_de_trame(const QImage &trame, int largeur, bool flux_telephone = false);

// The phone's stream address, kept in the value file IP of banquesCR: empty
// when none (or when the file holds something else than a text).
QString chemin_IP(const Paths &paths = Paths::current());
QString lecture_IP_tel_portable(const Paths &paths = Paths::current());
void enregistre_IP_tel_portable(const QString &adresse, const Paths &paths = Paths::current());
// The stream address of what the organizer typed: an IPv4 address or a
// host name, as http://<host>:8080/video; nothing for anything else.
std::optional<QString> adresse_flux(const QString &saisie);

// Where frames come from: a camera, a phone's stream, or a test's pictures.
class SourceTrames : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // Starts delivering frames; false when the device or stream cannot be opened.
    virtual bool ouvre() = 0;
    virtual void ferme() = 0;

Q_SIGNALS:
    void trame(const QImage &image);
    // The source stopped delivering frames.
    void echec();
};

// One capture at a time, on one source.
class CapturePhoto : public QObject
{
    Q_OBJECT

public:
    explicit CapturePhoto(QObject *parent = nullptr);
    ~CapturePhoto() override;

    // Ends any running capture and starts on `source` (taken over), cropped
    // as a phone's stream when `flux_telephone`; false when it does not open.
    bool demarre(SourceTrames *source, bool flux_telephone = false);
    // Fermer_Webcam: the capture ends; nothing when none runs.
    void arrete();
    bool utilisation_webcam() const { return m_source != nullptr; }

    void change_zoom(int position) { m_largeur = largeur_zoom(position); }
    int largeur() const { return m_largeur; }

    // The player whose photo the next click on the picture stores.
    void choisit_joueur(int index, const QString &licenceCR);
    std::optional<int> joueur_choisi() const { return m_index; }
    QImage img_webcam_a_enregistrer() const { return m_image; }

    // The click on the picture: the current picture written as the chosen
    // player's photo (over an older one), his photo mark set to "✓" in
    // `banque`; the caller saves the bank. False, and nothing done, when no
    // player is chosen or no picture came yet. Throws CarreauError when the
    // photo cannot be written (the mark is then left as it was).
    bool enregistre_photo_identite(banque_adherents &banque, const Paths &paths = Paths::current());

Q_SIGNALS:
    void apercu(const QImage &photo);
    // The capture ended: stopped, or its source failed.
    void fin();

private:
    void recoit(const QImage &trame);

    QPointer<SourceTrames> m_source;
    int m_largeur = LARGEUR_MIN;
    bool m_flux_telephone = false;
    QImage m_image;
    std::optional<int> m_index;
    QString m_code;
};

} // namespace capture_photo
