#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The lines of a text file's bytes, each decoded on its own as
// decode_utf8_ou_windows1252 decodes the whole (UTF-8 when all the bytes are
// valid UTF-8, a leading byte-order mark dropped; Windows-1252 otherwise):
// a large file is read without ever holding its whole text. A line ends at
// LF, CRLF or CR, as LecteurCsv ends its records; after the last line end
// there is no further line.
class LignesDecodees
{
public:
    // The bytes are not copied: they must outlive the reader.
    explicit LignesDecodees(QByteArrayView octets);

    // The next line; false at the end of the bytes.
    bool suivante();
    // Its text, without its end; valid until the next call.
    QStringView ligne() const { return QStringView(m_ligne.constData(), m_taille); }
    // Its number, from 1.
    int numero() const { return m_numero; }
    // Whether the bytes are read as UTF-8.
    bool utf8() const { return m_utf8; }

private:
    const char *m_p;
    const char *m_fin;
    bool m_utf8;
    int m_numero = 0;
    QString m_ligne; // the line decoded, in a buffer reused from line to line
    qsizetype m_taille = 0;
};
