#pragma once

#include "banks/capture_photo.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace capture_photo {

// Cuts a motion-JPEG stream (a phone's camera over HTTP) into its JPEG
// pictures, from each start-of-image marker to the next end-of-image marker,
// whatever the multipart headers between them.
class LecteurMjpeg
{
public:
    // A stream that yields no picture within this many bytes is dropped.
    static constexpr qsizetype TAILLE_MAX_IMAGE = 16 * 1024 * 1024;

    // The pictures completed by these bytes, in order.
    QList<QByteArray> ajoute(const QByteArray &octets);

private:
    QByteArray m_tampon;
};

// Frames of a phone's stream, read over HTTP as they come.
class SourceFluxMjpeg : public SourceTrames
{
    Q_OBJECT

public:
    explicit SourceFluxMjpeg(const QUrl &adresse, QObject *parent = nullptr);
    ~SourceFluxMjpeg() override;

    // Starts the request; the stream's failures come later as echec().
    bool ouvre() override;
    void ferme() override;

Q_SIGNALS:
    // The first frame came: the address answers.
    void premiere_trame();

private:
    void lit();

    QUrl m_adresse;
    QNetworkAccessManager *m_reseau = nullptr;
    QNetworkReply *m_reponse = nullptr;
    LecteurMjpeg m_lecteur;
    bool m_une_trame = false;
};

} // namespace capture_photo
