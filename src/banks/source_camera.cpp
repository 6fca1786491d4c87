/*
 * Counts the system's video inputs and turns one of them into a source of frames. ouvre builds a
 * camera, a capture session and a video sink, connects the camera and the sink through the
 * session, and starts the camera. From then on each frame the sink receives is converted to an
 * image and emitted as trame. When the conversion gives a null image, or the camera reports an
 * error, echec is emitted instead. ferme stops the camera and releases the three objects, and the
 * destructor calls it.
 */
#include "banks/source_camera.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace capture_photo {

int nombre_de_cameras() { return int(QMediaDevices::videoInputs().size()); }

SourceCamera::SourceCamera(int index, QObject *parent) : SourceTrames(parent), m_index(index) {}

SourceCamera::~SourceCamera() { ferme(); }

bool SourceCamera::ouvre()
{
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    // An index outside the list returns false before any object is built, so ferme then has
    // nothing to stop.
    if (m_index < 0 || m_index >= cameras.size())
        return false;
    m_camera = std::make_unique<QCamera>(cameras.at(m_index));
    m_session = std::make_unique<QMediaCaptureSession>();
    m_sink = std::make_unique<QVideoSink>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        const QImage image = frame.toImage();
        if (image.isNull())
            Q_EMIT echec();
        else
            Q_EMIT trame(image);
    });
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error erreur, const QString &texte) {
        if (erreur != QCamera::NoError) {
            qWarning("Caméra : %s", qPrintable(texte));
            Q_EMIT echec();
        }
    });
    m_camera->start();
    return true;
}

void SourceCamera::ferme()
{
    if (m_camera)
        m_camera->stop();
    // The session is released before the sink and camera that were handed to it.
    m_session.reset();
    m_sink.reset();
    m_camera.reset();
}

} // namespace capture_photo
