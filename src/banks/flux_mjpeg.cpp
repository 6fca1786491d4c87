/*
 * Turns the bytes of an HTTP motion-JPEG response into frames. SourceFluxMjpeg's reply hands each
 * chunk to its LecteurMjpeg, which holds any unfinished picture in its buffer across chunks and
 * returns the complete ones; lit() then decodes these and emits them as frames. ouvre() must come
 * before any read, and ferme(), which the destructor also calls, drops the reply.
 */
#include "banks/flux_mjpeg.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace capture_photo {

QList<QByteArray> LecteurMjpeg::ajoute(const QByteArray &octets)
{
    static const QByteArray DEBUT("\xFF\xD8", 2);
    static const QByteArray FIN("\xFF\xD9", 2);
    m_tampon += octets;
    QList<QByteArray> images;
    while (true) {
        const qsizetype debut = m_tampon.indexOf(DEBUT);
        if (debut < 0) {
            // Keep a last byte that may begin a marker.
            m_tampon = m_tampon.right(1);
            break;
        }
        const qsizetype fin = m_tampon.indexOf(FIN, debut + 2);
        if (fin < 0) {
            // Bytes before the start marker are dropped. A picture still open past
            // TAILLE_MAX_IMAGE is discarded whole, so a stream without end markers cannot grow the
            // buffer without bound.
            m_tampon.remove(0, debut);
            if (m_tampon.size() > TAILLE_MAX_IMAGE)
                m_tampon.clear();
            break;
        }
        // The picture runs from its start marker through both bytes of its end marker, and the
        // loop then looks for more pictures in what remains.
        images.append(m_tampon.mid(debut, fin + 2 - debut));
        m_tampon.remove(0, fin + 2);
    }
    return images;
}

SourceFluxMjpeg::SourceFluxMjpeg(const QUrl &adresse, QObject *parent) : SourceTrames(parent), m_adresse(adresse) {}

SourceFluxMjpeg::~SourceFluxMjpeg() { ferme(); }

bool SourceFluxMjpeg::ouvre()
{
    if (!m_adresse.isValid() || m_adresse.scheme() != QLatin1String("http"))
        return false;
    m_reseau = new QNetworkAccessManager(this);
    QNetworkRequest requete(m_adresse);
    // A stream that sends nothing for this long is taken as stopped.
    requete.setTransferTimeout(5000);
    m_reponse = m_reseau->get(requete);
    connect(m_reponse, &QNetworkReply::readyRead, this, &SourceFluxMjpeg::lit);
    // Any finish while still connected ends the stream, whether the server closed it or the
    // transfer timeout fired, so it is reported as a failure.
    connect(m_reponse, &QNetworkReply::finished, this, [this] { Q_EMIT echec(); });
    return true;
}

void SourceFluxMjpeg::ferme()
{
    if (m_reponse) {
        // Disconnecting before abort keeps the finished signal that abort raises from being
        // reported as echec().
        m_reponse->disconnect(this);
        m_reponse->abort();
        m_reponse->deleteLater();
        m_reponse = nullptr;
    }
}

void SourceFluxMjpeg::lit()
{
    for (const QByteArray &jpeg : m_lecteur.ajoute(m_reponse->readAll())) {
        const QImage image = QImage::fromData(jpeg, "JPEG");
        // A picture that does not decode is skipped without ending the stream.
        if (image.isNull())
            continue;
        if (!m_une_trame) {
            m_une_trame = true;
            Q_EMIT premiere_trame();
        }
        Q_EMIT trame(image);
    }
}

} // namespace capture_photo
