#pragma once

#include <QString>
#include <exception>

// The one exception family of the core's I/O: a French message for the
// organizer. Windows catch it, show the message and keep working.
class CarreauError : public std::exception
{
public:
    explicit CarreauError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
