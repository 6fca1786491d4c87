#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The lines of a text file's bytes, each decoded on its own: UTF-16 when the
// bytes begin with its byte-order mark (little- or big-endian, the mark
// dropped), otherwise as decode_utf8_ou_windows1252 decodes the whole (UTF-8
// when all the bytes are valid UTF-8, a leading byte-order mark dropped;
// Windows-1252 otherwise): a large file is read without ever holding its
// whole text. A line ends at LF, CRLF or CR, as LecteurCsv ends its records
// outside quotes; after the last line end there is no further line.
class LignesDecodees
{
public:
    enum class Codage { Utf8, Windows1252, Utf16LE, Utf16BE };

    // The bytes are not copied: they must outlive the reader.
    explicit LignesDecodees(QByteArrayView octets);

    // The next line; false at the end of the bytes.
    bool suivante();
    // Its text, without its end; valid until the next call.
    QStringView ligne() const { return QStringView(m_ligne.constData(), m_taille); }
    // Its number, from 1.
    int numero() const { return m_numero; }
    Codage codage() const { return m_codage; }
    // Whether the bytes are read as UTF-8.
    bool utf8() const { return m_codage == Codage::Utf8; }

    // Whether the bytes read as UTF-8 or Windows-1252 hold so many zero bytes
    // that they cannot be text (UTF-16 without its byte-order mark, a binary
    // file): one byte in eight or more of their first 64 KB.
    bool pas_du_texte() const;
    // How many lines are left at most, counted without decoding them.
    qsizetype nb_lignes_au_plus() const;

private:
    const char *m_p;
    const char *m_fin;
    Codage m_codage;
    int m_numero = 0;
    QString m_ligne; // the line decoded, in a buffer reused from line to line
    qsizetype m_taille = 0;
};
