#pragma once

#include "banks/capture_photo.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace capture_photo {

// The cameras this machine offers, by index in the system's list.
int nombre_de_cameras();

// Frames of a camera (Qt Multimedia), by its index in the system's list.
class SourceCamera : public SourceTrames
{
    Q_OBJECT

public:
    explicit SourceCamera(int index, QObject *parent = nullptr);
    ~SourceCamera() override;

    // False when there is no camera of that index.
    bool ouvre() override;
    void ferme() override;

private:
    int m_index;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
};

} // namespace capture_photo
