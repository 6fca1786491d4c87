#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Reads comma-separated values by RFC 4180: a field in double quotes may hold
// commas, line breaks and doubled double quotes (one quote each); a record
// ends at LF, CRLF or CR. Text that is not well formed is read leniently: a
// quote inside an unquoted field is kept as it is, text after a closing quote
// is added to the field, and a quote never closed is taken as an ordinary
// character (so one stray quote cannot swallow the rest of the file).
class LecteurCsv
{
public:
    explicit LecteurCsv(QStringView texte) : m_texte(texte) {}

    // The fields of the next record; false at the end of the text. The views
    // point into the text or into the reader, and hold until the next call.
    bool suivant(QList<QStringView> &champs);
    // Back to the first record.
    void rembobine() { m_pos = 0; }

private:
    // One field from m_pos, which is left on the separator that ends it.
    QStringView champ();
    QStringView champ_entre_guillemets();
    qsizetype fin_non_guillemetee(qsizetype depuis) const;

    QStringView m_texte;
    qsizetype m_pos = 0;
    QList<QString> m_decodes; // the fields that needed unquoting
};
