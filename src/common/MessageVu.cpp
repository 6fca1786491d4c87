#include "common/MessageVu.h"

#include "common/Pause.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// Watches its message (its parent) until the message has been seen.
class Lecture : public QObject
{
public:
    Lecture(QWidget *message, std::function<void()> vu) : QObject(message), m_message(message), m_vu(std::move(vu))
    {
        m_attente.setSingleShot(true);
        connect(&m_attente, &QTimer::timeout, this, [this] {
            if (montre())
                vu_enfin();
        });
        message->installEventFilter(this);
        // Painted again, so that a message already on the screen is seen too.
        message->update();
    }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        if (objet != m_message || !m_vu)
            return false;
        if (event->type() == QEvent::MouseButtonPress && m_message->isVisible()) {
            vu_enfin();
        } else if (event->type() == QEvent::Paint && !m_attente.isActive()) {
            const int ms = Pause::duree(DUREE_LECTURE_MS);
            if (ms == 0)
                vu_enfin();
            else
                m_attente.start(ms);
        }
        return false;
    }

private:
    // On the screen: shown, on a window shown and not minimized.
    bool montre() const
    {
        const QWindow *fenetre = m_message->window()->windowHandle();
        return m_message->isVisible() && fenetre && fenetre->isExposed();
    }
    void vu_enfin()
    {
        m_attente.stop();
        m_message->removeEventFilter(this);
        const std::function<void()> vu = std::exchange(m_vu, {});
        vu();
    }

    QWidget *m_message;
    std::function<void()> m_vu;
    QTimer m_attente;
};

} // namespace

void quand_vu(QWidget *message, std::function<void()> vu)
{
    if (message && vu)
        new Lecture(message, std::move(vu));
}
