#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Reads comma-separated values, one record per physical line (a record ends at
// LF, CRLF or CR): a field in double quotes may hold commas and doubled double
// quotes (one quote each), but never a line break. Text that is not well
// formed is read leniently: a quote inside an unquoted field is kept as it is,
// and text after a closing quote is added to the field. A quote that is not
// closed before the end of its line ends its field there and marks the record
// malformed, so that one stray quote never swallows the following lines.
class LecteurCsv
{
public:
    explicit LecteurCsv(QStringView texte) : m_texte(texte) {}

    // The fields of the next record; false at the end of the text. The views
    // point into the text or into the reader, and hold until the next call.
    bool suivant(QList<QStringView> &champs);
    // Whether the last record read held a quote left open.
    bool malforme() const { return m_malforme; }
    // The line of the last record read, from 1.
    int numero_ligne() const { return m_ligne; }
    // Back to the first record.
    void rembobine()
    {
        m_pos = 0;
        m_ligne = 0;
    }

private:
    // One field from m_pos, which is left on the separator that ends it.
    QStringView champ();
    QStringView champ_entre_guillemets();
    qsizetype fin_non_guillemetee(qsizetype depuis) const;

    QStringView m_texte;
    qsizetype m_pos = 0;
    int m_ligne = 0;
    bool m_malforme = false;
    QList<QString> m_decodes; // the fields that needed unquoting
};
