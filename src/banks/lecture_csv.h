#pragma once

#include "banks/lignes_decodees.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// Reads comma-separated values. A record ends at a line end (LF, CRLF or CR)
// outside quotes: a field in double quotes may hold commas, doubled double
// quotes (one quote each) and line breaks. A field over several lines is a
// name pasted from two lines, never a row's worth of fields: it holds no
// comma, at most SAUTS_MAX line breaks, its closing quote ends it (a comma, a
// line end or the end of the text follows), and the record it makes has as
// many fields as the first record (the header). Text that is not well formed
// is read leniently: a quote inside an unquoted field is kept as it is, and
// text after a closing quote on the opening quote's line is added to the
// field. A quote that is not closed so ends its field at the end of its line
// and marks the record malformed, so that one stray quote never swallows the
// following lines, even where another fault closes it.
class LecteurCsv
{
public:
    // The most line breaks a quoted field holds.
    static constexpr int SAUTS_MAX = 3;

    explicit LecteurCsv(QStringView texte) : m_texte(texte) {}

    // The fields of the next record; false at the end of the text. The views
    // point into the text or into the reader, and hold until the next call.
    bool suivant(QList<QStringView> &champs);
    // The number of fields a record over several lines must have; without
    // it, that of the first record read.
    void attend_champs(int nb) { m_attendus = nb; }
    // Whether the last record read held a quote left open.
    bool malforme() const { return m_malforme; }
    // The first line of the last record read, from 1.
    int numero_ligne() const { return m_ligne; }
    // How many lines the last record read took.
    int nb_lignes() const { return 1 + m_sauts; }
    // Back to the first record.
    void rembobine()
    {
        m_pos = 0;
        m_ligne = 0;
        m_sauts = 0;
    }

private:
    // The fields of the record from m_pos, which is left on the next one.
    void lis_enregistrement(QList<QStringView> &champs);
    // One field from m_pos, which is left on the separator that ends it.
    QStringView champ();
    QStringView champ_entre_guillemets();
    qsizetype fin_non_guillemetee(qsizetype depuis) const;
    // Whether the quoted field opened at `ouverture` and still open at the
    // line end `q` is closed by a later quote that ends it, within SAUTS_MAX
    // line breaks and without a comma between.
    bool se_ferme_plus_loin(qsizetype ouverture, qsizetype q) const;

    QStringView m_texte;
    qsizetype m_pos = 0;
    int m_ligne = 0;
    int m_sauts = 0; // the line breaks inside the last record's fields
    bool m_malforme = false;
    bool m_sur_plusieurs_lignes = true; // whether a field may run over lines
    int m_attendus = -1;
    QList<QString> m_decodes; // the fields that needed unquoting
};

// The records of a file's bytes, as LecteurCsv reads them, from its lines
// decoded one by one (LignesDecodees): a record is read from its own line,
// with the next ones only when a quoted field runs past its end, so that a
// large file is read without ever holding its whole text.
class EnregistrementsCsv
{
public:
    // The bytes are not copied: they must outlive the reader.
    explicit EnregistrementsCsv(QByteArrayView octets) : m_lignes(octets) {}

    // The fields of the next record (an empty line: one empty field); false
    // at the end of the bytes. The views hold until the next call.
    bool suivant(QList<QStringView> &champs);
    bool malforme() const { return m_lecteur.malforme(); }
    // The first line of the record, from 1.
    int numero_ligne() const { return m_numero; }
    // The record's text, its lines joined by LF.
    QStringView texte() const { return m_texte; }
    const LignesDecodees &lignes() const { return m_lignes; }

private:
    LignesDecodees m_lignes;
    LecteurCsv m_lecteur{QStringView()};
    QStringView m_texte;
    QString m_tampon;            // the text of a record read with lines after its own
    QList<QString> m_en_avance; // lines read ahead that the last record did not take
    int m_numero = 0;
    int m_prochain = 1; // the number of the next line to read
    int m_attendus = -1; // the fields of the first record
};
